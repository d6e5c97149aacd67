#pragma once
// A particle system whose particles start at random points of a disc around a ring centre.
#include "ST/PARTIC.h"

namespace JST {

class PARTIC_CIRCLE : public PARTIC {
public:
    static constexpr float kFullTurn = 6.2831855f;  // radians

    PARTIC_CIRCLE(const char* pointFile, int unused, int maxCount);

    // n particles around (px, py) shifted by the ring centre.
    void Emit(int n, int px, int py) override;
    // One particle around the ring centre once 1 / rate seconds have passed.
    void Spawn() override;
    void SetRing(int cx, int cy, int r) {
        ringX = cx;
        ringY = cy;
        radius = r;
    }

    int ringX = 0, ringY = 0;
    int radius = 0;  // pixels

private:
    void MakeAround(float cx, float cy);
};

}  // namespace JST
