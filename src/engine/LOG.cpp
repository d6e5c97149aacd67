/*
 * Both writers hold one mutex through write and flush, so calls from different threads never mix
 * their bytes; a line built from several LogRaw calls can still be split.
 */
#include "engine/LOG.h"

#include <cstdio>
#include <mutex>

namespace VEL {

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void LogRaw(std::string_view text) {
    std::lock_guard<std::mutex> lock(LogMutex());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void Log(std::string_view text) {
    std::lock_guard<std::mutex> lock(LogMutex());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace VEL
