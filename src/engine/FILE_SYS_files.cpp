// Plain-file helpers on POSIX descriptors: existence, whole reads, clear, append, prepend, delete.
#include "engine/FILE_SYS.h"
#include "engine/FILE_SYS_IO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace VEL {

namespace {

// New files get read/write for everyone the umask allows.
constexpr mode_t kNewFileMode = 0666;

// Owns one descriptor; closed on every path.
struct FD {
    int fd = -1;
    explicit FD(int f) : fd(f) {}
    ~FD() {
        if (fd >= 0) ::close(fd);
    }
    FD(const FD&) = delete;
    FD& operator=(const FD&) = delete;
    bool Ok() const { return fd >= 0; }
};

int OpenRetrying(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, kNewFileMode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads from the current offset to the end; false on a read error or past the size cap.
bool ReadAll(int fd, std::string& out) {
    out.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (out.size() + static_cast<std::size_t>(n) > FILE_SYS::kMaxReadBytes) return false;
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool fileio::WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* data = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FILE_SYS::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec) && !ec;
}

bool FILE_SYS::ReadPlainFile(const std::string& path, std::vector<unsigned char>& out) {
    out.clear();
    FD f(OpenRetrying(path, O_RDONLY));
    if (!f.Ok()) return false;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::string bytes;
    if (!ReadAll(f.fd, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool FILE_SYS::ClearFile(const std::string& path) {
    FD f(OpenRetrying(path, O_RDWR));
    if (!f.Ok()) return true;
    return ::ftruncate(f.fd, 0) != 0;
}

bool FILE_SYS::ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    // Not blocking on open and only a regular file: a pipe or device standing there cannot stall us.
    FD f(OpenRetrying(path, O_RDONLY | O_NONBLOCK));
    struct stat st {};
    if (!f.Ok() || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out.resize(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(f.fd, out.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

bool FILE_SYS::ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    FD f(OpenRetrying(path, O_RDWR | O_CREAT));
    if (!f.Ok() && (errno == EACCES || errno == EROFS || errno == EISDIR)) {
        // A read-only file is still readable.
        FD ro(OpenRetrying(path, O_RDONLY));
        if (!ro.Ok()) return false;
        std::swap(f.fd, ro.fd);
    }
    if (!f.Ok()) return false;
    return ReadAll(f.fd, out);
}

int FILE_SYS::AppendLine(const std::string& path, const std::string& text) {
    FD f(OpenRetrying(path, O_RDWR | O_CREAT | O_APPEND));
    if (!f.Ok()) return 1;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return 1;
    std::string line;
    if (st.st_size > 0) line.push_back('\n');
    line += text;
    return fileio::WriteAll(f.fd, line.data(), line.size()) ? 0 : 1;
}

int FILE_SYS::PrependLine(const std::string& path, const std::string& text) {
    FD f(OpenRetrying(path, O_RDWR | O_CREAT));
    if (!f.Ok()) return 1;
    std::string old;
    if (!ReadAll(f.fd, old)) return 1;  // never truncate what could not be read whole
    std::string content = text;
    if (!old.empty()) {
        content.push_back('\n');
        content += old;
    }
    if (::lseek(f.fd, 0, SEEK_SET) != 0 || ::ftruncate(f.fd, 0) != 0) return 1;
    return fileio::WriteAll(f.fd, content.data(), content.size()) ? 0 : 1;
}

bool FILE_SYS::DeleteFile(const std::string& path) {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(st)) return true;
    // unlink removes a file or a link itself and refuses a directory.
    ::unlink(path.c_str());
    return false;
}

}  // namespace VEL
