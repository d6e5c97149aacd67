/*
 * Implements a host that ignores every event, which PUZZLE_PIECES_SYSTEM takes as its default
 * constructor argument.
 */
#include "GAME/puzzle_core/PUZZLE_HOST.h"

namespace GAME {

namespace {
class QUIET_HOST final : public PUZZLE_HOST {
public:
    PUZZLE_SHARED Shared() const override { return {}; }
    void PlaySound(PIECE_SOUND) override {}
    void SwitchMusic(bool) override {}
    // The pointer is not kept, so ReleaseEffect has nothing to empty.
    void SetEffect(int, JST::ST*) override {}
    void ReleaseEffect(int, const JST::ST*) override {}
    bool AssistOn() const override { return false; }
    bool HelpPagesDue() const override { return false; }
    void BorderComplete() override {}
    void Finished(const GAME_RESULT&) override {}
};
}  // namespace

PUZZLE_HOST& QuietHost() {
    // Built on the first call and kept until program exit, so references held by piece systems
    // stay valid.
    static QUIET_HOST host;  // stateless, so one for every thread
    return host;
}

}  // namespace GAME
