// The cut makes piece images on several threads: whatever the thread count, and whether the images
// go into the cut's result or into a caller's store, every image is the one a single pass in grid
// order makes, and the mask ends with the final cut lines as a fresh drawing of them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>


#include "GAME/puzzle_core/cut/PIECE_IMAGE.h"
#include "unit/test_cut_support.h"

namespace {

// The picture with a transparent band, which no piece collects.
GAME::PIXEL_IMAGE PictureWithHole(int w, int h) {
    GAME::PIXEL_IMAGE img = cut_test::MakePicture(w, h);
    for (int y = h / 3; y < h / 3 + 17; ++y)
        for (int x = 0; x < w; ++x) img.px[static_cast<std::size_t>(x + y * w)] &= GAME::kRgbMask;
    return img;
}

TEST(CutThreads, ImagesAreTheSameForAnyThreadCountAndMatchOnePassInGridOrder) {
    const struct {
        int w, h, N;
        float distortion;
        bool hole;
    } cases[] = {
        {640, 480, 6, 1.0f, false},  // strong jitter: neighbouring boxes overlap far
        {500, 700, 5, 0.3f, true},   // portrait, with pixels no piece takes
        {900, 300, 3, 0.0f, false},  // a wide strip: waves of few pieces
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " N=" << c.N << " d=" << c.distortion);
        GAME::PIXEL_IMAGE picture = c.hole ? PictureWithHole(c.w, c.h) : cut_test::MakePicture(c.w, c.h);
        GAME::PUZZLE_OPTIONS options;
        options.N = c.N;
        options.distortion = c.distortion;
        options.rotation = true;

        // The reference: one thread.
        cut_test::CUT_RUN one;
        one.answer = -2;
        {
            one.mask = GAME::PIXEL_IMAGE(picture.width, picture.height);
            one.random.state = 1u;
            GAME::CUT_INPUT in;
            in.options = options;
            in.boardRight = cut_test::kScreenW;
            in.boardBottom = cut_test::kScreenH;
            in.random = &one.random;
            in.threads = 1;
            one.answer = one.cut.Cut(in, picture.View(), one.mask.View(), one.result);
        }
        ASSERT_EQ(one.answer, 0);
        const std::vector<GAME::PIXEL_IMAGE> sequential = cut_test::PlainImages(picture, options, one.result);
        ASSERT_EQ(sequential.size(), one.result.pieces.size());
        for (std::size_t i = 0; i < sequential.size(); ++i)
            ASSERT_EQ(cut_test::Hash(one.result.pieces[i].image), cut_test::Hash(sequential[i])) << "piece " << i;

        // The mask after the cut holds the final lines exactly as a fresh drawing does.
        GAME::PIXEL_IMAGE fresh(picture.width, picture.height, GAME::PUZZLE_CUT::kBarrierFill);
        GAME::PUZZLE_CUT drawer;
        drawer.BuildOutlines(options, GAME::PUZZLE_CUT::kFinalLine, false, fresh.View());
        EXPECT_EQ(cut_test::Hash(one.mask), cut_test::Hash(fresh));

        // Several threads, into the result and into a store.
        for (int threads : {2, 3, 8}) {
            for (bool useStore : {false, true}) {
                SCOPED_TRACE(testing::Message() << threads << " threads" << (useStore ? ", store" : ""));
                GAME::PIXEL_IMAGE mask(picture.width, picture.height);
                GAME::PUZZLE_CUT cut;
                GAME::CUT_RESULT result;
                VEL::RANDOM random;
                GAME::CUT_INPUT in;
                in.options = options;
                in.boardRight = cut_test::kScreenW;
                in.boardBottom = cut_test::kScreenH;
                in.random = &random;
                in.threads = threads;
                std::vector<std::uint32_t> store;
                int storeW = 0, storeH = 0, storeCount = 0;
                if (useStore)
                    in.imageStore = [&](int count, int w, int h) {
                        storeCount = count;
                        storeW = w;
                        storeH = h;
                        store.assign(static_cast<std::size_t>(count) * w * h, 0u);
                        return store.data();
                    };
                ASSERT_EQ(cut.Cut(in, picture.View(), mask.View(), result), 0);
                ASSERT_EQ(result.pieces.size(), sequential.size());
                EXPECT_EQ(cut_test::Hash(mask), cut_test::Hash(one.mask));
                if (useStore) {
                    ASSERT_EQ(storeCount, static_cast<int>(sequential.size()));
                    ASSERT_EQ(storeW, result.boxW + 1);
                    ASSERT_EQ(storeH, result.boxH + 1);
                }
                for (std::size_t i = 0; i < sequential.size(); ++i) {
                    GAME::PIXEL_IMAGE got = result.pieces[i].image;
                    if (useStore) {
                        EXPECT_TRUE(got.px.empty());
                        got = GAME::PIXEL_IMAGE(storeW, storeH);
                        std::memcpy(got.px.data(), store.data() + i * got.px.size(), got.px.size() * sizeof(std::uint32_t));
                    }
                    ASSERT_EQ(cut_test::Hash(got), cut_test::Hash(sequential[i])) << "piece " << i;
                    EXPECT_EQ(result.pieces[i].piece->rot, one.result.pieces[i].piece->rot);
                    EXPECT_EQ(result.pieces[i].start.x, one.result.pieces[i].start.x);
                }
            }
        }
    }
}

}  // namespace
