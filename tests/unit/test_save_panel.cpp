// The saves panel: entries read from a folder of save files, their piece counts and completion
// plates, pages, the selection, delete, and the layout it shares with a picture category.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONMAP4.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "support/SAVED_GAME_DATA.h"
#include "test_file_sys_packs.h"
#include "test_widgets_support.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace widgettest;
using GAME::PUZZLE_SAVE_PANEL;

constexpr int kW = 1024, kH = 768;
constexpr int kThumbW = 120, kThumbH = 90;  // a 4:3 thumbnail

class SavePanel : public WIDGETS {
protected:
    testpack::TEMP_DIR temp;
    std::string dir = temp.path.string() + "/";
    SAVED_GAME_DATA savedData;
    std::string thumb = Png(kThumbW, kThumbH, 0xFF336699);
    std::string log;

    void SetUp() override {
        WIDGETS::SetUp();
        GAME::resources.packs = GAME::RES_PACKS{};  // every picture from plain files
        GAME::resources.main_screen.next_page = Png(192, 48, 0xFF00FF00);
        GAME::resources.main_screen.prev_page = Png(192, 48, 0xFF0000FF);
        GAME::resources.main_screen.save_delete = Png(160, 40, 0xFFFF0000);
        GAME::tuning.book = GAME::TUNING_BOOK{0.0f, 65, 0.6f, 20, -20, 1.3f, 0.1f, 0.15f, 0.9f, 0.85f};
        VELNAME->SetVirtualSize(kW, kH);
    }
    void TearDown() override {
        WIDGETS::TearDown();
    }

    // A save file of a puzzle with N pieces on the short side and joins made.
    void WriteSave(const std::string& name, int N, int joins, bool rotation = true) {
        GAME::PUZZLE_SAVE_DATA d;
        d.picture = "full_" + name + ".jpg";
        d.smallPicture = thumb;
        d.N = N;
        d.joins = joins;
        d.rotation = rotation;
        std::ofstream(temp.path / name, std::ios::binary) << GAME::WriteSave(d);
    }
    std::unique_ptr<PUZZLE_SAVE_PANEL> Filled(int expected) {
        auto p = std::make_unique<PUZZLE_SAVE_PANEL>();
        EXPECT_EQ(Fill(*p), expected);
        p->Layout(kW, kH);
        return p;
    }
    int Fill(PUZZLE_SAVE_PANEL& p) {
        testing::internal::CaptureStdout();
        const int n = p.Fill(dir);
        log = testing::internal::GetCapturedStdout();
        return n;
    }
    // Nine saves: 1.pzl .. 9.pzl, listed 9.pzl first.
    void NineSaves() {
        for (int i = 1; i <= 9; ++i) WriteSave(std::to_string(i) + ".pzl", 3, i);
    }
    int Count(const std::string& ext = ".pzl") const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(temp.path)) n += e.path().extension() == ext ? 1 : 0;
        return n;
    }

    // One frame with a press at the widget's centre.
    int Press(PUZZLE_SAVE_PANEL& p, const JST::JSPRITE& at, int button) {
        Mouse(static_cast<int>(at.x), static_cast<int>(at.y));
        in.ButtonDown(button);
        const int r = p.Update();
        in.Clear();
        return r;
    }
    // A left click (press, hold, release) on a button; answers the last Update that was not 0.
    int Click(PUZZLE_SAVE_PANEL& p, const JST::JSPRITE& at) {
        int answer = 0;
        auto frame = [&] {
            const int r = p.Update();
            if (r != 0) answer = r;
        };
        Mouse(static_cast<int>(at.x), static_cast<int>(at.y));
        PressLeft();
        frame();
        Next();
        frame();
        ReleaseLeft();
        frame();
        Next();
        return answer;
    }
};

TEST_F(SavePanel, FillReadsTheSaveFilesOfTheFolderLastNameFirst) {
    WriteSave("1.pzl", 6, 24);
    WriteSave("2.pzl", 3, 0, false);
    std::ofstream(temp.path / "broken.pzl") << "<Save";
    WriteSave("notes.txt", 4, 1);
    fs::create_directory(temp.path / "folder.pzl");
    PUZZLE_SAVE_PANEL p;
    EXPECT_EQ(Fill(p), 2);
    EXPECT_NE(log.find("Adr in fill" + dir), std::string::npos) << log;
    EXPECT_NE(log.find("File not opened " + dir + "broken.pzl"), std::string::npos) << log;
    EXPECT_NE(log.find("File not opened " + dir + "folder.pzl"), std::string::npos) << log;
    ASSERT_EQ(p.EntryCount(), 2);
    const JST::FRAME& second = *p.entries[0];
    const JST::FRAME& first = *p.entries[1];
    EXPECT_EQ(second.savePath, dir + "2.pzl");
    EXPECT_EQ(first.savePath, dir + "1.pzl");
    // 6 on the short side of a 4:3 thumbnail is 48 pieces; 24 of their 47 joins are 51 %.
    EXPECT_EQ(first.fullName, "full_1.pzl.jpg");
    EXPECT_EQ(first.thumbName, thumb);
    EXPECT_EQ(first.flag, 1);
    EXPECT_EQ(first.label->count, 48);
    EXPECT_TRUE(first.label->rotation);
    EXPECT_EQ(first.label->progress, 51);
    EXPECT_EQ(second.label->count, 12);
    EXPECT_EQ(second.label->progress, 0);
    EXPECT_FALSE(second.label->rotation);
    // The files are only read: the two saves, the broken file and the folder are all still there.
    EXPECT_EQ(Count(), 4);
    // A second fill appends; the selection stays.
    p.selected = 1;
    EXPECT_EQ(Fill(p), 2);
    EXPECT_EQ(p.EntryCount(), 4);
    EXPECT_EQ(p.selected, 1);
}

TEST_F(SavePanel, NoProgressPlateWhenTheCountNeedsNoJoin) {
    const struct {
        int N, joins, count, progress;
    } cases[] = {
        {1, 0, 1, -1},       // one piece: nothing to divide by
        {0, 5, 0, -1},
        {-4, 5, 0, -1},
        {2, 99, 6, 100},     // more joins than the count allows: never past 100 %
        {2, 2, 6, 40},
        {40, 0, 1200, 0},    // a count the cut never makes shows as its largest
    };
    for (const auto& c : cases) {
        fs::remove_all(temp.path);
        fs::create_directory(temp.path);
        WriteSave("1.pzl", c.N, c.joins);
        auto p = Filled(1);
        SCOPED_TRACE(::testing::Message() << "N " << c.N << " joins " << c.joins);
        EXPECT_EQ(p->entries[0]->label->count, c.count);
        EXPECT_EQ(p->entries[0]->label->progress, c.progress);
    }
}

TEST_F(SavePanel, EntriesLieWhereACategoryPutsItsPictures) {
    NineSaves();
    auto p = Filled(9);
    GAME::CATALOGUE_CATEGORY pictures;
    for (int i = 0; i < 9; ++i) pictures.pictures.push_back({thumb, "full.jpg", 48, true});
    GAME::PUZZLE_CATEGORY category(pictures);
    category.Layout(kW, kH);
    for (std::size_t i = 0; i < 9; ++i) {
        const JST::FRAME& e = *p->entries[i];
        const JST::FRAME& f = *category.pictures[i];
        EXPECT_EQ(e.x, f.x) << i;
        EXPECT_EQ(e.y, f.y) << i;
        EXPECT_EQ(e.QuadWidth(), f.QuadWidth()) << i;
        EXPECT_EQ(e.hitW, f.hitW) << i;
        EXPECT_EQ(e.hitH, f.hitH) << i;
    }
    // Buttons: page buttons at 0.65 and 0.51 of the frame area's right, 0.98 of its bottom; delete
    // at 0.95 on the same row. The area is (167, 155) .. (856, 612) at 1024 x 768.
    EXPECT_EQ(p->nextPage->x, 556.0f);
    EXPECT_EQ(p->prevPage->x, 436.0f);
    EXPECT_EQ(p->nextPage->y, 599.0f);
    EXPECT_EQ(p->deleteButton->x, 813.0f);
    EXPECT_EQ(p->deleteButton->y, 599.0f);
}

TEST_F(SavePanel, PagesTurnAndPressesOnlySelect) {
    NineSaves();
    auto p = Filled(9);
    EXPECT_TRUE(p->nextPage->IsEnabled());
    EXPECT_FALSE(p->prevPage->IsEnabled());
    EXPECT_EQ(Press(*p, *p->entries[3], 1), 0);
    EXPECT_EQ(p->selected, 3);
    EXPECT_EQ(Press(*p, *p->entries[5], 3), 0);  // the right button selects as well
    EXPECT_EQ(p->selected, 5);
    Mouse(static_cast<int>(p->entries[2]->x), static_cast<int>(p->entries[2]->y));
    in.doubleClick = true;  // a double-click selects and starts nothing
    EXPECT_EQ(p->Update(), 0);
    in.Clear();
    EXPECT_EQ(p->selected, 2);

    EXPECT_EQ(Click(*p, *p->nextPage), 0);
    EXPECT_EQ(p->page, 1);
    EXPECT_EQ(p->selected, 8);
    EXPECT_FALSE(p->nextPage->IsEnabled());
    EXPECT_TRUE(p->prevPage->IsEnabled());
    // On the second page only the ninth save takes presses.
    EXPECT_EQ(Press(*p, *p->entries[8], 1), 0);
    EXPECT_EQ(p->selected, 8);
    Press(*p, *p->entries[1], 1);
    EXPECT_EQ(p->selected, 8);
    EXPECT_EQ(Draws([&] { p->Draw(); }).size(), 1u + 3u);  // one frame, three buttons (no shared mat sprites)
    Click(*p, *p->prevPage);
    EXPECT_EQ(p->page, 0);
    EXPECT_EQ(p->selected, 0);
    EXPECT_EQ(Draws([&] { p->Draw(); }).size(), 8u + 3u);
}

TEST_F(SavePanel, DeleteRemovesTheFileAndMovesTheSelectionBack) {
    NineSaves();
    auto p = Filled(9);
    Click(*p, *p->nextPage);
    ASSERT_EQ(p->selected, 8);
    const std::string ninth = p->entries[8]->savePath;
    // The delete button: the ninth save goes, the selection and the page step back.
    EXPECT_EQ(Click(*p, *p->deleteButton), 0);
    EXPECT_FALSE(fs::exists(ninth));
    EXPECT_EQ(p->EntryCount(), 8);
    EXPECT_EQ(p->selected, 7);
    EXPECT_EQ(p->page, 0);
    EXPECT_FALSE(p->nextPage->IsEnabled());
    EXPECT_EQ(Count(), 8);
    // The first entry while it is selected: the selection stays on the first.
    p->selected = 0;
    const std::string first = p->entries[0]->savePath;
    const std::string next = p->entries[1]->savePath;
    EXPECT_EQ(p->Delete(PUZZLE_SAVE_PANEL::kSelectedEntry), 0);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(p->selected, 0);
    EXPECT_EQ(p->SelectedEntry()->savePath, next);
    // Out of range: nothing happens.
    EXPECT_EQ(p->Delete(40), 0);
    EXPECT_EQ(p->EntryCount(), 7);
    // Down to the last: the panel says no save is left, and so does its Update.
    for (int left = 7; left > 1; --left) EXPECT_EQ(p->Delete(PUZZLE_SAVE_PANEL::kSelectedEntry), 0);
    EXPECT_EQ(p->Delete(PUZZLE_SAVE_PANEL::kSelectedEntry), PUZZLE_SAVE_PANEL::kNoSaves);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(p->SelectedEntry(), nullptr);
    EXPECT_EQ(p->Update(), PUZZLE_SAVE_PANEL::kNoSaves);
}

TEST_F(SavePanel, SelectionIsBroughtBackInRangeWhenFewerSavesAreRefilled) {
    NineSaves();
    auto p = Filled(9);
    Click(*p, *p->nextPage);
    ASSERT_EQ(p->selected, 8);
    // Clear keeps the files and the selection.
    testing::internal::CaptureStdout();
    p->Clear();
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Clearing...9"), std::string::npos) << log;
    EXPECT_EQ(p->EntryCount(), 0);
    EXPECT_EQ(Count(), 9);
    EXPECT_EQ(p->selected, 8);
    EXPECT_EQ(p->SelectedEntry(), nullptr);
    // Two saves left: the selection comes to the last of them, on the first page.
    for (int i = 3; i <= 9; ++i) fs::remove(temp.path / (std::to_string(i) + ".pzl"));
    EXPECT_EQ(Fill(*p), 2);
    EXPECT_EQ(p->selected, 1);
    EXPECT_EQ(p->page, 0);
    EXPECT_EQ(p->SelectedEntry(), p->entries[1].get());
    EXPECT_FALSE(p->nextPage->IsEnabled());
    EXPECT_FALSE(p->prevPage->IsEnabled());
    // None left: nothing selected, Update says so.
    p->Clear();
    fs::remove(temp.path / "1.pzl");
    fs::remove(temp.path / "2.pzl");
    EXPECT_EQ(Fill(*p), 0);
    EXPECT_EQ(p->selected, 0);
    EXPECT_EQ(p->page, 0);
    EXPECT_EQ(p->Update(), PUZZLE_SAVE_PANEL::kNoSaves);
    // A player without a folder has no saves.
    EXPECT_EQ(p->Fill(""), 0);
}

}  // namespace
