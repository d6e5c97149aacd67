// The profile on disk: the first start, the remembered player, names that cannot be folders, the
// data folder's fallback name, deletes that stay inside the data folder, scores, and the writes.
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "test_profile_support.h"

#include <pugixml.hpp>
#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace {

using namespace profiletest;
using GAME::PROFILE;
using GAME::PUZZLE_PLAYER_PROFILE;

class ProfileFolders : public PROFILE_TEST {};

std::vector<std::string> Names(const std::vector<VEL::DIR_ENTRY>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.name);
    return out;
}

TEST_F(ProfileFolders, FirstStartMakesTheFoldersAndAsksForAName) {
    ASSERT_FALSE(fs::exists(home / kCompany));
    PROFILE p(nullptr);
    EXPECT_EQ(p.GetDataFolder(), Data().string());
    EXPECT_TRUE(fs::is_directory(Data() / kDefault));
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), kDefault);  // exactly the name, no line end
    EXPECT_FALSE(fs::exists(Data() / kDefault / "set.bin"));  // nothing read or written yet
    EXPECT_EQ(p.GetName(), kDefault);
    EXPECT_EQ(p.GetPlayerDir(), (Data() / kDefault).string() + "/");

    ASSERT_NE(p.GetManager(), nullptr);
    EXPECT_FALSE(p.GetManager()->listMode);  // the new-player dialog is open
    EXPECT_TRUE(p.GetManager()->dialog->box->focused);
    ASSERT_EQ(p.GetManager()->list->Count(), 1);
    EXPECT_EQ(p.GetManager()->list->SelectedText(), kDefault);
    EXPECT_EQ(p.UpdateManager(), PROFILE::kBusy);

    const PUZZLE_PLAYER_PROFILE& s = *p.GetSettings();  // the defaults, for a 1024 x 768 mode on a larger desktop
    EXPECT_EQ(s.screen, kModeW * kModeH);
    EXPECT_TRUE(s.cursor);
    EXPECT_TRUE(s.help);
    EXPECT_FLOAT_EQ(s.fMusicVolume, 0.3f);
    EXPECT_EQ(s.color, 0xFFFFFFFFu);
}

TEST_F(ProfileFolders, AFolderWithOnlyTheDisplaySettingsIsStillAFirstStart) {
    // The engine writes game.xml into the same folder before any player exists.
    fs::create_directories(Data());
    std::ofstream(Data() / "game.xml") << "<Config/>";
    PROFILE p(nullptr);
    ASSERT_NE(p.GetManager(), nullptr);
    EXPECT_FALSE(p.GetManager()->listMode);  // the new-player dialog is open
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), kDefault);
}

TEST_F(ProfileFolders, TheLastPlayerIsRememberedWithTheirSettings) {
    PUZZLE_PLAYER_PROFILE anya = GAME::DefaultProfile(0, true);
    anya.totalScore = 4321;
    anya.fMusicVolume = 0.75f;
    MakePlayer("Аня", &anya);
    SetLastPlayer("Аня");
    // Writes a killed game cut short (pid 0 runs no game) are swept away at the start.
    const fs::path cut[] = {Data() / "LC.pzl.part-0-1", Data() / "Аня" / "set.bin.part-0-2"};
    for (const fs::path& f : cut) std::ofstream(f) << "cut";
    {
        PROFILE p(nullptr);
        for (const fs::path& f : cut) EXPECT_FALSE(fs::exists(f)) << f;
        EXPECT_EQ(p.GetName(), "Аня");
        EXPECT_EQ(p.GetManager(), nullptr);
        EXPECT_EQ(p.GetSettings()->totalScore, 4321u);
        EXPECT_FLOAT_EQ(p.GetSettings()->fMusicVolume, 0.75f);
        EXPECT_EQ(p.GetSettings()->screen, kModeW * kModeH);  // the running mode wins over the file
        EXPECT_FALSE(p.GetSettings()->full);
    }

    // The folder is gone: made again, with the default settings written.
    fs::remove_all(Data() / "Аня");
    {
        PROFILE p(nullptr);
        EXPECT_EQ(p.GetName(), "Аня");
        ASSERT_TRUE(fs::exists(Data() / "Аня" / "set.bin"));
        EXPECT_EQ(fs::file_size(Data() / "Аня" / "set.bin"), PUZZLE_PLAYER_PROFILE::kBytes);
        EXPECT_EQ(p.GetSettings()->totalScore, 0u);
    }

    // No LC.pzl in an existing data folder: the default player, written down.
    fs::remove(Data() / "LC.pzl");
    PROFILE p(nullptr);
    EXPECT_EQ(p.GetName(), kDefault);
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), kDefault);
    EXPECT_TRUE(fs::is_directory(Data() / kDefault));
    EXPECT_EQ(p.GetManager(), nullptr);
}

TEST_F(ProfileFolders, ANameFromTheLastPlayerFileThatCannotBeAFolderOrBeShownGivesTheDefaultPlayer) {
    struct CASE {
        std::string content;
        std::string name;  // the player it gives
    };
    const std::string longest(GAME::profile_names::kMaxNameBytes, 'a');
    const CASE cases[] = {
        {" Боря ", " Боря "},  // kept as it is, spaces and all
        {"Ан\xef\xbf\xbdя", "Ан\xef\xbf\xbdя"},  // U+FFFD written out is valid UTF-8
        {longest, longest},
        // Not valid UTF-8: stray bytes, a cut character, an overlong '/', a surrogate.
        {"\xff\xfe", kDefault},
        {"Аня\xd0", kDefault},
        {"\xc0\xaf", kDefault},
        {"\xed\xa0\x80", kDefault},
        // Control characters: a line break (the file's last line ended), a tab, DEL, C1's NEL.
        {"Аня\n", kDefault},
        {"a\tb", kDefault},
        {"a\x7f", kDefault},
        {"a\xc2\x85", kDefault},
        {"pictures", kDefault},  // the own pictures' folder
        {"", kDefault},
        {".", kDefault},
        {"..", kDefault},
        {"../../escape", kDefault},
        {"a/b", kDefault},
        {"/abs", kDefault},
        {"a\\b", kDefault},
        {std::string("a\0b", 3), kDefault},
        {longest + "a", kDefault},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        fs::remove_all(home);
        SetLastPlayer(c.content);
        PROFILE p(nullptr);
        EXPECT_EQ(p.GetName(), c.name);
        EXPECT_EQ(fs::path(p.GetPlayerDir()).parent_path().parent_path(), Data());
        EXPECT_TRUE(fs::is_directory(Data() / c.name));
        // Nothing was made anywhere but in the data folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(home / kCompany), fs::directory_iterator()), 1);
        for (const auto& e : fs::directory_iterator(Data()))
            EXPECT_TRUE(e.path().filename() == "LC.pzl" || e.path().filename() == "game.xml" ||
                        e.path().filename() == c.name)
                << e.path();
    }

    // A pipe where LC.pzl goes is not waited on: the default player, and a real LC.pzl in its place.
    fs::remove(Data() / "LC.pzl");
    ASSERT_EQ(mkfifo((Data() / "LC.pzl").c_str(), 0600), 0);
    PROFILE p(nullptr);
    EXPECT_EQ(p.GetName(), kDefault);
    EXPECT_TRUE(fs::is_regular_file(Data() / "LC.pzl"));
    EXPECT_EQ(ReadFile(Data() / "LC.pzl"), kDefault);
}

TEST_F(ProfileFolders, ListedFoldersThatCannotBePlayersReadAsTheDefaultNameOnce) {
    SetLastPlayer("Аня");
    MakePlayer("Аня");
    MakePlayer("back\\slash");
    MakePlayer("Боря");
    WriteFile(Data() / "not_a_folder", "x");
    fs::create_directories(temp.path / "elsewhere");
    fs::create_directory_symlink(temp.path / "elsewhere", Data() / "linked");
    PROFILE p(nullptr);
    // Newest first: the reverse of the byte order, the backslash folder as the default name.
    EXPECT_EQ(Names(p.ListPlayers()), (std::vector<std::string>{"Боря", "Аня", "linked", kDefault}));
    MakePlayer(kDefault);  // the real default folder too: still one entry
    EXPECT_EQ(Names(p.ListPlayers()), (std::vector<std::string>{kDefault, "Боря", "Аня", "linked"}));
}

TEST_F(ProfileFolders, DeleteRemovesOnlyARealFolderDirectlyInTheDataFolder) {
    SetLastPlayer(kDefault);
    MakePlayer(kDefault);
    const fs::path outside = temp.path / "outside";
    fs::create_directories(outside / "inner");
    WriteFile(outside / "keep.txt", "keep");
    PROFILE p(nullptr);

    // A real player folder with files, a sub-folder and a link out: the folder goes, the link's target stays.
    MakePlayer("Аня");
    WriteFile(Data() / "Аня" / "set.bin", "x");
    fs::create_directories(Data() / "Аня" / "sub");
    fs::create_directory_symlink(outside, Data() / "Аня" / "escape");
    EXPECT_TRUE(p.DeletePlayerFolder("Аня"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Data() / "Аня")));
    EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");

    fs::create_directory_symlink(outside, Data() / "linked");
    WriteFile(Data() / "plain_file", "file");
    struct CASE {
        std::string name;
        bool answer;
    };
    const CASE cases[] = {
        {"linked", false},      // a link is never followed nor removed
        {"plain_file", false},  // not a folder
        {"", false},
        {".", false},
        {"..", false},
        {"../" + std::string(kProduct), false},
        {"linked/inner", false},
        {"a\\b", false},
        {std::string(kDefault) + '\0' + "x", false},
        {"never_played", true},  // nothing on disk: nothing to do
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(p.DeletePlayerFolder(c.name), c.answer);
        EXPECT_TRUE(fs::is_symlink(Data() / "linked"));
        EXPECT_TRUE(fs::is_directory(outside / "inner"));
        EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");
        EXPECT_EQ(ReadFile(Data() / "plain_file"), "file");
        EXPECT_TRUE(fs::is_directory(Data() / kDefault));
        EXPECT_TRUE(fs::exists(Data() / "LC.pzl"));
    }
}

TEST_F(ProfileFolders, AnEmptyOrUnsafeCompanyOrProductGetsTheFallbackFolderName) {
    struct CASE {
        std::string company, product;
        fs::path data;  // below the data home
    };
    const std::string fallback = GAME::profile_names::kFallbackFolder;
    const CASE cases[] = {
        {"", "Game", fs::path(fallback) / "Game"},
        {"Co", "", fs::path("Co") / fallback},
        {"", "", fs::path(fallback) / fallback},
        {"..", "Game", fs::path(fallback) / "Game"},
        {"Co", "a/b", fs::path("Co") / fallback},
        {"Co", ".", fs::path("Co") / fallback},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.company + " | " + c.product);
        fs::remove_all(home);
        fs::create_directories(home / "other_program");  // must never show up as a player
        GAME::tuning.company = c.company;
        GAME::tuning.product = c.product;
        PROFILE p(nullptr);
        EXPECT_EQ(p.GetDataFolder(), (home / c.data).string());
        EXPECT_EQ(ReadFile(home / c.data / "LC.pzl"), kDefault);
        EXPECT_EQ(Names(p.ListPlayers()), std::vector<std::string>{kDefault});
        EXPECT_FALSE(p.DeletePlayerFolder("../other_program"));
        EXPECT_TRUE(fs::is_directory(home / "other_program"));
    }
    EXPECT_EQ(GAME::profile_names::DataFolderPath("", "Co", "Game"), "");  // no documents folder: no paths at all
}

TEST_F(ProfileFolders, ScoresComeFromEachPlayersRecord) {
    PUZZLE_PLAYER_PROFILE other = GAME::DefaultProfile(0, false);
    other.totalScore = 777;
    MakePlayer("Аня", &other);
    MakePlayer("Боря");  // no set.bin
    other.totalScore = 0xFFFFFFF0u;
    MakePlayer("Huge", &other);
    SetLastPlayer(kDefault);
    PROFILE p(nullptr);
    p.GetSettings()->totalScore = 55;  // in memory only
    EXPECT_EQ(p.ScoreOf("Аня"), 777);
    EXPECT_EQ(p.ScoreOf("Боря"), PROFILE::kNoScore);
    EXPECT_EQ(p.ScoreOf("nobody"), PROFILE::kNoScore);
    EXPECT_EQ(p.ScoreOf("../Game/Аня"), PROFILE::kNoScore);
    EXPECT_EQ(p.ScoreOf(kDefault), 55);
    EXPECT_GT(p.ScoreOf("Huge"), 0);  // never mistaken for "no score"
}

class ProfileSave : public PROFILE_TEST {
protected:
    struct CONFIG {
        int w, h;
        bool full;
    };
    CONFIG GameXml() const {
        pugi::xml_document doc;
        doc.load_file((Data() / "game.xml").c_str());
        const pugi::xml_node main = doc.first_child().first_child();
        return {main.attribute("resX").as_int(), main.attribute("resY").as_int(), main.attribute("FullScreen").as_bool()};
    }
    PUZZLE_PLAYER_PROFILE OnDisk() const {
        const std::string bytes = ReadFile(Data() / kDefault / "set.bin");
        return GAME::ReadProfileRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
};

TEST_F(ProfileSave, TheScreenChoiceNamesTheDisplayConfiguration) {
    SetLastPlayer(kDefault);
    MakePlayer(kDefault);
    PROFILE p(nullptr);
    PUZZLE_PLAYER_PROFILE& s = *p.GetSettings();

    s.screen = PUZZLE_PLAYER_PROFILE::kScreenDesktop;  // the desktop, always full screen
    s.full = false;
    s.totalScore = 99;
    p.Save();
    EXPECT_FALSE(OnDisk().full);  // set.bin was written before the flag was set
    EXPECT_EQ(OnDisk().totalScore, 99u);
    EXPECT_TRUE(s.full);
    CONFIG c = GameXml();
    EXPECT_EQ(c.w, kDesktopW);
    EXPECT_EQ(c.h, kDesktopH);
    EXPECT_TRUE(c.full);

    s.screen = PUZZLE_PLAYER_PROFILE::kScreen1440;
    s.full = false;
    p.Save();
    c = GameXml();
    EXPECT_EQ(c.w, 1440);
    EXPECT_EQ(c.h, 900);
    EXPECT_FALSE(c.full);

    s.screen = 1280 * 1024;  // no named mode: the engine's own
    game.resX = 1280;
    game.resY = 1024;
    game.fullScreen = true;
    p.Save();
    c = GameXml();
    EXPECT_EQ(c.w, 1280);
    EXPECT_EQ(c.h, 1024);
    EXPECT_TRUE(c.full);
}

TEST_F(ProfileSave, FailedWritesAreLoggedAndLeaveWhatStoodThere) {
    SetLastPlayer(kDefault);
    MakePlayer(kDefault);
    PROFILE p(nullptr);
    // Folders stand where set.bin and LC.pzl go: no file can be renamed over them (whoever runs the test).
    fs::remove(Data() / kDefault / "set.bin");
    fs::create_directories(Data() / kDefault / "set.bin" / "x");
    testing::internal::CaptureStdout();
    p.Save();
    const std::string saveLog = testing::internal::GetCapturedStdout();
    EXPECT_NE(saveLog.find("Settings not written: " + (Data() / kDefault / "set.bin").string()), std::string::npos)
        << saveLog;
    EXPECT_TRUE(fs::is_directory(Data() / kDefault / "set.bin" / "x"));

    WriteFile(Data() / "Аня", "a file where the player folder goes");
    fs::remove(Data() / "LC.pzl");
    fs::create_directories(Data() / "LC.pzl" / "x");
    p.OpenManager();
    p.GetManager()->AddName("Аня");  // and selected
    testing::internal::CaptureStdout();
    Mouse(static_cast<int>(p.GetManager()->ok->x), static_cast<int>(p.GetManager()->ok->y));
    PressLeft();
    const int pressed = p.UpdateManager();
    Next();
    ReleaseLeft();
    const int released = p.UpdateManager();
    Next();
    const std::string switchLog = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pressed, PROFILE::kBusy);
    EXPECT_EQ(released, PROFILE::kPlayerChanged);
    EXPECT_NE(switchLog.find("Last player not written: " + (Data() / "LC.pzl").string()), std::string::npos) << switchLog;
    EXPECT_NE(switchLog.find("Default settings not written: " + (Data() / "Аня" / "set.bin").string()), std::string::npos)
        << switchLog;
    EXPECT_EQ(p.GetName(), "Аня");  // the game goes on with the defaults in memory
    EXPECT_FLOAT_EQ(p.GetSettings()->fSoundVolume, 0.3f);
    EXPECT_TRUE(fs::is_directory(Data() / "LC.pzl" / "x"));
}

}  // namespace
