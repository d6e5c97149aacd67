#pragma once
// The points of a join: a number that swells and shrinks where the join happened, then goes.
#include "ST/ST.h"

#include <string>

namespace VEL { class FONT; }

namespace JST {

class PUZZLE_EXPENSE : public JST::STE {
public:
    static constexpr float kLife = 2.0f;          // seconds: one swell, the pulse phase running 0..pi
    static constexpr float kPulseRate = 1.5707964f;  // radians of pulse phase per second
    static constexpr float kSwell = 2.0f;         // extra font scale at the top of the pulse

    PUZZLE_EXPENSE(VEL::FONT* font, float scale, const std::string& text, float px, float py);

    std::int64_t Update() override;
    void Draw() override;

    VEL::FONT* font;  // not owned
    float life = kLife;
    float phase = 0.0f;
    std::string text;
    float scale;
};

}  // namespace JST
