// The saves tab of the book with the real packs of the built game folder, drawn by the engine
// renderer at 1024 x 768 and 1920 x 1080: one save made by playing a real picture part-way (saved,
// then loaded back into a fresh piece system), more saves of catalogue pictures, listed by the
// saves panel on the open book. Screenshots are saved to look at; the checks hold what makes the
// page readable (every entry drawn on the pages, plates where a percentage belongs, none elsewhere).
#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSPRITE.h"
#include "ST/JTILE_MAP_9.h"
#include "ST/WIDGET_SHARED.h"
#include "data/CATALOGUE.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"
#include "support/GL_GAME_SCREEN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPlayedN = 4;           // pieces on the short side of the puzzle played part-way
constexpr float kPlayedDistortion = 0.3f;
constexpr int kMoreSaves = 8;         // catalogue saves besides the played one: two pages
constexpr int kJoinX = 300, kJoinY = 300;  // where the played puzzle's first pair is joined, pixels

class GlSaves : public GL_GAME_SCREEN {
protected:
    std::unique_ptr<JST::JSPRITE> background;
    GAME::CATALOGUE catalogue;
    fs::path player;  // the player folder, in a scratch folder

    void SetUp() override {
        OpenGame({"resource.xml", "config.xml", "strings.xml", "pzls.xml", "DATA/menu", "DATA/book", "DATA/gui", "DATA/fonts",
                  "DATA/pre", "DATA/low", "DATA/level", "DATA/effects"});
        if (IsSkipped() || HasFatalFailure()) return;
        CentreGame();
        std::string tmpl = (fs::temp_directory_path() / "mozaika-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        player = tmpl;
        testing::internal::CaptureStdout();
        catalogue = GAME::ReadCatalogue();
        background = TableCloth();
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override {
        background.reset();
        CloseGame();
        std::error_code ec;
        if (!player.empty()) fs::remove_all(player, ec);
    }

    std::string Dir() const { return player.string() + "/"; }

    // A real picture of the catalogue cut with kPlayedN pieces a side, its first two pieces joined,
    // saved into the player folder; answers the file written.
    std::string PlayAndSave(const GAME::CATALOGUE_PICTURE& picture) {
        GAME::PUZZLE_PIECES_SYSTEM s;
        {
            VEL::PACK_SELECTION pack(GAME::resources.packs.low_pack, GAME::tuning.pack_password);
            s.Init(picture.picture.c_str(), kPlayedN, 0, nullptr, false, kPlayedDistortion, 0);
        }
        s.SetSmallPicture(picture.thumbnail.c_str());
        EXPECT_TRUE(s.HasPicture()) << picture.picture;
        s.Cut();
        EXPECT_GE(s.grid.size(), 4u);
        if (s.grid.size() < 4) return "";
        GAME::PUZZLE_PIECE& a = *s.grid[0];
        GAME::PUZZLE_PIECE& b = *s.grid[1];
        auto rest = [](GAME::PUZZLE_PIECE& p, float x, float y) {
            p.sprite->x = x;
            p.sprite->y = y;
            p.target = GAME::POINT_I{static_cast<int>(x), static_cast<int>(y)};
            p.velocity = GAME::POINT_I{};
        };
        rest(a, kJoinX, kJoinY);
        rest(b, static_cast<float>(kJoinX + a.cellW), kJoinY);
        const int zb = static_cast<int>(std::find(s.zOrder.begin(), s.zOrder.end(), &b) - s.zOrder.begin());
        EXPECT_TRUE(s.TrySnap(zb));
        s.stats.playTime = 95.5f;
        std::string written;
        EXPECT_EQ(GAME::SavePuzzle(s, Dir(), W * H, &written), 0);
        return written;
    }
};

TEST_P(GlSaves, SavedPuzzlesOnTheOpenBook) {
    std::vector<GAME::CATALOGUE_PICTURE> pictures;
    for (const GAME::CATALOGUE_CATEGORY& c : catalogue.categories)
        for (const GAME::CATALOGUE_PICTURE& p : c.pictures) pictures.push_back(p);
    ASSERT_GT(pictures.size(), 1u) << "the catalogue has pictures to save";

    // A puzzle played part-way, saved, then continued in a fresh piece system.
    testing::internal::CaptureStdout();
    const std::string played = PlayAndSave(pictures.front());
    ASSERT_FALSE(played.empty());
    {
        GAME::PUZZLE_PIECES_SYSTEM again;
        EXPECT_EQ(GAME::LoadPuzzle(again, played, nullptr, W * H), 0);
        ASSERT_GE(again.grid.size(), 2u);
        EXPECT_NE(again.grid[0]->group, 0);
        EXPECT_EQ(again.grid[0]->group, again.grid[1]->group);
        EXPECT_EQ(static_cast<int>(again.grid[0]->sprite->x), kJoinX);
        EXPECT_EQ(again.stats.joins, 1);
        EXPECT_EQ(again.source.packPath, GAME::resources.packs.low_pack);
        EXPECT_EQ(again.parts.modal, nullptr);
    }
    testing::internal::GetCapturedStdout();
    fs::copy_file(played, fs::path(MOZAIKA_ARTIFACT_DIR) / ("saves_played_" + std::string(GetParam().tag) + ".pzl"),
                  fs::copy_options::overwrite_existing);

    // More saves of catalogue pictures: counts from 3 to 10 a side, joins from none to nearly all,
    // one damaged save of no pieces (no percentage belongs to it).
    for (int i = 0; i < kMoreSaves; ++i) {
        const GAME::CATALOGUE_PICTURE& p = pictures[static_cast<std::size_t>(1 + i) % pictures.size()];
        GAME::PUZZLE_SAVE_DATA d;
        d.picture = p.picture;
        d.smallPicture = p.thumbnail;
        d.pack = GAME::resources.packs.low_pack;
        d.N = i == 3 ? 0 : 3 + i;
        d.joins = d.N * d.N * i / kMoreSaves;
        d.rotation = i % 2 == 0;
        std::ofstream(player / (std::to_string(i + 2) + ".pzl"), std::ios::binary) << GAME::WriteSave(d);
    }

    testing::internal::CaptureStdout();
    GAME::PUZZLE_SAVE_PANEL panel;
    const int found = panel.Fill(Dir());
    int opened = 0;
    GAME::PUZZLE_BOOK book(static_cast<int>(catalogue.categories.size()), [&](int n) { opened = n; });
    book.Reset(W, H);
    book.ShowSavesTab(true);
    book.SelectTab(GAME::PUZZLE_BOOK::kSavesTab);
    panel.Layout(W, H);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(found, 1 + kMoreSaves);
    EXPECT_TRUE(panel.nextPage->IsEnabled());

    auto draw = [&](bool withPanel) {
        background->Draw(0);
        book.Draw();
        if (withPanel) panel.Draw();
        book.DrawCaptions();
    };
    const int pageRight = book.rightPage->Left() + book.rightPage->Width();
    const auto bare = Shot([&] { draw(false); });
    for (int page : {0, 1}) {
        panel.page = page;
        panel.selected = GAME::PUZZLE_SAVE_PANEL::kPerPage * page;
        panel.UpdatePageButtons();
        const auto shot = Shot([&] { draw(true); }, Name(page == 0 ? "saves" : "saves_page2"));
        const int end = std::min(panel.EntryCount(), GAME::PUZZLE_SAVE_PANEL::kPerPage * (page + 1));
        for (int i = GAME::PUZZLE_SAVE_PANEL::kPerPage * page; i < end; ++i) {
            JST::FRAME& f = *panel.entries[static_cast<std::size_t>(i)];
            SCOPED_TRACE(f.savePath);
            EXPECT_TRUE(Differs(shot, bare, static_cast<int>(f.x), static_cast<int>(f.y)));
            EXPECT_GE(f.x - f.QuadWidth() / 2, static_cast<float>(book.leftPage->Left()));
            EXPECT_LE(f.x + f.QuadWidth() / 2 + JST::FRAME_LABEL::kOutX, static_cast<float>(pageRight));
            EXPECT_GE(f.y - f.QuadHeight() / 2, static_cast<float>(book.top));
            EXPECT_LE(f.y + f.QuadHeight() / 2 + JST::FRAME_LABEL::kOutY, static_cast<float>(book.bottom));
            // The percentage plate at the frame's top-right corner shows exactly when it belongs.
            const int progress = f.label->progress;
            f.label->progress = -1;
            const auto noPlate = Shot([&] { draw(true); });
            f.label->progress = progress;
            const int px =
                static_cast<int>(f.x + f.QuadWidth() / 2 + JST::FRAME_LABEL::kOutX) - f.label->progressWidth / 2;
            const int py = static_cast<int>(f.y - f.QuadHeight() / 2) + f.label->height / 2;
            EXPECT_EQ(Differs(shot, noPlate, px, py), f.label->count > 1) << "count " << f.label->count;
            std::printf("saves %s: %s count %d progress %d\n", GetParam().tag, fs::path(f.savePath).filename().c_str(),
                        f.label->count, progress);
        }
        // The buttons are drawn on the pages and cover no entry's number plate.
        for (const JST::JSPRITE* b : {static_cast<const JST::JSPRITE*>(panel.nextPage.get()),
                                      static_cast<const JST::JSPRITE*>(panel.prevPage.get()),
                                      static_cast<const JST::JSPRITE*>(panel.deleteButton.get())}) {
            EXPECT_TRUE(Differs(shot, bare, static_cast<int>(b->x), static_cast<int>(b->y)));
            EXPECT_LE(b->x + b->QuadWidth() / 2, static_cast<float>(pageRight));
            EXPECT_LE(b->y, static_cast<float>(book.bottom));
            for (int i = GAME::PUZZLE_SAVE_PANEL::kPerPage * page; i < end; ++i) {
                const JST::FRAME& f = *panel.entries[static_cast<std::size_t>(i)];
                const float plateRight = f.x + f.QuadWidth() / 2 + JST::FRAME_LABEL::kOutX;
                const float plateBottom = f.y + f.QuadHeight() / 2 + JST::FRAME_LABEL::kOutY;
                const bool apart = b->x + b->QuadWidth() / 2 < plateRight - static_cast<float>(f.label->countWidth) ||
                                   b->x - b->QuadWidth() / 2 > plateRight ||
                                   b->y + b->QuadHeight() / 2 < plateBottom - static_cast<float>(f.label->height) ||
                                   b->y - b->QuadHeight() / 2 > plateBottom;
                EXPECT_TRUE(apart) << "a button at (" << b->x << ", " << b->y << ") covers the plate of entry " << i;
            }
        }
    }
    EXPECT_EQ(opened, 0);  // drawing opens nothing
}

INSTANTIATE_TEST_SUITE_P(Screens, GlSaves, ::testing::Values(kSmallScreen, kBigScreen), ScreenName);

}  // namespace
