#pragma once
// Drives the real game headless for the end-to-end scenarios: the real start-up with the controller
// as the root under a fake clock, the player's input as SDL events, and the assembly of a puzzle
// piece by piece. A scenario runs in a death test's child and gathers its failures in childResults.
#include "GAME/app/GAME_MAIN.h"
#include "GAME/app/GAME_STARTUP.h"
#include "GAME/controller/PUZZLE.h"
#include "GAME/help/FAQ_SCREEN.h"
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "ST/JDIALOGEDIT.h"
#include "ST/JLISTBOX.h"
#include "ST/JTEXTBOX.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/TUNING.h"
#include "engine/ST_GAME.h"
#include "engine/TIMER.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;
using GAME::PUZZLE;
using GAME::PUZZLE_PIECE;
using GAME::PUZZLE_PIECES_SYSTEM;

constexpr std::uint32_t kPassMs = 16;  // fake milliseconds per loop pass
constexpr int kRestPasses = 600;       // the longest wait for pieces to come to rest
constexpr int kPanelMargin = 80;       // pixels above the play panel a piece is taken at
constexpr int kMaxMoves = 200;         // drags and turns an assembly may take
constexpr auto kStartUpWait = std::chrono::seconds(180);  // the longest start-up, wall clock
constexpr int kLogoClickEvery = 30;    // passes between the clicks that skip the logo pages
constexpr unsigned char kUtf8TailMask = 0xC0, kUtf8Tail = 0x80;  // a UTF-8 continuation byte

// The child's failures are gathered here; a fatal one ends its scenario.
inline ::testing::TestPartResultArray* childResults = nullptr;
inline bool Fatal() {
    for (int k = 0; childResults && k < childResults->size(); ++k)
        if (childResults->GetTestPartResult(k).fatally_failed()) return true;
    return false;
}
#define STEP(call)           \
    do {                     \
        call;                \
        if (Fatal()) return; \
    } while (0)

inline std::string Shot(const std::string& name) {
    fs::create_directories(MOZAIKA_ARTIFACT_DIR);
    return std::string(MOZAIKA_ARTIFACT_DIR) + "/" + name;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The real game under a fake clock, driven pass by pass, the player's input as SDL events.
class DRIVER {
public:
    virtual ~DRIVER() = default;

    VEL::ST_GAME& game = VEL::GetGame();
    VEL::FAKE_CLOCK clock;

    // The game folder, the data home, the real start-up with factory's root and the logo pages
    // skipped, until the start-up has handed over.
    void Boot(const std::string& home, GAME::ROOT_FACTORY factory) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        fs::current_path(MOZAIKA_GAME_DIR);
        GAME::LoadEdition();
        GAME::LoadGameData();
        game.SetClock(&clock);
        game.SetYieldWhenIdle(false);
        GAME::RegisterCallbacks();
        GAME::SetRootFactory(factory);
        ASSERT_EQ(game.Init(GAME::tuning.company, GAME::tuning.product), 0);
        // The start-up thread shares two busy cores with the loop: wait for it by the wall clock.
        const auto deadline = std::chrono::steady_clock::now() + kStartUpWait;
        for (int i = 0; std::chrono::steady_clock::now() < deadline && game.Loading() > 0; ++i) {
            if (i % kLogoClickEvery == kLogoClickEvery - 1) {  // skips the logo pages
                SDL_Event click{};
                click.type = SDL_MOUSEBUTTONDOWN;
                click.button.button = SDL_BUTTON_LEFT;
                SDL_PushEvent(&click);
                click.type = SDL_MOUSEBUTTONUP;
                SDL_PushEvent(&click);
            }
            Pass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(game.Loading(), 0);
        game.WaitForInit();
    }

    void Pass(int n = 1) {
        for (int k = 0; k < n; ++k) {
            clock.Advance(passMs);
            game.RunPass();
            Passed();
        }
    }
    std::uint32_t passMs = kPassMs;  // fake milliseconds each pass advances the clock by
    // Called after every pass (a scenario may count what the passes saw).
    virtual void Passed() {}
    // Each event is pumped at the end of one pass and seen by the game's update in the next.
    // x, y in virtual pixels; the event carries window pixels, so a scaled screen gets them scaled
    // up (rounded up, so the game's truncating way back lands on the same virtual pixel).
    void Move(int x, int y) {
        PushMove(x, y);
        Pass(2);
    }
    void Button(bool down, int button = SDL_BUTTON_LEFT) {
        PushButton(down, button);
        Pass(2);
    }
    // Onto (x0, y0), the button down, and on to (x1, y1), all between the same two passes, as a fast
    // hand or a script brings them; the button stays down.
    void PressAndMoveOn(int x0, int y0, int x1, int y1, int button = SDL_BUTTON_LEFT) {
        PushMove(x0, y0);
        PushButton(true, button);
        PushMove(x1, y1);
        Pass(2);
    }
    // The events alone, for a pass to come.
    void PushMove(int x, int y) {
        const VEL::GRAFIX& r = game.renderer;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(std::ceil(static_cast<float>(x) * r.scaleX)) + r.offsetX;
        e.motion.y = static_cast<int>(std::ceil(static_cast<float>(y) * r.scaleY)) + r.offsetY;
        e.motion.xrel = x - game.input.x;
        e.motion.yrel = y - game.input.y;
        SDL_PushEvent(&e);
    }
    void PushButton(bool down, int button) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = game.input.x;
        e.button.y = game.input.y;
        SDL_PushEvent(&e);
    }
    void Click(int x, int y, int button = SDL_BUTTON_LEFT) {
        Move(x, y);
        Button(true, button);
        Button(false, button);
    }
    void Click(const JST::JSPRITE* s) { Click(static_cast<int>(s->x), static_cast<int>(s->y)); }
    template <class WIDGET>
    void Click(const std::unique_ptr<WIDGET>& s) { Click(s.get()); }
    // A panel button swells and rises under the mouse: follow it, then click where it is.
    template <class WIDGET>
    void ClickPanelButton(const std::unique_ptr<WIDGET>& b) { ClickPanelButton(b.get()); }
    void ClickPanelButton(const JST::JSPRITE* b) {
        for (int k = 0; k < 3; ++k) Move(static_cast<int>(b->x), static_cast<int>(b->y));
        Click(b);
        Move(game.GetWidth() / 2, game.GetHeight() / 3);  // away from the panel
    }
    // Presses the keys together, then lets them go.
    void Keys(std::initializer_list<SDL_Scancode> codes) {
        for (SDL_Scancode c : codes) KeyEvent(SDL_KEYDOWN, c);
        Pass(2);
        for (SDL_Scancode c : codes) KeyEvent(SDL_KEYUP, c);
        Pass(2);
    }
    void KeyEvent(Uint32 type, SDL_Scancode c) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = c;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // Typed text arrives as the platform's UTF-8 text events, one character each.
    void Type(const std::string& utf8) {
        for (std::size_t i = 0; i < utf8.size();) {
            std::size_t n = 1;
            while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & kUtf8TailMask) == kUtf8Tail) ++n;
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            std::copy_n(utf8.data() + i, n, e.text.text);
            SDL_PushEvent(&e);
            Pass(2);
            i += n;
        }
    }
    void Screenshot(const std::string& name) {
        const std::string path = Shot(name);
        fs::remove(path);
        game.RequestScreenshot(path);
        Pass(2);
        EXPECT_TRUE(fs::exists(path)) << name;
    }
    template <class PRED>
    bool WaitFor(PRED done, int passes) {
        for (int k = 0; k < passes && !done(); ++k) Pass();
        return done();
    }

    // The puzzle in play.
    virtual PUZZLE_PIECES_SYSTEM& Sys() = 0;
    // Where the play panel's top lies, pixels: pieces are taken above it.
    virtual float PanelTop() = 0;

    static bool Resting(const PUZZLE_PIECE& p) {
        return p.velocity.x == 0 && p.velocity.y == 0 && p.lift == 0.0f && p.liftDir == 0 && p.turn <= 0.0f;
    }
    bool AllResting() {
        for (const PUZZLE_PIECE* p : Sys().grid)
            if (!Resting(*p)) return false;
        return true;
    }
    void WaitForRest() {
        for (int k = 0; k < kRestPasses && !AllResting(); ++k) {
            WhileResting();
            Pass();
        }
        ASSERT_TRUE(AllResting());
    }

protected:
    // Called before each pass WaitForRest waits.
    virtual void WhileResting() {}
};

// The whole game with the controller as the root.
class FLOW : public DRIVER {
public:
    PUZZLE* ctl = nullptr;

    // The real start-up with the controller as the root and the first frame (the player's
    // settings applied).
    void Start(const std::string& home) {
        Boot(home, GAME::MakeController);
        if (Fatal()) return;
        ctl = GAME::Controller();
        ASSERT_NE(ctl, nullptr);
        Move(game.GetWidth() / 2, game.GetHeight() / 3);
        ASSERT_EQ(ctl->SettingsDialog(), nullptr) << "the first frame applies the player's settings";
        if (!unscaled) return;
        ASSERT_EQ(game.renderer.BackWidth(), game.GetWidth()) << "window pixels must be virtual pixels";
        ASSERT_EQ(game.renderer.BackHeight(), game.GetHeight());
    }
    // Start requires a virtual screen the size of the window; a large desktop may start scaled.
    bool unscaled = true;

    PUZZLE_PIECES_SYSTEM& Sys() override { return *ctl->Pieces(); }
    float PanelTop() override { return ctl->Panel()->y; }
    std::string PlayerDir() { return ctl->Profile()->GetPlayerDir(); }
    JST::BUTTONACT* Row(PUZZLE::ROW b) { return ctl->RowButton(b); }

    // A help page holds the input once it shows: Enter closes it.
    void DismissHelp() {
        if (ctl->HelpScreen() != nullptr) Keys({SDL_SCANCODE_RETURN});
        EXPECT_EQ(ctl->HelpScreen(), nullptr);
    }

    // The first frame of a new player: the list with the new-player dialog; the name typed and
    // entered, then the list's OK plays as that player.
    void NewPlayer(const std::string& name, const char* shotEmpty = nullptr, const char* shotTyped = nullptr,
                   const char* shotList = nullptr) {
        GAME::PAZZLE_PROFILE_MANAGER* m = ctl->Profile()->GetManager();
        ASSERT_NE(m, nullptr) << "a first start opens the player list";
        EXPECT_FALSE(m->listMode) << "with the new-player dialog";
        EXPECT_TRUE(m->dialog->box->focused);
        if (shotEmpty) Screenshot(shotEmpty);
        Type(name);
        EXPECT_EQ(m->dialog->box->GetText(), name);
        if (shotTyped) Screenshot(shotTyped);
        Keys({SDL_SCANCODE_RETURN});
        ASSERT_TRUE(m->listMode);
        EXPECT_TRUE(m->list->Contains(name));
        EXPECT_EQ(m->list->SelectedText(), name);
        if (shotList) Screenshot(shotList);
        Click(m->ok.get());
        EXPECT_EQ(ctl->Profile()->GetManager(), nullptr);
        EXPECT_EQ(ctl->Profile()->GetName(), name);
        const std::string data = ctl->Profile()->GetDataFolder();
        EXPECT_EQ(ReadAll(data + "/LC.pzl"), name);
        EXPECT_TRUE(fs::is_directory(data + "/" + name));
        EXPECT_EQ(PlayerDir(), data + "/" + name + "/");
        EXPECT_TRUE(fs::exists(PlayerDir() + "set.bin"));
        EXPECT_EQ(ctl->State(), PUZZLE::kMenu);
    }

protected:
    // Pieces stand still while a help page shows, so a page that comes up meanwhile is closed.
    void WhileResting() override {
        if (ctl->HelpScreen() != nullptr && ctl->HelpScreen()->Shown()) DismissHelp();
    }
};

// Where a piece lies in the finished picture.
inline GAME::POINT_I Place(const PUZZLE_PIECES_SYSTEM& s, const PUZZLE_PIECE& p) {
    const JST::JSPRITE& pic = *s.sprites.picture;
    const int x0 = static_cast<int>(pic.x - pic.QuadWidth() / 2.0f + static_cast<float>(p.cellW / 2));
    const int y0 = static_cast<int>(pic.y - pic.QuadHeight() / 2.0f + static_cast<float>(p.cellH / 2));
    return {x0 + p.col * p.cellW, y0 + p.row * p.cellH};
}

inline bool AtPlace(const PUZZLE_PIECES_SYSTEM& s, const PUZZLE_PIECE& p) {
    const GAME::POINT_I t = Place(s, p);
    return p.rot == 0 && std::abs(static_cast<int>(p.sprite->x) - t.x) <= 1 &&
           std::abs(static_cast<int>(p.sprite->y) - t.y) <= 1;
}

// A point of p where a press takes p itself: on top there, off the pocket's button and the panel.
inline bool GrabPoint(DRIVER& d, const PUZZLE_PIECE& p, GAME::POINT_I& out) {
    PUZZLE_PIECES_SYSTEM& s = d.Sys();
    const int z = static_cast<int>(std::find(s.zOrder.begin(), s.zOrder.end(), &p) - s.zOrder.begin());
    const GAME::POCKET& pocket = *s.parts.pocket;
    const int qw = p.cellW / 4, qh = p.cellH / 4;
    const int offsets[][2] = {{0, 0}, {-qw, 0}, {qw, 0}, {0, -qh}, {0, qh}, {-qw, -qh}, {qw, -qh}, {-qw, qh}, {qw, qh}};
    for (const auto& o : offsets) {
        const int x = static_cast<int>(p.sprite->x) + o[0], y = static_cast<int>(p.sprite->y) + o[1];
        const bool overPocket = x <= pocket.button->hitW + 4 && y <= pocket.button->hitH + 4;
        const bool overPanel = y >= static_cast<int>(d.PanelTop()) - kPanelMargin;
        if (overPocket || overPanel || x < 1 || y < 1) continue;
        if (s.HitTest(x, y) == z + 1) {
            out = {x, y};
            return true;
        }
    }
    return false;
}

// The next piece to handle: one beside a placed piece first, else the first loose one in grid order.
inline PUZZLE_PIECE* NextPiece(DRIVER& d, GAME::POINT_I& grab) {
    PUZZLE_PIECES_SYSTEM& s = d.Sys();
    PUZZLE_PIECE* fallback = nullptr;
    GAME::POINT_I fallbackGrab;
    for (PUZZLE_PIECE* p : s.grid) {
        if (p->group != 0 || AtPlace(s, *p)) continue;
        GAME::POINT_I g;
        if (!GrabPoint(d, *p, g)) continue;
        bool besidePlaced = false;
        for (const PUZZLE_PIECE* q : s.grid)
            besidePlaced = besidePlaced || (std::abs(q->col - p->col) + std::abs(q->row - p->row) == 1 && AtPlace(s, *q));
        if (besidePlaced) {
            grab = g;
            return p;
        }
        if (fallback == nullptr) {
            fallback = p;
            fallbackGrab = g;
        }
    }
    grab = fallbackGrab;
    return fallback;
}

// One move of the assembly: the next piece turned upright or dragged to its place in the picture.
inline void AssemblyMove(FLOW& fl) {
    PUZZLE_PIECES_SYSTEM& s = fl.Sys();
    STEP(fl.WaitForRest());
    fl.DismissHelp();
    GAME::POINT_I grab;
    PUZZLE_PIECE* p = NextPiece(fl, grab);
    ASSERT_NE(p, nullptr) << "no loose piece can be taken; " << s.counts.units << " units left";
    if (p->rot != 0) {
        fl.Click(grab.x, grab.y, SDL_BUTTON_RIGHT);
        return;
    }
    const GAME::POINT_I to = Place(s, *p);
    fl.Move(grab.x, grab.y);
    fl.Button(true);
    ASSERT_EQ(s.zOrder.front(), p) << "the press took another piece";
    fl.DismissHelp();  // the first press on a piece may ask for the second help page
    fl.Move(grab.x + to.x - static_cast<int>(p->sprite->x), grab.y + to.y - static_cast<int>(p->sprite->y));
    fl.Button(false);
}

// Moves until the puzzle has made at least joins joins.
inline void JoinUntil(FLOW& fl, int joins) {
    for (int move = 0; move < kMaxMoves && fl.Sys().stats.joins < joins; ++move) STEP(AssemblyMove(fl));
    ASSERT_GE(fl.Sys().stats.joins, joins);
    STEP(fl.WaitForRest());
}

// Runs scenario in this (a death test's child) process, gathering its failures in childResults;
// prints them and exits with 0 when nothing failed.
template <class SCENARIO>
[[noreturn]] void RunChild(SCENARIO scenario) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        childResults = &results;
        scenario();
        childResults = nullptr;
    }
    int failed = 0;
    for (int k = 0; k < results.size(); ++k) {
        const ::testing::TestPartResult& part = results.GetTestPartResult(k);
        if (!part.failed()) continue;
        ++failed;
        std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                     part.message());
    }
    std::fflush(nullptr);
    VEL::GetGame().Quit();  // lets the start-up thread finish even when the scenario stopped early
    VEL::GetGame().Shutdown();
    std::_Exit(failed == 0 ? 0 : 1);
}

}  // namespace e2e
