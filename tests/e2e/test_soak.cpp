// The whole game under a long run of seeded random input: the real start-up, controller and loop
// on the fake clock, driven by mouse clicks, drags, turns, keys and typed text, aimed partly at
// whatever buttons, pictures, tools, dialogs and pieces the current screen shows and partly anywhere,
// for a wall-clock budget (at least a fixed number of passes). Every screen, dialog and kind of input
// must be reached, nothing may crash or trip a sanitizer, no memory may be lost, nothing may be written
// outside the game's data folder, and every player's files must still load afterwards.
// The input is the same in every run: pass N is the same pass however fast the machine, so a failure
// at pass N reruns with MOZAIKA_SOAK_PASSES=N (exactly that many passes, whatever the budget).
#include "FLOW_DRIVER.h"
#include "GAME/app/GAME_STARTUP.h"
#include "GAME/book/PUZZLE_BOOK.h"
#include "GAME/book/PUZZLE_CATEGORY.h"
#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/controller/PUZZLE.h"
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/SCORE_FILE.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JSLIDER_E.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/TUNING.h"
#include "engine/ST_GAME.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define MOZAIKA_LEAK_CHECK 1
#endif

namespace {

namespace fs = std::filesystem;
using GAME::PUZZLE;

// The run's length: random input until the wall-clock budget is spent, and never fewer passes than
// the coverage checks need (the last screen below to show first shows after some 19,000 passes).
constexpr int kMinPasses = 30000;           // loop passes of random input every run makes, however slow the machine
constexpr double kBudgetSeconds = 300;      // wall-clock seconds of random input, when not given
constexpr std::uint32_t kSeed = 20261213u;  // the random input's seed: the same run every time
constexpr std::uint32_t kPassMs = 5;  // fake milliseconds per loop pass: under the 90-a-second cap, most passes skip drawing
constexpr int kMaxIdlePasses = 90;     // longest pause between two actions, passes
constexpr int kMaxDragSteps = 6;       // mouse moves while a button is held
constexpr int kPlayerNameLetters = 6;  // letters of a name typed when a new player is asked for
constexpr int kProgressEvery = 5000;   // passes between two progress lines
// Frames drawn per second of fake time. Drawing through the software rasteriser is most of the run's
// cost; every pass still updates, and a third as many frames still draw every screen the input reaches.
constexpr int kSoakRenderRate = 30;

// What one action does, and how often it is chosen (weights of a discrete distribution).
enum ACTION { kClickTarget, kClickAnywhere, kTurn, kDrag, kKey, kText, kIdle, kActions };
constexpr double kActionWeights[kActions] = {35, 17, 8, 14, 13, 6, 7};

// Keys a player might press: navigation, editing, confirming, letters, digits, modifiers.
constexpr SDL_Scancode kKeys[] = {
    SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE,
    SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,  SDL_SCANCODE_UP,        SDL_SCANCODE_DOWN,
    SDL_SCANCODE_SPACE,  SDL_SCANCODE_TAB,    SDL_SCANCODE_HOME,      SDL_SCANCODE_END,
    SDL_SCANCODE_A,      SDL_SCANCODE_S,      SDL_SCANCODE_Z,         SDL_SCANCODE_1,
    SDL_SCANCODE_LSHIFT, SDL_SCANCODE_F1,     SDL_SCANCODE_KP_ENTER,
};
// Characters typed into text boxes: Latin, Cyrillic, digits and the ones a file name must not carry.
const char* const kTyped[] = {"a", "Z", "я", "Ж", "ё", "7", " ", ".", "/", "\\", ":", "*", "?", "\"", "<", "|", "%s", "%n", "~"};

struct POINT {
    int x = 0, y = 0;
};

const char* const kActionNames[kActions] = {"click on a target", "click anywhere", "turn", "drag", "key", "text", "idle"};

// The pass the run is at, for the sanitizers' last words.
int currentPass = 0;

// What the run must reach: the three screens, the saves tab and every dialog, each by a test of what the
// controller shows. The score board opens only for a player with a finished puzzle, which random input
// seldom finishes: it is counted but not required (the end-to-end scenarios open it).
struct SCREEN {
    const char* name;
    bool (*shown)(const PUZZLE&);
    bool required = true;
};
const SCREEN kScreens[] = {
    {"book", [](const PUZZLE& c) { return c.State() == PUZZLE::kMenu; }},
    {"saves tab", [](const PUZZLE& c) { return c.State() == PUZZLE::kMenu && c.Category() == PUZZLE::kSavesCategory; }},
    {"change screen", [](const PUZZLE& c) { return c.State() == PUZZLE::kChange; }},
    {"play", [](const PUZZLE& c) { return c.State() == PUZZLE::kPlay; }},
    {"settings", [](const PUZZLE& c) { return c.SettingsDialog() != nullptr; }},
    {"game options", [](const PUZZLE& c) { return c.GameOptions() != nullptr; }},
    {"score board", [](const PUZZLE& c) { return c.ScoreBoard() != nullptr; }, false},
    {"leader board", [](const PUZZLE& c) { return c.LeaderBoard() != nullptr; }},
    {"trophies", [](const PUZZLE& c) { return c.TrophyPanel() != nullptr; }},
    {"help page", [](const PUZZLE& c) { return c.HelpScreen() != nullptr; }},
    {"player list", [](const PUZZLE& c) { return c.Profile()->GetManager() != nullptr && c.Profile()->GetManager()->listMode; }},
    {"new-player dialog", [](const PUZZLE& c) { return c.Profile()->GetManager() != nullptr && !c.Profile()->GetManager()->listMode; }},
    {"save question", [](const PUZZLE& c) { return c.SaveQuestion() != nullptr; }},
    {"quit question", [](const PUZZLE& c) { return c.QuitQuestion() != nullptr; }},
};

// The shared driver with seeded random actions, counting what the passes saw.
class MONKEY : public e2e::FLOW {
public:
    std::mt19937 rng{kSeed};
    int passes = 0;
    std::map<int, int> statesSeen;  // controller state -> passes spent in it
    int toolClicks = 0, playerListOpened = 0, questionsAnswered = 0, namesTyped = 0;
    int firstSeen[std::size(kScreens)] = {};  // the pass each screen first showed at, 0 for never
    int actions[kActions] = {};               // actions of each kind taken
    bool counting = false;                    // the random input has begun

    MONKEY() { passMs = kPassMs; }
    // Passes count from the first random action: the start-up takes more or fewer passes as its thread
    // is fast or slow, and the same pass number names the same pass in every run.
    void Passed() override {
        if (!counting || !ctl) return;
        currentPass = ++passes;
        ++statesSeen[ctl->State()];
        for (std::size_t k = 0; k < std::size(kScreens); ++k)
            if (firstSeen[k] == 0 && kScreens[k].shown(*ctl)) firstSeen[k] = passes;
    }
    int Random(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    using FLOW::Click;
    using FLOW::Move;
    void Move(POINT p) { Move(p.x, p.y); }
    void Click(POINT p, int button = SDL_BUTTON_LEFT) {
        Move(p);  // buttons that swell under the mouse have grown to take the press
        Click(p.x, p.y, button);
    }
    void Key(SDL_Scancode c) { Keys({c}); }
    POINT Anywhere() { return {Random(0, game.GetWidth() - 1), Random(0, game.GetHeight() - 1)}; }

    template <class T>
    static void Add(std::vector<POINT>& out, const T* s) {
        if (s) out.push_back({static_cast<int>(s->x), static_cast<int>(s->y)});
    }
    template <class T>
    static void Add(std::vector<POINT>& out, const std::unique_ptr<T>& s) {
        Add(out, s.get());
    }

    // What the current screen offers to click: the open dialog's parts, else the screen's buttons,
    // pictures, tools and pieces. The quit question is answered apart (in the book its yes would end the game).
    std::vector<POINT> Targets() {
        std::vector<POINT> t;
        if (JST::PUZZLE_SAVE_QUEST* q = ctl->SaveQuestion()) {
            Add(t, q->ok);
            Add(t, q->cancel);
            return t;
        }
        if (GAME::PAZZLE_PROFILE_MANAGER* m = ctl->Profile()->GetManager()) {
            Add(t, m->ok.get());
            Add(t, m->cancel.get());
            Add(t, m->add.get());
            Add(t, m->del.get());
            Add(t, m->list.get());
            return t;
        }
        if (ctl->SettingsDialog() || ctl->GameOptions() || ctl->ScoreBoard() || ctl->LeaderBoard() || ctl->TrophyPanel() ||
            ctl->HelpScreen())
            return t;  // their parts are reached by clicks anywhere and by keys
        switch (ctl->State()) {
        case PUZZLE::kMenu: {
            for (int b = 0; b < PUZZLE::kRowButtons; ++b)
                if (b != PUZZLE::kExit) Add(t, ctl->RowButton(static_cast<PUZZLE::ROW>(b)));
            Add(t, ctl->PlayerPanel());
            if (GAME::PUZZLE_BOOK* book = ctl->Book()) {
                for (int c = 1; c <= book->Categories(); ++c) Add(t, book->Tab(c));
                if (ctl->SavesAvailable()) Add(t, book->SavesTab());
            }
            // The open category's pages; categories count from 1.
            const std::size_t open = static_cast<std::size_t>(ctl->Category() - 1);
            if (ctl->Category() >= 1 && open < ctl->Categories().size() && ctl->Categories()[open]) {
                const GAME::PUZZLE_CATEGORY* c = ctl->Categories()[open];
                Add(t, c->nextPage);
                Add(t, c->prevPage);
                for (const std::unique_ptr<JST::FRAME>& f : c->pictures) Add(t, f);
            }
            break;
        }
        case PUZZLE::kChange:
            if (GAME::PUZZLE_CHANGE_SCREEN* cs = ctl->ChangeScreen()) {
                Add(t, cs->ok);
                Add(t, cs->cancel);
                Add(t, cs->rotation);
                for (JST::JSLIDER_E* s : {cs->count.get(), cs->distortion.get()}) {
                    if (!s) continue;
                    Add(t, s->plus.get());
                    Add(t, s->minus.get());
                }
            }
            break;
        case PUZZLE::kPlay:
            if (GAME::PLAY_PANEL* p = ctl->Panel()) {
                for (const JST::BUTTONACT* b :
                     {p->exitButton.get(), p->borderButton.get(), p->imageButton.get(), p->hintButton.get(),
                      p->flyButton.get(), p->sortButton.get(), p->magnifierButton.get(), p->settingsButton.get()})
                    Add(t, b);
            }
            if (GAME::PUZZLE_PIECES_SYSTEM* s = ctl->Pieces()) {
                if (s->parts.pocket) Add(t, s->parts.pocket->button.get());
                for (const GAME::PUZZLE_PIECE* piece : s->grid)
                    if (piece->sprite) Add(t, piece->sprite);
            }
            break;
        default:
            break;
        }
        return t;
    }

    void Act() {
        if (JST::PUZZLE_QUIT_QUEST* q = ctl->QuitQuestion()) {
            // In play its yes leaves the puzzle (through the save question once it has points), half the
            // time, so the run goes back to the book and its dialogs; in the book its yes would end the game.
            const JST::JSPRITE* answer = ctl->State() == PUZZLE::kPlay && Random(0, 1) == 0 ? q->ok.get() : q->cancel.get();
            Click({static_cast<int>(answer->x), static_cast<int>(answer->y)});
            ++questionsAnswered;
            return;
        }
        if (GAME::PAZZLE_PROFILE_MANAGER* m = ctl->Profile()->GetManager()) {
            ++playerListOpened;
            // A name dialog waits for letters; a few are typed now and then so new players appear.
            if (!m->listMode && Random(0, 3) == 0) {
                for (int k = 0; k < kPlayerNameLetters; ++k) Type(kTyped[Random(0, 5)]);
                Key(SDL_SCANCODE_RETURN);
                ++namesTyped;
                return;
            }
        }
        static std::discrete_distribution<int> pick(std::begin(kActionWeights), std::end(kActionWeights));
        const int action = pick(rng);
        ++actions[action];
        switch (action) {
        case kClickTarget: {
            const std::vector<POINT> t = Targets();
            if (t.empty()) {
                Click(Anywhere());
                break;
            }
            const POINT p = t[static_cast<std::size_t>(Random(0, static_cast<int>(t.size()) - 1))];
            if (ctl->State() == PUZZLE::kPlay && ctl->Panel() && p.y >= static_cast<int>(ctl->Panel()->y) - 80) ++toolClicks;
            Click(p);
            break;
        }
        case kClickAnywhere:
            Click(Anywhere());
            break;
        case kTurn: {
            const std::vector<POINT> t = Targets();
            Click(t.empty() ? Anywhere() : t[static_cast<std::size_t>(Random(0, static_cast<int>(t.size()) - 1))],
                  SDL_BUTTON_RIGHT);
            break;
        }
        case kDrag: {
            const std::vector<POINT> t = Targets();
            Move(t.empty() || Random(0, 1) == 0 ? Anywhere() : t[static_cast<std::size_t>(Random(0, static_cast<int>(t.size()) - 1))]);
            Button(true, SDL_BUTTON_LEFT);
            for (int k = Random(1, kMaxDragSteps); k > 0; --k) Move(Anywhere());
            Button(false, SDL_BUTTON_LEFT);
            break;
        }
        case kKey:
            Key(kKeys[Random(0, static_cast<int>(std::size(kKeys)) - 1)]);
            break;
        case kText:
            Type(kTyped[Random(0, static_cast<int>(std::size(kTyped)) - 1)]);
            break;
        default:
            Pass(Random(1, kMaxIdlePasses));
            break;
        }
    }
};

// Every file below root, with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const std::string& root) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) out[it->path().string()] = {it->file_size(ec), it->last_write_time(ec)};
    return out;
}

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Every player folder of the data folder: its settings record, score file and saved puzzles load.
void ExpectPlayersLoad(const std::string& dataFolder) {
    int players = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dataFolder)) {
        if (!e.is_directory()) continue;
        ++players;
        const std::string dir = e.path().string() + "/";
        GAME::PUZZLE_PLAYER_PROFILE record;
        EXPECT_EQ(GAME::LoadSetBin(dir, record), GAME::SET_BIN::Loaded) << dir;
        if (GAME::ScoreFileExists(dir)) {
            const GAME::SCORE_FILE_READ scores = GAME::ReadScoreFile(GAME::ScoreFilePath(dir));
            EXPECT_TRUE(scores.problem.empty()) << dir << ": " << scores.problem;
        }
        for (const fs::directory_entry& f : fs::directory_iterator(dir)) {
            if (f.path().extension() != ".pzl") continue;
            const std::string bytes = ReadAll(f.path().string());
            GAME::PUZZLE_SAVE_DATA save;
            EXPECT_TRUE(GAME::ParseSave(bytes.data(), bytes.size(), save)) << f.path();
        }
    }
    EXPECT_GE(players, 1);
    const std::string last = ReadAll(dataFolder + "/" + GAME::profile_names::kLastPlayerFile);
    EXPECT_TRUE(GAME::profile_names::IsUsableName(last)) << "LC.pzl holds '" << last << "'";
    EXPECT_TRUE(fs::is_directory(dataFolder + "/" + last)) << last;
}

// How long the run goes on: MOZAIKA_SOAK_PASSES gives an exact pass count (to rerun a failure up to its
// pass), else MOZAIKA_SOAK_SECONDS (or the default) is the budget, after the least passes.
struct RUN_LENGTH {
    int passes = 0;  // exact passes, 0 for a budget
    double seconds = kBudgetSeconds;
};
RUN_LENGTH RunLength() {
    RUN_LENGTH r;
    if (const char* p = std::getenv("MOZAIKA_SOAK_PASSES"); p != nullptr && std::atoi(p) > 0) r.passes = std::atoi(p);
    if (const char* t = std::getenv("MOZAIKA_SOAK_SECONDS"); t != nullptr && std::atof(t) > 0) r.seconds = std::atof(t);
    return r;
}

void Soak(const std::string& home) {
    const std::string dataHome = home + "/.local/share";
    const auto gameFolderBefore = Snapshot(MOZAIKA_GAME_DIR);
#ifdef MOZAIKA_LEAK_CHECK
    // A sanitizer that stops the run names the pass it stopped at.
    __sanitizer_set_death_callback([] { std::fprintf(stderr, "soak: stopped at pass %d (seed %u)\n", currentPass, kSeed); });
#endif
    MONKEY m;
    m.Start(dataHome);
    if (e2e::Fatal()) return;
    m.game.renderRate = kSoakRenderRate;
    m.counting = true;
    const RUN_LENGTH length = RunLength();
    if (length.passes > 0)
        std::printf("soak: seed %u, %d passes\n", kSeed, length.passes);
    else
        std::printf("soak: seed %u, %.0f s of random input, at least %d passes\n", kSeed, length.seconds, kMinPasses);
    std::fflush(stdout);
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    const auto more = [&] {
        if (length.passes > 0) return m.passes < length.passes;
        return m.passes < kMinPasses || elapsed() < length.seconds;
    };
    int nextReport = kProgressEvery;
    while (more() && !e2e::Fatal()) {
        m.Act();
        ASSERT_FALSE(m.game.Stopping()) << "the game was ended at pass " << m.passes << " (seed " << kSeed << ")";
        if (m.passes >= nextReport) {
            std::printf("soak: %d passes, %.0f s\n", m.passes, elapsed());
            std::fflush(stdout);
            nextReport += kProgressEvery;
        }
    }
    std::printf("soak: %d passes ran in %.0f s\n", m.passes, elapsed());
    std::printf("soak: passes per state:");
    for (const auto& [state, n] : m.statesSeen) std::printf(" %d:%d", state, n);
    std::printf("; tool clicks %d, player list %d passes, names typed %d, quit questions %d\n", m.toolClicks,
                 m.playerListOpened, m.namesTyped, m.questionsAnswered);
    std::printf("soak: first pass of each screen:");
    for (std::size_t k = 0; k < std::size(kScreens); ++k) std::printf(" %s %d;", kScreens[k].name, m.firstSeen[k]);
    std::printf("\nsoak: actions:");
    for (int a = 0; a < kActions; ++a) std::printf(" %s %d;", kActionNames[a], m.actions[a]);
    std::printf("\n");
    std::fflush(stdout);
    // A run cut short by hand need not reach everything.
    if (m.passes >= kMinPasses) {
        for (std::size_t k = 0; k < std::size(kScreens); ++k) {
            if (!kScreens[k].required) continue;
            EXPECT_GT(m.firstSeen[k], 0) << "never shown: " << kScreens[k].name;
        }
        for (int a = 0; a < kActions; ++a) EXPECT_GT(m.actions[a], 0) << "never done: " << kActionNames[a];
        EXPECT_GT(m.toolClicks, 0) << "no tool was ever clicked";
        EXPECT_GT(m.namesTyped, 0) << "no player name was ever typed";
    }

    // Written: the game's data folder only; the game folder is as it was.
    const std::string dataFolder = m.ctl->Profile()->GetDataFolder();
    for (const auto& [path, info] : Snapshot(home))
        EXPECT_EQ(path.rfind(dataFolder + "/", 0), 0u) << "written outside the data folder: " << path;
    EXPECT_EQ(Snapshot(MOZAIKA_GAME_DIR) == gameFolderBefore, true) << "the game folder changed";
    ExpectPlayersLoad(dataFolder);
#ifdef MOZAIKA_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "memory was lost (the report is above)";
#endif
}

TEST(Soak, RandomInputForTheTimeBudgetLeavesTheGameAndItsFilesWhole) {
    if (!fs::exists(std::string(MOZAIKA_GAME_DIR) + "/DATA")) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The home folder is handed to the child through the environment: the child runs this body again.
    const char* kHomeVariable = "MOZAIKA_SOAK_HOME";
    std::string home;
    const bool owner = std::getenv(kHomeVariable) == nullptr;
    if (owner) {
        home = ::testing::TempDir() + "soak_home_" + std::to_string(getpid());
        fs::remove_all(home);
        fs::create_directories(home);
        setenv(kHomeVariable, home.c_str(), 1);
    } else {
        home = std::getenv(kHomeVariable);
    }
    // The child's home and XDG folders in the scratch home; the GL driver's own cache is not the game's writing.
    const std::pair<const char*, std::string> env[] = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_STATE_HOME", home + "/.local/state"},
        {"MESA_SHADER_CACHE_DISABLE", "true"},
    };
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const auto& [name, value] : env) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    EXPECT_EXIT(e2e::RunChild([&] { Soak(home); }), ::testing::ExitedWithCode(0), "");
    for (const auto& [name, old] : saved) {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }
    if (owner) {
        unsetenv(kHomeVariable);
        fs::remove_all(home);
    }
}

}  // namespace
