#pragma once
// The engine's thin layer over SDL and POSIX: display queries, events, message boxes, the shell.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VEL {

class RENDER_DEVICE;

namespace platform {

struct DISPLAY_MODE {
    int width, height, refresh;  // refresh in Hz, 60 when the display reports 59 to 61 or 0
};

// Brings up SDL's video and event subsystems once; false when no video driver works.
bool VideoInit();
// Shuts SDL down; called before the process's globals are destroyed.
void Shutdown();
// Size of the primary display's desktop; (0, 0) when unknown.
void DesktopSize(int& w, int& h);
// The primary display's 32-bit modes in the order SDL reports them.
std::vector<DISPLAY_MODE> DisplayModes();
// Modal message box with one OK button; works without a window. Without a real display (the offscreen
// and dummy drivers) it writes to standard error instead: a box there could wait for a click forever.
void MessageBox(const std::string& caption, const std::string& text);
// Shows or hides the system cursor; CursorShown tells which it is.
void ShowCursor(bool show);
bool CursorShown();
// Milliseconds since start, 32-bit wrapping.
std::uint32_t Ticks();
// Waits at most ms milliseconds for an event, which stays queued for PollEvent; true when one is there.
bool WaitForEvent(std::uint32_t ms);
// Opens a file with the desktop's handler (xdg-open, detached, no shell); true when started.
bool ShellOpen(const std::string& path);
// Directory of the running executable, empty when unknown.
std::string ExecutableDir();

struct PLATFORM_EVENT {
    // Exposed: the window system lost what the window showed (it was uncovered or shown again).
    enum TYPE { None, Quit, FocusLost, FocusGained, MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Text, Resized, Drop, Exposed };
    TYPE type = None;
    int x = 0, y = 0;     // mouse position in back-buffer (drawable) pixels
    int button = 0;       // 1 left, 2 middle, 3 right
    int key = 0;          // virtual-key number, 0 when the key has no mapping
    char text[32] = {};   // UTF-8 of a text event
    std::string path;     // the file of a drop event, as the desktop named it
};

// Takes one pending event without waiting; false when the queue is empty.
bool PollEvent(PLATFORM_EVENT& e);
// The engine's virtual-key number of a physical key (SDL scancode), 0 for unmapped keys.
int VirtualKeyOf(int scancode);

// The one game window with its GL context.
class PLATFORM_WINDOW {
public:
    PLATFORM_WINDOW();
    ~PLATFORM_WINDOW();
    PLATFORM_WINDOW(const PLATFORM_WINDOW&) = delete;
    PLATFORM_WINDOW& operator=(const PLATFORM_WINDOW&) = delete;

    bool Create(const std::string& title, int w, int h, bool hasFrame);
    bool Exists() const;
    void SetTitle(const std::string& title);
    // Framed window with the given client size, centred on a screenW x screenH desktop; the player may
    // resize it down to kMinWindowW x kMinWindowH (a Resized event tells each new size).
    static constexpr int kMinWindowW = 800;  // pixels: smaller would shrink the interface past reading
    static constexpr int kMinWindowH = 600;
    void SetWindowed(int w, int h, int screenW, int screenH, bool hasFrame);
    // Borderless window covering the desktop, placed over it before full screen is asked for.
    void SetFullScreenDesktop();
    void Minimize();
    void Show();
    void WindowSize(int& w, int& h) const;
    void DrawableSize(int& w, int& h) const;
    // Refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int RefreshRate() const;
    // Creates the GL 3.3 core context and the device that draws with it; null on failure.
    std::unique_ptr<RENDER_DEVICE> CreateDevice();
    void Swap();
    // Makes this window's GL context the calling thread's current one.
    void MakeCurrent();

private:
    struct IMPL;
    std::unique_ptr<IMPL> impl;
};

// Image decoding and writing, 0xAARRGGBB words, rows top-down.
bool DecodeImage(const unsigned char* data, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& out);
bool SavePng(const std::string& path, int w, int h, const std::uint32_t* argb);

}  // namespace platform
}  // namespace VEL
