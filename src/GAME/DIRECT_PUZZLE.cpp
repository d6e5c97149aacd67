/*
 * Plays the pictures of a list one after another, going round to the first after the last. Each
 * Update gives the tool panel the first turn and the running puzzle the second: a panel code
 * switches a tool of the puzzle, and a puzzle code releases a panel button or starts the next
 * picture. With an empty list no puzzle is started, and the panel alone is updated and drawn.
 */
#include "GAME/DIRECT_PUZZLE.h"

#include "GAME/puzzle_core/PLAY_PANEL.h"
#include "GAME/puzzle_core/PUZZLE_PIECES_SYSTEM.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <pugixml.hpp>

namespace GAME {

DIRECT_PUZZLE::DIRECT_PUZZLE(std::vector<std::string> list, const PUZZLE_OPTIONS& opts)
    : pictures(std::move(list)), options(opts) {
    panel = new PLAY_PANEL(resources.play_panel.panel.c_str());
    PlacePanel();
    PLAY_PANEL::inPlay = panel;
}

DIRECT_PUZZLE::~DIRECT_PUZZLE() {
    // Another panel may have been registered since, and its entry must stay; our own is cleared
    // before the panel is deleted.
    if (PLAY_PANEL::inPlay == panel) PLAY_PANEL::inPlay = nullptr;
    delete panel;
}

std::vector<std::string> DIRECT_PUZZLE::ReadCatalogue(const std::string& file) {
    std::vector<std::string> out;
    pugi::xml_document doc;
    // A file that cannot be loaded gives an empty list, which StartPicture takes as nothing to
    // play; entries lacking the attribute read as empty text and are skipped.
    if (!doc.load_file(file.c_str())) return out;
    for (const pugi::xpath_node& n : doc.select_nodes("//pzl")) {
        const std::string name = n.node().attribute("adrFm").as_string();
        if (!name.empty()) out.push_back(name);
    }
    return out;
}

void DIRECT_PUZZLE::PlacePanel() {
    const VEL::ST_GAME& game = JGAMENAME;
    panel->Place(static_cast<float>(game.GetWidth() / 2),
                 static_cast<float>(static_cast<int>(kPanelHeightPart * static_cast<float>(game.GetHeight()))));
}

void DIRECT_PUZZLE::StartPicture(std::size_t index) {
    if (pictures.empty()) return;
    // Wraps the index: with three pictures, StartPicture(3) plays number 0. The empty test above
    // also keeps this from dividing by zero.
    current = index % pictures.size();
    VEL::Log("Starting " + pictures[current]);
    quick.Start(QUICK_PUZZLE::REQUEST{resources.packs.low_pack, tuning.pack_password, pictures[current], options,
                                      kTableColour});
    // A new game starts with every tool off.
    for (int n = PLAY_PANEL::kFirstTool; n <= PLAY_PANEL::kLastTool; ++n) panel->ShowReleased(n);
    panel->Activate();
}

void DIRECT_PUZZLE::AskQuit() { JGAMENAME.Quit(); }

void DIRECT_PUZZLE::ShowTool(int n, bool on) {
    if (on)
        panel->ShowHeld(n);
    else
        panel->ShowReleased(n);
}

int DIRECT_PUZZLE::Update(int, float) {
    // The first picture waits for the first Update, so constructing the object, which the start-up
    // does under the load lock, starts no game.
    if (!started) {
        started = true;
        StartPicture(0);
    }
    PUZZLE_PIECES_SYSTEM* sys = quick.System();
    const VEL::INPUT& in = *JGAMENAME.GetInput();
    // A press while the magnifier is on only turns it off.
    if (sys != nullptr && sys->magnifierOn && (in.left == 1 || in.right == 1)) {
        sys->magnifierOn = false;
        panel->ShowReleased(PLAY_PANEL::kMagnifier);
        return 0;
    }
    const int c = panel->Update(0, 0.0f);
    // A panel code uses up this frame: the puzzle is not updated, so it does not handle the same
    // click as well.
    if (c != 0) return PanelCode(c);
    if (sys == nullptr) return 0;
    const int code = quick.Update();
    SystemCode(code);
    return code;
}

// Drops the selection before acting on the button, so no tool starts with pieces still selected.
// Exit comes before the null test and so works without a puzzle.
int DIRECT_PUZZLE::PanelCode(int code) {
    PUZZLE_PIECES_SYSTEM* sys = quick.System();
    if (sys) sys->UnselectAll();
    if (code == PLAY_PANEL::kExit) {
        AskQuit();
        return code;
    }
    if (sys == nullptr) return code;
    switch (code) {
    case PLAY_PANEL::kImage: ShowTool(code, sys->ToggleImage()); break;
    case PLAY_PANEL::kBorder: ShowTool(code, sys->ToggleBorderFilter()); break;
    case PLAY_PANEL::kHint: ShowTool(code, sys->Hint() != 0); break;
    case PLAY_PANEL::kFly: {
        const bool on = sys->ToggleFly();
        ShowTool(code, on);
        if (on) sys->selecting = false;
        break;
    }
    case PLAY_PANEL::kSort: sys->Sort(); break;
    case PLAY_PANEL::kMagnifier: ShowTool(code, sys->ToggleMagnifier()); break;
    default: break;  // settings: the in-game options come with the controller
    }
    return code;
}

void DIRECT_PUZZLE::SystemCode(int code) {
    switch (code) {
    case PUZZLE_PIECES_SYSTEM::kComplete: panel->Deactivate(); break;
    case PUZZLE_PIECES_SYSTEM::kWinDialogMade:
        // Read before StartPicture, which starts another game on the same quick object. kLeave
        // below moves on without recording a result or counting the picture.
        lastResult = quick.System()->result;
        ++finished;
        StartPicture(current + 1);
        break;
    case PUZZLE_PIECES_SYSTEM::kLeave: StartPicture(current + 1); break;
    case PUZZLE_PIECES_SYSTEM::kMagnifierOff: panel->ShowReleased(PLAY_PANEL::kMagnifier); break;
    case PUZZLE_PIECES_SYSTEM::kFlyFrameClosed: panel->ShowReleased(PLAY_PANEL::kFly); break;
    case PUZZLE_PIECES_SYSTEM::kHintEnded: panel->ShowReleased(PLAY_PANEL::kHint); break;
    default: break;
    }
}

int DIRECT_PUZZLE::Draw(int) {
    if (PUZZLE_PIECES_SYSTEM* sys = quick.System()) sys->Draw(0);
    panel->Draw(0);
    return 0;
}

void DIRECT_PUZZLE::DrawOverlay() {
    panel->DrawHints();
    quick.DrawOverlay();
}

void DIRECT_PUZZLE::Reset(int) {
    // The new bounds go in before the puzzle's own Reset; the panel is placed anew even when no
    // puzzle runs.
    if (PUZZLE_PIECES_SYSTEM* sys = quick.System()) {
        sys->SetBounds(JGAMENAME.GetWidth(), JGAMENAME.GetHeight());
        sys->Reset(0);
    }
    PlacePanel();
}

GAME_ROOT* MakeDirectPuzzle() {
    return new DIRECT_PUZZLE(DIRECT_PUZZLE::ReadCatalogue(DIRECT_PUZZLE::kCatalogueFile),
                             PUZZLE_OPTIONS{DIRECT_PUZZLE::kN, DIRECT_PUZZLE::kDistortion, DIRECT_PUZZLE::kRotation, 0});
}

}  // namespace GAME
