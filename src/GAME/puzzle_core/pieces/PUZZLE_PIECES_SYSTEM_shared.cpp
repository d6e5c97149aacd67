// The piece system's use of the shared sprites its host hands it.
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"

#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::DrawPreviewFrame() {
    JSPRITE* frame = host.Shared().whitePlain;
    if (frame == nullptr || picture == nullptr) return;
    frame->SetSize(static_cast<int>(picture->QuadWidth()) + kPreviewFrameExtra,
                   static_cast<int>(picture->QuadHeight()) + kPreviewFrameExtra);
    frame->SetAnchor(kAnchorCentre);
    VEL::GRAFIX* r = VELNAME;
    r->SetFiltering(true);
    frame->DrawTransformed(picture->x, picture->y, picture->scaleX, picture->scaleY, 0.0f, frame->pivotX, frame->pivotY);
    r->SetFiltering(false);
}

}  // namespace GAME
