// A writer killed at random moments: a child process rewrites a player's set.bin, LC.pzl and a
// puzzle save in a loop, alternating two versions, and is killed with SIGKILL after a random delay.
// After every kill each file must be one of the two complete versions and load with the game's
// readers; a half-written file would lose the player's progress.
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "engine/FILE_SYS.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace names = GAME::profile_names;

constexpr int kKills = 200;
constexpr int kMaxDelayUs = 20000;   // kill within this many microseconds of the first complete round
constexpr int kSavePieces = 400;     // a save the size of a large puzzle, so a write takes a while
constexpr unsigned kSeed = 20261213;

struct VERSION {
    GAME::PUZZLE_PLAYER_PROFILE record;
    std::string player;
    GAME::PUZZLE_SAVE_DATA save;
};

VERSION MakeVersion(int v) {
    VERSION out;
    out.record = GAME::DefaultProfile(0, false);
    out.record.totalScore = static_cast<std::uint32_t>(1000 + v);
    out.record.finishedPuzzles = v + 1;
    out.player = v == 0 ? "Анна" : "Борис Петрович";
    out.save.picture = "DATA/hi/picture.jpg";
    out.save.smallPicture = "picture_s.jpg";
    out.save.N = 12;
    out.save.score = 100 * (v + 1);
    out.save.units = kSavePieces - v;
    for (int i = 0; i < kSavePieces; ++i)
        out.save.pieces.push_back({static_cast<float>(i + v), static_cast<float>(2 * i), i % 4, i / 3, 0, i});
    return out;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The child: writes the three files in turn, forever, alternating the versions; after the first
// round it tells the parent through ready, so every kill lands on a folder that holds all three.
[[noreturn]] void WriteForever(const fs::path& folder, const VERSION (&versions)[2], int ready) {
    const std::string save = (folder / "1.pzl").string(), last = (folder / "LC.pzl").string();
    const std::string saveBytes[2] = {GAME::WriteSave(versions[0].save), GAME::WriteSave(versions[1].save)};
    for (unsigned n = 0;; ++n) {
        const VERSION& v = versions[n % 2];
        GAME::SaveSetBin(folder.string(), v.record);
        names::WriteLastPlayerName(last, v.player);
        VEL::FILE_SYS::WriteFileAtomic(save, saveBytes[n % 2].data(), saveBytes[n % 2].size());
        if (n == 0) {
            const char one = 1;
            if (::write(ready, &one, 1) != 1) std::_Exit(1);
        }
    }
}

TEST(KillWhileWriting, EveryFileIsTheOldOrTheNewCompleteVersion) {
    std::string tmpl = (fs::temp_directory_path() / "mozaika-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path folder = tmpl;
    struct REMOVE {
        fs::path p;
        ~REMOVE() {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } cleanup{folder};
    const VERSION versions[2] = {MakeVersion(0), MakeVersion(1)};
    const std::string saveBytes[2] = {GAME::WriteSave(versions[0].save), GAME::WriteSave(versions[1].save)};
    const auto setBin0 = GAME::WriteProfileRecord(versions[0].record), setBin1 = GAME::WriteProfileRecord(versions[1].record);
    const std::string setBins[2] = {std::string(setBin0.begin(), setBin0.end()), std::string(setBin1.begin(), setBin1.end())};

    GAME::PUZZLE_SAVE_DATA parsed[2];
    for (int v = 0; v < 2; ++v) ASSERT_TRUE(GAME::ParseSave(saveBytes[v].data(), saveBytes[v].size(), parsed[v]));
    EXPECT_EQ(parsed[0].pieces, versions[0].save.pieces);
    EXPECT_NE(parsed[0], parsed[1]);
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayUs);
    int sawSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(folder, versions, ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
        usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the writer ended by itself";

        SCOPED_TRACE("kill " + std::to_string(kill));
        if (fs::exists(folder / "set.bin")) {
            const std::string bytes = ReadAll(folder / "set.bin");
            EXPECT_TRUE(bytes == setBins[0] || bytes == setBins[1]) << bytes.size() << " bytes";
            GAME::PUZZLE_PLAYER_PROFILE loaded;
            EXPECT_EQ(GAME::LoadSetBin(folder.string(), loaded), GAME::SET_BIN::Loaded);
        }
        if (fs::exists(folder / "LC.pzl")) {
            std::string name;
            EXPECT_EQ(names::ReadLastPlayerName((folder / "LC.pzl").string(), "fallback", name), names::LAST_PLAYER::Read);
            EXPECT_TRUE(name == versions[0].player || name == versions[1].player) << name;
        }
        if (fs::exists(folder / "1.pzl")) {
            ++sawSave;
            const std::string bytes = ReadAll(folder / "1.pzl");
            EXPECT_TRUE(bytes == saveBytes[0] || bytes == saveBytes[1]) << bytes.size() << " bytes";
            GAME::PUZZLE_SAVE_DATA loaded;
            ASSERT_TRUE(GAME::ParseSave(bytes.data(), bytes.size(), loaded));
            EXPECT_TRUE(loaded == parsed[0] || loaded == parsed[1]);
        }
        if (HasFatalFailure()) break;
    }
    EXPECT_EQ(sawSave, kKills);
}

}  // namespace
