#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

constexpr std::size_t kRunawayPasses = 5;  // a loop that should have ended is stopped here

// The callbacks take no arguments, so what they see goes into a global. The game pointer is
// borrowed from the fixture and goes stale with it; SetUp must set it again before a callback
// runs.
struct LOOP_PROBE {
    VEL::ST_GAME* game = nullptr;
    std::vector<float> updateDeltas, renderDeltas;
    std::size_t quitAfterUpdates = 0;  // 0: never asks to quit
    int leftSeenInUpdate = 0;
    std::function<int()> reader;       // a counter recorded by every update
    std::vector<int> seen;
};
LOOP_PROBE probe;

// Quit is asked for last, so the pass that ends the loop is recorded too. The runaway limit
// applies even with quitAfterUpdates at 0: a loop that lost its close request stops at the fifth
// update and fails an expectation instead of hanging.
void ProbeUpdate() {
    probe.updateDeltas.push_back(probe.game->GetDelta());
    probe.leftSeenInUpdate = probe.game->input.left;
    if (probe.reader) probe.seen.push_back(probe.reader());
    const std::size_t n = probe.updateDeltas.size();
    if ((probe.quitAfterUpdates > 0 && n >= probe.quitAfterUpdates) || n >= kRunawayPasses) probe.game->Quit();
}
void ProbeRender() { probe.renderDeltas.push_back(probe.game->GetDelta()); }

SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The scancode names the physical key and sym the letter the layout gives it; they come in
// separately so that a case can make them disagree.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    return e;
}

class EngineLoop : public ::testing::Test {
protected:
    void SetUp() override {
        probe = LOOP_PROBE{};
        game = std::make_unique<VEL::ST_GAME>();
        probe.game = game.get();
        game->SetClock(&clock);
        game->SetYieldWhenIdle(false);
        game->renderer.InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
        game->renderer.SetVirtualSize(1024, 768);
        game->SetUpdateFunc(ProbeUpdate);
        game->SetRenderFunc(ProbeRender);
    }
    // Goes around Run, so a Quit from ProbeUpdate does not stop later calls: the click test makes
    // twelve passes although the limit asks to quit from the fifth.
    void Pass(std::uint32_t ms) {
        clock.Advance(ms);
        game->UpdateFrame();
        game->Render();
    }
    // Declared before game, so it is destroyed after the game that was given its address.
    VEL::FAKE_CLOCK clock;
    std::unique_ptr<VEL::ST_GAME> game;
};

// Drawing owes 90 frames a second: 0.005 s gives 0.45, then the capped 0.18 s adds 16.2, so the
// second pass draws. The draw callback gets the time gathered so far, 0.005 + 0.18 = 0.185.
TEST_F(EngineLoop, LongPassIsCappedForUpdateAndSummedForDrawing) {
    Pass(5);    // owes 0.45 of a frame: nothing drawn
    Pass(500);  // capped to 0.18 s; the frame drawn now sees both passes
    ASSERT_EQ(probe.updateDeltas.size(), 2u);
    EXPECT_FLOAT_EQ(probe.updateDeltas[0], 0.005f);
    EXPECT_FLOAT_EQ(probe.updateDeltas[1], 0.18f);
    ASSERT_EQ(probe.renderDeltas.size(), 1u);
    EXPECT_FLOAT_EQ(probe.renderDeltas[0], 0.185f);
    EXPECT_GT(game->timer.slowDown, 0.0f);
}

TEST_F(EngineLoop, DrawsAtMostOneFrameAPassAndCarriesTheRest) {
    game->renderAccum = 0.0f;
    Pass(100);  // owes 9 frames, draws one
    EXPECT_EQ(probe.renderDeltas.size(), 1u);
    EXPECT_NEAR(game->renderAccum, 8.0f, 1e-4);
    game->renderAccum = 1.0f - 90.0f * 0.0f;  // exactly one owed frame draws
    Pass(0);
    EXPECT_EQ(probe.renderDeltas.size(), 2u);
}

TEST_F(EngineLoop, DrawingKeepsToTheDisplaysRefreshAndTheLoopWaitsOutTheFrame) {
    struct CASE {
        int refresh;  // Hz the display reports, 0 before a window
        int rate;     // frames a second drawn at most
    };
    for (const CASE c : {CASE{0, 90}, CASE{60, 60}, CASE{75, 75}, CASE{144, 90}}) {
        SCOPED_TRACE(testing::Message() << c.refresh << " Hz");
        game->displayRefresh = c.refresh;
        EXPECT_EQ(game->DrawRate(), c.rate);
        game->renderAccum = 0.0f;
        probe.renderDeltas.clear();
        Pass(1000);  // capped to 0.18 s: owes 0.18 x the rate, draws one
        EXPECT_NEAR(game->renderAccum, 0.18f * static_cast<float>(c.rate) - 1.0f, 1e-3);
        // A frame not yet owed: its rest is waited out, rounded up to whole milliseconds.
        game->renderAccum = 0.3f;
        EXPECT_EQ(game->MsToNextFrame(), static_cast<std::uint32_t>(std::ceil(700.0 / c.rate)));
        game->renderAccum = 1.5f;  // behind: no wait
        EXPECT_EQ(game->MsToNextFrame(), 0u);
    }
    game->SetInactive(1);
    EXPECT_GT(game->MsToNextFrame(), 0u) << "an inactive window gives the processor away";
    game->SetInactive(0);
}

TEST_F(EngineLoop, QuitInUpdateEndsTheLoopAfterThatPassStillDraws) {
    probe.quitAfterUpdates = 1;
    game->renderAccum = 1.0f;  // one frame owed: the pass that quits still draws it
    EXPECT_EQ(game->Run(), 0);
    EXPECT_FALSE(game->IsRunning());
    EXPECT_EQ(probe.updateDeltas.size(), 1u);
    EXPECT_EQ(probe.renderDeltas.size(), 1u);
}

TEST_F(EngineLoop, CloseRequestBeforeTheLoopStartsIsKept) {
    game->PumpMessages();  // nothing left over from earlier tests
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    game->PumpMessages();  // handled while the game still starts up
    // A Run that reset the quit flag on entry would go on updating until the runaway limit.
    EXPECT_EQ(game->Run(), 0);
    EXPECT_TRUE(probe.updateDeltas.empty()) << "the loop ran " << probe.updateDeltas.size() << " passes";
}

TEST_F(EngineLoop, PressAndReleaseInsideOneFrameReadAsAClick) {
    struct CASE {
        const char* name;
        SDL_Event down, up;
        std::function<int()> reader;
    };
    const CASE cases[] = {
        {"left button", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT),
         [] { return probe.game->input.left; }},
        {"right button", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT),
         [] { return probe.game->input.right; }},
        {"key A", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), KeyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a),
         [] { return probe.game->input.GetKey(0x41); }},
        // Under a Cyrillic layout the Q key reports the letter Й; the game still sees Q.
        {"key Q, Russian layout", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q, 0x439), KeyEvent(SDL_KEYUP, SDL_SCANCODE_Q, 0x439),
         [] { return probe.game->input.GetKey(0x51); }},
    };
    for (const CASE& c : cases) {
        probe.seen.clear();
        probe.reader = c.reader;
        game->PumpMessages();
        SDL_Event down = c.down, up = c.up;
        ASSERT_EQ(SDL_PushEvent(&down), 1);
        ASSERT_EQ(SDL_PushEvent(&up), 1);
        game->PumpMessages();  // both arrive between two frames
        Pass(10);
        Pass(10);
        Pass(10);
        // The press shows for one update although the release was already queued; then -1 marks
        // the release and 0 rest. Keeping just the final state would lose the click.
        EXPECT_EQ(probe.seen, (std::vector<int>{1, -1, 0})) << c.name;
    }
}

TEST_F(EngineLoop, InputIsAgedAfterTheUpdate) {
    game->input.ButtonDown(1);
    Pass(10);
    EXPECT_EQ(probe.leftSeenInUpdate, 1);
    EXPECT_EQ(game->input.left, 2);
}

TEST_F(EngineLoop, InactiveWindowNeitherUpdatesNorDraws) {
    game->pauseOnFocusLoss = true;
    game->SetInactive(1);
    clock.Advance(50);
    game->RunPass();
    EXPECT_TRUE(probe.updateDeltas.empty());
    game->SetInactive(0);
    clock.Advance(50);
    game->RunPass();
    EXPECT_EQ(probe.updateDeltas.size(), 1u);
}

TEST(EngineInit, RefusesDesktopsBelow1024x768) {
    struct CASE { int w, h, expected; };
    // Each case is short on one side, 720 < 768 or 1000 < 1024, so width and height must be
    // checked separately.
    for (const CASE c : {CASE{1280, 720, -2}, CASE{1000, 800, -2}}) {
        VEL::ST_GAME game;
        game.SetDesktopForTests(c.w, c.h, {});
        EXPECT_EQ(game.Init("Co", "Pr"), c.expected) << c.w << "x" << c.h;
    }
}

TEST(EngineTitle, IsCutAtACharacterBoundary) {
    VEL::ST_GAME game;
    std::string name;
    for (int i = 0; i < 40; ++i) name += "Ж";  // 80 bytes of two-byte characters
    game.SetTitleName(name);
    // 63 bytes would split the 32nd character, so the cut falls back to 31 whole ones.
    EXPECT_EQ(std::string(game.title).size(), 62u);
    game.SetTitleName("abc" + name);  // here byte 63 starts a character: all 63 bytes fit
    EXPECT_EQ(std::string(game.title).size(), 63u);
    game.SetTitleName("Mozaika");
    EXPECT_STREQ(game.title, "Mozaika");
}

TEST(EngineExit, OnlyPlainBareDataFilesAreOpened) {
    const std::string dir = ::testing::TempDir() + "exitfiles";
    std::filesystem::create_directories(dir);
    const auto make = [&](const std::string& n, std::filesystem::perms p) {
        const std::string path = dir + "/" + n;
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("x", f);
        std::fclose(f);
        std::filesystem::permissions(path, p);
    };
    using P = std::filesystem::perms;
    make("link.url", P::owner_read | P::owner_write);
    make("run.sh", P::owner_all);
    make("app.desktop", P::owner_read);
    make("-rf", P::owner_read);
    EXPECT_TRUE(VEL::IsSafeExitFile(dir, "link.url"));
    // app.desktop and -rf exist and are readable without an execute bit, so their names alone must
    // get them refused.
    for (const char* bad : {"run.sh", "app.desktop", "-rf", "../link.url", "sub/link.url", "missing.txt", ""})
        EXPECT_FALSE(VEL::IsSafeExitFile(dir, bad)) << bad;
}

// Full screen takes the asked height as the interface's size (a 1024 x 768 choice gives the large
// interface of 768 lines at the desktop's own pixels); a window gets the standard interface, so
// making it larger gives room rather than larger letters.
TEST(EngineWindow, AModesHeightSizesTheInterfaceOnlyInFullScreen) {
    VEL::ST_GAME game;
    game.renderer.InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1920, 1080);  // no window: the size stays
    struct CASE { int w, h; bool full; int lw, lh; };
    for (const CASE c : {CASE{1024, 768, true, 1366, 768}, CASE{1440, 900, true, 1600, 900},
                         CASE{1920, 1080, true, 1920, 1080}, CASE{1024, 768, false, 1920, 1080}}) {
        game.SystemReset(c.w, c.h, c.full);
        EXPECT_EQ(game.GetWidth(), c.lw) << c.w << "x" << c.h << (c.full ? " full" : " window");
        EXPECT_EQ(game.GetHeight(), c.lh) << c.w << "x" << c.h << (c.full ? " full" : " window");
        EXPECT_EQ(game.centre[0], c.lw / 2);
        EXPECT_EQ(game.renderer.offsetX, 0);
    }
    game.PumpMessages();
    game.input.Clear();
}

TEST(EngineWindow, RendererFollowsTheDrawableSizeEachPass) {
    VEL::ST_GAME game;
    VEL::FAKE_CLOCK clock;
    game.SetClock(&clock);
    game.SetYieldWhenIdle(false);
    ASSERT_EQ(game.window.WindowInit("size"), 1);
    ASSERT_TRUE(game.window.Exists());
    game.renderer.InitWithDevice(std::make_unique<RECORDING_DEVICE>(), 1024, 768);
    game.renderer.SetVirtualSize(1024, 768);
    int laidOut = 0;
    game.SetResetFunc([&](int) { laidOut = game.GetWidth(); });
    game.window.SetMode(1280, 800, false, true);  // resized behind the loop's back
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // and the resize events are gone
    clock.Advance(10);
    game.RunPass();
    EXPECT_EQ(game.renderer.BackWidth(), 1280);
    EXPECT_EQ(game.renderer.BackHeight(), 800);
    // The logical screen follows the new size, fills it, and the game was laid out again at it.
    EXPECT_EQ(game.GetWidth(), 1280);
    EXPECT_EQ(game.GetHeight(), 800);
    EXPECT_EQ(game.renderer.scaledW, 1280);
    EXPECT_EQ(game.renderer.offsetX, 0);
    EXPECT_EQ(laidOut, 1280);
    EXPECT_EQ(game.centre[0], 640);
    EXPECT_EQ(game.centre[1], 400);
    // A pass at the same size lays nothing out again.
    laidOut = 0;
    clock.Advance(10);
    game.RunPass();
    EXPECT_EQ(laidOut, 0);
}

}  // namespace
