// A puzzle save file (.pzl): the save model's reader on fuzzed bytes. Whatever the bytes, every value
// read is safe to use, and a save written from it reads back to the same document.
#include "FUZZ_SUPPORT.h"
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"

#include <cmath>
#include <string>

namespace {

using GAME::PUZZLE_SAVE_DATA;

bool SafeSeconds(float s) { return std::isfinite(s) && s >= 0.0f && s <= PUZZLE_SAVE_DATA::kMaxSeconds; }
bool SafeCoordinate(float c) { return std::isfinite(c) && std::fabs(c) <= PUZZLE_SAVE_DATA::kMaxCoordinate; }
bool SafeCounter(int v) { return v >= 0 && v <= PUZZLE_SAVE_DATA::kMaxCounter; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PUZZLE_SAVE_DATA d;
    std::string why;
    if (!GAME::ParseSave(data, size, d, &why)) {
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(d == PUZZLE_SAVE_DATA{});
        return 0;
    }
    FUZZ_CHECK(SafeSeconds(d.sinceJoin) && SafeSeconds(d.playTime));
    for (int v : {d.hintsUsed, d.joins, d.score, d.speedSum, d.borderParts, d.units, d.fastJoins, d.frameSize,
                  d.groupCounter})
        FUZZ_CHECK(SafeCounter(v));
    FUZZ_CHECK(d.distortPercent >= 0 && d.distortPercent <= PUZZLE_SAVE_DATA::kMaxPercent);
    FUZZ_CHECK(d.typeborder == 0 || d.typeborder == 1);
    for (const GAME::PUZZLE_SAVE_PIECE& p : d.pieces) {
        FUZZ_CHECK(SafeCoordinate(p.x) && SafeCoordinate(p.y));
        FUZZ_CHECK(p.rot >= 0 && p.rot <= 3);
        FUZZ_CHECK(p.group >= 0 && p.group <= d.groupCounter);
        FUZZ_CHECK(p.inPocket == 0 || p.inPocket == 1);
        FUZZ_CHECK(p.z >= -1);
    }

    // Written and read back, then written again: the same text (doubles keep their six digits).
    const std::string text = GAME::WriteSave(d);
    PUZZLE_SAVE_DATA again;
    FUZZ_CHECK(GAME::ParseSave(text.data(), text.size(), again));
    FUZZ_CHECK(again.pieces.size() == d.pieces.size());
    FUZZ_CHECK(again.picture == d.picture && again.smallPicture == d.smallPicture && again.pack == d.pack);
    FUZZ_CHECK(GAME::WriteSave(again) == text);
    return 0;
}
