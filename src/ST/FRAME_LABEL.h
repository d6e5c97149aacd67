#pragma once
// The number plate at a picture frame's bottom-right corner: piece count and rotation mark, and
// for saved puzzles the completion percentage at the top-right corner. Light figures on a dark
// plate, readable over the white mat and over any picture.
#include <cstdint>

namespace JST {

class JSPRITE;

class FRAME_LABEL {
public:
    static constexpr int kPlatePadH = 8;       // pixels added to the text height
    static constexpr int kPlatePadW = 25;      // pixels added to the widest count
    static constexpr int kProgressPad = 10;    // pixels added to the percentage text
    static constexpr float kOutX = 10.0f;      // pixels the plate lies right of the frame's corner
    static constexpr float kOutY = 48.0f;      // pixels it lies below
    static constexpr int kTextInset = 5;       // pixels between the texts and the plate's edge
    static constexpr std::uint32_t kPlateTint = 0xFF1C2636;  // the shared plate drawn dark slate (its own alpha)
    static constexpr std::uint32_t kTextColour = 0xFFFFFFFF;  // the figures on it

    FRAME_LABEL(int count, int progress, bool rotation);

    // Percentage of joins made; -1 hides it.
    void SetProgress(int p);
    // At the frame's quad corners; the frame's tilt is ignored.
    void Draw(const JSPRITE& frame);

    int progress;
    int count;
    bool rotation;
    int height = kPlatePadH;
    int countWidth = kPlatePadW;
    int progressWidth = 0;

private:
    // The percentage plate at the top-right corner; ix and cx are the plates' right edge.
    void DrawProgress(const JSPRITE& frame, int ix, float cx);
};

}  // namespace JST
