// A decoded picture handed to the cut, as a damaged picture pack would hand it: the first three bytes
// choose the options (pieces on the shorter side, distortion, rotation, one or two threads), the rest
// is the picture file.
// The preview lines and the cut either refuse or give one piece per grid cell with a whole image, the
// image a plain fill of the piece gives.
#include "FUZZ_SUPPORT.h"
#include "GAME/puzzle_core/cut/PUZZLE_CUT.h"
#include "engine/RANDOM.h"
#include "engine/platform/PLATFORM.h"
#include "unit/test_cut_support.h"

#include <vector>

namespace {
constexpr std::size_t kOptionBytes = 3;         // N, distortion, rotation ahead of the picture
constexpr int kNChoices = 33;                   // N 0..32: below, inside and above the cut's 2..30
constexpr float kDistortionPerStep = 1.0f / 200.0f;  // a byte gives distortion 0 .. 1.275
// Larger pictures are skipped: they cut the same way, only slower, and would starve the fuzzer.
constexpr std::size_t kMaxPixels = 320 * 240;
constexpr int kScreenW = 1024, kScreenH = 768;  // the board and centre of a 1024 x 768 screen
constexpr int kBoardInset = 40;                 // pixels between the screen's edge and the board
constexpr std::uint32_t kRandomState = 12345u;  // the generator's state before the cut (it resets it)
constexpr std::uint8_t kRotationBit = 1, kTwoThreadsBit = 2;  // in the third option byte
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    // The image library's per-thread error buffer, made once here rather than by the first bad input.
    const std::uint8_t garbage[] = {0x89, 0x00};
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    (void)VEL::platform::DecodeImage(garbage, sizeof garbage, w, h, pixels);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kOptionBytes) return 0;
    GAME::PUZZLE_OPTIONS options;
    options.N = data[0] % kNChoices;
    options.distortion = static_cast<float>(data[1]) * kDistortionPerStep;
    options.rotation = (data[2] & kRotationBit) != 0;
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    if (!VEL::platform::DecodeImage(data + kOptionBytes, size - kOptionBytes, w, h, pixels)) return 0;
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > kMaxPixels) return 0;
    GAME::PIXEL_IMAGE picture(w, h);
    picture.px = std::move(pixels);

    // The preview the change screen draws.
    GAME::PIXEL_IMAGE preview(w, h, GAME::PUZZLE_CUT::kPreviewClear);
    GAME::PUZZLE_CUT lines;
    const int drawn = lines.BuildOutlines(options.ForCut(), GAME::PUZZLE_CUT::kPreviewLine, true, preview.View());
    FUZZ_CHECK(drawn == 0 || drawn == -1);
    if (drawn == 0) FUZZ_CHECK(lines.outlines.size() == static_cast<std::size_t>(lines.cols) * lines.rows * GAME::PUZZLE_CUT::kOutlinePoints);

    // The cut itself.
    GAME::PIXEL_IMAGE mask(w, h);
    VEL::RANDOM random;
    random.state = kRandomState;
    GAME::CUT_INPUT in;
    in.options = options.ForCut();
    in.boardLeft = kBoardInset;
    in.boardTop = kBoardInset;
    in.boardRight = kScreenW - kBoardInset;
    in.boardBottom = kScreenH - kBoardInset;
    in.centre = GAME::POINT_I{kScreenW / 2, kScreenH / 2};
    in.random = &random;
    // Threads started per input are slow under the sanitizers; the pool's path still gets its share.
    in.threads = (data[2] & kTwoThreadsBit) != 0 ? 2 : 1;
    GAME::PUZZLE_CUT cut;
    GAME::CUT_RESULT result;
    const int answer = cut.Cut(in, picture.View(), mask.View(), result);
    FUZZ_CHECK(answer == 0 || answer == -1);
    if (answer != 0) {
        FUZZ_CHECK(result.pieces.empty());
        return 0;
    }
    FUZZ_CHECK(cut.cols > 0 && cut.rows > 0);
    FUZZ_CHECK(result.pieces.size() == static_cast<std::size_t>(cut.cols) * cut.rows);
    for (const GAME::CUT_PIECE& p : result.pieces) {
        FUZZ_CHECK(p.piece != nullptr);
        FUZZ_CHECK(p.image.width == result.boxW + 1 && p.image.height == result.boxH + 1);
        FUZZ_CHECK(p.image.px.size() == static_cast<std::size_t>(p.image.width) * p.image.height);
    }

    // Every image is the one the plain fill makes, piece by piece in grid order on a copy of the picture.
    const std::vector<GAME::PIXEL_IMAGE> plain = cut_test::PlainImages(picture, options.ForCut(), result);
    FUZZ_CHECK(plain.size() == result.pieces.size());
    for (std::size_t i = 0; i < plain.size(); ++i) FUZZ_CHECK(plain[i].px == result.pieces[i].image.px);
    return 0;
}
