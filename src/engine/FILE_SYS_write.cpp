// Whole-file replacement that survives a crash, and the mapping of player names to folders.
#include "engine/FILE_SYS.h"
#include "engine/FILE_SYS_IO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <regex>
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
    int failure = 0;  // errno of the first step that failed
    const auto step = [&failure](bool done) {
        if (!done && failure == 0) failure = errno != 0 ? errno : EIO;
        return done;
    };
    errno = 0;
    bool ok = step(fileio::WriteAll(fd, data, size));
    ok = ok && step(::fsync(fd) == 0);
    ok = step(CloseRetrying(fd) == 0) && ok;
    ok = ok && step(::rename(temp.c_str(), path.c_str()) == 0);
    if (!ok) {
        ::unlink(temp.c_str());
        errno = failure;  // the clean-up must not hide why the write failed
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

int FILE_SYS::RemoveStaleTempFiles(const std::string& folder) {
    static const std::regex kTempName(R"(.+\.part-([0-9]{1,9})-[0-9]+)");
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, kTempName)) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(m[1].str()));
        // A writer still running (or one we may not signal) may yet rename its file into place;
        // no process has pid 0, which kill would take for our own process group.
        if (pid > 0 && (pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM)) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) ++removed;
    }
    return removed;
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
