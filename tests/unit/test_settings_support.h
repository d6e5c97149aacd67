#pragma once
// The settings dialogs over made-up pictures of the shipped sizes (plain files, no pack), with the
// game data they read saved and put back around each test.
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_widgets_support.h"

namespace settingstest {

using widgettest::Png;

class DIALOGS : public widgettest::WIDGETS {
protected:
    SAVED_GAME_DATA savedData;
    int savedScreenW = VEL::GetGame().screenW, savedScreenH = VEL::GetGame().screenH;

    // The four table colours offered by the options.
    static constexpr std::array<std::uint32_t, 4> kColors = {0xFFFFD5D5, 0xFFD4FFC3, 0xFF95ABFD, 0xFFFFFFFF};
    static constexpr float kConfirmSeconds = 15.0f;

    // Picture names for PUZZLE_SETTINGS' constructor.
    std::string window = Png(760, 640), button = Png(640, 44), slider = Png(192, 48), check = Png(80, 40);

    void SetUp() override {
        WIDGETS::SetUp();
        auto& r = GAME::resources;
        r.packs.gui_pack.clear();  // every picture is a plain file
        r.gui.window = window;
        r.gui.window_mini = Png(560, 320);
        r.gui.ok_button = Png(224, 56);
        r.gui.cancel_button = Png(224, 56, 0xFFFF0000);
        r.gui.slider = slider;
        r.gui.slider_minus = Png(160, 40);
        r.gui.slider_plus = Png(160, 40, 0xFF00FF00);
        r.gui.check_box = check;
        r.window_change_resolution = Png(480, 400);
        r.choice_color_back = Png(256, 256);
        r.window_settings.violin = r.window_settings.gear = r.window_settings.fortepiano = Png(128, 128);
        GAME::tuning.color_background = kColors;
        GAME::tuning.time_for_reset_video_mode = kConfirmSeconds;
        GAME::strings.dialog_select_resolution_system = "\n(системное)";
        GAME::strings.dialog_select_resolution_FS = "На весь экран";
        SetDesktop(1920, 1080);
    }
    void TearDown() override {
        SetDesktop(savedScreenW, savedScreenH);
        game.SetClock(nullptr);
        WIDGETS::TearDown();
    }

    void SetDesktop(int w, int h) {
        game.screenW = w;
        game.screenH = h;
    }

    // A record as a player who changed nothing has it.
    static GAME::PUZZLE_PLAYER_PROFILE Record() {
        GAME::PUZZLE_PLAYER_PROFILE r = GAME::DefaultProfile(GAME::PUZZLE_PLAYER_PROFILE::kScreen1024, false);
        r.totalScore = 4321;
        r.trophies = {1, 0, 2, 0, 1, 0, 0};
        return r;
    }

    // One frame with the left button going down at (x, y); answers the dialog's code.
    int Press(JST::ST& d, float x, float y) {
        Mouse(static_cast<int>(x), static_cast<int>(y));
        PressLeft();
        const int c = d.Tick();
        Next();
        return c;
    }
    // The frame after a press: the button comes up where it went down.
    int Release(JST::ST& d) {
        ReleaseLeft();
        const int c = d.Tick();
        Next();
        return c;
    }
    // A four-frame button's click: press and release over it; answers the release frame's code.
    int Click(JST::ST& d, const JST::JSPRITE& button) {
        Press(d, button.x, button.y);
        return Release(d);
    }
    // A key's first frame down, then the frame it comes up.
    int KeyPress(JST::ST& d, int key) {
        Key(key);
        const int c = d.Tick();
        Next();
        in.KeyUp(key);
        Next();
        return c;
    }
    int Idle(JST::ST& d) {
        const int c = d.Tick();
        Next();
        return c;
    }
};

}  // namespace settingstest
