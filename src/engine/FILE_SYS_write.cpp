// Whole-file replacement that survives a crash, and the mapping of player names to folders.
#include "engine/FILE_SYS.h"
#include "engine/FILE_SYS_IO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sstream>

namespace VEL {

namespace {

// New files get read/write for everyone the umask allows.
constexpr mode_t kNewFileMode = 0666;
// Attempts at a free temporary name before giving up.
constexpr int kTempNameTries = 16;

std::atomic<unsigned> tempCounter{0};

int CloseRetrying(int fd) {
    // close is not retried on EINTR on Linux: the descriptor is gone either way.
    return ::close(fd);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FILE_SYS::WriteFileAtomic(const std::string& path, const void* data, std::size_t size) {
    if (path.empty() || path.back() == '/') return false;
    std::string temp;
    int fd = -1;
    for (int i = 0; i < kTempNameTries && fd < 0; ++i) {
        temp = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
        do {
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = fileio::WriteAll(fd, data, size);
    ok = ok && ::fsync(fd) == 0;
    ok = CloseRetrying(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool FILE_SYS::SaveXmlAtomic(const pugi::xml_document& doc, const std::string& path, const char* indent,
                             unsigned int flags, pugi::xml_encoding encoding) {
    std::ostringstream out;
    doc.save(out, indent, flags, encoding);
    const std::string bytes = out.str();
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

bool FILE_SYS::IsPlainFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string FILE_SYS::PlayerFolder(const std::string& dataFolder, const std::string& name) {
    if (!IsPlainFolderName(name) || dataFolder.empty()) return {};
    if (dataFolder.back() == '/') return dataFolder + name;
    return dataFolder + "/" + name;
}

}  // namespace VEL
