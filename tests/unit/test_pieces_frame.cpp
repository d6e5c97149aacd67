// The life cycle, the cut wiring, result codes of the mouse step and the drawing order of pieces.
#include "unit/test_pieces_support.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace pieces_test {
namespace {

using PieceSystem = Pieces;

TEST_F(PieceSystem, PictureStatesEachLastOneFrameAndTheThirdCuts) {
    sys = std::make_unique<PROBE_SYSTEM>();
    EXPECT_EQ(sys->Update(0, kStep), 0);  // state 0: nothing
    GAME::PIXEL_IMAGE img = cut_test::MakePicture(kPictureW, kPictureH);
    VEL::VELTEX t = VELNAME->TextureCreate(kPictureW, kPictureH);
    std::copy(img.px.begin(), img.px.end(), VELNAME->TextureLock(t));
    VELNAME->TextureUnlock(t);
    sys->InitWithPicture(std::make_unique<JST::JSPRITE>(t), "p.png", kN, 0, nullptr, false, 0.0f, 0);
    sys->BuildPreview();
    EXPECT_EQ(sys->cols, 4);  // the preview already knows the grid
    sys->life.state = GAME::PUZZLE_PIECES_SYSTEM::kStatePicture;
    EXPECT_EQ(sys->Update(0, kStep), 0);
    EXPECT_EQ(sys->life.state, 2);
    EXPECT_TRUE(sys->zOrder.empty());
    EXPECT_EQ(sys->Update(0, kStep), 0);
    EXPECT_EQ(sys->life.state, 3);
    EXPECT_TRUE(sys->zOrder.empty());
    EXPECT_EQ(sys->Update(0, kStep), 0);
    EXPECT_EQ(sys->life.state, 4);
    ASSERT_EQ(sys->zOrder.size(), 12u);
    ASSERT_EQ(sys->grid.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sys->grid[static_cast<std::size_t>(i)]->col, i % 4);
        EXPECT_EQ(sys->grid[static_cast<std::size_t>(i)]->row, i / 4);
        EXPECT_EQ(sys->grid[static_cast<std::size_t>(i)]->outline.Count(), 24);
    }
    EXPECT_EQ(sys->counts.units, 12);
    EXPECT_EQ(sys->counts.borderParts, 10);
    EXPECT_EQ(sys->outlines.size(), 12u * 24u);
    // The border ring runs clockwise from the top-left corner.
    const int ring[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    ASSERT_EQ(sys->borderRing.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(sys->borderRing[k]->col, ring[k][0]);
        EXPECT_EQ(sys->borderRing[k]->row, ring[k][1]);
    }
    EXPECT_EQ(sys->sprites.picture->x, 512.0f);  // centred for play
    // The pieces fly in from outside the screen.
    const GAME::PUZZLE_PIECE& p = *sys->grid[5];
    EXPECT_NE(p.velocity, GAME::POINT_I{});
    EXPECT_NE(GAME::POINT_I(X(p), Y(p)), p.target);
}

TEST_F(PieceSystem, PicturesTallerThanTheSpaceAreScaledDownNeverUp) {
    // 768 high screen: 38 pixels kept free above and below, so 692 pixels of space.
    for (const auto& [h, scale] : {std::pair{900, 692.0f / 900.0f}, std::pair{500, 1.0f}}) {
        sys = std::make_unique<PROBE_SYSTEM>();
        sys->InitWithPicture(std::make_unique<JST::JSPRITE>(VELNAME->TextureCreate(600, h)), "p.png", kN, 0, nullptr,
                             false, 0.0f, 0);
        EXPECT_FLOAT_EQ(sys->sprites.picture->scaleX, scale) << h;
        EXPECT_FLOAT_EQ(sys->sprites.mask->scaleX, scale) << h;
        EXPECT_EQ(sys->sprites.picture->x, 512.0f);
        EXPECT_EQ(sys->sprites.picture->y, 384.0f);
    }
}

TEST_F(PieceSystem, OptionsAreClampedBeforeTheCut) {
    // 480 x 360: N counts the rows.
    struct CASE {
        int n;
        float distortion;
        int wantN;
        float wantDistortion;
    };
    const CASE cases[] = {{-3, -0.5f, 2, 0.0f},      {0, 0.3f, 2, 0.3f},       {1, 1.0f, 2, 1.0f},
                          {2, 2.5f, 2, 1.0f},        {30, std::nanf(""), 30, 0.0f}, {31, 0.5f, 30, 0.5f},
                          {1000000, 0.5f, 30, 0.5f}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.n);
        sys = std::make_unique<PROBE_SYSTEM>();
        sys->InitWithPicture(puzzle_test::PictureSprite(kPictureW, kPictureH), "p.png", c.n, 0, nullptr, false,
                             c.distortion, 0);
        sys->BuildPreview();
        EXPECT_EQ(sys->options.N, c.wantN);
        EXPECT_FLOAT_EQ(sys->options.distortion, c.wantDistortion);
        EXPECT_EQ(sys->rows, c.wantN);
    }
    // Options set after the preview are clamped by the cut itself.
    sys->options.N = 500000;
    sys->options.distortion = -2.0f;
    sys->ScheduleCut();
    Frame();
    EXPECT_EQ(sys->options.N, 30);
    EXPECT_EQ(sys->options.distortion, 0.0f);
    EXPECT_EQ(sys->cols, 40);
    EXPECT_EQ(sys->rows, 30);
    EXPECT_EQ(sys->grid.size(), 1200u);
}

TEST_F(PieceSystem, APictureThatFailedToLoadIsNeverCut) {
    sys = std::make_unique<PROBE_SYSTEM>();
    // The texture made last is large; the stand-in must not take its size.
    VEL::VELTEX large = VELNAME->TextureCreate(900, 700);
    sys->Init("no_such_picture.jpg", kN, 0, nullptr, true, 0.3f, 0);
    VELNAME->TextureFree(large);
    EXPECT_FALSE(sys->HasPicture());
    EXPECT_EQ(sys->sprites.picture->GetTexture(), VELNAME->GetDefaultTexture());
    EXPECT_EQ(sys->sprites.picture->GetWidth(), VEL::GRAFIX::kDefaultTextureSize);
    EXPECT_EQ(sys->sprites.mask->GetWidth(), VEL::GRAFIX::kDefaultTextureSize);
    sys->BuildPreview();
    sys->ShowPreview();
    Frames(5);  // the cut's frame and play
    EXPECT_EQ(sys->life.state, GAME::PUZZLE_PIECES_SYSTEM::kStatePlaying);
    EXPECT_TRUE(sys->grid.empty());
    EXPECT_TRUE(sys->zOrder.empty());
    EXPECT_TRUE(sys->borderRing.empty());
    EXPECT_EQ(sys->cols, 0);
    EXPECT_EQ(last, 0);
    // A picture that loaded is a picture.
    sys->InitWithPicture(puzzle_test::PictureSprite(kPictureW, kPictureH), "p.png", kN, 0, nullptr, false, 0.0f, 0);
    EXPECT_TRUE(sys->HasPicture());
}

TEST_F(PieceSystem, PressCodesForHelpAndMagnifier) {
    GAME::PUZZLE_PIECE& p = At(1, 1);
    sys->help = true;
    sys->AllowHelpPage();
    Press(X(p), Y(p));
    EXPECT_EQ(last, GAME::PUZZLE_PIECES_SYSTEM::kHelpPage);
    EXPECT_EQ(sys->hold.picked, 0);
    Release();
    sys->life.helpPending = false;
    sys->tools.magnifier = true;
    Press(X(p), Y(p));
    EXPECT_EQ(last, GAME::PUZZLE_PIECES_SYSTEM::kMagnifierOff);
    EXPECT_FALSE(sys->tools.magnifier);
    Release();
    // Acting against a hint on show ends it.
    sys->hint.active = true;
    sys->hint.a = GAME::POINT_I{3, 2};
    sys->hint.b = GAME::POINT_I{3, 1};
    At(3, 2).hint = true;
    Press(X(p), Y(p));
    EXPECT_EQ(last, GAME::PUZZLE_PIECES_SYSTEM::kHintEnded);
    EXPECT_FALSE(sys->hint.active);
    EXPECT_FALSE(At(3, 2).hint);
    Release();
}

TEST_F(PieceSystem, HoverHighlightsForOneFrame) {
    GAME::PUZZLE_PIECE& p = At(2, 1);
    in.x = X(p);
    in.y = Y(p);
    Frame();
    EXPECT_TRUE(p.highlighted);
    in.x = 5;
    in.y = 5;
    Frame();
    EXPECT_FALSE(p.highlighted);
}

// The colour of each drawn quad, in drawing order.
std::vector<std::uint32_t> QuadColours(const RECORDING_DEVICE& d) {
    std::vector<std::uint32_t> out;
    for (const auto& draw : d.draws)
        if (draw.kind == 'q') out.push_back(draw.v[0].color);
    return out;
}

TEST_F(PieceSystem, GroupsDrawAsOneBlockOfShadowsThenPiecesWithTints) {
    auto* device = dynamic_cast<RECORDING_DEVICE*>(VELNAME->Device());
    if (device == nullptr) GTEST_SKIP() << "the renderer has a real device here";
    GAME::PUZZLE_PIECE& b = At(0, 1);
    GAME::PUZZLE_PIECE& a = At(1, 1);
    Rest(a, 270, 370);
    Join(a);
    Frames(120);  // settled and sent to the back, pulse over
    At(3, 2).selected = true;
    in.x = in.y = 5;
    Frame();
    ASSERT_EQ(VELNAME->BeginFrame(), 0);
    device->draws.clear();
    sys->Draw(0);
    const std::uint32_t shadow = 0xCC000000u, piece = 0xFFFFFFFFu, tinted = 0xFF8C8CFFu;
    std::vector<std::uint32_t> want{piece};  // the table
    want.insert(want.end(), {shadow, shadow, piece, piece});  // the group at the back, one block
    for (auto it = sys->zOrder.rbegin() + 2; it != sys->zOrder.rend(); ++it)
        want.insert(want.end(), {shadow, (*it)->selected ? tinted : piece});
    want.push_back(piece);  // the score panel
    want.insert(want.end(), 4, piece);  // the pocket's drawer
    want.push_back(piece);  // the pocket's button
    EXPECT_EQ(QuadColours(*device), want);
    EXPECT_EQ(sys->zOrder.back()->group, b.group);

    // A raised piece is drawn after the score panel, with its shadow further away and paler.
    GAME::PUZZLE_PIECE& c = At(3, 0);
    c.lift = 0.5f;
    device->draws.clear();
    sys->Draw(0);
    VELNAME->EndOffscreen();
    VELNAME->BeginBackbuffer();
    VELNAME->EndFrame();
    const auto colours = QuadColours(*device);
    const std::size_t raised = 1 + 2 * 11 + 1 + 4;  // table, eleven resting pieces, score panel, drawer
    ASSERT_GE(colours.size(), raised + 2);
    EXPECT_EQ(colours[raised - 1], piece);
    EXPECT_EQ(colours[raised], 0x99000000u);  // (1 - 0.5) * 0.4 + 0.4
    EXPECT_EQ(colours[raised + 1], piece);
}

TEST_F(PieceSystem, MorePiecesThanTheDeviceAllowsLayersGoToSeveralArrays) {
    auto* device = dynamic_cast<RECORDING_DEVICE*>(VELNAME->Device());
    if (device == nullptr) GTEST_SKIP() << "the renderer has a real device here";
    const int pieces = static_cast<int>(sys->grid.size());
    ASSERT_GE(pieces, 4);
    // The same cut on drivers that allow this many layers in one array texture; the limit is lifted
    // again for the next test even when the cut fails an assertion.
    for (const int limit : {pieces, pieces - 1, (pieces + 2) / 3}) {
        SCOPED_TRACE(testing::Message() << pieces << " pieces, " << limit << " layers an array");
        device->maxLayers = limit;
        Make(false);
        device->maxLayers = std::numeric_limits<int>::max();
        for (const GAME::PUZZLE_PIECE* p : sys->grid) {
            ASSERT_NE(p->sprite->GetTexture(), nullptr);
            EXPECT_NE(p->sprite->GetTexture()->array, nullptr) << "every piece is a layer";
        }
        // A frame draws every piece from a layer of its own, the layers spread over as few device
        // arrays as the limit allows, none of them beyond it.
        const std::size_t before = device->layerSources.size();
        ASSERT_EQ(VELNAME->BeginFrame(), 0);
        sys->Draw(0);
        VELNAME->EndOffscreen();
        VELNAME->BeginBackbuffer();
        VELNAME->EndFrame();
        std::set<std::pair<unsigned, int>> layers;
        std::set<unsigned> arrays;
        for (std::size_t k = before; k < device->layerSources.size(); ++k) {
            const VEL::LAYER_SOURCE& s = device->layerSources[k];
            EXPECT_LT(s.layer, limit);
            layers.insert({s.texture, s.layer});
            arrays.insert(s.texture);
        }
        EXPECT_EQ(layers.size(), static_cast<std::size_t>(pieces));
        EXPECT_EQ(arrays.size(), static_cast<std::size_t>((pieces + limit - 1) / limit));
        for (const RECORDING_DEVICE::LAYER_UPLOAD& u : device->layerUploads) EXPECT_LE(u.first + u.count, limit);
        device->layerUploads.clear();
    }
}

}  // namespace
}  // namespace pieces_test
