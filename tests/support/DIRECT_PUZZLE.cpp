/*
 * Plays a list of pictures as an endless round of puzzles. The first Update starts picture 0;
 * later ones pass input through play and move to the next picture when the piece system reports a
 * win or a leave. Each start attaches play to the current piece system again. That system can be
 * null, so drawing and resetting check for it, while the panel lives as long as the object.
 */
#include "support/DIRECT_PUZZLE.h"

#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "data/CATALOGUE.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

namespace GAME {

// quick is built on host, so host must stay declared before it in the class.
DIRECT_PUZZLE::DIRECT_PUZZLE(std::vector<std::string> list, const PUZZLE_OPTIONS& opts)
    : pictures(std::move(list)), options(opts), quick(host) {
    panel = new PLAY_PANEL(resources.play_panel.panel.c_str());
    PlacePanel();
    host.SetPanel(panel);
}

DIRECT_PUZZLE::~DIRECT_PUZZLE() {
    // The host holds a plain pointer to the panel and outlives this body, so it is cleared before
    // the delete.
    host.SetPanel(nullptr);
    delete panel;
}

std::vector<std::string> DIRECT_PUZZLE::ReadCatalogue(const std::string& file) {
    std::vector<std::string> out;
    // The GAME:: prefix is needed: a bare ReadCatalogue would find this method itself.
    for (const CATALOGUE_CATEGORY& c : GAME::ReadCatalogue(file).categories)
        for (const CATALOGUE_PICTURE& p : c.pictures)
            if (!p.picture.empty()) out.push_back(p.picture);
    return out;
}

void DIRECT_PUZZLE::PlacePanel() {
    const VEL::ST_GAME& game = JGAMENAME;
    // The height is cut to a whole pixel: 768 * 0.97 = 744.96 gives 744.
    panel->Place(static_cast<float>(game.GetWidth() / 2),
                 static_cast<float>(static_cast<int>(kPanelHeightPart * static_cast<float>(game.GetHeight()))));
}

void DIRECT_PUZZLE::StartPicture(std::size_t index) {
    if (pictures.empty()) return;
    // A picture that cannot be loaded is passed over for the next; with none loadable no puzzle runs.
    for (std::size_t tried = 0; tried < pictures.size(); ++tried) {
        // The index wraps: with 3 pictures, index 3 starts picture 0, and index 2 tries 2, 0, 1.
        current = (index + tried) % pictures.size();
        VEL::Log("Starting " + pictures[current]);
        if (quick.Start(QUICK_PUZZLE::REQUEST{resources.packs.low_pack, tuning.pack_password, pictures[current],
                                              options, kTableColour}))
            break;
    }
    // A new game starts with every tool off.
    play.Attach(quick.System(), panel);
    play.ResetTools();
}

void DIRECT_PUZZLE::AskQuit() { JGAMENAME.Quit(); }

int DIRECT_PUZZLE::Update(int, float) {
    if (!started) {
        started = true;
        StartPicture(0);
    }
    // With an empty list StartPicture returns before its own Attach, so this call is the one that
    // hands play the panel.
    play.Attach(quick.System(), panel);
    if (play.MagnifierClick()) return 0;
    const PLAY_STEP step = play.Step();
    if (step.source == PLAY_STEP::kPanel) {
        if (step.code == PLAY_PANEL::kExit) AskQuit();
        return step.code;
    }
    switch (step.code) {
    case PUZZLE_PIECES_SYSTEM::kWinDialogMade:
        // The result is copied first, because StartPicture starts another puzzle on the same
        // quick.
        lastResult = quick.System()->life.result;
        ++finished;
        StartPicture(current + 1);
        break;
    // Leaving moves on without touching finished or lastResult.
    case PUZZLE_PIECES_SYSTEM::kLeave: StartPicture(current + 1); break;
    default: break;
    }
    return step.code;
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
    if (PUZZLE_PIECES_SYSTEM* sys = quick.System()) {
        sys->SetBounds(JGAMENAME.GetWidth(), JGAMENAME.GetHeight());
        sys->Reset(0);
    }
    PlacePanel();
}

std::unique_ptr<GAME_ROOT> MakeDirectPuzzle() {
    return std::make_unique<DIRECT_PUZZLE>(
        DIRECT_PUZZLE::ReadCatalogue(CATALOGUE::kFile),
        PUZZLE_OPTIONS{DIRECT_PUZZLE::kN, DIRECT_PUZZLE::kDistortion, DIRECT_PUZZLE::kRotation, 0});
}

}  // namespace GAME
