#pragma once
// The engine object: one per process, reached through GetGame(). Owns the window, timer, generator,
// input, renderer and sound system, runs the main loop and calls the game's callbacks (Set...Func below).
#include "engine/GRAFIX.h"
#include "engine/INPUT.h"
#include "engine/RANDOM.h"
#include "engine/SOUND_SYSTEM.h"
#include "engine/TIMER.h"
#include "engine/iSys.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pugi { class xml_document; }

namespace VEL {

using CALLBACK = void (*)();

class ST_GAME {
public:
    static constexpr int kMinScreenW = 1024;  // smallest desktop the game runs on
    static constexpr int kMinScreenH = 768;
    static constexpr int kRenderRate = 90;    // drawn frames per second at most
    static constexpr int kFallbackRefresh = 60;  // Hz taken for a display that does not tell its refresh
    static constexpr int kTitleBytes = 63;    // window title limit, UTF-8 bytes
    static constexpr int kLoadingStarted = 2; // loading value while the start-up thread runs
    // Init's answers.
    static constexpr int kInitDone = 0;
    static constexpr int kInitTooSmall = -2;  // the desktop is smaller than kMinScreenW x kMinScreenH
    static constexpr int kInitNoDevice = -3;  // no window or drawing device could be made

    ST_GAME();
    ST_GAME(const ST_GAME&) = delete;
    ST_GAME& operator=(const ST_GAME&) = delete;
    virtual ~ST_GAME();

    // kInitDone when configured, else kInitTooSmall or kInitNoDevice.
    virtual int Init(const std::string& company, const std::string& product);
    // Runs the loop until Quit; answers 0. A Quit that came before (a window closed during start-up) stands.
    virtual int Run();
    virtual int UpdateFrame();
    // Draws a frame when one is due; true when it drew.
    virtual bool Render();
    void LoadingFrame();
    // One pass of the loop: update and draw (or the loading frame), then the wait for the next frame
    // (see MsToNextFrame; cut short by any event) and the message pump.
    void RunPass();
    // Frames a second the loop draws at most: renderRate, and no more than the display refreshes.
    int DrawRate() const { return displayRefresh > 0 ? std::min(renderRate, displayRefresh) : renderRate; }
    // Milliseconds the loop may wait after this pass before the next one has anything to draw: the
    // rest of the frame owed, a loading frame's period, or the inactive window's pause.
    std::uint32_t MsToNextFrame();
    // Resizes the back buffer to the window's drawable when they differ (a window manager or the player
    // may resize, or a move to another monitor change, the window at any time); the logical screen is
    // worked out again, and when its size changed the game lays itself out again (the reset function).
    void FollowDrawableSize();
    void PumpMessages();

    void SetInitFunc(CALLBACK f) { initFunc = f; }
    void SetUpdateFunc(CALLBACK f) { updateFunc = f; }
    void SetRenderFunc(CALLBACK f) { renderFunc = f; }
    void SetOverlayFunc(CALLBACK f) { overlayFunc = f; }
    void SetFocusLostFunc(CALLBACK f) { focusLostFunc = f; }
    void SetFocusGainFunc(CALLBACK f) { focusGainFunc = f; }
    // Asked instead of quitting when the window is closed while the game runs; it ends the loop
    // with Quit when it is done (so a puzzle in progress can be saved first).
    void SetCloseFunc(CALLBACK f) { closeFunc = f; }
    // Called with pixelCount after the device was lost and rebuilt, so the game lays itself out again.
    void SetResetFunc(std::function<void(int)> f) { resetFunc = std::move(f); }
    void SetClearColor(std::uint32_t argb) { renderer.SetClearColor(argb); }
    // Copies at most 63 bytes, cut at a UTF-8 character boundary.
    void SetTitleName(const std::string& name);
    // The loading screen the loop runs while the start-up thread works: one step, then its drawing,
    // both under the load lock. Empty functions remove it.
    struct LOADING_VIEW {
        std::function<void()> update;
        std::function<void()> draw;
    };
    void SetLoadingScreen(LOADING_VIEW screen);
    bool HasLoadingScreen() const { return static_cast<bool>(loadingScreen.draw); }
    void Quit() {
        running = false;
        stopping = true;
    }
    // True once Quit was asked for: the loop will not draw again.
    bool Stopping() const { return stopping.load(); }
    bool IsRunning() const { return running; }
    float GetDelta() const { return timer.frameTime; }
    int RandInt(int min, int max) { return random.RandInt(min, max, 0); }
    float RandFloat(float min, float max) { return random.RandFloat(min, max, 0); }
    GRAFIX* GetRenderer() { return &renderer; }
    INPUT* GetInput() { return &input; }
    iSys* GetWindowHandle() { return &window; }
    int GetWidth() const { return renderer.GetWidth(); }
    int GetHeight() const { return renderer.GetHeight(); }
    int LastTextureWidth() const { return renderer.LastWidth(); }
    int LastTextureHeight() const { return renderer.LastHeight(); }
    void ShowSystemCursor(bool show) { window.ShowSystemCursor(show); }
    // A sound from the current pack (or plain file); null when it cannot be had.
    std::unique_ptr<SOUND> ZipSound(const std::string& member) { return VEL::ZipSound(sounds, member); }
    void SetInactive(int flag);
    // The loading counter: above 0 while the start-up thread runs.
    int Loading() const { return loading.load(); }
    void SetLoading(int v) { loading.store(v); }
    // Edition files the desktop opens when the loop ends (link first, then program).
    void SetExitFiles(std::vector<std::string> files) { exitFiles = std::move(files); }
    // Asks the next drawn frame to save the back buffer as a PNG.
    void RequestScreenshot(const std::string& path) { screenshotPath = path; }
    // Tests: a clock of their own, and no waiting between passes.
    void SetClock(CLOCK* clock) { timer.SetClock(clock); }
    void SetYieldWhenIdle(bool y) { yieldWhenIdle = y; }
    // Waits for the start-up thread and shuts the platform down; call once before the process ends.
    void Shutdown();
    // Joins the start-up thread when it has been started.
    void WaitForInit();

    // Display settings (game.xml).
    std::string GetConfigDir() const;
    std::string GetCompanyDir() const;
    void WriteDefaultConfig();
    // 0 when the window and device are up, -3 when the device failed.
    int LoadConfig();
    // Reads game.xml into resX, resY, support1024 and fullScreen, clamped to the desktop; a size below
    // the smallest screen the game supports reads as the defaults.
    void ReadDisplaySettings();
    void SaveConfig(int w, int h, bool full, bool log);
    // Switches to a window of w x h, or to full screen at the desktop's size with the interface laid out
    // in at most h lines (the logical screen, see LOGICAL_SCREEN_RULE); the logical screen follows the
    // window's pixels from then on.
    void SystemReset(int w, int h, bool full);
    std::vector<platform::DISPLAY_MODE> GetSupportedModes() const;
    void SetMultisample(int choice);
    // Tests: pretend the desktop has this size and these modes.
    void SetDesktopForTests(int w, int h, std::vector<platform::DISPLAY_MODE> modes);

    // Fields, as the loop and the game read them.
    bool pauseOnFocusLoss = true;
    bool fullScreenApplied = false;
    int centre[2] = {0, 0};
    char title[kTitleBytes + 1] = {};
    std::string workDir;
    int renderRate = kRenderRate;
    int displayRefresh = 0;      // Hz of the window's display; 0 before the window exists
    float renderAccum = 0.0f;
    float renderTimeSum = 0.0f;  // seconds of the passes since the last drawn frame
    int inactive = 0;
    int resX = iSys::kDefaultWidth, resY = iSys::kDefaultHeight;
    int screenW = 0, screenH = 0;
    bool support1024 = false;
    bool fullScreen = false;
    int pixelCount = iSys::kDefaultWidth * iSys::kDefaultHeight;
    std::string productName, companyName;
    int multisample = 0;

    iSys window;
    TIMER timer;
    RANDOM random;
    INPUT input;
    GRAFIX renderer;
    SOUND_SYSTEM sounds;

private:
    void HandleEvent(const platform::PLATFORM_EVENT& e);
    void OpenExitFiles();
    void ApplyDefaults();
    void SyncBackBuffer();
    // Takes every pending event off the queue for the next PumpMessages (used during a mode switch).
    void HoldMessages();
    // Writes a built game.xml into dir, making the folders; logs "Config created", or why it was not written.
    void WriteConfigFile(const pugi::xml_document& doc, const std::string& dir);

    std::atomic<int> loading{0};
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};
    LOADING_VIEW loadingScreen;
    CALLBACK initFunc = nullptr, updateFunc = nullptr, renderFunc = nullptr, overlayFunc = nullptr,
             focusLostFunc = nullptr, focusGainFunc = nullptr, closeFunc = nullptr;
    std::function<void(int)> resetFunc;
    std::thread initThread;
    std::vector<std::string> exitFiles;
    std::string screenshotPath;
    bool yieldWhenIdle = true;
    std::uint32_t loadingFrameAt = 0;  // the clock when the last loading frame began
    // Makes the logical screen of the back buffer the virtual screen, and its centre the centre.
    void ApplyLogicalScreen();
    bool modeSwitching = false;
    int interfaceLines = LOGICAL_SCREEN_RULE::kReferenceLines;  // full screen: the last SystemReset's height
    // Taken during a mode switch or held back behind typed text; handled first at the next pump.
    std::vector<platform::PLATFORM_EVENT> heldEvents;
    bool desktopOverridden = false;
    std::vector<platform::DISPLAY_MODE> testModes;
};

// The one engine object, made on first use and never destroyed.
ST_GAME& GetGame();

// A message for the player with one OK button, without a window (standard error where no display is).
void ShowMessage(const std::string& caption, const std::string& text);
// Folder of the running program, empty when unknown.
std::string ProgramDir();

// True when name may be handed to the desktop at exit: a bare name of an existing regular,
// non-executable file in dir that is not a .desktop file.
bool IsSafeExitFile(const std::string& dir, const std::string& name);

}  // namespace VEL

#define JGAMENAME (VEL::GetGame())
#define VELNAME (VEL::GetGame().GetRenderer())
