#pragma once
// A sprite-sheet animation: the image is a grid of cells shown one after another.
#include "ST/JSPRITE.h"

namespace JST {

class JANIMATION : public JSPRITE {
public:
    // The quad becomes one cell, anchored at its centre, showing frame 1, playing.
    JANIMATION(const char* file, int rows, int columns, int frames, float speed);

    // Mode 0 with dt 0 takes the engine's frame time, else dt. Answers 0.
    int Update(int mode, float dt) override;
    int Query(int) override { return 1; }
    // Frame f, 1-based and wrapping: f modulo the frame count, 0 meaning the last.
    void ShowFrame(int f);

    int imageWidth = 0, imageHeight = 0;
    int columns = 1, rows = 1;
    int frameCount = 1;
    int frame = 1;
    float progress = 0.0f;  // 0..1 towards the next frame
    float speed = 0.0f;     // frames per second
    bool playing = true;
};

}  // namespace JST
