// The player list and the new-player dialog of a first start, made by the profile from the built
// packs and drawn by the engine renderer at 1024 x 768 and 1920 x 1080: a Cyrillic name typed as
// text-input characters, then the list. Saved as PNGs to look at; checked where the pixels prove it.
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "engine/platform/GL_RENDER_DEVICE.h"
#include "engine/platform/PLATFORM.h"
#include "support/OWN_WINDOW.h"
#include "support/ENGINE_RENDERER.h"
#include "support/GL_FIXTURE.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SCREEN {
    int w, h;
    const char* tag;
};
constexpr SCREEN kSmall{1024, 768, "1024x768"};
constexpr SCREEN kBig{1920, 1080, "1920x1080"};
void PrintTo(const SCREEN& s, std::ostream* os) { *os << s.tag; }

constexpr const char* kTyped[] = {"А", "л", "е", "к", "с", "а", "н", "д", "р", "а"};  // one text-input event a frame
constexpr const char* kTypedName = "Александра";
constexpr const char* kMorePlayers[] = {"Борис", "Вера", "Глеб"};
constexpr float kFrameTime = 0.02f;  // seconds a frame of input
constexpr int kPixelTolerance = 6;
constexpr int kRowsCompared = 2;     // the selection moves between the two top rows

class GlPlayers : public ::testing::TestWithParam<SCREEN> {
protected:
    VEL::GRAFIX* g = VELNAME;
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::INPUT& in = VEL::GetGame().input;
    fs::path oldDir = fs::current_path();
    GAME::RESOURCES savedRes = GAME::resources;
    GAME::TUNING savedTuning = GAME::tuning;
    GAME::STRINGS savedStrings = GAME::strings;
    OWN_WINDOW own;
    std::unique_ptr<VEL::FONT> mainFont, bigFont;
    std::unique_ptr<JSPRITE> shade, background;
    fs::path home;
    std::optional<std::string> oldXdg;
    int W = 0, H = 0;
    int savedPixels = 0, savedScreenW = 0, savedScreenH = 0;
    int pw = 0, ph = 0;

    void SetUp() override {
        const fs::path gameDir = MOZAIKA_GAME_DIR;
        for (const char* need : {"resource.xml", "config.xml", "strings.xml", "DATA/menu", "DATA/gui", "DATA/fonts"})
            if (!fs::exists(gameDir / need)) GTEST_SKIP() << "no packs in " << gameDir << " (" << need << ")";
        W = GetParam().w;
        H = GetParam().h;
        if (W == kEngineTestW && H == kEngineTestH)
            ASSERT_TRUE(OpenEngineRenderer(W, H)) << "no GL 3.3 device under the offscreen driver";
        else
            ASSERT_TRUE(own.Open(W, H)) << "no " << W << " x " << H << " window under the offscreen driver";
        fs::current_path(gameDir);
        testing::internal::CaptureStdout();
        GAME::LoadGameData();
        MakeSharedArt();
        testing::internal::GetCapturedStdout();

        // A first start: an empty data home of its own.
        std::string tmpl = (fs::temp_directory_path() / "mozaika-players-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        savedPixels = game.pixelCount;
        savedScreenW = game.screenW;
        savedScreenH = game.screenH;
        game.pixelCount = W * H;
        game.screenW = W;
        game.screenH = H;
        g->SetClearColor(0xFF000000);
        in.Clear();
        game.timer.frameTime = kFrameTime;
    }

    void TearDown() override {
        widgetShared = WIDGET_SHARED{};
        shade.reset();
        background.reset();
        mainFont.reset();
        bigFont.reset();
        VEL::FILE_SYS::ClearCurrentPack();
        own.Restore();
        std::error_code ec;
        fs::current_path(oldDir, ec);
        if (!home.empty()) fs::remove_all(home, ec);
        if (oldXdg)
            setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        game.pixelCount = savedPixels;
        game.screenW = savedScreenW;
        game.screenH = savedScreenH;
        GAME::resources = savedRes;
        GAME::tuning = savedTuning;
        GAME::strings = savedStrings;
        in.Clear();
    }

    // The fonts, the dialogs' shade and the menu's table cloth, made as the start-up makes them.
    void MakeSharedArt() {
        const auto& r = GAME::resources;
        {
            VEL::PACK_SELECTION pack(r.packs.fonts_pack, GAME::tuning.pack_password);
            mainFont = std::make_unique<VEL::FONT>(r.fonts.font.file);
            bigFont = std::make_unique<VEL::FONT>(r.fonts.big_font.file);
        }
        mainFont->spacing = r.fonts.font.space;
        bigFont->spacing = r.fonts.big_font.space;
        {
            VEL::PACK_SELECTION pack(r.packs.menu_pack, GAME::tuning.pack_password);
            background = std::make_unique<JSPRITE>(r.main_screen.linoleum.c_str(), 0);
        }
        background->SetSize(W, H);
        background->SetAnchor(0);
        background->FitUVToSize();
        background->SetPos(W / 2, H / 2);
        VEL::VELTEX dot = g->TextureCreate(1, 1);
        *g->TextureLock(dot) = GAME::tuning.black_transluvent;
        g->TextureUnlock(dot);
        shade = std::make_unique<JSPRITE>(dot);
        widgetShared.mainFont = mainFont.get();
        widgetShared.bigFont = bigFont.get();
        widgetShared.dimSprite = shade.get();
        widgetShared.shadeSprite = shade.get();
    }

    int Frame(GAME::PROFILE& p) {
        const int r = p.UpdateManager();
        in.Age();
        return r;
    }

    // The menu's cloth and the player list over it, read back and, when named, saved.
    std::vector<std::uint32_t> Shot(GAME::PROFILE& p, const std::string& png = "") {
        std::vector<std::uint32_t> out;
        EXPECT_EQ(g->BeginFrame(), 0);
        background->Draw(0);
        g->EndOffscreen();
        EXPECT_EQ(g->BeginBackbuffer(), 0);
        p.DrawManager();
        EXPECT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, out, pw, ph));
        if (!png.empty()) {
            const std::string dir = MOZAIKA_ARTIFACT_DIR;
            fs::create_directories(dir);
            EXPECT_TRUE(g->SaveScreenshot(dir + "/" + png + "_" + GetParam().tag + ".png"));
        }
        g->EndFrame();
        EXPECT_EQ(pw, W);
        EXPECT_EQ(ph, H);
        return out;
    }
    bool Differs(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x);
        return !ColorNear(a[i], b[i], kPixelTolerance);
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
    GAME::PROFILE p(bigFont.get());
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
    const JTEXTBOX& box = *m.dialog->box;
    const auto [inside, outside] =
        ChangedInside(empty, typed, {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.x + box.w),
                                     static_cast<int>(box.y + box.h)});
    EXPECT_GT(inside, 100) << "the typed letters are drawn";
    EXPECT_EQ(outside, 0);

    in.KeyDown(VEL::VK::Enter);
    EXPECT_EQ(Frame(p), GAME::PROFILE::kBusy);
    in.KeyUp(VEL::VK::Enter);
    in.Age();
    ASSERT_TRUE(m.listMode);
    for (const char* n : kMorePlayers) m.AddName(n);
    ASSERT_EQ(m.list->Count(), 5);

    // Row 0 shows the newest name, selected; then the row below is clicked.
    m.list->Update(0, 0.0f);
    const auto top = Shot(p, "players_list");
    const JLISTBOX& l = *m.list;
    const int pitch = static_cast<int>(l.stroke->QuadHeight());
    in.SetMouse(static_cast<int>(l.x) + JLISTBOX::kNameX, static_cast<int>(l.y) + pitch + pitch / 2);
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

INSTANTIATE_TEST_SUITE_P(Screens, GlPlayers, ::testing::Values(kSmall, kBig),
                         [](const auto& p) { return std::string("Screen") + p.param.tag; });

}  // namespace
