// set.bin, the player's settings record: the file reader and the record reader on a fuzzed file.
// Whatever the bytes, the record read is safe to use and survives a write and a second read unchanged.
#include "FUZZ_SUPPORT.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"

#include <algorithm>
#include <cmath>

namespace {

bool SafeVolume(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::MakeScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using GAME::PUZZLE_PLAYER_PROFILE;
    fuzz::IN_SCRATCH in;
    fuzz::WriteInput("set.bin", data, size);
    PUZZLE_PLAYER_PROFILE r = GAME::DefaultProfile(PUZZLE_PLAYER_PROFILE::kScreenDesktop, true);
    const GAME::SET_BIN status = GAME::LoadSetBin(".", r);
    FUZZ_CHECK(status == (size >= PUZZLE_PLAYER_PROFILE::kBytes ? GAME::SET_BIN::Loaded : GAME::SET_BIN::Short));
    FUZZ_CHECK(r == GAME::ReadProfileRecord(data, size));

    FUZZ_CHECK(SafeVolume(r.fMusicVolume) && SafeVolume(r.fSoundVolume));
    FUZZ_CHECK(r.screen >= 0);
    FUZZ_CHECK((r.color >> 24) != 0);
    for (std::size_t i = 0; i < r.trophies.size(); ++i) FUZZ_CHECK(r.trophies[i] <= PUZZLE_PLAYER_PROFILE::kTrophyTop[i]);
    FUZZ_CHECK(r.totalTime >= 0 && r.finishedPuzzles >= 0);
    FUZZ_CHECK(std::all_of(r.name.begin(), r.name.end(), [](char c) { return c == 0; }));

    const GAME::PROFILE_BYTES bytes = GAME::WriteProfileRecord(r);
    FUZZ_CHECK(GAME::ReadProfileRecord(bytes.data(), bytes.size()) == r);
    return 0;
}
