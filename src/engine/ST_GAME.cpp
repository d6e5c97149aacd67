/*
 * Carries the game from start-up to exit. Init reads the display settings and starts the game's
 * initFunc on its own thread; Run then repeats RunPass until Quit, joins that thread and opens the
 * exit files. While the loading counter is above 0 a pass draws the loading screen, afterwards it
 * updates and renders the game through the callbacks. An active pass ends with a wait for the next
 * frame and the message pump. Init has to come before Run, since LoadConfig brings up the window
 * and device.
 */
#include "engine/ST_GAME.h"

#include "engine/LOAD_LOCK.h"
#include "engine/LOG.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace VEL {

namespace {
constexpr std::uint32_t kInactiveYieldMs = 10;  // a pass of the inactive window gives the processor away this long
constexpr float kMsPerSecond = 1000.0f;
}  // namespace

ST_GAME& GetGame() {
    static ST_GAME* game = new ST_GAME;  // lives until the process ends
    return *game;
}

void ShowMessage(const std::string& caption, const std::string& text) { platform::MessageBox(caption, text); }

std::string ProgramDir() { return platform::ExecutableDir(); }

ST_GAME::ST_GAME() {
    platform::VideoInit();
    platform::DesktopSize(screenW, screenH);
    window.screenW = screenW;
    window.screenH = screenH;
    input.Clear();
    timer.Start();
}

ST_GAME::~ST_GAME() { WaitForInit(); }

void ST_GAME::SetTitleName(const std::string& name) {
    // name[n] is the first byte left out, so a two-byte character at bytes 62 and 63 takes n from
    // 63 to 62 and is dropped whole.
    std::size_t n = std::min<std::size_t>(name.size(), kTitleBytes);
    // Never end inside a multi-byte character: back up over continuation bytes.
    if (n < name.size())
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    name.copy(title, n);
    title[n] = '\0';
    window.SetTitle(title);
}

void ST_GAME::SetLoadingScreen(LOADING_VIEW screen) {
    renderer.SetBlend(VEL::kBlendAlpha);
    loadingScreen = std::move(screen);
}

int ST_GAME::Init(const std::string& company, const std::string& product) {
    if (screenW < kMinScreenW || screenH < kMinScreenH) return kInitTooSmall;
    productName = product;
    companyName = company;
    std::error_code ec;
    workDir = std::filesystem::current_path(ec).string();
    Log("Execution dir is " + workDir);
    const std::string configDir = GetConfigDir();
    if (!configDir.empty() && !std::filesystem::exists(configDir + "game.xml", ec)) WriteDefaultConfig();
    if (LoadConfig() != 0) return kInitNoDevice;
    if (initFunc) {
        // Set before the thread starts, so the first pass already sees loading above 0 and a value
        // the thread stores itself is not overwritten.
        loading.store(kLoadingStarted);
        initThread = std::thread([f = initFunc] { f(); });
    }
    return 0;
}

int ST_GAME::Run() {
    Log("RUN!");
    running = !stopping.load();
    while (running) RunPass();
    WaitForInit();  // the start-up thread must not outlive the loop it feeds
    std::error_code ec;
    // Read again because the exit files are looked up in the directory current at the end of the
    // loop, not the one Init recorded.
    workDir = std::filesystem::current_path(ec).string();
    OpenExitFiles();
    return 0;
}

void ST_GAME::RunPass() {
    if (inactive == 0) {
        FollowDrawableSize();
        if (loading.load() > 0) {
            loadingFrameAt = timer.Now();
            LoadingFrame();
        } else {
            UpdateFrame();
            Render();
        }
    }
    // Where presenting does not wait for the display (software drawing, some virtual machines and
    // remote desktops) the loop would run flat out: it sleeps out the frame instead, and input that
    // comes meanwhile wakes it at once.
    if (yieldWhenIdle) {
        const std::uint32_t ms = MsToNextFrame();
        if (ms > 0) platform::WaitForEvent(ms);
    }
    PumpMessages();
}

std::uint32_t ST_GAME::MsToNextFrame() {
    if (inactive != 0) return kInactiveYieldMs;
    const float period = kMsPerSecond / static_cast<float>(std::max(1, DrawRate()));
    if (loading.load() > 0) {
        // loadingFrameAt was taken before the drawing, so drawing time counts: at 60 draws a
        // second the period is cut to 16 ms, and 10 ms spent leaves 6.
        const std::uint32_t spent = timer.Now() - loadingFrameAt;
        const auto whole = static_cast<std::uint32_t>(period);
        return spent >= whole ? 0 : whole - spent;
    }
    const float owed = 1.0f - renderAccum;  // of a frame
    if (owed <= 0.0f) return 0;
    // Rounded up so the loop does not wake just before the frame is due: at 60 draws a second and
    // renderAccum 0.25, 0.75 of a frame is owed and 12.5 ms becomes 13.
    return static_cast<std::uint32_t>(std::ceil(owed * period));
}

int ST_GAME::UpdateFrame() {
    timer.Step();
    if (updateFunc) updateFunc();
    input.Age();
    return 0;
}

bool ST_GAME::Render() {
    // Each pass adds its share of a frame. At 60 draws a second a 10 ms pass adds 0.6, so the
    // second one reaches 1.2, draws and carries 0.2 over.
    renderAccum += static_cast<float>(DrawRate()) * timer.frameTime;
    renderTimeSum += timer.frameTime;
    if (renderAccum < 1.0f) return false;
    // renderFunc sees the whole time since the last drawn frame through GetDelta, not just this
    // pass.
    timer.frameTime = renderTimeSum;
    renderAccum -= 1.0f;
    renderTimeSum = 0.0f;
    const int begin = renderer.BeginFrame();
    // 2 tells that the device was rebuilt: the game lays itself out again and this frame is
    // dropped.
    if (begin == 2) {
        if (resetFunc) resetFunc(pixelCount);
        return false;
    }
    if (begin != 0) return false;
    if (renderFunc) renderFunc();
    renderer.EndOffscreen();
    if (renderer.BeginBackbuffer() != 0) return false;
    if (overlayFunc) overlayFunc();
    // Taken after the overlay and before EndFrame, so the picture holds the complete frame;
    // clearing the path makes one request give one picture.
    if (!screenshotPath.empty()) {
        renderer.SaveScreenshot(screenshotPath);
        screenshotPath.clear();
    }
    renderer.EndFrame();
    return true;
}

void ST_GAME::LoadingFrame() {
    // Held for the whole frame, callbacks included, so the start-up thread gets the lock between
    // frames. It is recursive, so a callback may take it again.
    std::lock_guard<std::recursive_mutex> lock(LoadLock());
    if (!HasLoadingScreen()) return;
    if (loadingScreen.update) loadingScreen.update();
    renderer.BeginFrame();
    renderer.EndOffscreen();
    if (renderer.BeginBackbuffer() == 0) {
        loadingScreen.draw();
        if (!screenshotPath.empty()) {
            renderer.SaveScreenshot(screenshotPath);
            screenshotPath.clear();
        }
        renderer.EndFrame();
    }
}

void ST_GAME::SetInactive(int flag) {
    if (flag == 1) {
        // With pauseOnFocusLoss off the loop keeps updating and drawing, yet focusLostFunc is
        // still told.
        if (pauseOnFocusLoss) inactive = 1;
        if (focusLostFunc) focusLostFunc();
    } else {
        inactive = 0;
        if (focusGainFunc) focusGainFunc();
    }
}

void ST_GAME::WaitForInit() {
    // Repeated calls do nothing after the first join. The destructor relies on this too, as
    // destroying a joinable std::thread ends the process.
    if (initThread.joinable()) initThread.join();
}

void ST_GAME::Shutdown() {
    // Joined first, because the start-up thread may still be making sounds on the device closed
    // next.
    WaitForInit();
    sounds.Close();
    platform::Shutdown();
}

bool IsSafeExitFile(const std::string& dir, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.front() == '-')
        return false;
    constexpr std::string_view kDesktopSuffix = ".desktop";
    if (name.size() >= kDesktopSuffix.size() &&
        name.compare(name.size() - kDesktopSuffix.size(), kDesktopSuffix.size(), kDesktopSuffix) == 0)
        return false;
    const std::string path = dir + "/" + name;
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link is refused even when it points to a
    // regular file.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // One execute bit for owner, group or others is enough to refuse: mode 0644 passes, 0744 does
    // not.
    return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}

void ST_GAME::OpenExitFiles() {
    for (const std::string& name : exitFiles) {
        if (name.empty()) continue;
        if (!IsSafeExitFile(workDir, name)) {
            Log("Edition file not opened: " + name);
            continue;
        }
        platform::ShellOpen(workDir + "/" + name);
    }
}

}  // namespace VEL
