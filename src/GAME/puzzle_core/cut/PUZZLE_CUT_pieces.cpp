#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "GAME/puzzle_core/cut/PIECE_IMAGE.h"
#include "GAME/puzzle_core/cut/PIXEL_LANES.h"
#include "GAME/puzzle_core/cut/PUZZLE_CUT.h"
#include "engine/CPU_CORES.h"
#include "engine/LOG.h"
#include "engine/RANDOM.h"
#include "engine/ZERO_BLOCK.h"

namespace GAME {

static_assert(PUZZLE_CUT::kBarrierFill == PIECE_IMAGE::kMaskOpen, "the images are collected from the open mask pixels");

namespace {
constexpr double kBoxLiftPerCellH = 0.3;    // image margin per side for tabs, in cell heights
constexpr int kMarginSides = 2;             // each margin is added on both sides of the cell
constexpr int kStartRadiusExtra = 200;      // start circle radius beyond the larger centre coordinate, pixels
constexpr float kFullTurn = 6.2831855f;     // 2 pi, start angle range
constexpr float kSpeedMin = 0.5f;           // flight speed factor range: reaches target in 1.25..2 s
constexpr float kSpeedMax = 0.8f;
constexpr int kMaxQuarter = 3;              // rot is 0..3
constexpr double kQuarterTurn = 1.570796325;  // radians per rot step
constexpr float kWaveSeconds = 0.8f;        // one run of the border wave around the frame
constexpr int kRingCornersTwice = 2;        // cols + rows - 2 is half the number of border pieces
constexpr int kFinaleSparkles = 12;         // sparkles of the finale
// Threads making piece images: one more for every kPiecesPerWorker pieces, kMaxWorkers at most. Each
// thread costs its start and the waits for the neighbours a piece needs first, which a small cut does
// not win back, and past six threads even the largest cut gains nothing: on fifteen cores 48 pieces
// took 6.3 ms on one thread, 4.8 on two and 6.7 on fifteen; 405 pieces 30.7 ms on one, 10.9 on six
// and 12.5 on fifteen (and, with the machine loaded, 16 ms on fifteen against 3.8 on one for 48).
constexpr int kPiecesPerWorker = 24;
constexpr int kMaxWorkers = 6;

// The mask's outermost rows and columns: top row, bottom row, left column, right column.
std::vector<std::uint32_t> SaveBorder(PIXEL_VIEW mask) {
    std::vector<std::uint32_t> out;
    out.reserve(2 * static_cast<std::size_t>(mask.width + mask.height));
    for (int x = 0; x < mask.width; ++x) out.push_back(mask.At(x, 0));
    for (int x = 0; x < mask.width; ++x) out.push_back(mask.At(x, mask.height - 1));
    for (int y = 0; y < mask.height; ++y) out.push_back(mask.At(0, y));
    for (int y = 0; y < mask.height; ++y) out.push_back(mask.At(mask.width - 1, y));
    return out;
}

// Runs work(t) for t = 1 .. threads - 1 on new threads and work(0) on the caller; returns when all are done.
template <typename WORK>
void OnThreads(int threads, const WORK& work) {
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(std::max(0, threads - 1)));
    for (int t = 1; t < threads; ++t) helpers.emplace_back([&work, t] { work(t); });
    work(0);
    for (std::thread& h : helpers) h.join();
}

// Faults in the pages of a fresh image store a chunk at a time, shared by whoever runs it, so the
// kernel clears them while the cut lines are drawn instead of in the middle of the pieces' fills.
class STORE_TOUCH {
public:
    STORE_TOUCH(std::uint32_t* store, std::size_t bytes) : bytes(store ? bytes : 0), base(reinterpret_cast<unsigned char*>(store)) {}
    void Run() {
        for (;;) {
            const std::size_t from = next.fetch_add(1, std::memory_order_relaxed) * kChunk;
            if (from >= bytes) return;
            VEL::PrefaultPages(base + from, std::min(kChunk, bytes - from));
        }
    }

private:
    static constexpr std::size_t kChunk = std::size_t{2} << 20;  // bytes taken at a time: one huge page
    std::size_t bytes;
    unsigned char* base;
    std::atomic<std::size_t> next{0};
};

// Copies n words into an image of the store. The store's lines are cold (the kernel cleared its
// pages a phase earlier): streaming stores write them without reading them in first.
void CopyOut(const std::uint32_t* from, int n, std::uint32_t* to) {
#if defined(__SSE2__)
    constexpr std::uintptr_t kVectorAlignMask = 15;  // a 16-byte store needs an address whose low 4 bits are 0
    int i = 0;
    for (; i < n && (reinterpret_cast<std::uintptr_t>(to + i) & kVectorAlignMask) != 0; ++i)
        _mm_stream_si32(reinterpret_cast<int*>(to + i), static_cast<int>(from[i]));
    for (; i + kLanes <= n; i += kLanes)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    for (; i < n; ++i) _mm_stream_si32(reinterpret_cast<int*>(to + i), static_cast<int>(from[i]));
#else
    std::copy(from, from + n, to);
#endif
}

// Orders a thread's streaming stores before what it does next (its end, which others wait on).
void FinishCopies() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Puts back what SaveBorder saved, in reverse so the corners get their first saved value.
void RestoreBorder(PIXEL_VIEW mask, const std::vector<std::uint32_t>& saved) {
    std::size_t k = saved.size();
    for (int y = mask.height - 1; y >= 0; --y) mask.At(mask.width - 1, y) = saved[--k];
    for (int y = mask.height - 1; y >= 0; --y) mask.At(0, y) = saved[--k];
    for (int x = mask.width - 1; x >= 0; --x) mask.At(x, mask.height - 1) = saved[--k];
    for (int x = mask.width - 1; x >= 0; --x) mask.At(x, 0) = saved[--k];
}
}  // namespace

int PUZZLE_CUT::Workers(int pieces, int cores) {
    return std::clamp(pieces / kPiecesPerWorker, 1, std::max(1, std::min(kMaxWorkers, cores)));
}

void PUZZLE_CUT::MakeImages(int threads, PIXEL_VIEW picture, PIXEL_VIEW mask, int cols, int rows, int stepW, int stepH,
                            const std::vector<POINT_I>& seeds, const std::vector<POINT_I>& centres, int imageW,
                            int imageH, std::uint32_t* store, std::vector<CUT_PIECE>& pieces) {
    const int n = cols * rows;
    const int dw = imageW;
    const int dh = imageH;
    const std::size_t imageWords = static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh);
    if (store == nullptr)
        for (CUT_PIECE& cp : pieces) cp.image = PIXEL_IMAGE(dw, dh);
    auto imageOf = [&](int i) {
        return store ? PIXEL_VIEW{store + imageWords * static_cast<std::size_t>(i), dw, dh}
                     : pieces[static_cast<std::size_t>(i)].image.View();
    };
    // Pieces reach (stepW x reachC) and (stepH x reachR) texels apart overlap: those are made in grid
    // order, as one thread would. Going by wave = c + (reachC + 1) x r puts every such earlier piece
    // in an earlier wave and leaves the pieces of one wave independent.
    const int reachC = (dw - 1) / stepW;
    const int reachR = (dh - 1) / stepH;
    const int waveRow = reachC + 1;
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    auto wave = [&](int i) { return i % cols + waveRow * (i / cols); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return wave(a) < wave(b); });

    const auto done = std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) done[static_cast<std::size_t>(i)].store(0, std::memory_order_relaxed);
    std::atomic<int> next{0};
    auto work = [&] {
        PIECE_IMAGE maker;
        // Each piece is made here, where its pixels stay in this core's cache through the fill and the
        // shading; only the part it changed is copied out and cleared again for the next piece.
        PIXEL_IMAGE scratch(dw, dh);
        const PIXEL_VIEW made = scratch.View();
        for (;;) {
            const int k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= n) return;
            const int i = order[static_cast<std::size_t>(k)];
            const int c = i % cols;
            const int r = i / cols;
            // Wait for the earlier pieces in reach: rows above within reach, this row to the left.
            for (int rr = std::max(0, r - reachR); rr <= r; ++rr) {
                const int cEnd = rr == r ? c - 1 : std::min(cols - 1, c + reachC);
                for (int cc = std::max(0, c - reachC); cc <= cEnd; ++cc) {
                    std::atomic<std::uint8_t>& d = done[static_cast<std::size_t>(cc + rr * cols)];
                    while (d.load(std::memory_order_acquire) == 0) d.wait(0, std::memory_order_acquire);
                }
            }
            const PIXEL_BOX b = maker.MakeInto(seeds[static_cast<std::size_t>(i)], picture, mask, made,
                                               centres[static_cast<std::size_t>(i)]);
            const PIXEL_VIEW D = imageOf(i);
            const int changedWidth = b.x1 - b.x0 + 1;
            for (int y = b.y0; y <= b.y1; ++y) {
                std::uint32_t* const from = &made.At(b.x0, y);
                CopyOut(from, changedWidth, &D.At(b.x0, y));
                std::fill(from, from + changedWidth, 0u);
            }
            done[static_cast<std::size_t>(i)].store(1, std::memory_order_release);
            done[static_cast<std::size_t>(i)].notify_all();
        }
    };
    OnThreads(std::clamp(threads, 1, std::max(1, n)), [&](int) {
        work();
        FinishCopies();
    });
}

int PUZZLE_CUT::Cut(const CUT_INPUT& in, PIXEL_VIEW picture, PIXEL_VIEW mask, CUT_RESULT& out) {
    VEL::Log("narezator ");
    out = CUT_RESULT{};
    const int gridW = in.gridW > 0 ? in.gridW : picture.width;
    const int gridH = in.gridH > 0 ? in.gridH : picture.height;
    if (in.random == nullptr || picture.Count() == 0 || mask.width != picture.width || mask.height != picture.height ||
        picture.width < gridW || picture.height < gridH)
        return -1;
    VEL::RANDOM& random = *in.random;
    random.SetSeed(0.0f);

    CUT_GRID g;
    if (CUT_GRID::Make(gridW, gridH, in.options.N, in.options.distortion, g) != 0) {
        mask.Fill(kBarrierFill);
        ForgetGrid();
        return -1;
    }
    const int cellW = g.cellW;
    const int cellH = g.cellH;
    const int mx = kMarginSides * static_cast<int>(static_cast<float>(cellW) * g.d);
    const int my = kMarginSides * static_cast<int>(cellH * kBoxLiftPerCellH);
    out.boxW = cellW + mx + my;
    out.boxH = cellH + mx + my;
    out.typeborder = 0;
    const int n = g.cols * g.rows;
    const int threads = in.threads > 0 ? in.threads : Workers(n, VEL::UsableCores());

    // The images at the picture's density: its texels over the grid's pixels. Each image's box scales
    // with it, and its pivot keeps the place the pivot of a one-to-one image has against the centre.
    const TEXEL_SCALE toTexels{gridW, gridH, picture.width, picture.height};
    out.texelsX = static_cast<float>(picture.width) / static_cast<float>(gridW);
    out.texelsY = static_cast<float>(picture.height) / static_cast<float>(gridH);
    const int boxImageW = out.boxW + 1, boxImageH = out.boxH + 1;
    out.imageW = toTexels.Same() ? boxImageW : static_cast<int>(std::lround(boxImageW * static_cast<double>(out.texelsX)));
    out.imageH = toTexels.Same() ? boxImageH : static_cast<int>(std::lround(boxImageH * static_cast<double>(out.texelsY)));
    // One to one the cell centre lies on column w - w/2 of the image and the pivot on w/2.
    const POINT_I pivotFromCentre{boxImageW / 2 - (boxImageW - boxImageW / 2), boxImageH / 2 - (boxImageH - boxImageH / 2)};
    const POINT_I scaledFromCentre = toTexels(pivotFromCentre);
    out.pivot = POINT_I{out.imageW - out.imageW / 2 + scaledFromCentre.x, out.imageH - out.imageH / 2 + scaledFromCentre.y};
    const int stepW = std::max(1, static_cast<int>(static_cast<float>(cellW) * out.texelsX));
    const int stepH = std::max(1, static_cast<int>(static_cast<float>(cellH) * out.texelsY));

    // While this thread draws the lines, a second one has the kernel supply the store's pages.
    const std::size_t imageWords = static_cast<std::size_t>(out.imageW) * static_cast<std::size_t>(out.imageH);
    std::uint32_t* const store = in.imageStore ? in.imageStore(n, out.imageW, out.imageH) : nullptr;
    STORE_TOUCH touch(store, imageWords * static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    OnThreads(store != nullptr ? std::min(threads, 2) : 1, [&](int t) {
        if (t == 0) {
            mask.Fill(kBarrierFill);
            BuildOutlines(in.options, kBarrierLine, false, mask, gridW, gridH);
        }
        touch.Run();
    });

    out.pieces.resize(static_cast<std::size_t>(n));
    std::vector<POINT_I> seeds(static_cast<std::size_t>(n));
    std::vector<POINT_I> centres(static_cast<std::size_t>(n));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const POINT_I* pts = Outline(c, r);
            // Halfway between the first inner points of opposite sides.
            const POINT_I seed{(pts[kLeftLast].x + pts[kRightFirst].x) / 2 + cellW / 2 + cellW * c,
                               (pts[kTopFirst].y + pts[kBottomFirst].y) / 2 + cellH / 2 + cellH * r};
            const std::size_t i = static_cast<std::size_t>(c + r * cols);
            seeds[i] = toTexels(seed);
            centres[i] = toTexels(g.CellCentre(c, r));
            out.pieces[i].seed = seeds[i];
        }
    }

    // The picture's border is a barrier while the images are made; the mask keeps its own border after.
    const std::vector<std::uint32_t> border = SaveBorder(mask);
    PIECE_IMAGE::MarkBorder(mask);
    MakeImages(threads, picture, mask, cols, rows, stepW, stepH, seeds, centres, out.imageW, out.imageH, store,
               out.pieces);

    // The random draws stay in grid order on this thread, so a cut is the same whatever the thread count.
    struct DRAWS {
        int rot;
        POINT_I target;
        float angle;  // of the start point on its circle, radians
        float speed;  // flight speed factor
    };
    std::vector<DRAWS> draws(static_cast<std::size_t>(n));
    for (DRAWS& d : draws) {
        d.rot = in.options.rotation ? random.RandInt(0, kMaxQuarter) : 0;
        d.target.x = random.RandInt(in.boardLeft + cellW / 2, in.boardRight - cellW / 2);
        d.target.y = random.RandInt(in.boardTop + cellH / 2, in.boardBottom - cellH / 2);
        d.angle = random.RandFloat(0.0f, kFullTurn);
        d.speed = random.RandFloat(kSpeedMin, kSpeedMax);
    }
    const int radius = std::max(in.centre.x, in.centre.y) + kStartRadiusExtra;
    auto makePiece = [&](int i) {
        const int c = i % cols;
        const int r = i / cols;
        const DRAWS& d = draws[static_cast<std::size_t>(i)];
        const POINT_I* pts = Outline(c, r);
        CUT_PIECE& cp = out.pieces[static_cast<std::size_t>(i)];
        auto piece = std::make_unique<PUZZLE_PIECE>();
        piece->edge = r == 0 || c == 0 || c == cols - 1 || r == rows - 1;
        piece->rot = d.rot;
        piece->target = d.target;
        const POINT_I start{static_cast<int>(std::cos(d.angle) * static_cast<float>(radius)) + in.centre.x,
                            static_cast<int>(std::sin(d.angle) * static_cast<float>(radius)) + in.centre.y};
        // The list runs from point 23 to point 0.
        for (int p = 0; p < kOutlinePoints; ++p)
            piece->outline.PushFront(static_cast<float>(pts[p].x), static_cast<float>(pts[p].y));
        piece->velocity = POINT_I{static_cast<int>(static_cast<float>(piece->target.x - start.x) * d.speed),
                                  static_cast<int>(static_cast<float>(piece->target.y - start.y) * d.speed)};
        piece->row = r;
        piece->col = c;
        piece->cellW = cellW;
        piece->cellH = cellH;
        piece->opacity = 1.0f;
        cp.angle = static_cast<float>(piece->rot * kQuarterTurn);
        piece->outline.Rotate(cp.angle);
        cp.start = POINT_F{static_cast<float>(start.x), static_cast<float>(start.y)};
        cp.piece = std::move(piece);
    };

    // The barrier lines become the final ones (the same pixels as a fresh drawing in the final colour),
    // and the pixels the pieces took are open again; a band of rows per thread, then a share of the
    // piece objects.
    auto finalColour = [](std::uint32_t p) {
        return p == kBarrierLine ? kFinalLine : p == PIECE_IMAGE::kMaskTaken ? kBarrierFill : p;
    };
    const int bands = std::clamp(threads, 1, mask.height);
    std::atomic<int> nextPiece{0};
    OnThreads(bands, [&](int t) {
        const std::size_t from = mask.Count() * static_cast<std::size_t>(t) / static_cast<std::size_t>(bands);
        const std::size_t to = mask.Count() * static_cast<std::size_t>(t + 1) / static_cast<std::size_t>(bands);
        static_assert(kFinalLine == 0, "a line pixel is cleared");
        const PIXEL_LANES line = PIXEL_LANES{} + kBarrierLine, taken = PIXEL_LANES{} + PIECE_IMAGE::kMaskTaken;
        const PIXEL_LANES fill = PIXEL_LANES{} + kBarrierFill;
        std::size_t i = from;
        for (; i + kLanes <= to; i += kLanes) {
            const PIXEL_LANES p = LoadLanes(mask.px + i);
            const PIXEL_LANES isLine = static_cast<PIXEL_LANES>(p == line), isTaken = static_cast<PIXEL_LANES>(p == taken);
            StoreLanes(mask.px + i, (p & ~(isLine | isTaken)) | (fill & isTaken));
        }
        for (; i < to; ++i) mask.px[i] = finalColour(mask.px[i]);
        for (int k = nextPiece.fetch_add(1, std::memory_order_relaxed); k < n;
             k = nextPiece.fetch_add(1, std::memory_order_relaxed))
            makePiece(k);
    });
    std::vector<std::uint32_t> finalBorder(border.size());
    std::transform(border.begin(), border.end(), finalBorder.begin(), finalColour);
    RestoreBorder(mask, finalBorder);

    out.waveStep = kWaveSeconds / static_cast<float>(cols + rows - kRingCornersTwice);
    out.sparklesLeft = kFinaleSparkles;
    return 0;
}

}  // namespace GAME
