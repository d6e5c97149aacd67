#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

struct LOOP_PROBE {
    VEL::ST_GAME* game = nullptr;
    std::vector<float> updateDeltas, renderDeltas;
    bool quitInUpdate = false;
    int leftSeenInUpdate = 0;
};
LOOP_PROBE probe;

void ProbeUpdate() {
    probe.updateDeltas.push_back(probe.game->GetDelta());
    probe.leftSeenInUpdate = probe.game->input.left;
    if (probe.quitInUpdate) probe.game->Quit();
}
void ProbeRender() { probe.renderDeltas.push_back(probe.game->GetDelta()); }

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
    void Pass(std::uint32_t ms) {
        clock.Advance(ms);
        game->UpdateFrame();
        game->Render();
    }
    VEL::FAKE_CLOCK clock;
    std::unique_ptr<VEL::ST_GAME> game;
};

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

TEST_F(EngineLoop, QuitInUpdateStillDrawsThatPass) {
    probe.quitInUpdate = true;
    game->renderAccum = 0.99f;
    game->RunPass();  // the fake clock stands still: the owed fraction alone triggers no frame
    clock.Advance(20);
    game->RunPass();
    EXPECT_FALSE(game->IsRunning());
    EXPECT_EQ(probe.renderDeltas.size(), 1u);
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
    for (const char* bad : {"run.sh", "app.desktop", "-rf", "../link.url", "sub/link.url", "missing.txt", ""})
        EXPECT_FALSE(VEL::IsSafeExitFile(dir, bad)) << bad;
}

}  // namespace
