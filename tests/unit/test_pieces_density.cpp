// The picture and the pieces at the screen's density: a screen of more device pixels per screen pixel
// gets the picture, the mask and the pieces' images with that many more texels, from the picture's
// twice-density copy, never more than a file holds; the grid, the outlines, the places and the
// snapping stay those of screen pixels.
#include "GAME/puzzle_core/cut/PIXEL_RESAMPLE.h"
#include "ST/FLUING_FRAME.h"
#include "engine/platform/PLATFORM.h"
#include "test_file_sys_packs.h"
#include "unit/test_pieces_support.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace pieces_test {
namespace {

using GAME::PIXEL_IMAGE;
using GAME::PUZZLE_PIECE;

bool Opaque(const PIXEL_IMAGE& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width && y < img.height &&
           GAME::AlphaOf(img.px[static_cast<std::size_t>(x + y * img.width)]) != 0;
}

std::vector<GAME::POINT_F> Points(const GAME::PIECE_OUTLINE& o) {
    std::vector<GAME::POINT_F> out;
    for (const GAME::OUTLINE_POINT* q = o.Head(); q; q = q->next) out.push_back({q->x, q->y});
    return out;
}

GAME::PUZZLE_OPTIONS Options(int N, float distortion) {
    GAME::PUZZLE_OPTIONS o;
    o.N = N;
    o.distortion = distortion;
    o.rotation = true;
    return o;
}

TEST(Density, ShrinkAveragesTheCoveredAreaAndNeverEnlarges) {
    PIXEL_IMAGE in(4, 2);
    in.px = {0xFF000000u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFFFFFFFFu,   // black, blue | white, white
             0xFF000000u, 0xFF0000FFu, 0x00FFFFFFu, 0x00FFFFFFu};  // black, blue | clear white
    const PIXEL_IMAGE half = GAME::ShrinkPixels(in.View(), 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.px[0], 0xFF000080u) << "half black, half blue";
    EXPECT_EQ(half.px[1], 0x80FFFFFFu) << "alpha averages like a colour";
    // Three columns from four: the first takes three quarters of black and one of blue, the middle one
    // half of each of the middle two.
    const PIXEL_IMAGE three = GAME::ShrinkPixels(in.View(), 3, 2);
    auto near = [](std::uint32_t got, std::uint32_t want) {
        for (int c = 0; c < 32; c += 8)
            if (std::abs(static_cast<int>((got >> c) & 0xFFu) - static_cast<int>((want >> c) & 0xFFu)) > 1) return false;
        return true;
    };
    EXPECT_TRUE(near(three.px[0], 0xFF000040u)) << std::hex << three.px[0];
    EXPECT_TRUE(near(three.px[1], 0xFF8080FFu)) << std::hex << three.px[1];
    EXPECT_TRUE(near(three.px[4], 0x808080FFu)) << std::hex << three.px[4];
    for (const GAME::POINT_I size : {GAME::POINT_I{4, 2}, GAME::POINT_I{8, 4}, GAME::POINT_I{0, 0}}) {
        const PIXEL_IMAGE same = GAME::ShrinkPixels(in.View(), size.x, size.y);
        EXPECT_EQ(same.width, 4);
        EXPECT_EQ(same.px, in.px) << size.x << " x " << size.y << " is no shrink: an exact copy";
    }
}

// The same picture cut one to one and at twice the density over the same grid.
TEST(Density, ACutAtTwiceTheTexelsGivesTheSamePiecesWithImagesTwiceTheSize) {
    constexpr int kW = 480, kH = 360;
    for (const float distortion : {0.0f, 1.0f}) {
        SCOPED_TRACE(distortion);
        PIXEL_IMAGE picture = cut_test::MakePicture(kW, kH);
        PIXEL_IMAGE dense = cut_test::Blown(picture, 2);
        cut_test::CUT_RUN one, two;
        cut_test::RunCut(one, picture, Options(4, distortion));
        two.mask = PIXEL_IMAGE(dense.width, dense.height);
        GAME::CUT_INPUT in = cut_test::Input(two, Options(4, distortion));
        in.gridW = kW;
        in.gridH = kH;
        two.answer = two.cut.Cut(in, dense.View(), two.mask.View(), two.result);
        ASSERT_EQ(one.answer, 0);
        ASSERT_EQ(two.answer, 0);
        // The pieces whose dense boxes overlap are still made in grid order: any thread count, one result.
        {
            cut_test::CUT_RUN many;
            many.mask = GAME::PIXEL_IMAGE(dense.width, dense.height);
            GAME::CUT_INPUT threaded = cut_test::Input(many, Options(4, distortion));
            threaded.gridW = kW;
            threaded.gridH = kH;
            threaded.threads = 5;
            cut_test::CUT_RUN single;
            single.mask = GAME::PIXEL_IMAGE(dense.width, dense.height);
            GAME::CUT_INPUT alone = cut_test::Input(single, Options(4, distortion));
            alone.gridW = kW;
            alone.gridH = kH;
            alone.threads = 1;
            ASSERT_EQ(many.cut.Cut(threaded, dense.View(), many.mask.View(), many.result), 0);
            ASSERT_EQ(single.cut.Cut(alone, dense.View(), single.mask.View(), single.result), 0);
            for (std::size_t i = 0; i < single.result.pieces.size(); ++i)
                EXPECT_EQ(cut_test::Hash(many.result.pieces[i].image), cut_test::Hash(single.result.pieces[i].image)) << i;
            EXPECT_EQ(cut_test::Hash(many.mask), cut_test::Hash(single.mask));
        }
        EXPECT_EQ(two.cut.outlines, one.cut.outlines);
        EXPECT_EQ(two.result.boxW, one.result.boxW);
        EXPECT_EQ(two.result.imageW, 2 * one.result.imageW);
        EXPECT_EQ(two.result.imageH, 2 * one.result.imageH);
        EXPECT_EQ(two.result.texelsX, 2.0f);
        EXPECT_EQ(one.result.texelsX, 1.0f);
        ASSERT_EQ(two.result.pieces.size(), one.result.pieces.size());
        for (std::size_t i = 0; i < one.result.pieces.size(); ++i) {
            const GAME::CUT_PIECE& a = one.result.pieces[i];
            const GAME::CUT_PIECE& b = two.result.pieces[i];
            EXPECT_EQ(b.piece->rot, a.piece->rot);
            EXPECT_EQ(b.piece->target, a.piece->target);
            EXPECT_EQ(b.piece->velocity, a.piece->velocity);
            EXPECT_EQ(b.start, a.start);
            EXPECT_EQ(b.piece->cellW, a.piece->cellW);
            EXPECT_EQ(Points(b.piece->outline), Points(a.piece->outline));
            // Laid pivot on pivot, the dense image's texels in two by two blocks match the one-to-one
            // image's shape but for the cut line's own width along the rim: the dense line is half a
            // screen pixel wide, so a piece gives up half a pixel on its right and bottom sides. Moved
            // a pixel left or up, or two right or down, the shapes match worse.
            auto mismatches = [&](int dx, int dy) {
                int n = 0;
                for (int y = -2; y < a.image.height + 2; ++y)
                    for (int x = -2; x < a.image.width + 2; ++x) {
                        const int bx = 2 * (x + dx - one.result.pivot.x) + two.result.pivot.x;
                        const int by = 2 * (y + dy - one.result.pivot.y) + two.result.pivot.y;
                        int covered = 0;
                        for (int k = 0; k < 4; ++k) covered += Opaque(b.image, bx + k % 2, by + k / 2) ? 1 : 0;
                        if (Opaque(a.image, x, y) != (covered >= 2)) ++n;
                    }
                return n;
            };
            const int aligned = mismatches(0, 0);
            for (const GAME::POINT_I d : {GAME::POINT_I{-1, 0}, GAME::POINT_I{0, -1}, GAME::POINT_I{2, 0}, GAME::POINT_I{0, 2}})
                EXPECT_LT(aligned, mismatches(d.x, d.y)) << "piece " << i << " moved by " << d.x << ", " << d.y;
            int opaque = 0, denseOpaque = 0;
            for (int y = 0; y < a.image.height; ++y)
                for (int x = 0; x < a.image.width; ++x) opaque += Opaque(a.image, x, y) ? 1 : 0;
            for (int y = 0; y < b.image.height; ++y)
                for (int x = 0; x < b.image.width; ++x) denseOpaque += Opaque(b.image, x, y) ? 1 : 0;
            ASSERT_GT(opaque, 0);
            EXPECT_LT(aligned, opaque / 25) << "piece " << i;
            EXPECT_NEAR(static_cast<double>(denseOpaque) / (4.0 * opaque), 0.975, 0.025) << "piece " << i;
        }
    }
}

// A piece system on picture files in a scratch folder, on a screen of a chosen density.
class PiecesDensity : public Pieces {
protected:
    testpack::TEMP_DIR temp;
    std::string file = temp / "picture.png";
    std::unique_ptr<SCREEN_DENSITY> screen;

    void SetUp() override {
        Pieces::SetUp();
        screen = std::make_unique<SCREEN_DENSITY>(1.0f);
        const PIXEL_IMAGE img = cut_test::MakePicture(kPictureW, kPictureH);
        ASSERT_TRUE(VEL::platform::SavePng(file, img.width, img.height, img.px.data()));
    }
    // The picture's twice-density copy, w x h: the picture's pixels blown up, or a plain gradient.
    void WriteDense(int w, int h) {
        const PIXEL_IMAGE img = w == 2 * kPictureW && h == 2 * kPictureH ? cut_test::Blown(cut_test::MakePicture(kPictureW, kPictureH), 2)
                                                                          : cut_test::MakePicture(w, h);
        ASSERT_TRUE(VEL::platform::SavePng(temp / "picture@2x.png", img.width, img.height, img.px.data()));
    }
    static void Screen(float scale) {
        SCREEN_DENSITY::Set(scale);
        ASSERT_FLOAT_EQ(VELNAME->scaleX, scale);
    }
    // A puzzle of the picture file on the current screen, cut.
    std::unique_ptr<PROBE_SYSTEM> Cut(bool rotation = true) {
        auto s = std::make_unique<PROBE_SYSTEM>();
        StandInPocket(*s);
        s->Init(file.c_str(), kN, 0, nullptr, rotation, 0.5f, 0);
        s->ScheduleCut();
        JGAMENAME.timer.frameTime = kStep;
        s->Update(0, kStep);
        return s;
    }
    static int TexW(const JST::JSPRITE& s) { return VELNAME->TextureWidth(s.GetTexture()); }
    static int TexH(const JST::JSPRITE& s) { return VELNAME->TextureHeight(s.GetTexture()); }
};

TEST_F(PiecesDensity, OnATwiceDenseScreenPicturesAndPiecesHaveTwiceTheTexelsAndTheSamePlaces) {
    WriteDense(2 * kPictureW, 2 * kPictureH);
    Screen(1.0f);
    const std::unique_ptr<PROBE_SYSTEM> one = Cut();
    Screen(2.0f);
    const std::unique_ptr<PROBE_SYSTEM> two = Cut();
    ASSERT_EQ(one->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    ASSERT_EQ(two->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_EQ(one->density.texels, 1.0f);
    EXPECT_EQ(two->density.texels, 2.0f);
    EXPECT_EQ(two->density.w, kPictureW);
    EXPECT_EQ(two->density.h, kPictureH);
    // The picture and the mask: twice the texels, laid out at the picture's size, centred alike.
    for (const JST::JSPRITE* s : {two->sprites.picture.get(), two->sprites.mask.get()}) {
        EXPECT_EQ(TexW(*s), 2 * kPictureW);
        EXPECT_EQ(TexH(*s), 2 * kPictureH);
        EXPECT_EQ(s->QuadWidth(), static_cast<float>(kPictureW));
        EXPECT_EQ(s->QuadHeight(), static_cast<float>(kPictureH));
        EXPECT_EQ(s->pivotX, kPictureW / 2);
    }
    EXPECT_EQ(two->sprites.picture->x, one->sprites.picture->x);
    EXPECT_EQ(two->sprites.picture->y, one->sprites.picture->y);
    EXPECT_EQ(two->parts.flyFrame->pictureW, kPictureW) << "the fly frame fits the picture's size on the table";
    ASSERT_EQ(two->cols, one->cols);
    ASSERT_EQ(two->rows, one->rows);
    EXPECT_EQ(two->outlines, one->outlines);
    for (std::size_t i = 0; i < one->grid.size(); ++i) {
        const PUZZLE_PIECE& a = *one->grid[i];
        const PUZZLE_PIECE& b = *two->grid[i];
        EXPECT_EQ(b.target, a.target);
        EXPECT_EQ(b.rot, a.rot);
        EXPECT_EQ(b.cellW, a.cellW);
        EXPECT_EQ(b.sprite->x, a.sprite->x);
        EXPECT_EQ(b.sprite->angle, a.sprite->angle);
        EXPECT_EQ(Points(b.outline), Points(a.outline));
        EXPECT_EQ(TexW(*b.sprite), 2 * TexW(*a.sprite));
        EXPECT_EQ(TexH(*b.sprite), 2 * TexH(*a.sprite));
        // Drawn at half its texels: the image covers the same screen pixels.
        EXPECT_EQ(b.sprite->scaleX, 0.5f);
        EXPECT_EQ(b.sprite->scaleY, 0.5f);
        EXPECT_EQ(b.sprite->QuadWidth() * b.sprite->scaleX, a.sprite->QuadWidth());
        EXPECT_NEAR(static_cast<float>(b.sprite->pivotX) / 2.0f, static_cast<float>(a.sprite->pivotX), 0.5f);
    }
}

TEST_F(PiecesDensity, PiecesSnapAtTheSameDistancesOnEveryScreen) {
    WriteDense(2 * kPictureW, 2 * kPictureH);
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        Screen(scale);
        for (const int gap : {9, 10}) {
            sys = Cut(false);
            PUZZLE_PIECE& left = At(0, 0);
            PUZZLE_PIECE& right = At(1, 0);
            Rest(left, 300.0f, 300.0f);
            Rest(right, 300.0f + static_cast<float>(kCell + gap), 303.0f);
            EXPECT_EQ(sys->TrySnap(Z(right)), gap <= 9) << "a drop " << gap << " pixels off";
        }
    }
}

TEST_F(PiecesDensity, ThePictureIsNeverShownWithMoreTexelsThanItsFileHolds) {
    struct CASE {
        float scale;
        int denseW, denseH;  // 0: no twice-density copy
        int texW, texH;      // the picture's texels
    } cases[] = {
        {2.0f, 0, 0, kPictureW, kPictureH},                         // no copy: the file's own pixels
        {2.0f, 720, 540, 720, 540},                                 // a copy of one and a half times: all of it
        {1.5f, 2 * kPictureW, 2 * kPictureH, 720, 540},             // a screen of one and a half: the copy shrunk to it
        {2.0f, 300, 200, kPictureW, kPictureH},                     // a copy smaller than the file: the file
        {1.0f, 2 * kPictureW, 2 * kPictureH, kPictureW, kPictureH}, // one to one: the file as it is
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.denseW << " x " << c.denseH);
        std::filesystem::remove(temp / "picture@2x.png");
        if (c.denseW > 0) WriteDense(c.denseW, c.denseH);
        Screen(c.scale);
        const std::unique_ptr<PROBE_SYSTEM> s = Cut();
        ASSERT_TRUE(s->HasPicture());
        EXPECT_EQ(TexW(*s->sprites.picture), c.texW);
        EXPECT_EQ(TexH(*s->sprites.picture), c.texH);
        EXPECT_EQ(s->density.w, kPictureW) << "the picture's size on the table is the file's";
        EXPECT_FLOAT_EQ(s->density.texels, static_cast<float>(c.texW) / kPictureW);
        EXPECT_EQ(s->sprites.picture->QuadWidth(), static_cast<float>(kPictureW));
        EXPECT_EQ(s->cols, 4);
        EXPECT_FLOAT_EQ(s->grid.front()->sprite->scaleX, kPictureW / static_cast<float>(c.texW))
            << "the pieces follow the picture's density";
    }
}

}  // namespace
}  // namespace pieces_test
