/*
 * Plays a sprite sheet by sliding the quad's texture window over a grid of cells. The quad itself
 * is one cell in size; Update adds up time in progress, and when that reaches 1 ShowFrame picks
 * the next cell and starts progress again from 0.
 */
#include "ST/JANIMATION.h"

#include "engine/ST_GAME.h"

#include <algorithm>

namespace JST {

namespace {
constexpr float kRowRoundUp = 0.999f;  // trunc(f / columns + this) is the 1-based row
}

JANIMATION::JANIMATION(const char* file, int rowCount, int columnCount, int frames, float framesPerSecond)
    : JSPRITE(file, 0),
      columns(std::max(1, columnCount)),
      rows(std::max(1, rowCount)),
      frameCount(std::max(1, frames)),
      speed(framesPerSecond) {
    imageWidth = GetWidth();
    imageHeight = GetHeight();
    SetSize(imageWidth / columns, imageHeight / rows);
    // The pivot is worked out from the quad's current size, so this has to follow SetSize.
    SetAnchor(kAnchorCentre);
    ShowFrame(1);
    playing = true;
}

void JANIMATION::ShowFrame(int f) {
    f %= frameCount;
    if (f <= 0) f += frameCount;
    frame = f;
    progress = 0.0f;
    // With 4 columns, f = 4 gives trunc(1.0 + 0.999) = 1 and col 4, while f = 5 gives trunc(1.25 +
    // 0.999) = 2 and col 1.
    const int row = static_cast<int>(static_cast<float>(f) / static_cast<float>(columns) + kRowRoundUp);
    const int col = f - columns * (row - 1);
    const float cu = 1.0f / static_cast<float>(columns), cv = 1.0f / static_cast<float>(rows);
    SetUV(cu * static_cast<float>(col - 1), cv * static_cast<float>(row - 1), cu * static_cast<float>(col),
          cv * static_cast<float>(row));
}

int JANIMATION::Update(int mode, float dt) {
    if (mode == kPlainMode && dt == kEngineDelta) dt = VEL::GetGame().GetDelta();
    if (!playing) return 0;
    progress += speed * dt;
    // One call moves on by at most one frame, however large dt is.
    if (progress >= 1.0f) ShowFrame(frame + 1);
    return 0;
}

}  // namespace JST
