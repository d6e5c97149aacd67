// The piece system's use of the shared sprites its host hands it.
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"

#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "engine/ST_GAME.h"

namespace GAME {

// The shared plate is sized to the picture plus a fixed extra and drawn at the picture's position
// and scale.
void PUZZLE_PIECES_SYSTEM::DrawPreviewFrame() {
    JST::JSPRITE* frame = host.Shared().whitePlain;
    if (frame == nullptr || sprites.picture == nullptr) return;
    const JST::JSPRITE& pic = *sprites.picture;
    // DrawFlyFrame gives this same sprite another size, so size and anchor are set anew on each
    // draw.
    frame->SetSize(static_cast<int>(pic.QuadWidth()) + kPreviewFrameExtra,
                   static_cast<int>(pic.QuadHeight()) + kPreviewFrameExtra);
    frame->SetAnchor(JST::kAnchorCentre);
    VEL::GRAFIX* r = VELNAME;
    r->SetFiltering(true);
    frame->DrawSliced(pic.x, pic.y, pic.scaleX, pic.scaleY, 0.0f, frame->pivotX, frame->pivotY, JST::WIDGET_SHARED::kWhitePlateEdge);
    r->SetFiltering(false);
}

}  // namespace GAME
