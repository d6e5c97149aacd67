// The resolution dialog and its confirmation: the sizes a desktop is offered, the record's display
// choice edited in place, OK without a change, the countdown on a fake clock and the revert.
#include "GAME/settings/APPLY_RESOLUTION.h"
#include "GAME/settings/PUZZLE_RESOLUTION.h"
#include "test_settings_support.h"

#include <limits>
#include <memory>
#include <vector>

namespace {

using GAME::PUZZLE_PLAYER_PROFILE;
using GAME::PUZZLE_RESOLUTION;
using PROFILE = PUZZLE_PLAYER_PROFILE;

// Takes the resolution dialog through a choice, the switch it asks for and the confirmation that
// keeps or reverts it, on a simulated desktop and clock. Picking an item edits the record at once;
// OK compares it with the choice at opening and, if they differ, answers kSwitchMode and opens the
// confirmation. SwitchTo brings a dialog to that point and Tick then runs the countdown frame by
// frame. Later tests check the confirmation alone and the video mode each choice stands for.
class Resolution : public settingstest::DIALOGS {
protected:
    PUZZLE_PLAYER_PROFILE record = Record();  // 1024 x 768 in a window
    VEL::FAKE_CLOCK clock;

    // This desktop is larger both ways than each fixed size, so a test that keeps it can pick any
    // of them.
    void SetUp() override {
        DIALOGS::SetUp();
        SetDesktop(2560, 1440);
        game.SetClock(&clock);
    }
    std::vector<int> Offered(const PUZZLE_RESOLUTION& d) const {
        std::vector<int> out;
        for (const auto& item : d.sizes) out.push_back(item.code);
        return out;
    }
    // Returns a list and not one code, so that two checked boxes, or none, would show up in a
    // comparison.
    std::vector<int> Checked(const PUZZLE_RESOLUTION& d) const {
        std::vector<int> out;
        for (const auto& item : d.sizes)
            if (item.box->IsChecked()) out.push_back(item.code);
        return out;
    }
    // Runs one frame. The order matters: the timer turns the clock's advance into a frame time,
    // and the dialog's update then counts that time down.
    int Tick(PUZZLE_RESOLUTION& d, std::uint32_t ms) {
        clock.Advance(ms);
        game.timer.Step();
        return Idle(d);
    }
    // Picks a size and presses OK: the confirmation opens.
    void SwitchTo(PUZZLE_RESOLUTION& d, int code) {
        // The code must be among the sizes offered on the current desktop, since the item found is
        // used without a check.
        Press(d, d.ItemFor(code)->box->x, d.ItemFor(code)->box->y);
        Release(d);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(Click(d, *d.ok), PUZZLE_RESOLUTION::kSwitchMode);
        ASSERT_TRUE(d.ConfirmationOpen());
        game.timer.Start();
    }
};

// The comparison is strict in both directions. A 1920x1080 desktop does not list 1920 as a
// separate size, 1921x1081 does, and 2560x1080 does not because its height is only equal.
TEST_F(Resolution, SizesAreOfferedOnlyWhenTheDesktopIsLargerBothWays) {
    struct CASE {
        int w, h;
        std::vector<int> offered;
    };
    const CASE cases[] = {
        {1024, 768, {PROFILE::kScreenDesktop}},
        {1366, 768, {PROFILE::kScreenDesktop}},
        {1025, 769, {PROFILE::kScreen1024, PROFILE::kScreenDesktop}},
        {1440, 900, {PROFILE::kScreen1024, PROFILE::kScreenDesktop}},
        {1920, 1080, {PROFILE::kScreen1024, PROFILE::kScreen1440, PROFILE::kScreenDesktop}},
        {1921, 1081, {PROFILE::kScreen1024, PROFILE::kScreen1440, PROFILE::kScreen1920, PROFILE::kScreenDesktop}},
        {2560, 1080, {PROFILE::kScreen1024, PROFILE::kScreen1440, PROFILE::kScreenDesktop}},
    };
    for (const CASE& c : cases) {
        // The offered sizes are worked out when a dialog is built, so the desktop is set first and
        // each case gets a new dialog.
        SetDesktop(c.w, c.h);
        PUZZLE_RESOLUTION d(nullptr, &record);
        EXPECT_EQ(Offered(d), c.offered) << c.w << "x" << c.h;
        EXPECT_EQ(d.sizes.back().label, "\n(системное)\n(" + std::to_string(c.w) + "x" + std::to_string(c.h) + ")");
    }
}

TEST_F(Resolution, ItemsShowTheChoiceAndClicksEditTheRecord) {
    PUZZLE_RESOLUTION d(nullptr, &record);
    EXPECT_EQ(Checked(d), std::vector<int>{PROFILE::kScreen1024});
    EXPECT_EQ(d.fullScreen.box->IsChecked(), 0);

    Press(d, d.ItemFor(PROFILE::kScreen1920)->box->x, d.ItemFor(PROFILE::kScreen1920)->box->y);
    Release(d);
    EXPECT_EQ(Checked(d), std::vector<int>{PROFILE::kScreen1920}) << "one size at a time";
    EXPECT_EQ(record.screen, PROFILE::kScreen1920);
    EXPECT_EQ(Press(d, d.fullScreen.box->x, d.fullScreen.box->y), PUZZLE_RESOLUTION::kFullScreenChanged);
    Release(d);
    EXPECT_TRUE(record.full);
    EXPECT_EQ(Press(d, d.fullScreen.box->x, d.fullScreen.box->y), PUZZLE_RESOLUTION::kFullScreenChanged);
    Release(d);
    EXPECT_FALSE(record.full);

    // The desktop's own size forces full screen, which then cannot be turned off.
    const auto* desktop = d.ItemFor(PROFILE::kScreenDesktop);
    Press(d, desktop->box->x, desktop->box->y);
    Release(d);
    EXPECT_EQ(record.screen, PROFILE::kScreenDesktop);
    EXPECT_TRUE(record.full);
    // The press is ignored completely: no change is answered, the box stays checked and the record
    // stays full screen.
    EXPECT_EQ(Press(d, d.fullScreen.box->x, d.fullScreen.box->y), PUZZLE_RESOLUTION::kNothing);
    Release(d);
    EXPECT_EQ(d.fullScreen.box->IsChecked(), 1);
    EXPECT_TRUE(record.full);

    EXPECT_EQ(KeyPress(d, VEL::VK::Escape), PUZZLE_RESOLUTION::kCancel);
    // The dialog edits the record directly, so it has to remember the choice it was opened with.
    // Here that undoes 1920, the full screen toggles and the desktop size in one step.
    EXPECT_EQ(record.screen, PROFILE::kScreen1024) << "Cancel puts the choice at opening back";
    EXPECT_FALSE(record.full);
}

TEST_F(Resolution, OkWithoutAChangeClosesWithoutASwitch) {
    PUZZLE_RESOLUTION d(nullptr, &record);
    // Changed and changed back is no change.
    Press(d, d.fullScreen.box->x, d.fullScreen.box->y);
    Release(d);
    Press(d, d.fullScreen.box->x, d.fullScreen.box->y);
    Release(d);
    // What counts is the final choice against the one at opening, not whether anything was
    // clicked: full screen went from false to true and back to false.
    EXPECT_EQ(KeyPress(d, VEL::VK::Enter), PUZZLE_RESOLUTION::kOk);
    EXPECT_FALSE(d.ConfirmationOpen());
    // A choice that is none of the offered sizes shows no size checked and is kept by OK.
    record.screen = 1280 * 1024;
    PUZZLE_RESOLUTION odd(nullptr, &record);
    EXPECT_TRUE(Checked(odd).empty());
    EXPECT_EQ(Click(odd, *odd.ok), PUZZLE_RESOLUTION::kOk);
}

TEST_F(Resolution, UnansweredConfirmationSwitchesBackWhenTheTimeRunsOut) {
    PUZZLE_RESOLUTION d(nullptr, &record);
    SwitchTo(d, PROFILE::kScreen1440);
    EXPECT_EQ(record.screen, PROFILE::kScreen1440) << "the controller switches to the new choice";
    EXPECT_EQ(d.confirm->SecondsShown(), 15);
    // A long stall (the switch itself) counts only as one capped step.
    EXPECT_EQ(Tick(d, 5000), PUZZLE_RESOLUTION::kNothing);
    EXPECT_NEAR(d.confirm->remaining, 15.0f - VEL::TIMER::kMaxFrameTime, 1e-4f);
    int frames = 0, code = PUZZLE_RESOLUTION::kNothing;
    std::vector<int> shown;
    while (code == PUZZLE_RESOLUTION::kNothing && frames < 2000) {
        // Read before the tick, because the tick that ends the countdown also closes the
        // confirmation and leaves nothing to ask.
        if (d.confirm && (shown.empty() || shown.back() != d.confirm->SecondsShown())) shown.push_back(d.confirm->SecondsShown());
        code = Tick(d, 100);
        ++frames;
    }
    EXPECT_EQ(code, PUZZLE_RESOLUTION::kSwitchMode);
    // 14.82 / 0.1 is 148.2, so 148 frames leave about 0.02 s and the 149th ends the countdown.
    EXPECT_EQ(frames, 149) << "14.82 s left at 0.1 s a frame";
    EXPECT_EQ(shown.front(), 15);
    // The display rounds to the nearest second: 14.82 shows 15, and anything under half a second
    // shows 0. Counting from 15 down to 0 gives the 16 values checked next.
    EXPECT_EQ(shown.back(), 0) << "the last half second shows 0";
    EXPECT_EQ(shown.size(), 16u) << "every whole second is shown once";
    EXPECT_FALSE(d.ConfirmationOpen());
    // Going back uses the same code as going forward, so the record must already hold the old
    // choice when kSwitchMode is answered.
    EXPECT_EQ(record.screen, PROFILE::kScreen1024) << "the choice at opening is back for the switch";
    EXPECT_FALSE(record.full);
    EXPECT_EQ(Checked(d), std::vector<int>{PROFILE::kScreen1024});
    // The dialog stays open after the revert; OK now changes nothing.
    EXPECT_EQ(Click(d, *d.ok), PUZZLE_RESOLUTION::kOk);
}

TEST_F(Resolution, ConfirmationOkKeepsTheModeAndCancelRevertsAtOnce) {
    PUZZLE_RESOLUTION keep(nullptr, &record);
    SwitchTo(keep, PROFILE::kScreenDesktop);
    EXPECT_EQ(Tick(keep, 3000), PUZZLE_RESOLUTION::kNothing);
    // A short 16 ms frame replaces the long capped one before the click updates the dialog.
    clock.Advance(16);
    game.timer.Step();
    EXPECT_EQ(Click(keep, *keep.confirm->ok), PUZZLE_RESOLUTION::kModeKept)
        << "kept: the dialog closes, the choice is written";
    EXPECT_EQ(record.screen, PROFILE::kScreenDesktop);
    EXPECT_TRUE(record.full);

    // The first dialog left the desktop choice in the record, and the next one takes whatever it
    // finds there as the choice to go back to.
    record = Record();
    PUZZLE_RESOLUTION back(nullptr, &record);
    SwitchTo(back, PROFILE::kScreen1920);
    // Cancel here asks for another switch instead of just closing, since the new mode is already
    // on the screen.
    EXPECT_EQ(Click(back, *back.confirm->cancel), PUZZLE_RESOLUTION::kSwitchMode);
    EXPECT_EQ(record.screen, PROFILE::kScreen1024);
    EXPECT_FALSE(back.ConfirmationOpen());
}

TEST_F(Resolution, ConfirmationTakesEnterToKeepAndEscapeToGoBack) {
    struct CASE {
        int key, answer;
    };
    for (const CASE c : {CASE{VEL::VK::Enter, GAME::APPLY_RESOLUTION::kKeep}, CASE{VEL::VK::Escape, GAME::APPLY_RESOLUTION::kRevert}}) {
        GAME::APPLY_RESOLUTION confirm;
        in.Clear();
        // A tick without input answers nothing, which shows that the answer below comes from the
        // key.
        EXPECT_EQ(confirm.Tick(), GAME::APPLY_RESOLUTION::kNothing);
        in.KeyDown(c.key);
        EXPECT_EQ(confirm.Tick(), c.answer) << c.key;
        in.Clear();
    }
}

TEST_F(Resolution, ConfirmationFallsBackToFifteenSecondsForAnUnusableTuningValue) {
    // NaN needs its own case: it fails every ordered comparison, so a plain test for t <= 0 would
    // let it through.
    for (float t : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Set before the confirmation is built, because the countdown takes its length at
        // construction.
        GAME::tuning.time_for_reset_video_mode = t;
        EXPECT_EQ(GAME::APPLY_RESOLUTION().remaining, GAME::APPLY_RESOLUTION::kDefaultSeconds) << t;
    }
    GAME::tuning.time_for_reset_video_mode = 4.0f;
    EXPECT_EQ(GAME::APPLY_RESOLUTION().SecondsShown(), 4);
}

TEST_F(Resolution, DisplayChoicesStandForTheseModes) {
    const int savedX = game.resX, savedY = game.resY;
    const bool savedFull = game.fullScreen;
    // The configured mode differs from the result of each named choice, so the last case can only
    // match by falling back to it.
    game.resX = 1280;
    game.resY = 1024;
    game.fullScreen = true;
    struct CASE {
        int screen;
        bool full;
        GAME::VIDEO_MODE mode;
    };
    const CASE cases[] = {
        {PROFILE::kScreen1024, false, {1024, 768, false}},  {PROFILE::kScreen1440, true, {1440, 900, true}},
        {PROFILE::kScreen1920, false, {1920, 1080, false}}, {PROFILE::kScreenDesktop, true, {2560, 1440, true}},
        {PROFILE::kScreenDesktop, false, {2560, 1440, false}},
        {1600 * 1200, false, {1280, 1024, true}},  // any other count: the configured mode
    };
    // The full screen flag is passed through even for the desktop size; forcing it on is the
    // dialog's work. The fallback ignores the flag: the last case asks for a window and gets the
    // configured full screen.
    for (const CASE& c : cases) EXPECT_EQ(GAME::VideoModeFor(c.screen, c.full, game), c.mode) << c.screen;
    // The game object is restored because other tests may read its configured mode.
    game.resX = savedX;
    game.resY = savedY;
    game.fullScreen = savedFull;
}

}  // namespace
