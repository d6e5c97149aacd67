// The player's own pictures through the real start-up, controller and loop: files dropped onto the
// window (the platform's drop events) become the book's "own pictures" tab; a text file, a cut-off
// JPEG and an oversized picture each get their message and store nothing; a photo taken sideways
// shows upright; a picture is played, saved and continued to its end, and its score record shows
// its thumbnail; a removed picture's save is refused with a message. The engine is initialised once
// per process, so the game runs in a child process of its own.
#include "GAME/FAQ_SCREEN.h"
#include "GAME/GAME_STARTUP.h"
#include "GAME/OWN_PICTURES.h"
#include "GAME/OWN_PICTURES_CATEGORY.h"
#include "GAME/OWN_PICTURES_SHELF.h"
#include "GAME/PUZZLE.h"
#include "GAME/PUZZLE_BOOK.h"
#include "GAME/PUZZLE_CHANGE_SCREEN.h"
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/players/PUZZLE_SAVE_PANEL.h"
#include "GAME/players/SCORE_BOARD.h"
#include "GAME/players/SCORE_FILE.h"
#include "GAME/puzzle_core/PLAY_PANEL.h"
#include "GAME/puzzle_core/POCKET.h"
#include "GAME/puzzle_core/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/PUZZLE_SAVE.h"
#include "ST/BUTTONACT.h"
#include "ST/FRAME.h"
#include "ST/JDIALOGEDIT.h"
#include "ST/JLISTBOX.h"
#include "ST/JTEXTBOX.h"
#include "ST/PUZZLE_QUIT_QUEST.h"
#include "ST/PUZZLE_SAVE_QUEST.h"
#include "ST/WIDGET_SHARED.h"
#include "data/EDITION.h"
#include "data/GAME_DATA.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/ST_GAME.h"
#include "support/OWN_PICTURE_FIXTURES.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace fx = own_fixtures;
using GAME::PUZZLE;
using GAME::PUZZLE_PIECE;
using GAME::PUZZLE_PIECES_SYSTEM;

constexpr std::uint32_t kPassMs = 16;  // fake milliseconds per loop pass
constexpr int kRestPasses = 600;       // the longest wait for pieces to come to rest
constexpr int kPanelMargin = 80;       // pixels above the play panel a piece is taken at
constexpr int kMaxMoves = 200;         // drags and turns an assembly may take
constexpr int kFinalePasses = 1200;    // the longest wait from the last join to the score record
constexpr int kLogoClickEvery = 30;    // passes between the clicks that skip the logo pages
constexpr auto kStartUpWait = std::chrono::seconds(120);  // the longest start-up, wall clock
constexpr auto kImportWait = std::chrono::seconds(60);    // the longest import of a few small files, wall clock
constexpr unsigned char kUtf8TailMask = 0xC0, kUtf8Tail = 0x80;  // a UTF-8 continuation byte
constexpr int kPhotoW = 1200, kPhotoH = 900;     // the landscape photo: shrunk to the board's 800 x 600
constexpr int kSidewaysW = 900, kSidewaysH = 600; // stored sideways (orientation 6): shows 600 wide, 900 high
constexpr int kDrawingW = 500, kDrawingH = 400;   // a PNG drawing: small enough to be kept as it is
const char* const kPlayer = "Вера";

::testing::TestPartResultArray* childResults = nullptr;
bool Fatal() {
    for (int k = 0; childResults && k < childResults->size(); ++k)
        if (childResults->GetTestPartResult(k).fatally_failed()) return true;
    return false;
}
#define STEP(call)           \
    do {                     \
        call;                \
        if (Fatal()) return; \
    } while (0)

std::string Shot(const std::string& name) {
    fs::create_directories(MOZAIKA_ARTIFACT_DIR);
    return std::string(MOZAIKA_ARTIFACT_DIR) + "/" + name;
}

std::vector<std::string> Files(const std::string& folder, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (ext.empty() || e.path().extension() == ext) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool ReadSave(const std::string& path, GAME::PUZZLE_SAVE_DATA& out) {
    std::vector<unsigned char> bytes;
    return VEL::FILE_SYS::ReadPlainFile(path, bytes) && GAME::ParseSave(bytes.data(), bytes.size(), out);
}

class FLOW {
public:
    VEL::ST_GAME& game = VEL::GetGame();
    VEL::FAKE_CLOCK clock;
    PUZZLE* ctl = nullptr;

    void Start(const std::string& home) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        fs::current_path(MOZAIKA_GAME_DIR);
        GAME::LoadEdition();
        GAME::LoadGameData();
        game.SetClock(&clock);
        game.SetYieldWhenIdle(false);
        GAME::RegisterCallbacks();
        GAME::SetRootFactory(GAME::MakeController);
        ASSERT_EQ(game.Init(GAME::tuning.company, GAME::tuning.product), 0);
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
        ctl = GAME::Controller();
        ASSERT_NE(ctl, nullptr);
        Move(game.GetWidth() / 2, game.GetHeight() / 3);
        ASSERT_EQ(game.renderer.BackWidth(), game.GetWidth()) << "window pixels must be virtual pixels";
    }

    void Pass(int n = 1) {
        for (int k = 0; k < n; ++k) {
            clock.Advance(kPassMs);
            game.RunPass();
        }
    }
    void Move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        Pass(2);
    }
    void Button(bool down, int button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = game.input.x;
        e.button.y = game.input.y;
        SDL_PushEvent(&e);
        Pass(2);
    }
    void Click(int x, int y, int button = SDL_BUTTON_LEFT) {
        Move(x, y);
        Button(true, button);
        Button(false, button);
    }
    void Click(const JSPRITE* s) { Click(static_cast<int>(s->x), static_cast<int>(s->y)); }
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
    // Files dropped onto the window together, as the desktop sends them: one drop event each.
    void Drop(const std::vector<std::string>& paths) {
        for (const std::string& p : paths) {
            SDL_Event e{};
            e.type = SDL_DROPFILE;
            e.drop.file = SDL_strdup(p.c_str());  // the platform layer frees it
            SDL_PushEvent(&e);
        }
        Pass(2);
    }
    // The game keeps running while the importer works; waits by the wall clock.
    void WaitForImport() {
        const auto deadline = std::chrono::steady_clock::now() + kImportWait;
        while (Shelf().Importing() && std::chrono::steady_clock::now() < deadline) {
            Pass();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(Shelf().Importing());
        Pass(2);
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

    GAME::OWN_PICTURES_SHELF& Shelf() { return *ctl->OwnPictures(); }
    GAME::OWN_PICTURES_CATEGORY& Own() { return *Shelf().Category(); }
    PUZZLE_PIECES_SYSTEM& Sys() { return *ctl->Pieces(); }
    std::string PlayerDir() { return ctl->Profile()->GetPlayerDir(); }
    std::string PicturesDir() { return ctl->Profile()->GetDataFolder() + "/pictures"; }
    BUTTONACT* Row(PUZZLE::ROW b) { return ctl->RowButton(b); }
    void Away() { Move(game.GetWidth() / 2, game.GetHeight() / 10); }

    void DismissHelp() {
        if (ctl->HelpScreen() != nullptr) Keys({SDL_SCANCODE_RETURN});
        EXPECT_EQ(ctl->HelpScreen(), nullptr);
    }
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
            if (ctl->HelpScreen() != nullptr && ctl->HelpScreen()->Shown()) DismissHelp();
            Pass();
        }
        ASSERT_TRUE(AllResting());
    }
    // The first start's new-player dialog: the name typed and entered, the list's OK.
    void NewPlayer(const std::string& name) {
        GAME::PAZZLE_PROFILE_MANAGER* m = ctl->Profile()->GetManager();
        ASSERT_NE(m, nullptr) << "a first start opens the player list";
        Type(name);
        Keys({SDL_SCANCODE_RETURN});
        ASSERT_TRUE(m->listMode);
        Click(m->ok.get());
        ASSERT_EQ(ctl->Profile()->GetManager(), nullptr);
        ASSERT_EQ(ctl->State(), PUZZLE::kMenu);
    }
};

// ---- Assembly: every piece to its place ----

GAME::POINT_I Place(const PUZZLE_PIECES_SYSTEM& s, const PUZZLE_PIECE& p) {
    const JSPRITE& pic = *s.picture;
    const int x0 = static_cast<int>(pic.x - pic.QuadWidth() / 2.0f + static_cast<float>(p.cellW / 2));
    const int y0 = static_cast<int>(pic.y - pic.QuadHeight() / 2.0f + static_cast<float>(p.cellH / 2));
    return {x0 + p.col * p.cellW, y0 + p.row * p.cellH};
}

bool AtPlace(const PUZZLE_PIECES_SYSTEM& s, const PUZZLE_PIECE& p) {
    const GAME::POINT_I t = Place(s, p);
    return p.rot == 0 && std::abs(static_cast<int>(p.sprite->x) - t.x) <= 1 && std::abs(static_cast<int>(p.sprite->y) - t.y) <= 1;
}

bool GrabPoint(FLOW& fl, const PUZZLE_PIECE& p, GAME::POINT_I& out) {
    PUZZLE_PIECES_SYSTEM& s = fl.Sys();
    const int z = static_cast<int>(std::find(s.zOrder.begin(), s.zOrder.end(), &p) - s.zOrder.begin());
    const GAME::POCKET& pocket = *s.pocket;
    const int qw = p.cellW / 4, qh = p.cellH / 4;
    const int offsets[][2] = {{0, 0}, {-qw, 0}, {qw, 0}, {0, -qh}, {0, qh}, {-qw, -qh}, {qw, -qh}, {-qw, qh}, {qw, qh}};
    for (const auto& o : offsets) {
        const int x = static_cast<int>(p.sprite->x) + o[0], y = static_cast<int>(p.sprite->y) + o[1];
        const bool overPocket = x <= pocket.button->hitW + 4 && y <= pocket.button->hitH + 4;
        const bool overPanel = y >= static_cast<int>(fl.ctl->Panel()->y) - kPanelMargin;
        if (overPocket || overPanel || x < 1 || y < 1) continue;
        if (s.HitTest(x, y) == z + 1) {
            out = {x, y};
            return true;
        }
    }
    return false;
}

PUZZLE_PIECE* NextPiece(FLOW& fl, GAME::POINT_I& grab) {
    PUZZLE_PIECES_SYSTEM& s = fl.Sys();
    PUZZLE_PIECE* fallback = nullptr;
    GAME::POINT_I fallbackGrab;
    for (PUZZLE_PIECE* p : s.grid) {
        if (p->group != 0 || AtPlace(s, *p)) continue;
        GAME::POINT_I g;
        if (!GrabPoint(fl, *p, g)) continue;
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

void AssemblyMove(FLOW& fl) {
    PUZZLE_PIECES_SYSTEM& s = fl.Sys();
    STEP(fl.WaitForRest());
    fl.DismissHelp();
    GAME::POINT_I grab;
    PUZZLE_PIECE* p = NextPiece(fl, grab);
    ASSERT_NE(p, nullptr) << "no loose piece can be taken; " << s.units << " units left";
    if (p->rot != 0) {
        fl.Click(grab.x, grab.y, SDL_BUTTON_RIGHT);
        return;
    }
    const GAME::POINT_I to = Place(s, *p);
    fl.Move(grab.x, grab.y);
    fl.Button(true);
    fl.DismissHelp();
    fl.Move(grab.x + to.x - static_cast<int>(p->sprite->x), grab.y + to.y - static_cast<int>(p->sprite->y));
    fl.Button(false);
}

void JoinUntil(FLOW& fl, int joins) {
    for (int move = 0; move < kMaxMoves && fl.Sys().joins < joins; ++move) STEP(AssemblyMove(fl));
    ASSERT_GE(fl.Sys().joins, joins);
    STEP(fl.WaitForRest());
}

// The own picture at index i opened on the change screen and started with its smallest cut.
void PlayOwn(FLOW& fl, int i) {
    PUZZLE& ctl = *fl.ctl;
    fl.Click(ctl.Book()->Tab(ctl.OwnCategory()));
    ASSERT_EQ(ctl.Category(), ctl.OwnCategory());
    fl.Click(fl.Own().pictures[static_cast<std::size_t>(i)]);
    ASSERT_EQ(fl.Own().SelectedIndex(), i);
    fl.Click(fl.Row(PUZZLE::kChange_));
    ASSERT_EQ(ctl.State(), PUZZLE::kChange);
    ASSERT_NE(ctl.Pieces(), nullptr);
    EXPECT_EQ(ctl.Pieces()->pictureFile, fl.Own().Pictures()[static_cast<std::size_t>(i)].picture);
    EXPECT_FALSE(ctl.ChangeScreen()->IsRotation());
}

void StartFromChangeScreen(FLOW& fl) {
    fl.Click(fl.ctl->ChangeScreen()->ok);
    ASSERT_EQ(fl.ctl->State(), PUZZLE::kPlay);
    fl.Pass(2);
    ASSERT_EQ(fl.Sys().state, PUZZLE_PIECES_SYSTEM::kStatePlaying);
}

// Escape, yes to leaving, yes to saving: back in the book with the save written.
void SaveAndLeave(FLOW& fl) {
    fl.Keys({SDL_SCANCODE_ESCAPE});
    ASSERT_NE(fl.ctl->QuitQuestion(), nullptr);
    fl.Click(fl.ctl->QuitQuestion()->ok);
    ASSERT_NE(fl.ctl->SaveQuestion(), nullptr);
    fl.Click(fl.ctl->SaveQuestion()->ok);
    ASSERT_EQ(fl.ctl->State(), PUZZLE::kMenu);
}

// The saves tab's entry whose picture is token, continued.
void Continue(FLOW& fl, const std::string& token) {
    PUZZLE& ctl = *fl.ctl;
    fl.Click(ctl.Book()->SavesTab());
    ASSERT_EQ(ctl.Category(), PUZZLE::kSavesCategory);
    GAME::PUZZLE_SAVE_PANEL& panel = *ctl.SavesPanel();
    int entry = -1;
    for (int k = 0; k < panel.EntryCount(); ++k)
        if (panel.entries[static_cast<std::size_t>(k)]->fullName == token) entry = k;
    ASSERT_GE(entry, 0) << token;
    fl.Click(panel.entries[static_cast<std::size_t>(entry)]);
    ASSERT_EQ(panel.selected, entry);
    fl.Click(fl.Row(PUZZLE::kPlay_));
}

// A message on show, naming what it must; closed with Enter.
void ExpectMessage(FLOW& fl, const std::string& part, const char* shot) {
    ASSERT_NE(fl.Shelf().Message(), nullptr) << "a message about " << part;
    EXPECT_NE(fl.Shelf().Message()->text.find(part), std::string::npos) << fl.Shelf().Message()->text;
    if (shot) fl.Screenshot(shot);
    fl.Keys({SDL_SCANCODE_RETURN});
}

void OwnPictures(const std::string& home, const std::string& inbox) {
    FLOW fl;
    STEP(fl.Start(home));
    STEP(fl.NewPlayer(kPlayer));
    PUZZLE& ctl = *fl.ctl;
    GAME::PUZZLE_BOOK& book = *ctl.Book();

    // The tab after the catalogue's, empty, with the plate that says how pictures are added.
    ASSERT_EQ(ctl.OwnCategory(), static_cast<int>(ctl.Categories().size()));
    ASSERT_NE(book.Tab(ctl.OwnCategory()), nullptr);
    fl.Click(book.Tab(ctl.OwnCategory()));
    ASSERT_EQ(ctl.Category(), ctl.OwnCategory());
    EXPECT_EQ(fl.Own().PictureCount(), 0);
    fl.Away();
    fl.Screenshot("own_pictures_empty.png");
    fl.Keys({SDL_SCANCODE_RETURN});  // Enter on an empty tab starts nothing
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);

    // A text file, a cut-off photo and an oversized picture: a message each, in turn; nothing is stored.
    const std::string text = inbox + "/список покупок.txt", cut = inbox + "/обрезанное.jpg", huge = inbox + "/широкая.png";
    fx::WriteText(text, "хлеб, молоко\n");
    fx::Write(cut, fx::CutOff(fx::Jpeg(kPhotoW, kPhotoH)));
    ASSERT_TRUE(fx::WritePng(huge, static_cast<int>(GAME::own_pictures::kMaxSide) + 1, 2));
    fl.Drop({text, cut, huge});
    STEP(fl.WaitForImport());
    STEP(ExpectMessage(fl, "список покупок.txt", "own_pictures_message.png"));
    STEP(ExpectMessage(fl, "обрезанное.jpg", nullptr));
    STEP(ExpectMessage(fl, "широкая.png", nullptr));
    EXPECT_EQ(fl.Shelf().Message(), nullptr);
    EXPECT_TRUE(Files(fl.PicturesDir(), "").empty()) << "nothing stored for a refused file";
    EXPECT_EQ(fl.Own().PictureCount(), 0);
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);

    // A photo, one taken sideways (EXIF orientation 6) and a PNG drawing, dropped together from another
    // tab: a progress plate while they are worked on, then the book opens on them.
    fl.Click(book.Tab(1));
    const std::string photo = inbox + "/море.jpg", sideways = inbox + "/портрет.jpg", drawing = inbox + "/рисунок.png";
    fx::Write(photo, fx::Jpeg(kPhotoW, kPhotoH));
    fx::Write(sideways, fx::WithOrientation(fx::Jpeg(kSidewaysW, kSidewaysH), 6));
    ASSERT_TRUE(fx::WritePng(drawing, kDrawingW, kDrawingH));
    fl.Drop({photo, sideways, drawing});
    EXPECT_TRUE(fl.Shelf().Importing());
    fl.Screenshot("own_pictures_progress.png");
    STEP(fl.WaitForImport());
    EXPECT_EQ(fl.Shelf().Message(), nullptr);
    ASSERT_EQ(fl.Own().PictureCount(), 3);
    EXPECT_EQ(ctl.Category(), ctl.OwnCategory()) << "the book opens on the new pictures";
    EXPECT_EQ(fl.Own().SelectedIndex(), 2) << "the last one added is selected";
    const std::string dir = fl.PicturesDir();
    EXPECT_EQ(Files(dir, ""), (std::vector<std::string>{dir + "/1.jpg", dir + "/1_s.jpg", dir + "/2.jpg", dir + "/2_s.jpg",
                                                         dir + "/3.jpg", dir + "/3_s.jpg"}));
    const FRAME& landscape = *fl.Own().pictures[0];
    const FRAME& portrait = *fl.Own().pictures[1];
    EXPECT_EQ(landscape.GetWidth(), GAME::own_pictures::kThumbSide) << "the catalogue's thumbnail size";
    EXPECT_GT(landscape.GetWidth(), landscape.GetHeight());
    EXPECT_LT(portrait.GetWidth(), portrait.GetHeight()) << "the sideways photo's thumbnail stands upright";
    fl.Away();
    fl.Screenshot("own_pictures_category.png");

    // The sideways photo played: upright on the board, its stored left half on top. Saved part way.
    STEP(PlayOwn(fl, 1));
    STEP(StartFromChangeScreen(fl));
    {
        const JSPRITE& pic = *fl.Sys().picture;
        int w = 0, h = 0;  // it shows kSidewaysH wide, kSidewaysW high, fitted to the board
        GAME::own_pictures::FitSize(kSidewaysH, kSidewaysW, GAME::own_pictures::kBoardW, GAME::own_pictures::kBoardH, w, h);
        EXPECT_LT(w, h);
        EXPECT_EQ(pic.GetWidth(), w);
        EXPECT_EQ(pic.GetHeight(), h);
        std::vector<unsigned char> bytes;
        GAME::OWN_IMAGE stored;
        ASSERT_TRUE(VEL::FILE_SYS::ReadPlainFile(dir + "/2.jpg", bytes));
        ASSERT_TRUE(VEL::DecodePicture(bytes.data(), bytes.size(), stored.w, stored.h, stored.px));
        EXPECT_TRUE(fx::Near(stored.px[static_cast<std::size_t>(stored.w / 2)], fx::kLeft));
        EXPECT_TRUE(fx::Near(stored.px.back(), fx::kRight));
    }
    STEP(JoinUntil(fl, 1));
    STEP(SaveAndLeave(fl));
    std::vector<std::string> saves = Files(fl.PlayerDir(), ".pzl");
    ASSERT_EQ(saves.size(), 1u);
    GAME::PUZZLE_SAVE_DATA saved;
    ASSERT_TRUE(ReadSave(saves[0], saved));
    EXPECT_EQ(saved.picture, "pictures/2.jpg") << "a save names an own picture by its token";
    EXPECT_EQ(saved.smallPicture, "pictures/2_s.jpg");
    EXPECT_EQ(saved.pack, "");

    // The sideways photo removed: its files and frame go; its save is then refused with a message.
    fl.Click(book.Tab(ctl.OwnCategory()));
    fl.Click(fl.Own().pictures[1]);
    ASSERT_EQ(fl.Own().SelectedIndex(), 1);
    fl.Click(fl.Own().removeButton);
    EXPECT_EQ(fl.Own().PictureCount(), 2);
    EXPECT_FALSE(fs::exists(dir + "/2.jpg"));
    EXPECT_FALSE(fs::exists(dir + "/2_s.jpg"));
    STEP(Continue(fl, "pictures/2.jpg"));
    EXPECT_EQ(ctl.State(), PUZZLE::kMenu);
    EXPECT_EQ(ctl.Pieces(), nullptr);
    fl.Pass(2);
    STEP(ExpectMessage(fl, GAME::strings.own_pictures_missing, "own_pictures_missing.png"));
    EXPECT_TRUE(fs::exists(saves[0])) << "the refused save is kept";

    // The photo played, saved, continued as it was left, and assembled to its end.
    STEP(PlayOwn(fl, 0));
    fl.Move(fl.game.GetWidth() / 2, fl.game.GetHeight() / 3);
    fl.Screenshot("own_pictures_change_screen.png");
    STEP(StartFromChangeScreen(fl));
    EXPECT_EQ(fl.Sys().picture->GetWidth(), GAME::own_pictures::kBoardW);
    EXPECT_EQ(fl.Sys().picture->GetHeight(), GAME::own_pictures::kBoardH);
    STEP(JoinUntil(fl, 1));
    fl.Screenshot("own_pictures_puzzle.png");
    const int joins = fl.Sys().joins, score = fl.Sys().score;
    STEP(SaveAndLeave(fl));
    saves = Files(fl.PlayerDir(), ".pzl");
    ASSERT_EQ(saves.size(), 2u);
    STEP(Continue(fl, "pictures/1.jpg"));
    ASSERT_EQ(ctl.State(), PUZZLE::kPlay);
    PUZZLE_PIECES_SYSTEM& cont = fl.Sys();
    EXPECT_EQ(cont.joins, joins);
    EXPECT_EQ(cont.score, score);
    EXPECT_EQ(cont.pictureFile, dir + "/1.jpg");
    for (int move = 0; move < kMaxMoves && cont.units > 1; ++move) STEP(AssemblyMove(fl));
    ASSERT_EQ(cont.units, 1);
    const std::string progress = fl.PlayerDir() + "Progress.xml";
    ASSERT_TRUE(fl.WaitFor([&] { return fs::exists(progress); }, kFinalePasses));
    const GAME::SCORE_FILE_READ read = GAME::ReadScoreFile(progress);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].face, "pictures/1_s.jpg");
    const std::unique_ptr<GAME::SCORE_BOARD> board = GAME::OpenScoreBoard(widgetShared.mainFont, fl.PlayerDir());
    ASSERT_EQ(board->ItemCount(), 1);
    EXPECT_NE(board->Thumbnail("pictures/1_s.jpg"), nullptr) << "the score board shows the own picture's thumbnail";
}

[[noreturn]] void RunChild(void (*scenario)(const std::string&, const std::string&), const std::string& home,
                           const std::string& inbox) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS,
                                                             &results);
        childResults = &results;
        scenario(home, inbox);
        childResults = nullptr;
    }
    int failed = 0;
    for (int k = 0; k < results.size(); ++k) {
        const ::testing::TestPartResult& part = results.GetTestPartResult(k);
        if (!part.failed()) continue;
        ++failed;
        std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(), part.message());
    }
    std::fflush(nullptr);
    VEL::GetGame().Quit();
    VEL::GetGame().Shutdown();
    std::_Exit(failed == 0 ? 0 : 1);
}

bool NoGameFolder() { return !fs::exists(std::string(MOZAIKA_GAME_DIR) + "/DATA"); }

TEST(OwnPicturesGame, DroppedPicturesArePlayedSavedContinuedAndRemovedAndBadFilesSaySo) {
    if (NoGameFolder()) GTEST_SKIP() << "no game folder: run make packs";
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The death test's child runs the body again: the folders come from the parent through the environment.
    const char* inherited = std::getenv("MOZAIKA_E2E_OWN_HOME");
    const std::string root = inherited ? inherited : ::testing::TempDir() + "e2e_own_" + std::to_string(getpid());
    if (!inherited) {
        fs::remove_all(root);
        fs::create_directories(root + "/home");
        fs::create_directories(root + "/inbox");
        setenv("MOZAIKA_E2E_OWN_HOME", root.c_str(), 1);
    }
    EXPECT_EXIT(RunChild(OwnPictures, root + "/home", root + "/inbox"), ::testing::ExitedWithCode(0), "");
    if (!inherited) {
        unsetenv("MOZAIKA_E2E_OWN_HOME");
        fs::remove_all(root);
    }
}

}  // namespace
