// The player list driven by mouse, keys and typed text through its real widgets, as the controller
// sees it through UpdateManager: choose, add, delete, cancel; its layout and what it draws.
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "test_font_support.h"
#include "test_profile_support.h"

#include <functional>
#include <vector>

namespace {

using namespace profiletest;
using GAME::PAZZLE_PROFILE_MANAGER;
using GAME::PROFILE;

class ProfileManager : public PROFILE_TEST {
protected:
    std::unique_ptr<VEL::FONT> font;  // line height 20
    void SetUp() override {
        PROFILE_TEST::SetUp();
        font = fonttest::LoadFixture(VELNAME);
    }
    void TearDown() override {
        in.Clear();
        PROFILE_TEST::TearDown();
    }

    // One frame of the list.
    int Frame(PROFILE& p) {
        const int r = p.UpdateManager();
        Next();
        return r;
    }
    // A left click on a widget: the answers of the press frame and of the release frame.
    std::pair<int, int> Click(PROFILE& p, const JST::STO& at) { return ClickAt(p, static_cast<int>(at.x), static_cast<int>(at.y)); }
    std::pair<int, int> ClickAt(PROFILE& p, int x, int y) {
        Mouse(x, y);
        PressLeft();
        const int pressed = Frame(p);
        ReleaseLeft();
        const int released = Frame(p);
        return {pressed, released};
    }
    // Selects the name shown in row k (0 at the top, newest first).
    void ClickRow(PROFILE& p, int row) {
        const JST::JLISTBOX& l = *p.GetManager()->list;
        const int pitch = static_cast<int>(l.stroke->QuadHeight());
        EXPECT_EQ(ClickAt(p, static_cast<int>(l.x) + 10, static_cast<int>(l.y) + row * pitch + pitch / 2),
                  std::make_pair(PROFILE::kBusy, PROFILE::kBusy));
    }
    int Press(PROFILE& p, int key) {
        Key(key);
        const int r = Frame(p);
        in.KeyUp(key);
        Next();
        return r;
    }
    void TypeName(PROFILE& p, const std::vector<const char*>& letters) {
        for (const char* c : letters) {
            Type(c);
            EXPECT_EQ(Frame(p), PROFILE::kBusy);
        }
    }
    std::vector<std::string> Listed(PROFILE& p) {
        std::vector<std::string> out;
        for (const auto& it : p.GetManager()->list->items) out.push_back(it.text);
        return out;
    }
};

TEST_F(ProfileManager, FirstStartsFirstNameTakesTheDefaultPlayersPlace) {
    PROFILE p(font.get());
    ASSERT_NE(p.GetManager(), nullptr);
    // Nobody is greeted while the first player is asked for a name.
    EXPECT_TRUE(Draws([&] { p.DrawWelcome(512, 100); }).empty());
    TypeName(p, {"Я", "н", "а"});
    // The default player has nothing of its own: the name takes its place, folder and all.
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kPlayerChanged);
    PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    EXPECT_TRUE(m.listMode);
    EXPECT_EQ(Listed(p), std::vector<std::string>{"Яна"});
    EXPECT_EQ(m.list->SelectedText(), "Яна");
    EXPECT_EQ(p.GetName(), "Яна");
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), "Яна");
    EXPECT_TRUE(fs::is_directory(Data() / "Яна"));
    EXPECT_FALSE(fs::exists(Data() / kDefault));
    EXPECT_FALSE(Draws([&] { p.DrawWelcome(512, 100); }).empty()) << "the named player is greeted";

    EXPECT_EQ(Click(p, *m.ok), std::make_pair(PROFILE::kBusy, PROFILE::kPlayerChanged));
    EXPECT_EQ(p.GetManager(), nullptr);  // closed and gone
    EXPECT_EQ(p.GetName(), "Яна");
    EXPECT_EQ(fs::file_size(Data() / "Яна" / "set.bin"), GAME::PUZZLE_PLAYER_PROFILE::kBytes);  // the defaults, written
    EXPECT_EQ(p.UpdateManager(), PROFILE::kNothing);

    // Only the first name does: the next one is a player beside it.
    p.OpenManager();
    Click(p, *p.GetManager()->add);
    TypeName(p, {"Б", "о", "б"});
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kBusy);
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"Яна", "Боб"}));
    EXPECT_EQ(p.GetName(), "Яна");
}

TEST_F(ProfileManager, TheDefaultPlayerKeepsItsPlaceWhenItHasAnythingOfItsOwnOrTheNameIsTaken) {
    struct CASE {
        const char* what;
        std::function<void(PROFILE&)> give;
    };
    const CASE cases[] = {
        {"a setting", [](PROFILE& p) { p.GetSettings()->fMusicVolume = 0.5f; }},
        {"a save", [this](PROFILE&) { WriteFile(Data() / kDefault / "1.pzl", "<save/>"); }},
        {"results", [this](PROFILE&) { WriteFile(Data() / kDefault / "Progress.xml", "<progress/>"); }},
        {"a finished puzzle", [](PROFILE& p) { p.GetSettings()->finishedPuzzles = 1; }},
        {"a folder named like the new player", [this](PROFILE&) { fs::create_directories(Data() / "Яна"); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        fs::create_directories(home);
        PROFILE p(font.get());
        // The dialog closed and opened again: the first name entered still counts.
        EXPECT_EQ(Press(p, VEL::VK::Escape), PROFILE::kBusy);
        EXPECT_FALSE(Draws([&] { p.DrawWelcome(512, 100); }).empty()) << "the list without the dialog greets";
        Click(p, *p.GetManager()->add);
        c.give(p);
        TypeName(p, {"Я", "н", "а"});
        EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kBusy);
        EXPECT_EQ(Listed(p), (std::vector<std::string>{kDefault, "Яна"}));
        EXPECT_EQ(p.GetName(), kDefault);
        EXPECT_TRUE(fs::is_directory(Data() / kDefault));
        EXPECT_EQ(ReadFile(Data() / "LC.pzl"), kDefault);
    }

    // The default name itself entered: nothing to rename, and later names are added beside it.
    fs::remove_all(home);
    fs::create_directories(home);
    PROFILE p(font.get());
    TypeName(p, {"И", "г", "р", "о", "к"});
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kBusy);
    Click(p, *p.GetManager()->add);
    TypeName(p, {"Я", "н", "а"});
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kBusy);
    EXPECT_EQ(Listed(p), (std::vector<std::string>{kDefault, "Яна"}));
}

TEST_F(ProfileManager, TheOwnPicturesFolderNameIsRefusedInTheDialogWithAMessage) {
    // Texts of the fixture font's glyphs: the prompt two, the refusal six.
    GAME::strings.new_player_please = "AB";
    GAME::strings.new_player_refused = "Привет";
    PROFILE p(font.get());
    PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    JST::JDIALOGEDIT& d = *m.dialog;
    TypeName(p, {"p", "i", "c", "t", "u", "r", "e", "s"});
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kBusy);
    EXPECT_FALSE(m.listMode) << "the dialog stays open";
    EXPECT_EQ(d.refusal, "Привет");
    EXPECT_EQ(d.box->GetText(), "pictures") << "the name stays to be edited";
    EXPECT_EQ(Listed(p), std::vector<std::string>{kDefault});
    EXPECT_EQ(p.GetName(), kDefault);
    EXPECT_TRUE(fs::is_directory(Data() / kDefault));
    // The message stands in place of the prompt: four glyphs more, not six.
    const auto refused = Draws([&] { p.DrawManager(); });
    const std::string shown = d.refusal;
    d.refusal.clear();
    const auto asking = Draws([&] { p.DrawManager(); });
    d.refusal = shown;
    EXPECT_EQ(refused.size(), asking.size() + 4);

    // Typing clears it; a usable name is then taken (and here takes the default player's place).
    TypeName(p, {"2"});
    EXPECT_TRUE(d.refusal.empty());
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kPlayerChanged);
    EXPECT_EQ(Listed(p), std::vector<std::string>{"pictures2"});
    EXPECT_EQ(p.GetName(), "pictures2");
}

TEST_F(ProfileManager, AddKeepsOneOfEachExactNameAndCancelChangesNothing) {
    SetLastPlayer("Аня");
    MakePlayer("Аня");
    MakePlayer(kDefault);
    PROFILE p(font.get());
    p.OpenManager();
    PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    EXPECT_EQ(Listed(p), (std::vector<std::string>{kDefault, "Аня"}));  // the listing's order: newest-sorted last

    EXPECT_EQ(Click(p, *m.add), std::make_pair(PROFILE::kBusy, PROFILE::kBusy));
    EXPECT_FALSE(m.listMode);
    TypeName(p, {"А", "н", "я"});
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kBusy);
    EXPECT_EQ(m.list->Count(), 2);  // already there
    Click(p, *m.add);
    TypeName(p, {"а", "н", "я"});
    Click(p, *m.dialog->ok);
    EXPECT_EQ(Listed(p), (std::vector<std::string>{kDefault, "Аня", "аня"}));  // letter case makes another name
    Click(p, *m.add);
    TypeName(p, {"Q"});
    EXPECT_EQ(Press(p, VEL::VK::Escape), PROFILE::kBusy);  // the dialog closes, the list stays
    EXPECT_TRUE(m.listMode);
    EXPECT_EQ(m.list->Count(), 3);

    EXPECT_EQ(Click(p, *m.cancel), std::make_pair(PROFILE::kBusy, PROFILE::kNothing));
    EXPECT_EQ(p.GetManager(), nullptr);
    EXPECT_EQ(p.GetName(), "Аня");
    EXPECT_FALSE(fs::exists(Data() / "аня"));
    EXPECT_EQ(p.UpdateManager(), PROFILE::kNothing);
}

// Enter plays as the selected name and Escape closes the list, as OK and Cancel do; the Enter or
// Escape that closes the new-player dialog stays the dialog's.
TEST_F(ProfileManager, EnterChoosesAndEscapeCancelsTheListLikeItsButtons) {
    MakePlayer("Аня");
    MakePlayer("Борис");
    SetLastPlayer("Аня");
    PROFILE p(font.get());
    p.OpenManager();
    PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    Click(p, *m.add);
    TypeName(p, {"В", "е", "р", "а"});
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kBusy);
    ASSERT_EQ(p.GetManager(), &m) << "the name went to the list, the list stays";
    EXPECT_TRUE(m.listMode);
    EXPECT_EQ(m.list->SelectedText(), "Вера");
    Click(p, *m.add);
    EXPECT_EQ(Press(p, VEL::VK::Escape), PROFILE::kBusy);
    ASSERT_EQ(p.GetManager(), &m) << "the dialog closed, the list stays";

    EXPECT_EQ(Press(p, VEL::VK::Escape), PROFILE::kNothing);
    EXPECT_EQ(p.GetManager(), nullptr);
    EXPECT_EQ(p.GetName(), "Аня");
    EXPECT_FALSE(fs::exists(Data() / "Вера"));

    p.OpenManager();
    float rowX = 0.0f, rowY = 0.0f;
    ASSERT_TRUE(p.GetManager()->list->RowCentreOf("Борис", rowX, rowY));
    ClickAt(p, static_cast<int>(rowX), static_cast<int>(rowY));
    ASSERT_EQ(p.GetManager()->list->SelectedText(), "Борис");
    EXPECT_EQ(Press(p, VEL::VK::Enter), PROFILE::kPlayerChanged);
    EXPECT_EQ(p.GetManager(), nullptr);
    EXPECT_EQ(p.GetName(), "Борис");
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), "Борис");
}

TEST_F(ProfileManager, OkReloadsEvenTheCurrentPlayer) {
    GAME::PUZZLE_PLAYER_PROFILE anya = GAME::DefaultProfile(0, false);
    anya.finishedPuzzles = 12;
    MakePlayer("Аня", &anya);
    SetLastPlayer("Аня");
    PROFILE p(font.get());
    p.GetSettings()->finishedPuzzles = 99;  // not saved
    p.OpenManager();
    EXPECT_EQ(Click(p, *p.GetManager()->ok), std::make_pair(PROFILE::kBusy, PROFILE::kPlayerChanged));
    EXPECT_EQ(p.GetSettings()->finishedPuzzles, 12);
}

TEST_F(ProfileManager, DeleteSelectsTheNewestAndTheLastDeleteBringsBackTheDefaultPlayer) {
    for (const char* n : {"Аня", "Боря", "Вера"}) MakePlayer(n);
    SetLastPlayer("Боря");
    PROFILE p(font.get());
    p.OpenManager();
    PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    // Listed newest-sorted first, so the rows show Аня, Боря, Вера from the top; choose Боря.
    ASSERT_EQ(Listed(p), (std::vector<std::string>{"Вера", "Боря", "Аня"}));
    ClickRow(p, 1);
    ASSERT_EQ(m.list->SelectedText(), "Боря");
    EXPECT_EQ(Click(p, *m.del), std::make_pair(PROFILE::kBusy, PROFILE::kPlayerChanged));
    EXPECT_FALSE(fs::exists(Data() / "Боря"));
    EXPECT_EQ(p.GetManager(), &m);  // stays open
    EXPECT_EQ(m.list->SelectedText(), "Аня");  // the newest left
    EXPECT_EQ(p.GetName(), "Аня");
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), "Аня");

    for (const char* gone : {"Аня", "Вера"}) {
        EXPECT_EQ(Click(p, *m.del).second, PROFILE::kPlayerChanged);
        EXPECT_FALSE(fs::exists(Data() / gone));
    }
    EXPECT_EQ(Listed(p), std::vector<std::string>{kDefault});
    EXPECT_EQ(p.GetName(), kDefault);
    EXPECT_TRUE(fs::exists(Data() / kDefault / "set.bin"));
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), kDefault);

    // Deleting the default player itself: its folder is made again at once, still the only name.
    EXPECT_EQ(Click(p, *m.del).second, PROFILE::kPlayerChanged);
    EXPECT_EQ(Listed(p), std::vector<std::string>{kDefault});
    EXPECT_TRUE(fs::is_directory(Data() / kDefault));
}

TEST_F(ProfileManager, ALinkedPlayerFolderIsNotDeletedAndStaysListed) {
    const fs::path outside = temp.path / "outside";
    fs::create_directories(outside);
    WriteFile(outside / "keep.txt", "keep");
    MakePlayer(kDefault);
    fs::create_directory_symlink(outside, Data() / "linked");
    SetLastPlayer(kDefault);
    PROFILE p(font.get());
    p.OpenManager();
    PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    ASSERT_EQ(Listed(p), (std::vector<std::string>{kDefault, "linked"}));
    ClickRow(p, 1);
    ASSERT_EQ(m.list->SelectedText(), kDefault);
    ClickRow(p, 0);
    ASSERT_EQ(m.list->SelectedText(), "linked");
    EXPECT_EQ(Click(p, *m.del), std::make_pair(PROFILE::kBusy, PROFILE::kBusy));
    EXPECT_TRUE(fs::is_symlink(Data() / "linked"));
    EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");
    EXPECT_EQ(m.list->Count(), 2);
    EXPECT_EQ(p.GetName(), kDefault);
}

TEST_F(ProfileManager, LaysItselfOutOnTheWindowForAnyScreen) {
    SetLastPlayer(kDefault);
    MakePlayer(kDefault);
    PROFILE p(font.get());
    p.OpenManager();
    PAZZLE_PROFILE_MANAGER& m = *p.GetManager();
    struct CASE {
        int W, H;
    };
    for (const CASE c : {CASE{1024, 768}, CASE{1920, 1080}}) {
        p.LayoutManager(c.W, c.H);
        const float cx = static_cast<float>(c.W / 2), cy = static_cast<float>(c.H / 2);
        EXPECT_FLOAT_EQ(m.window->x, cx);
        EXPECT_FLOAT_EQ(m.window->y, cy);
        // Window 760 x 640; OK and Cancel 224 x 56 meet at the centre and hang 14 below the bottom.
        EXPECT_FLOAT_EQ(m.ok->x, cx - 28);
        EXPECT_FLOAT_EQ(m.cancel->x, cx + 28);
        EXPECT_FLOAT_EQ(m.ok->y, cy + 320 - 14);
        EXPECT_FLOAT_EQ(m.add->x, cx + 212);  // 0.28 w
        EXPECT_FLOAT_EQ(m.add->y, cy - 128);  // 0.2 h
        EXPECT_FLOAT_EQ(m.del->y, cy - 45);   // 0.07 h = 44.8, the sum truncated
        EXPECT_FLOAT_EQ(m.back->x, cx - 266); // 0.35 w
        EXPECT_FLOAT_EQ(m.list->x, cx - 380 + 38);
        EXPECT_FLOAT_EQ(m.list->y, cy - 320 + 152);
        EXPECT_FLOAT_EQ(m.list->w, 380);
        EXPECT_FLOAT_EQ(m.list->h, 380);
        EXPECT_EQ(m.list->visibleRows, 9);  // 380 / the 40-pixel row picture
    }
}

TEST_F(ProfileManager, DrawsOnlyWhileOpenAndTheDialogOnTop) {
    SetLastPlayer(kDefault);
    MakePlayer(kDefault);
    PROFILE p(font.get());
    EXPECT_TRUE(Draws([&] { p.DrawManager(); }).empty());
    p.OpenManager();
    const auto list = Draws([&] { p.DrawManager(); });
    p.GetManager()->OpenDialog();
    const auto dialog = Draws([&] { p.DrawManager(); });
    ASSERT_FALSE(list.empty());
    ASSERT_GT(dialog.size(), list.size());
    // The dialog's window (560 x 320, centred) comes after everything of the list.
    const auto it = std::find_if(dialog.begin() + static_cast<std::ptrdiff_t>(list.size()), dialog.end(), [](const auto& d) {
        const widgettest::BOX b = widgettest::BoxOf(d);
        return b.right - b.left == 560 && b.bottom - b.top == 320;
    });
    EXPECT_NE(it, dialog.end());

    // The welcome line prints the name through the format, never as one.
    GAME::strings.main_header = "Hi %s!";
    EXPECT_FALSE(Draws([&] { p.DrawWelcome(512, 100); }).empty());
}

}  // namespace
