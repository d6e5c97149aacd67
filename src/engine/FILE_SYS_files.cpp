// Plain-file helpers on POSIX descriptors: existence, whole reads, clear, append, prepend, delete.
#include "engine/FILE_SYS.h"
#include "engine/FILE_SYS_IO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace VEL {

namespace {

// New files get read/write for everyone the umask allows.
constexpr mode_t kNewFileMode = 0666;

// Reads from the current offset to the end; false on a read error or past maxBytes.
bool ReadAll(int fd, std::string& out, std::size_t maxBytes = FILE_SYS::kMaxReadBytes) {
    out.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        // The cap is checked before the chunk is added, so a file of exactly maxBytes passes and
        // one byte more fails. On failure, out keeps the chunks read so far.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) return false;
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool fileio::WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* data = static_cast<const char*>(bytes);
    // A short write only moves the window: if 4 of 10 bytes go out, data advances by 4 and the
    // next call offers the remaining 6. Size 0 succeeds without a call.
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

fileio::FD::~FD() {
    // The descriptor is negative after a failed open or after Release, and then there is nothing
    // to close.
    if (fd >= 0) ::close(fd);
}

int fileio::OpenRegular(const std::string& path, int flags) {
    int fd;
    do {
        // Not waiting in the open (a FIFO with no writer would hold it for ever), and a terminal standing
        // there never becomes ours.
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewFileMode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // From here f owns the descriptor, so each refusal below closes it on return.
    FD f(fd);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Only the O_NONBLOCK bit is cleared; the other status flags stay, among them the O_APPEND
    // that AppendLine depends on.
    const int status = ::fcntl(f.fd, F_GETFL);
    if (status < 0 || ::fcntl(f.fd, F_SETFL, status & ~O_NONBLOCK) != 0) return -1;
    return f.Release();
}

bool FILE_SYS::FileExists(const std::string& path) {
    std::error_code ec;
    // The check follows links, so a link whose target is gone counts as missing, as does a path
    // whose status cannot be read.
    return !path.empty() && std::filesystem::exists(path, ec) && !ec;
}

bool FILE_SYS::ReadPlainFile(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes) {
    out.clear();
    fileio::FD f(fileio::OpenRegular(path, O_RDONLY));
    if (!f.Ok()) return false;
    // Read into a local first: ReadAll can fail with part of the file already stored, and out must
    // stay empty then.
    std::string bytes;
    if (!ReadAll(f.fd, bytes, std::min(maxBytes, kMaxReadBytes))) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

pugi::xml_parse_result FILE_SYS::LoadXmlFile(const std::string& path, pugi::xml_document& doc, unsigned int options,
                                             pugi::xml_encoding encoding) {
    std::vector<unsigned char> bytes;
    if (!ReadPlainFile(path, bytes)) {
        // Drops whatever doc held before, so a failed load cannot pass for the earlier document.
        doc.reset();
        pugi::xml_parse_result unread;
        unread.status = pugi::status_file_not_found;
        return unread;
    }
    return doc.load_buffer(bytes.data(), bytes.size(), options, encoding);
}

bool FILE_SYS::ClearFile(const std::string& path) {
    // Without O_CREAT a missing file is not created; it answers true like any other failed open.
    fileio::FD f(fileio::OpenRegular(path, O_RDWR));
    if (!f.Ok()) return true;
    return ::ftruncate(f.fd, 0) != 0;
}

bool FILE_SYS::ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    fileio::FD f(fileio::OpenRegular(path, O_RDONLY));
    if (!f.Ok()) return false;
    // Memory follows maxBytes, not the file's length. With maxBytes 16 and a 5-byte file, the loop
    // reads 5, then meets the end, and the last resize trims out to 5.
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
    fileio::FD f(fileio::OpenRegular(path, O_RDWR | O_CREAT));
    if (!f.Ok() && (errno == EACCES || errno == EROFS)) {
        // A read-only file is still readable.
        fileio::FD ro(fileio::OpenRegular(path, O_RDONLY));
        if (!ro.Ok()) return false;
        // After the swap f owns the readable descriptor and ro holds -1, so leaving this block
        // closes nothing.
        std::swap(f.fd, ro.fd);
    }
    if (!f.Ok()) return false;
    return ReadAll(f.fd, out);
}

int FILE_SYS::AppendLine(const std::string& path, const std::string& text) {
    fileio::FD f(fileio::OpenRegular(path, O_RDWR | O_CREAT | O_APPEND));
    if (!f.Ok()) return 1;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return 1;
    std::string line;
    // The separator goes before the new text, so adding "a" and then "b" to an empty file gives
    // "a\nb" with no newline at the end.
    if (st.st_size > 0) line.push_back('\n');
    line += text;
    return fileio::WriteAll(f.fd, line.data(), line.size()) ? 0 : 1;
}

int FILE_SYS::PrependLine(const std::string& path, const std::string& text) {
    fileio::FD f(fileio::OpenRegular(path, O_RDWR | O_CREAT));
    if (!f.Ok()) return 1;
    std::string old;
    if (!ReadAll(f.fd, old)) return 1;  // never truncate what could not be read whole
    std::string content = text;
    if (!old.empty()) {
        content.push_back('\n');
        content += old;
    }
    // ReadAll left the offset at the old end. Without the seek, the write after truncation would
    // start there and leave a gap of zero bytes in front.
    if (::lseek(f.fd, 0, SEEK_SET) != 0 || ::ftruncate(f.fd, 0) != 0) return 1;
    return fileio::WriteAll(f.fd, content.data(), content.size()) ? 0 : 1;
}

bool FILE_SYS::DeleteFile(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a link with a missing target is still found and removed.
    const auto st = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(st)) return true;
    // unlink removes a file or a link itself and refuses a directory.
    ::unlink(path.c_str());
    return false;
}

}  // namespace VEL
