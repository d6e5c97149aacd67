// Display settings: game.xml, the window and device at start-up, and mode changes.
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <pugixml.hpp>

namespace VEL {

namespace {
constexpr int kSmallModeW = 1024;  // the mode game.xml's support1024 records the presence of
constexpr int kSmallModeH = 768;
constexpr int kNominalRefresh = 60;
constexpr const char* kConfigFile = "game.xml";

bool SaveDocument(const pugi::xml_document& doc, const std::string& path) {
    // Byte-order mark, declaration, one element per line, no indentation.
    return FILE_SYS::SaveXmlAtomic(doc, path, "\t", pugi::format_write_bom, pugi::encoding_auto);
}

void BuildConfig(pugi::xml_document& doc, int w, int h, bool support1024, bool full, bool log) {
    pugi::xml_node main = doc.append_child("Config").append_child("Main");
    main.append_attribute("resX") = w;
    main.append_attribute("resY") = h;
    main.append_attribute("support1024") = support1024;
    main.append_attribute("FullScreen") = full;
    main.append_attribute("Log") = log;
}
}  // namespace

std::string ST_GAME::GetCompanyDir() const {
    const std::string docs = FILE_SYS::DocumentsFolder();
    return docs.empty() ? std::string() : docs + "/" + companyName + "/";
}

std::string ST_GAME::GetConfigDir() const {
    const std::string company = GetCompanyDir();
    return company.empty() ? std::string() : company + productName + "/";
}

std::vector<platform::DISPLAY_MODE> ST_GAME::GetSupportedModes() const {
    std::vector<platform::DISPLAY_MODE> out;
    for (const auto& m : desktopOverridden ? testModes : platform::DisplayModes())
        if (m.height <= m.width && m.refresh == kNominalRefresh) out.push_back(m);
    return out;
}

void ST_GAME::SetDesktopForTests(int w, int h, std::vector<platform::DISPLAY_MODE> modes) {
    screenW = window.screenW = w;
    screenH = window.screenH = h;
    testModes = std::move(modes);
    desktopOverridden = true;
}

void ST_GAME::SetMultisample(int choice) {
    if (choice == 0 || choice == 1) multisample = choice;
}

void ST_GAME::ApplyDefaults() {
    support1024 = false;
    Log("support resolutions");
    for (const auto& m : GetSupportedModes())
        if (m.width == kSmallModeW && m.height == kSmallModeH) support1024 = true;
    // Full screen at the desktop's own size, whatever modes the display lists: the logical screen
    // keeps the interface's size (a desktop without a 1024 x 768 mode used to get a 1024 x 768 picture
    // stretched onto it).
    resX = screenW;
    resY = screenH;
    pixelCount = resX * resY;
    fullScreen = true;
}

void ST_GAME::WriteDefaultConfig() {
    ApplyDefaults();
    pugi::xml_document doc;
    BuildConfig(doc, resX, resY, support1024, true, false);
    const std::string dir = GetConfigDir();
    if (dir.empty()) return;  // no documents folder: the game runs on defaults and writes nothing
    WriteConfigFile(doc, dir);
}

void ST_GAME::SaveConfig(int w, int h, bool full, bool log) {
    pugi::xml_document doc;
    BuildConfig(doc, w, h, support1024, full, log);
    resX = w;
    resY = h;
    fullScreen = full;
    pixelCount = w * h;
    const std::string dir = GetConfigDir();
    if (dir.empty()) return;
    WriteConfigFile(doc, dir);
}

void ST_GAME::WriteConfigFile(const pugi::xml_document& doc, const std::string& dir) {
    FILE_SYS::MakeDirectory(GetCompanyDir());
    FILE_SYS::MakeDirectory(dir);
    if (!SaveDocument(doc, dir + kConfigFile))
        Log("Config not written: " + dir + kConfigFile);
    else
        Log("Config created");
}

void ST_GAME::ReadDisplaySettings() {
    const std::string path = GetConfigDir() + kConfigFile;
    Log(" LOAD GAME CONF: " + path);
    pugi::xml_document doc;
    if (!GetConfigDir().empty()) FILE_SYS::LoadXmlFile(path, doc);
    // Element names are not checked: the first child of the first element holds the settings.
    const pugi::xml_node main = doc.first_child().first_child();
    resX = main.attribute("resX").as_int();
    resY = main.attribute("resY").as_int();
    if (resX < kMinScreenW || resY < kMinScreenH) {
        // Unreadable, damaged, incomplete or smaller than the game can be played in: the defaults,
        // and the file repaired.
        Log("game.xml unreadable or too small, using defaults");
        WriteDefaultConfig();
    } else {
        if (screenW < resX || screenH < resY) {
            resX = screenW;
            resY = screenH;
        }
        support1024 = main.attribute("support1024").as_bool();
        fullScreen = main.attribute("FullScreen").as_bool();
    }
    pixelCount = resX * resY;
}

int ST_GAME::LoadConfig() {
    ReadDisplaySettings();
    window.WindowInit(title);
    SetMultisample(0);
    if (renderer.InitRender(&window.Handle()) != 0) {
        platform::MessageBox("Error", "Error Init Render");
        return kInitNoDevice;
    }
    if (!fullScreen)
        SystemReset(resX, resY, false);
    else
        SystemReset(screenW, screenH, true);
    // The game's own window: frames that would show what it shows already are not drawn again.
    renderer.SetDropUnchangedFrames(true);
    Log("Config loaded");
    return 0;
}

void ST_GAME::SystemReset(int w, int h, bool full) {
    Log("System reset" + std::to_string(w) + " " + std::to_string(h));
    modeSwitching = true;  // focus changes while the window moves are not the player's
    if (!full) {
        window.SetMode(w, h, false, true);
    } else {
        window.SetMode(screenW, screenH, true, false);
    }
    // Reading the queue lets the window system's answer (the new size) arrive. The switch may run in
    // the middle of the game's update, so the player's input, quit and resize are kept for the
    // loop's next pump instead of being handled here.
    HoldMessages();
    modeSwitching = false;
    SyncBackBuffer();
    // A window grows room as the player makes it larger; full screen takes h as the interface's size.
    interfaceLines = full ? h : LOGICAL_SCREEN_RULE::kReferenceLines;
    ApplyLogicalScreen();
    Log("change middle screen OK");
    fullScreenApplied = full;
    const int refresh = window.Handle().RefreshRate();
    displayRefresh = refresh > 0 ? refresh : kFallbackRefresh;
    Log("System reset complete");
}

void ST_GAME::HoldMessages() {
    platform::PLATFORM_EVENT e;
    while (platform::PollEvent(e))
        if (e.type != platform::PLATFORM_EVENT::FocusLost) heldEvents.push_back(e);  // the switch's own focus flicker
}

void ST_GAME::FollowDrawableSize() {
    if (modeSwitching || !renderer.HasDevice()) return;
    int dw = 0, dh = 0;
    window.Handle().DrawableSize(dw, dh);
    if (dw <= 0 || dh <= 0 || (dw == renderer.BackWidth() && dh == renderer.BackHeight())) return;
    SyncBackBuffer();
    const int oldW = renderer.virtualW, oldH = renderer.virtualH;
    ApplyLogicalScreen();
    // While the start-up thread builds the game there is nothing to lay out yet: it reads the size when done.
    const bool resized = renderer.virtualW != oldW || renderer.virtualH != oldH;
    if (resized && loading.load() == 0 && resetFunc) {
        Log("Screen now " + std::to_string(renderer.virtualW) + "x" + std::to_string(renderer.virtualH));
        resetFunc(pixelCount);
    }
}

void ST_GAME::ApplyLogicalScreen() {
    const LOGICAL_SCREEN screen =
        LOGICAL_SCREEN_RULE::For(renderer.BackWidth(), renderer.BackHeight(), interfaceLines);
    renderer.SetLogicalScreen(screen);
    centre[0] = screen.w / 2;
    centre[1] = screen.h / 2;
}

void ST_GAME::SyncBackBuffer() {
    // The back buffer is whatever the window's drawable became (desktop size, HiDPI pixels).
    int dw = 0, dh = 0;
    window.Handle().DrawableSize(dw, dh);
    if (dw <= 0 || dh <= 0) return;
    if (!renderer.ChangeVideoMode(dw, dh, window.fullScreen)) {
        platform::MessageBox("Error", "Error Init Render");
        Log("Scene image could not be recreated");
    }
}

}  // namespace VEL
