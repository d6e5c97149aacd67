// The piece system's use of the game's shared sounds and sprites made at start-up.
#include "GAME/GAME_GLOBALS.h"
#include "GAME/puzzle_core/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"

namespace GAME {

// The other track is stopped before the wanted one starts, so the two are not asked to play
// together.
void PUZZLE_PIECES_SYSTEM::SwitchMusic(bool inGame) {
    VEL::SOUND* menu = globals.sounds.game_01;
    VEL::SOUND* play = globals.sounds.game_02;
    VEL::SoundStop(inGame ? menu : play);
    VEL::SoundPlay(inGame ? play : menu);
}

void PUZZLE_PIECES_SYSTEM::PlaySound(PIECE_SOUND sound) {
    const GAME_SOUNDS& s = globals.sounds;
    // There is no default case: a value outside the listed ones plays nothing.
    switch (sound) {
    case PIECE_SOUND::Pickup: VEL::SoundPlay(s.element_pickup); break;
    case PIECE_SOUND::Put: VEL::SoundPlay(s.element_put); break;
    case PIECE_SOUND::Rotation: VEL::SoundPlay(s.element_rotation); break;
    case PIECE_SOUND::RotationWrong: VEL::SoundPlay(s.element_rotation_wrong); break;
    case PIECE_SOUND::ConnectionHigh: VEL::SoundPlay(s.element_connection_high); break;
    case PIECE_SOUND::ConnectionMed: VEL::SoundPlay(s.element_connection_med); break;
    case PIECE_SOUND::ConnectionLow: VEL::SoundPlay(s.element_connection_low); break;
    case PIECE_SOUND::LevelWin: VEL::SoundPlay(s.level_win); break;
    case PIECE_SOUND::ToolsOn: VEL::SoundPlay(s.tools_on); break;
    case PIECE_SOUND::ToolsOff: VEL::SoundPlay(s.tools_off); break;
    case PIECE_SOUND::ToolsHint: VEL::SoundPlay(s.tools_hint); break;
    case PIECE_SOUND::ToolsSort: VEL::SoundPlay(s.tools_sort); break;
    }
}

void PUZZLE_PIECES_SYSTEM::DrawPreviewFrame() {
    JSPRITE* frame = globals.whiteSplain;
    if (frame == nullptr || picture == nullptr) return;
    // The sprite is shared and its size is not restored afterwards, so it is set anew on each
    // draw. The extra is added before scaling; as the frame is drawn with the picture's own scale,
    // the visible margin grows and shrinks with the picture.
    frame->SetSize(static_cast<int>(picture->QuadWidth()) + kPreviewFrameExtra,
                   static_cast<int>(picture->QuadHeight()) + kPreviewFrameExtra);
    frame->SetAnchor(0);
    VEL::GRAFIX* r = VELNAME;
    // Filtering is on for this one draw and then switched off, whatever it was before, so later
    // drawing that needs it must turn it on again.
    r->SetFiltering(true);
    frame->DrawTransformed(picture->x, picture->y, picture->scaleX, picture->scaleY, 0.0f, frame->pivotX, frame->pivotY);
    r->SetFiltering(false);
}

}  // namespace GAME
