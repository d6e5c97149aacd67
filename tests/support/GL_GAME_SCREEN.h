#pragma once
// The game's screens drawn by the engine renderer from the built game folder, at 1024 x 768 (the
// shared test window), 1280 x 1024 and 1920 x 1080 (windows of their own): the game data loaded, the start-up's
// shared art made, and frames read back and saved as PNGs to look at.
#include "ST/JSPRITE.h"
#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/GRAFIX.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/ENGINE_RENDERER.h"
#include "support/GL_FIXTURE.h"
#include "support/OWN_WINDOW.h"
#include "support/SAVED_GAME_DATA.h"
#include "support/SHARED_ART.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct SCREEN {
    int w, h;
    const char* tag;
};
inline constexpr SCREEN kSmallScreen{1024, 768, "1024x768"};
inline constexpr SCREEN kBigScreen{1920, 1080, "1920x1080"};
inline constexpr SCREEN kSquareScreen{1280, 1024, "1280x1024"};  // a 5:4 desktop at its own size
inline void PrintTo(const SCREEN& s, std::ostream* os) { *os << s.tag; }
// The test name's suffix of a screen, for INSTANTIATE_TEST_SUITE_P.
inline std::string ScreenName(const ::testing::TestParamInfo<SCREEN>& p) { return std::string("Screen") + p.param.tag; }

class GL_GAME_SCREEN : public ::testing::TestWithParam<SCREEN> {
protected:
    static constexpr int kPixelTolerance = 6;  // per channel, out of 255: a pixel that differs less is alike

    VEL::GRAFIX* g = VELNAME;
    std::filesystem::path oldDir = std::filesystem::current_path();
    SAVED_GAME_DATA savedData;
    OWN_WINDOW own;
    std::unique_ptr<SHARED_ART> art;
    int W = 0, H = 0;
    int pw = 0, ph = 0;
    std::optional<std::array<int, 2>> savedCentre;  // set by CentreGame

    // Skips the test when the game folder lacks one of need; else opens the parameter's screen,
    // loads the game data from the game folder (the current folder until CloseGame) and makes the
    // shared art. The caller's SetUp returns when IsSkipped() or HasFatalFailure().
    void OpenGame(std::initializer_list<const char*> need) {
        const std::filesystem::path game = MOZAIKA_GAME_DIR;
        for (const char* n : need)
            if (!std::filesystem::exists(game / n)) GTEST_SKIP() << "no packs in " << game << " (" << n << ")";
        W = GetParam().w;
        H = GetParam().h;
        if (W == kEngineTestW && H == kEngineTestH)
            ASSERT_TRUE(OpenEngineRenderer(W, H)) << "no GL 3.3 device under the offscreen driver";
        else
            ASSERT_TRUE(own.Open(W, H)) << "no " << W << " x " << H << " window under the offscreen driver";
        std::filesystem::current_path(game);
        testing::internal::CaptureStdout();
        GAME::LoadGameData();
        art = std::make_unique<SHARED_ART>();
        testing::internal::GetCapturedStdout();
        g->SetClearColor(0xFF000000);
        JGAMENAME.input.Clear();
    }
    // The game's centre on the middle of the screen, where the engine puts it for a window of this
    // size; CloseGame puts the old one back.
    void CentreGame() {
        savedCentre = {JGAMENAME.centre[0], JGAMENAME.centre[1]};
        JGAMENAME.centre[0] = W / 2;
        JGAMENAME.centre[1] = H / 2;
    }
    // The shared art taken back, the shared window handed back and the current folder (and the
    // centre) restored; the data globals go back when the fixture goes.
    void CloseGame() {
        art.reset();
        VEL::FILE_SYS::ClearCurrentPack();
        own.Restore();
        std::error_code ec;
        std::filesystem::current_path(oldDir, ec);
        if (savedCentre) {
            JGAMENAME.centre[0] = (*savedCentre)[0];
            JGAMENAME.centre[1] = (*savedCentre)[1];
            savedCentre.reset();
        }
        JGAMENAME.input.Clear();
    }

    // The menu's table cloth from the menu pack, stretched over the whole screen as the menu lays it.
    std::unique_ptr<JST::JSPRITE> TableCloth() const {
        std::unique_ptr<JST::JSPRITE> cloth;
        {
            VEL::PACK_SELECTION pack(GAME::resources.packs.menu_pack, GAME::tuning.pack_password);
            cloth = std::make_unique<JST::JSPRITE>(GAME::resources.main_screen.linoleum.c_str(), 0);
        }
        cloth->SetSize(W, H);
        cloth->SetAnchor(0);
        cloth->FitUVToSize();
        cloth->SetPos(W / 2, H / 2);
        return cloth;
    }

    std::string Name(const std::string& what) const { return what + "_" + GetParam().tag + ".png"; }

    // Draws as the overlay does, over what scene draws into the copied scene, reads the frame back
    // and, when named, saves it.
    std::vector<std::uint32_t> Shot(const std::function<void()>& draw, const std::string& png = "",
                                    const std::function<void()>& scene = {}) {
        std::vector<std::uint32_t> out;
        EXPECT_EQ(g->BeginFrame(), 0);
        if (scene) scene();
        g->EndOffscreen();
        EXPECT_EQ(g->BeginBackbuffer(), 0);
        draw();
        EXPECT_TRUE(g->ReadPixels(VEL::RENDER_TARGET::BackBuffer, out, pw, ph));
        if (!png.empty()) {
            const std::string dir = MOZAIKA_ARTIFACT_DIR;
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(g->SaveScreenshot(dir + "/" + png));
        }
        g->EndFrame();
        EXPECT_EQ(pw, W);
        EXPECT_EQ(ph, H);
        return out;
    }
    std::uint32_t At(const std::vector<std::uint32_t>& px, int x, int y) const {
        return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)];
    }
    bool Differs(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x, int y) const {
        return !ColorNear(At(a, x, y), At(b, x, y), kPixelTolerance);
    }
};
