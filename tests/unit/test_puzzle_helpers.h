#pragma once
// Helpers every piece-system fixture shares: the cut picture as a sprite, instant turns, z places.
#include <algorithm>
#include <memory>
#include <vector>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/ST_GAME.h"
#include "unit/test_cut_support.h"

namespace puzzle_test {

// A host that records the sounds and answers the settings the test sets.
struct TEST_HOST : GAME::PUZZLE_HOST {
    std::vector<GAME::PIECE_SOUND> sounds;
    bool assist = false;
    bool help = false;
    int bordersCompleted = 0;
    int finishedCount = 0;
    GAME::GAME_RESULT finishedWith;

    int Count(GAME::PIECE_SOUND s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }

    GAME::PUZZLE_SHARED Shared() const override { return {}; }
    void PlaySound(GAME::PIECE_SOUND s) override { sounds.push_back(s); }
    void SwitchMusic(bool) override {}
    void SetEffect(int, JST::ST*) override {}
    void ReleaseEffect(int, const JST::ST*) override {}
    bool AssistOn() const override { return assist; }
    bool HelpPagesDue() const override { return help; }
    void BorderComplete() override { ++bordersCompleted; }
    void Finished(const GAME::GAME_RESULT& r) override {
        ++finishedCount;
        finishedWith = r;
    }
};

// A piece system with its own recording host in front of it (built first, so the system can use it).
class HOSTED_SYSTEM : public TEST_HOST, public GAME::PUZZLE_PIECES_SYSTEM {
public:
    HOSTED_SYSTEM() : GAME::PUZZLE_PIECES_SYSTEM(static_cast<TEST_HOST&>(*this)) {}
};

// A sprite over a fresh texture holding the w x h synthetic picture.
inline std::unique_ptr<JST::JSPRITE> PictureSprite(int w, int h) {
    const GAME::PIXEL_IMAGE img = cut_test::MakePicture(w, h);
    VEL::VELTEX t = VELNAME->TextureCreate(w, h);
    std::copy(img.px.begin(), img.px.end(), VELNAME->TextureLock(t));
    VELNAME->TextureUnlock(t);
    return std::make_unique<JST::JSPRITE>(t);
}

// One whole quarter turn about the piece's own centre.
inline void TurnNow(GAME::PUZZLE_PIECE& p) {
    GAME::PUZZLE_PIECES_SYSTEM::StartRotation(p, p.sprite->x, p.sprite->y);
    p.turn = 1.0f;
    GAME::PUZZLE_PIECES_SYSTEM::StepRotation(p);
}

// The piece's place in the system's z-order (0 = on top).
inline int ZPlace(const GAME::PUZZLE_PIECES_SYSTEM& s, const GAME::PUZZLE_PIECE& p) {
    return static_cast<int>(std::find(s.zOrder.begin(), s.zOrder.end(), &p) - s.zOrder.begin());
}

}  // namespace puzzle_test
