// Every reader of the game's and the players' files handed something that is not a regular file: a FIFO
// with no writer, a folder, a link to /dev/zero, and a file that keeps turning into a FIFO and vanishing
// while the reader checks and opens it. Each answers "not readable" and comes back at once; a reader that
// waits is caught by a watchdog (and let go, so the run goes on), not by a clock on how fast it was.
#include "GAME/own_pictures/OWN_PICTURES.h"
#include "GAME/players/SCORE_FILE.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "data/CATALOGUE.h"
#include "data/EDITION.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/GRAFIX.h"
#include "engine/PICTURE_FILE.h"
#include "engine/SOUND.h"
#include "engine/SOUND_SYSTEM.h"
#include "engine/ST_GAME.h"
#include "support/RECORDING_DEVICE.h"
#include "unit/test_file_sys_packs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How long a reader may take before it counts as hanging: far beyond any honest answer under the
// sanitizers on a loaded machine.
constexpr std::chrono::seconds kWatchdog{10};
// Reads of the file that keeps changing: enough for the swaps to land between a check and an open.
constexpr int kRacingReads = 40;

enum class KIND { Fifo, Folder, LinkToZero, Vanishing };

const char* KindName(KIND k) {
    switch (k) {
        case KIND::Fifo: return "a FIFO";
        case KIND::Folder: return "a folder";
        case KIND::LinkToZero: return "a link to /dev/zero";
        case KIND::Vanishing: return "a file that turns into a FIFO and vanishes";
    }
    return "?";
}

// One reader of the game: the file it reads (relative to the scratch folder it runs in) and a call that
// answers true when it read that file.
struct READER {
    const char* name;
    std::string file;
    std::function<bool()> read;
};

// Lets a reader stuck in a FIFO's open go: opening the other end completes its open, closing it makes
// its read see the end.
void ReleaseFifo(const std::string& fifo) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

// Turns path over and over into a regular file, into the FIFO spare (the same one each time, so a reader
// stuck in it can be let go) and into nothing, until stopped.
class SWAPPER {
public:
    SWAPPER(std::string path, std::string spare) : path_(std::move(path)), spare_(std::move(spare)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~SWAPPER() {
        stop_ = true;
        thread_.join();
    }

private:
    void Run() {
        const std::string temp = path_ + ".swap";
        while (!stop_) {
            if (const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); fd >= 0) {
                (void)!::write(fd, "x", 1);
                ::close(fd);
                ::rename(temp.c_str(), path_.c_str());
            }
            if (::link(spare_.c_str(), temp.c_str()) == 0) ::rename(temp.c_str(), path_.c_str());
            std::error_code ec;
            fs::remove_all(path_, ec);  // a reader may have written a folder's worth of defaults there
        }
    }
    std::string path_, spare_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class FileKinds : public ::testing::Test {
protected:
    void SetUp() override {
        savedTuning = GAME::tuning;
        savedStrings = GAME::strings;
        savedEdition = GAME::edition;
        savedResources = GAME::resources;
        auto device = std::make_unique<RECORDING_DEVICE>();
        renderer.InitWithDevice(std::move(device), 1024, 768);
        sounds.emplace();
        game = std::make_unique<VEL::ST_GAME>();
        game->companyName = "Co";
        game->productName = "Pr";
        game->SetDesktopForTests(1280, 1024, {});
        VEL::PrepareImageCodecs();
    }
    void TearDown() override {
        sounds->Close();
        GAME::tuning = savedTuning;
        GAME::strings = savedStrings;
        GAME::edition = savedEdition;
        GAME::resources = savedResources;
        unsetenv("XDG_DATA_HOME");
    }

    // Every reader of a file a player keeps or the game ships, each with the file it reads.
    std::vector<READER> Readers() {
        using GAME::PUZZLE_PLAYER_PROFILE;
        return {
            {"set.bin", "player/set.bin",
             [] {
                 PUZZLE_PLAYER_PROFILE record;
                 const GAME::SET_BIN r = GAME::LoadSetBin("player", record);
                 return r == GAME::SET_BIN::Loaded || r == GAME::SET_BIN::Short;
             }},
            {"LC.pzl", "LC.pzl",
             [] {
                 std::string name;
                 namespace pn = GAME::profile_names;
                 return pn::ReadLastPlayerName("LC.pzl", "fallback", name) != pn::LAST_PLAYER::Missing;
             }},
            {"a save", "player/1.pzl",
             [] {
                 GAME::PUZZLE_SAVE_DATA d;
                 return GAME::ReadSave("player/1.pzl", d);
             }},
            {"the score file", "player/scores.xml",
             [] { return GAME::ReadScoreFile("player/scores.xml").state == GAME::SCORE_FILE_STATE::Ok; }},
            {"a picture a save names", "player/picture.jpg",
             [this] {
                 VEL::VELTEX t = renderer.LoadTexture("player/picture.jpg");
                 const bool read = t != renderer.GetDefaultTexture();
                 if (read) renderer.TextureFree(t);
                 return read;
             }},
            {"an own picture offered", "offered.jpg",
             [] { return GAME::OWN_PICTURE_STORE("store").Import("offered.jpg").status == GAME::OWN_IMPORT::Added; }},
            {"game.xml", "home/Co/Pr/game.xml",
             [this] {
                 game->resX = 0;
                 game->ReadDisplaySettings();
                 return game->resX != game->screenW;  // the defaults: the desktop's size
             }},
            {"resource.xml", "resource.xml", [] { return GAME::LoadResources() == GAME::RESOURCE_FILE::Read; }},
            {"config.xml", "config.xml",
             [] {
                 GAME::LoadTuning();
                 return !GAME::tuning.product.empty();
             }},
            {"strings.xml", "strings.xml",
             [] {
                 GAME::LoadStrings();
                 return GAME::strings.wnd_name.has_value();
             }},
            {"pzls.xml", "pzls.xml", [] { return GAME::ReadCatalogue("pzls.xml").PictureCount() > 0; }},
            {"editions.xml", "editions.xml",
             [] {
                 GAME::LoadEdition();
                 return !GAME::edition.webLinkFile.empty();
             }},
            {"a font description", "font.fnt",
             [this] {
                 VEL::FONT font("font.fnt", 0, &renderer);
                 return font.GlyphCount() > 0;
             }},
            {"a sound", "sound.ogg",
             [this] {
                 std::unique_ptr<VEL::SOUND> s(sounds->LoadSound("sound.ogg"));
                 return s && s->HasSample();
             }},
            {"a data pack", "DATA/pack",
             [] {
                 VEL::FILE_SYS reader;
                 return reader.OpenPack("DATA/pack") == 1;
             }},
        };
    }

    // Puts kind at path; answers the FIFO a reader stuck in it is let go by (empty for none).
    static std::string Plant(KIND kind, const std::string& path, const std::string& spare) {
        switch (kind) {
            case KIND::Fifo:
                EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
                return path;
            case KIND::Folder:
                fs::create_directory(path);
                return {};
            case KIND::LinkToZero:
                fs::create_symlink("/dev/zero", path);
                return {};
            case KIND::Vanishing:
                EXPECT_EQ(::mkfifo(spare.c_str(), 0600), 0) << spare;
                return spare;
        }
        return {};
    }

    // Runs the reader on a thread of its own: read is set to its answer; false when it did not come
    // back within the watchdog's time (it is then let go through fifo).
    static bool ComesBack(const READER& r, const std::string& fifo, bool& read) {
        std::promise<bool> answer;
        std::future<bool> done = answer.get_future();
        std::thread reader([&] { answer.set_value(r.read()); });
        const bool back = done.wait_for(kWatchdog) == std::future_status::ready;
        if (!back && !fifo.empty()) ReleaseFifo(fifo);
        if (done.wait_for(kWatchdog) != std::future_status::ready) {
            // Stuck where nothing can reach it: the run cannot go on.
            std::fprintf(stderr, "FileKinds: %s hangs for good\n", r.name);
            std::_Exit(EXIT_FAILURE);
        }
        reader.join();
        read = done.get();
        return back;
    }

    VEL::GRAFIX renderer;
    std::optional<VEL::SOUND_SYSTEM> sounds;
    std::unique_ptr<VEL::ST_GAME> game;
    GAME::TUNING savedTuning;
    GAME::STRINGS savedStrings;
    GAME::EDITION savedEdition;
    GAME::RESOURCES savedResources;
};

TEST_F(FileKinds, EveryReaderRefusesWhatIsNotARegularFileWithoutWaiting) {
    for (const KIND kind : {KIND::Fifo, KIND::Folder, KIND::LinkToZero, KIND::Vanishing}) {
        for (const READER& r : Readers()) {
            SCOPED_TRACE(std::string(r.name) + " handed " + KindName(kind));
            testpack::TEMP_DIR dir;
            testpack::CWD_GUARD in(dir.path);
            setenv("XDG_DATA_HOME", (dir.path / "home").c_str(), 1);
            fs::create_directories("player");
            if (const fs::path up = fs::path(r.file).parent_path(); !up.empty()) fs::create_directories(up);
            const std::string fifo = Plant(kind, r.file, dir / "spare.fifo");
            // The readers log every step: quiet while they run, the verdicts after.
            testing::internal::CaptureStdout();
            bool back = true, read = false;
            if (kind == KIND::Vanishing) {
                const SWAPPER swapper(r.file, dir / "spare.fifo");
                for (int i = 0; i < kRacingReads && back; ++i) back = ComesBack(r, fifo, read);
                read = false;  // either answer is right for a file that keeps changing
            } else {
                back = ComesBack(r, fifo, read);
            }
            testing::internal::GetCapturedStdout();
            EXPECT_TRUE(back) << "waited longer than " << kWatchdog.count() << " s";
            EXPECT_FALSE(read) << "took it for its file";
        }
    }
}

}  // namespace
