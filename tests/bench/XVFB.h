#pragma once
// A virtual X server for the benchmarks that need a desktop of their own size, and the processes
// they start.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace bench {

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";

// A process a bench started; it is waited for once it ends, and only then forgotten.
struct CHILD {
    static constexpr auto kStopWait = std::chrono::seconds(10);  // for it to end after its SIGTERM
    static constexpr auto kPoll = std::chrono::milliseconds(100);
    pid_t pid = -1;
    bool Alive() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) pid = -1;
        return pid > 0;
    }
    // Ends it politely, then for sure.
    void Stop() {
        if (!Alive()) return;
        kill(pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kStopWait;
        while (Alive() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kPoll);
        if (!Alive()) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// Starts Xvfb with one screen of the given "WxHxD" on a display it picks itself; answers its
// number, or -1.
inline int StartXvfb(CHILD& xvfb, const char* screen) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    xvfb.pid = pid;
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? -1 : std::atoi(number.c_str());
}

}  // namespace bench
