// The settings menu and the in-game options: the codes each control answers, working copies that
// reach the player's record only on OK, and the reload of mode 15.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/settings/PUZZLE_RESOLUTION.h"
#include "GAME/settings/PUZZLE_SETTINGS.h"
#include "test_settings_support.h"

#include <functional>
#include <memory>

namespace {

using GAME::PUZZLE_OPTIONS_GAME;
using GAME::PUZZLE_PLAYER_PROFILE;
using GAME::PUZZLE_SETTINGS;

// Drives the settings menu and the in-game options with simulated clicks and keys, and checks both
// the code each step answers and what has reached the player's profile. SettingsMenu builds one
// menu over its own record before each test, while the GameOptions tests build their dialogs
// themselves. Both dialogs load working copies from the record, change those copies as controls
// are used, and write them back on OK or Enter. A press is followed by a release before the next
// control is touched.
class SettingsMenu : public settingstest::DIALOGS {
protected:
    // The menu is given this record's address, so a test can change the record behind the menu's
    // back or watch what the menu writes to it.
    PUZZLE_PLAYER_PROFILE record = Record();
    std::unique_ptr<PUZZLE_SETTINGS> menu;

    // The base fixture is prepared before the menu is built, and TearDown undoes the two in
    // reverse order.
    void SetUp() override {
        DIALOGS::SetUp();
        menu = std::make_unique<PUZZLE_SETTINGS>(window.c_str(), button.c_str(), slider.c_str(), check.c_str(), nullptr,
                                                 &record);
    }
    // The menu is destroyed first, so it does not outlive what the base fixture tears down.
    void TearDown() override {
        menu.reset();
        DIALOGS::TearDown();
    }
    // Drags a slider's knob to the end of its track.
    int DragToEnd(JST::SLIDER& s) {
        Press(*menu, s.knobX, s.knobY);
        Mouse(static_cast<int>(s.trackX + s.length), static_cast<int>(s.trackY));
        // The button is still held when this returns: the answer belongs to the drag in progress,
        // and the caller has to call Release before using another control.
        return Idle(*menu);
    }
};

TEST_F(SettingsMenu, EachControlAnswersItsCodeAndOnlyOkWritesTheRecord) {
    const PUZZLE_PLAYER_PROFILE before = record;
    EXPECT_EQ(menu->music->GetPercent(), 30.0f) << "sliders start at the record's volumes";
    EXPECT_EQ(DragToEnd(*menu->music), PUZZLE_SETTINGS::kMusicChanged);
    EXPECT_FLOAT_EQ(menu->MusicVolume(), 1.0f);
    Release(*menu);
    EXPECT_EQ(Click(*menu, *menu->sound->plus), PUZZLE_SETTINGS::kSoundChanged);
    // One click on plus moves the slider by one percent, from 0.30 to 0.31.
    EXPECT_FLOAT_EQ(menu->SoundVolume(), 0.31f);
    // A check box already answers on the press, so the release is sent separately and its answer
    // is not looked at.
    EXPECT_EQ(Press(*menu, menu->cursorBox->x, menu->cursorBox->y), PUZZLE_SETTINGS::kCursorChanged);
    Release(*menu);
    EXPECT_FALSE(menu->GameCursor());
    EXPECT_EQ(Press(*menu, menu->fastBox->x, menu->fastBox->y), PUZZLE_SETTINGS::kFastCollectorChanged);
    Release(*menu);
    EXPECT_TRUE(menu->FastCollector());
    EXPECT_EQ(record, before) << "nothing reaches the record before OK";

    EXPECT_EQ(Click(*menu, *menu->ok), PUZZLE_SETTINGS::kOk);
    PUZZLE_PLAYER_PROFILE want = before;
    want.fMusicVolume = 1.0f;
    // Taken from the menu instead of written as 0.31f: the check above allows a small rounding
    // difference, which a comparison of whole records might not.
    want.fSoundVolume = menu->SoundVolume();
    want.cursor = false;
    want.fastCollector = true;
    EXPECT_EQ(record, want);
}

// Runs the four ways of leaving the menu over one changed check box, using the cursor flag to tell
// whether the working copy was written.
TEST_F(SettingsMenu, OkAndEnterWriteCancelAndEscapeLeaveTheRecord) {
    struct CASE {
        const char* name;
        std::function<int()> answer;
        int code;
        bool written;
    };
    const CASE cases[] = {
        {"OK", [this] { return Click(*menu, *menu->ok); }, PUZZLE_SETTINGS::kOk, true},
        {"Enter", [this] { return KeyPress(*menu, VEL::VK::Enter); }, PUZZLE_SETTINGS::kOk, true},
        {"Cancel", [this] { return Click(*menu, *menu->cancel); }, PUZZLE_SETTINGS::kCancel, false},
        {"Escape", [this] { return KeyPress(*menu, VEL::VK::Escape); }, PUZZLE_SETTINGS::kCancel, false},
    };
    for (const CASE& c : cases) {
        record = Record();
        // The same menu serves all four cases, so its working copies are reloaded here. Otherwise
        // the box unchecked in the OK case would still be unchecked in the Enter case, and the
        // press would check it again.
        menu->Update(PUZZLE_SETTINGS::kModeReset, 0.0f);
        ASSERT_EQ(Press(*menu, menu->cursorBox->x, menu->cursorBox->y), PUZZLE_SETTINGS::kCursorChanged);
        Release(*menu);
        EXPECT_EQ(c.answer(), c.code) << c.name;
        // The cursor starts as true and the press makes the copy false. After OK the record holds
        // false, which is !true; after Cancel it still holds true, which is !false.
        EXPECT_EQ(record.cursor, !c.written) << c.name;
    }
}

TEST_F(SettingsMenu, ModeFifteenReloadsEveryWorkingCopyFromTheRecord) {
    // Leaves the music copy at 1.0, so finding 0.6 later proves the reload discarded an unsaved
    // change.
    DragToEnd(*menu->music);
    Release(*menu);
    record.fMusicVolume = 0.6f;
    // Zero is a valid volume and has to be loaded as it is, not replaced by a default.
    record.fSoundVolume = 0.0f;
    record.cursor = false;
    record.fastCollector = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(menu->Update(PUZZLE_SETTINGS::kModeReset, 0.0f), PUZZLE_SETTINGS::kNothing);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("PUZZLE SETTINGS RESET OK"), std::string::npos);
    EXPECT_FLOAT_EQ(menu->MusicVolume(), 0.6f);
    EXPECT_EQ(menu->music->GetPercent(), 60.0f);
    EXPECT_EQ(menu->sound->GetPercent(), 0.0f);
    EXPECT_EQ(menu->cursorBox->IsChecked(), 0);
    EXPECT_EQ(menu->fastBox->IsChecked(), 1);
    EXPECT_FALSE(menu->GameCursor());
    EXPECT_TRUE(menu->FastCollector());
}

TEST_F(SettingsMenu, ResolutionDialogOpensInsideAndItsAnswersPassThrough) {
    Click(*menu, *menu->resolutionButton);
    ASSERT_TRUE(menu->ResolutionOpen());
    GAME::PUZZLE_RESOLUTION& res = *menu->resolution;
    // While it is open the menu's own controls are not reached.
    EXPECT_EQ(Press(*menu, menu->cursorBox->x, menu->cursorBox->y), 0);
    Release(*menu);
    EXPECT_TRUE(record.cursor);

    EXPECT_EQ(Press(*menu, res.fullScreen.box->x, res.fullScreen.box->y), PUZZLE_SETTINGS::kFullScreenChanged);
    Release(*menu);
    EXPECT_EQ(Click(*menu, *res.ok), PUZZLE_SETTINGS::kSwitchMode) << "a change asks for the switch";
    ASSERT_TRUE(res.ConfirmationOpen());
    // The display choice is edited in the record at once, unlike the volumes and check boxes, so
    // it is already true before the new mode is confirmed.
    EXPECT_TRUE(record.full);
    EXPECT_EQ(menu->Update(PUZZLE_SETTINGS::kModeReset, 0.0f), 0);  // as the controller does after switching
    EXPECT_TRUE(menu->ResolutionOpen()) << "laying out again keeps the confirmation";
    EXPECT_EQ(Click(*menu, *res.confirm->ok), PUZZLE_SETTINGS::kModeKept) << "only a kept mode is written";
    EXPECT_FALSE(menu->ResolutionOpen()) << "a kept mode closes the resolution dialog";
    EXPECT_TRUE(record.full);
    // The authors screen: its OK closes it.
    Click(*menu, *menu->authorsButton);
    ASSERT_TRUE(menu->AuthorsOpen());
    KeyPress(*menu, VEL::VK::Enter);
    EXPECT_FALSE(menu->AuthorsOpen());
}

// One Escape closes one layer: the authors screen uses up the first and the menu answers nothing,
// so only the second cancels the menu.
TEST_F(SettingsMenu, EscapeClosesTheAuthorsScreenAloneThenTheMenu) {
    Click(*menu, *menu->authorsButton);
    ASSERT_TRUE(menu->AuthorsOpen());
    EXPECT_EQ(KeyPress(*menu, VEL::VK::Escape), PUZZLE_SETTINGS::kNothing);
    EXPECT_FALSE(menu->AuthorsOpen());
    EXPECT_EQ(KeyPress(*menu, VEL::VK::Escape), PUZZLE_SETTINGS::kCancel);
}

class GameOptions : public settingstest::DIALOGS {};

TEST_F(GameOptions, SwatchesVolumesAndCursorChangeWorkingCopiesUntilOk) {
    PUZZLE_PLAYER_PROFILE record = Record();
    // Set before the dialog is built, because the constructor looks up which swatch to mark.
    record.color = kColors[2];
    testing::internal::CaptureStdout();
    PUZZLE_OPTIONS_GAME options(&record);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("ProFile->fMusicVolume * 100 30"), std::string::npos) << log;
    EXPECT_EQ(options.Selected(), 2) << "the record's colour is marked";
    const PUZZLE_PLAYER_PROFILE before = record;

    // Swatch 2 is left out because it is already selected, and the run ends on 1, the colour OK
    // must write below.
    for (int i : {0, 3, 1}) {
        JST::JBUTTON& s = *options.swatches[static_cast<std::size_t>(i)];
        EXPECT_EQ(Press(options, s.x, s.y), PUZZLE_OPTIONS_GAME::kColorChanged) << "swatch " << i;
        Release(options);
        EXPECT_EQ(options.Selected(), i);
        EXPECT_EQ(options.BackgroundColor(), kColors[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Click(options, *options.music->minus), PUZZLE_OPTIONS_GAME::kMusicChanged);
    EXPECT_FLOAT_EQ(options.MusicVolume(), 0.29f);
    EXPECT_EQ(Click(options, *options.sound->plus), PUZZLE_OPTIONS_GAME::kSoundChanged);
    EXPECT_EQ(Press(options, options.cursorBox->x, options.cursorBox->y), PUZZLE_OPTIONS_GAME::kCursorChanged);
    Release(options);
    EXPECT_EQ(record, before);
    EXPECT_EQ(KeyPress(options, VEL::VK::Escape), PUZZLE_OPTIONS_GAME::kCancel);
    EXPECT_EQ(record, before) << "Cancel writes nothing";
    // Cancel does not discard the working copies, so Enter on the same object still writes the
    // changes made before Escape.
    EXPECT_EQ(KeyPress(options, VEL::VK::Enter), PUZZLE_OPTIONS_GAME::kOk);
    EXPECT_EQ(record.color, kColors[1]);
    EXPECT_FLOAT_EQ(record.fMusicVolume, 0.29f);
    EXPECT_FLOAT_EQ(record.fSoundVolume, 0.31f);
    EXPECT_FALSE(record.cursor);
    EXPECT_EQ(record.totalScore, before.totalScore);
    EXPECT_EQ(record.screen, before.screen);
}

TEST_F(GameOptions, WorksWithoutARecordAndMarksNoSwatchForAnOddColour) {
    testing::internal::CaptureStdout();
    PUZZLE_OPTIONS_GAME lone(nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Uncorrect profile in  PUZZLE_OPTIONS_GAME"),
              std::string::npos);
    // With no record to write to, OK still answers its normal code.
    EXPECT_EQ(Click(lone, *lone.ok), PUZZLE_OPTIONS_GAME::kOk);

    PUZZLE_PLAYER_PROFILE record = Record();
    record.color = 0xFF102030;
    PUZZLE_OPTIONS_GAME options(&record);
    // A colour that matches no swatch leaves all of them unmarked, yet it is kept as the
    // background colour and not replaced by a swatch's.
    EXPECT_EQ(options.Selected(), PUZZLE_OPTIONS_GAME::kNoSwatch);
    EXPECT_EQ(options.BackgroundColor(), 0xFF102030u);
}

TEST_F(GameOptions, CursorChoiceSwitchesTheSystemCursorAndTheSprite) {
    JST::JMOUSEB cursor(widgettest::Png(32, 32).c_str());
    JST::JMOUSEB* saved = GAME::globals.cursor;
    GAME::globals.cursor = &cursor;
    GAME::ApplyCursorChoice(false);
    EXPECT_EQ(cursor.GetColor(), 0u);
    GAME::ApplyCursorChoice(true);
    EXPECT_EQ(cursor.GetColor(), 0xFFFFFFFFu);
    // The global must stop pointing at the local cursor before that cursor goes out of scope.
    GAME::globals.cursor = saved;
}

}  // namespace
