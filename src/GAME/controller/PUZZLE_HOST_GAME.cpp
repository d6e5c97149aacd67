/*
 * Answers the piece system's requests from the game's globals, shared widgets, player settings and
 * play panel. Requests for sounds, music and effects act on globals straight away, while Finished
 * only stores the result and raises a counter. The settings and panel pointers may be null: the
 * settings queries then answer false and the panel call does nothing.
 */
#include "GAME/controller/PUZZLE_HOST_GAME.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "ST/WIDGET_SHARED.h"
#include "engine/LOG.h"

namespace GAME {

bool PUZZLE_HOST_GAME::SavePuzzle(PUZZLE_PIECES_SYSTEM& pieces, const std::string& playerDir, int pixelCount) {
    // The GAME:: prefix is needed: without it the name finds this member and the call recurses
    // without end. The free function's 0 becomes true.
    return GAME::SavePuzzle(pieces, playerDir, pixelCount) == 0;
}

PUZZLE_SHARED PUZZLE_HOST_GAME::Shared() const {
    PUZZLE_SHARED s;
    s.whitePlain = JST::widgetShared.whitePlate;
    s.shadow = JST::widgetShared.plateShadow;
    s.numberFont = globals.expenseFont;
    s.bigFont = JST::widgetShared.bigFont;
    s.usePocket = globals.sounds.use_pocket;
    s.closePocket = globals.sounds.close_pocket;
    return s;
}

void PUZZLE_HOST_GAME::PlaySound(PIECE_SOUND sound) {
    const GAME_SOUNDS& s = globals.sounds;
    VEL::SOUND* which = nullptr;
    // A new PIECE_SOUND value needs its own case, or which stays null.
    switch (sound) {
    case PIECE_SOUND::Pickup: which = s.element_pickup; break;
    case PIECE_SOUND::Put: which = s.element_put; break;
    case PIECE_SOUND::Rotation: which = s.element_rotation; break;
    case PIECE_SOUND::RotationWrong: which = s.element_rotation_wrong; break;
    case PIECE_SOUND::ConnectionHigh: which = s.element_connection_high; break;
    case PIECE_SOUND::ConnectionMed: which = s.element_connection_med; break;
    case PIECE_SOUND::ConnectionLow: which = s.element_connection_low; break;
    case PIECE_SOUND::LevelWin: which = s.level_win; break;
    case PIECE_SOUND::ToolsOn: which = s.tools_on; break;
    case PIECE_SOUND::ToolsOff: which = s.tools_off; break;
    case PIECE_SOUND::ToolsHint: which = s.tools_hint; break;
    case PIECE_SOUND::ToolsSort: which = s.tools_sort; break;
    }
    VEL::SoundPlay(which);
}

void PUZZLE_HOST_GAME::SwitchMusic(bool inGame) {
    VEL::SOUND* menu = globals.sounds.game_01;
    VEL::SOUND* play = globals.sounds.game_02;
    // The other track stops before the wanted one starts: inGame true stops game_01, then plays
    // game_02.
    VEL::SoundStop(inGame ? menu : play);
    VEL::SoundPlay(inGame ? play : menu);
}

void PUZZLE_HOST_GAME::SetEffect(int slot, JST::ST* effect) {
    if (slot >= 0 && slot < kEffectSlots) globals.effects[slot] = effect;
}

void PUZZLE_HOST_GAME::ReleaseEffect(int slot, const JST::ST* effect) {
    // Clears the slot only while it still holds this effect. If A was set and B then replaced it,
    // releasing A leaves B in place.
    if (slot >= 0 && slot < kEffectSlots && globals.effects[slot] == effect) globals.effects[slot] = nullptr;
}

bool PUZZLE_HOST_GAME::AssistOn() const { return settings != nullptr && settings->fastCollector; }

bool PUZZLE_HOST_GAME::HelpPagesDue() const { return settings != nullptr && settings->help; }

void PUZZLE_HOST_GAME::BorderComplete() {
    // PiecesCode has no case for the border filter, so its button is released from here.
    if (panel) panel->ShowReleased(PLAY_PANEL::kBorder);
}

void PUZZLE_HOST_GAME::Finished(const GAME_RESULT& result) {
    lastResult = result;
    // Counting lets two finishes with equal results be told apart.
    ++finished;
}

}  // namespace GAME
