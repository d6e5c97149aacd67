// The player list and the new-player dialog of a first start, made by the profile from the built
// packs and drawn by the engine renderer at 1024 x 768 and 1920 x 1080: a Cyrillic name typed as
// text-input characters, then the list. Saved as PNGs to look at; checked where the pixels prove it.
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"
#include "support/DATA_HOME.h"
#include "support/GL_GAME_SCREEN.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTyped[] = {"А", "л", "е", "к", "с", "а", "н", "д", "р", "а"};  // one text-input event a frame
constexpr const char* kTypedName = "Александра";
constexpr const char* kMorePlayers[] = {"Борис", "Вера", "Глеб"};
constexpr float kFrameTime = 0.02f;  // seconds a frame of input
constexpr int kRowsCompared = 2;     // the selection moves between the two top rows

class GlPlayers : public GL_GAME_SCREEN {
protected:
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::INPUT& in = VEL::GetGame().input;
    std::unique_ptr<JST::JSPRITE> background;
    std::unique_ptr<DATA_HOME> home;
    int savedPixels = game.pixelCount, savedScreenW = game.screenW, savedScreenH = game.screenH;

    void SetUp() override {
        OpenGame({"resource.xml", "config.xml", "strings.xml", "DATA/menu", "DATA/gui", "DATA/fonts"});
        if (IsSkipped() || HasFatalFailure()) return;
        background = TableCloth();

        // A first start: an empty data home of its own.
        home = std::make_unique<DATA_HOME>("players");
        ASSERT_TRUE(home->Made());
        game.pixelCount = W * H;
        game.screenW = W;
        game.screenH = H;
        game.timer.frameTime = kFrameTime;
    }

    void TearDown() override {
        background.reset();
        CloseGame();
        home.reset();
        game.pixelCount = savedPixels;
        game.screenW = savedScreenW;
        game.screenH = savedScreenH;
    }

    int Frame(GAME::PROFILE& p) {
        const int r = p.UpdateManager();
        in.Age();
        return r;
    }

    // The menu's cloth and the player list over it, read back and, when named, saved.
    std::vector<std::uint32_t> Shot(GAME::PROFILE& p, const std::string& png = "") {
        return GL_GAME_SCREEN::Shot([&] { p.DrawManager(); }, png.empty() ? png : Name(png), [&] { background->Draw(0); });
    }
    struct RECT {
        int left, top, right, bottom;  // inclusive left/top, exclusive right/bottom
    };
    // The changed pixels between two frames: how many lie inside r and how many outside.
    std::pair<int, int> ChangedInside(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, RECT r) const {
        int inside = 0, outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (Differs(a, b, x, y)) ++(x >= r.left && x < r.right && y >= r.top && y < r.bottom ? inside : outside);
        return {inside, outside};
    }
};

TEST_P(GlPlayers, FirstStartTypesACyrillicNameAndShowsTheList) {
    GAME::PROFILE p(art->bigFont.get());
    ASSERT_NE(p.GetManager(), nullptr) << "a first start opens the player list";
    GAME::PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    ASSERT_FALSE(m.listMode) << "with the new-player dialog";
    m.dialog->box->caretVisible = false;  // the caret blinks: keep it out of the comparison
    const auto empty = Shot(p);

    for (const char* c : kTyped) {
        in.TextInput(c);
        EXPECT_EQ(Frame(p), GAME::PROFILE::kBusy);
    }
    EXPECT_EQ(m.dialog->box->GetText(), kTypedName);
    m.dialog->box->caretVisible = false;
    const auto typed = Shot(p, "new_player");
    m.dialog->box->caretVisible = true;
    Shot(p, "new_player_caret");
    // The name shows inside its field and nothing else changed.
    const JST::JTEXTBOX& box = *m.dialog->box;
    const auto [inside, outside] =
        ChangedInside(empty, typed, {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.x + box.w),
                                     static_cast<int>(box.y + box.h)});
    EXPECT_GT(inside, 100) << "the typed letters are drawn";
    EXPECT_EQ(outside, 0);

    in.KeyDown(VEL::VK::Enter);
    EXPECT_EQ(Frame(p), GAME::PROFILE::kPlayerChanged) << "the first name takes the default player's place";
    in.KeyUp(VEL::VK::Enter);
    in.Age();
    ASSERT_TRUE(m.listMode);
    for (const char* n : kMorePlayers) m.AddName(n);
    ASSERT_EQ(m.list->Count(), 4);

    // Row 0 shows the newest name, selected; then the row below is clicked.
    m.list->Tick();
    const auto top = Shot(p, "players_list");
    const JST::JLISTBOX& l = *m.list;
    const int pitch = static_cast<int>(l.stroke->QuadHeight());
    in.SetMouse(static_cast<int>(l.x) + JST::JLISTBOX::kNameX, static_cast<int>(l.y) + pitch + pitch / 2);
    in.ButtonDown(1);
    EXPECT_EQ(Frame(p), GAME::PROFILE::kBusy);
    in.ButtonUp(1);
    EXPECT_EQ(Frame(p), GAME::PROFILE::kBusy);
    EXPECT_EQ(l.SelectedText(), kMorePlayers[1]);
    const auto second = Shot(p, "players_list_second");
    // Only the two top rows of the list changed: the stroke and the selection colour moved.
    const auto [rows, elsewhere] = ChangedInside(
        top, second,
        {static_cast<int>(l.x), static_cast<int>(l.y), static_cast<int>(l.x + l.w), static_cast<int>(l.y) + pitch * (kRowsCompared + 1)});
    EXPECT_GT(rows, 100);
    EXPECT_EQ(elsewhere, 0);

    // OK: the chosen player exists on disk and the list is gone.
    in.SetMouse(static_cast<int>(m.ok->x), static_cast<int>(m.ok->y));
    in.ButtonDown(1);
    EXPECT_EQ(Frame(p), GAME::PROFILE::kBusy);
    in.ButtonUp(1);
    EXPECT_EQ(Frame(p), GAME::PROFILE::kPlayerChanged);
    EXPECT_EQ(p.GetManager(), nullptr);
    EXPECT_EQ(p.GetName(), kMorePlayers[1]);
    EXPECT_TRUE(fs::is_directory(fs::path(p.GetPlayerDir())));
}

INSTANTIATE_TEST_SUITE_P(Screens, GlPlayers, ::testing::Values(kSmallScreen, kBigScreen), ScreenName);

}  // namespace
