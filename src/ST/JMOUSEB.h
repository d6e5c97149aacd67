#pragma once
// The mouse cursor, drawn last in every frame; it also paints the black letterbox bars.
#include "ST/JSPRITE.h"
#include "engine/INPUT.h"

#include <memory>

namespace JST {

class JMOUSEB : public JSPRITE {
public:
    static constexpr int kBlackSize = 2;               // pixels of the bar texture
    static constexpr std::uint32_t kBlack = 0xFF000000;

    explicit JMOUSEB(const char* file);
    ~JMOUSEB() override;

    // Follows the mouse; answers 0.
    int Update(int mode, float dt) override;
    // Bars in device pixels, then the cursor at the mouse; answers 1.
    int Draw(int mode) override;
    int Query(int) override { return 0; }

    std::unique_ptr<JSPRITE> black;
    VEL::INPUT* input;
};

}  // namespace JST
