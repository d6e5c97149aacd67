#pragma once
// Helpers shared by the fuzz targets: a private scratch folder (the working directory while an
// input runs), the fuzz input written to a file there, a quiet game log, and checks that stop the run.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Stops the run with a message when a reader breaks its own contract (libFuzzer saves the input).
#define FUZZ_CHECK(cond)                                                                        \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            std::fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

namespace fuzz {

inline std::string& ScratchFolder() {
    static std::string path;
    return path;
}

inline void RemoveScratchFolder() {
    std::error_code ec;
    if (!ScratchFolder().empty()) std::filesystem::remove_all(ScratchFolder(), ec);
}

// Makes a fresh folder under $TMPDIR (else /tmp) and answers its path. Once per process; the
// folder goes when the process exits normally.
inline std::string MakeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mozaika-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    ScratchFolder() = pattern;
    std::atexit(RemoveScratchFolder);
    return pattern;
}

// The scratch folder as working directory for one input (the game reads its data files from
// the working directory); the old one comes back after, so input paths given on the command line
// stay valid.
struct IN_SCRATCH {
    std::filesystem::path old = std::filesystem::current_path();
    IN_SCRATCH() { std::filesystem::current_path(ScratchFolder()); }
    ~IN_SCRATCH() { std::filesystem::current_path(old); }
    IN_SCRATCH(const IN_SCRATCH&) = delete;
    IN_SCRATCH& operator=(const IN_SCRATCH&) = delete;
};

// Replaces path with the input bytes; stops the run when it cannot (the target would test nothing).
inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    FUZZ_CHECK(std::fclose(f) == 0 && ok);
}

// The game logs to standard output; silenced unless MOZAIKA_FUZZ_LOG is set (to read a crash's log).
inline void QuietLog() {
    if (std::getenv("MOZAIKA_FUZZ_LOG")) return;
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDOUT_FILENO);
        ::close(devNull);
    }
}

}  // namespace fuzz
