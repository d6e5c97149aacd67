#pragma once
// Descriptor helpers the file functions share (not for use outside the engine's file code).
#include <cstddef>
#include <string>

namespace VEL::fileio {

// Writes all size bytes, retrying short writes and interruptions; false on an error.
bool WriteAll(int fd, const void* data, std::size_t size);

// Opens path with flags (O_RDONLY, O_RDWR, with O_CREAT or O_APPEND as wanted; close-on-exec is added)
// and keeps it only when a regular file stands there, at the end of any links. The open itself never
// waits: a FIFO, a device, a socket or a folder is refused at once, -1 with errno EISDIR for a folder
// and EINVAL for the rest (or the open's own errno). The descriptor answered blocks as usual again.
// Every reader of the game's and the players' files opens through here.
int OpenRegular(const std::string& path, int flags);

// Owns one descriptor; closed on every path.
struct FD {
    int fd = -1;
    explicit FD(int f) : fd(f) {}
    ~FD();
    FD(const FD&) = delete;
    FD& operator=(const FD&) = delete;
    bool Ok() const { return fd >= 0; }
    // Gives the descriptor up: the caller closes it (or hands it on).
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

}  // namespace VEL::fileio
