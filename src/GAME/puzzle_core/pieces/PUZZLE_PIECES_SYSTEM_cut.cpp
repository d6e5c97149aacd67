// The piece system's side of the cut: the preview lines, and turning the cut's result into pieces.
#include <algorithm>
#include <memory>


#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JSPRITE.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"
#include "engine/TEXTURE_LAYERS.h"
#include "engine/ZERO_BLOCK.h"

namespace GAME {

namespace {
// The locked CPU pixels of a sprite's texture, in texels (a dense picture has more than its logical
// size); empty when it has none.
PIXEL_VIEW Lock(JST::JSPRITE* s) {
    VEL::GRAFIX* r = VELNAME;
    VEL::VELTEX t = s ? s->GetTexture() : nullptr;
    std::uint32_t* px = t ? r->TextureLock(t) : nullptr;
    if (!px) return PIXEL_VIEW{};
    return PIXEL_VIEW{px, r->TexelWidth(t), r->TexelHeight(t)};
}

void Unlock(JST::JSPRITE* s) {
    if (s && s->GetTexture()) VELNAME->TextureUnlock(s->GetTexture());
}
}  // namespace

void PUZZLE_PIECES_SYSTEM::BuildPreview() {
    options = options.ForCut();
    if (!HasPicture()) return;
    const PIXEL_VIEW view = Lock(sprites.mask.get());
    if (view.px == nullptr) return;
    view.Fill(PUZZLE_CUT::kPreviewClear);
    cutter.BuildOutlines(options, PUZZLE_CUT::kPreviewLine, true, view, density.w, density.h);
    Unlock(sprites.mask.get());
    cols = cutter.cols;
    rows = cutter.rows;
    outlines = cutter.outlines;
}

void PUZZLE_PIECES_SYSTEM::Cut() {
    FreePieces();
    options = options.ForCut();
    CUT_INPUT in;
    in.options = options;
    in.gridW = density.w;
    in.gridH = density.h;
    in.boardLeft = table.board.left;
    in.boardTop = table.board.top;
    in.boardRight = table.board.right;
    in.boardBottom = table.board.bottom;
    in.centre = ScreenCentre();
    in.random = &JGAMENAME.random;
    // The images are made into one zero-filled block and packed into the layers of one array texture
    // after; the block goes once they are packed. A device that allows fewer layers in one array
    // texture gets the layers as several (the renderer splits them).
    VEL::ZERO_BLOCK store;
    int storeW = 0, storeH = 0;
    in.imageStore = [&](int count, int w, int h) -> std::uint32_t* {
        store = VEL::ZERO_BLOCK(static_cast<std::size_t>(count) * static_cast<std::size_t>(w) *
                                static_cast<std::size_t>(h) * sizeof(std::uint32_t));
        storeW = w;
        storeH = h;
        return store.As<std::uint32_t>();
    };

    // The stand-in of a picture that failed to load is never cut.
    CUT_RESULT result;
    int answer = -1;
    if (HasPicture()) {
        const PIXEL_VIEW pictureView = Lock(sprites.picture.get());
        const PIXEL_VIEW maskView = Lock(sprites.mask.get());
        if (pictureView.px != nullptr && maskView.px != nullptr) answer = cutter.Cut(in, pictureView, maskView, result);
        Unlock(sprites.mask.get());
        Unlock(sprites.picture.get());
    }
    if (answer != 0) {
        VEL::Log("Cut refused " + source.pictureFile);
        result = CUT_RESULT{};
        cutter.cols = cutter.rows = 0;
        cutter.outlines.clear();
    }

    cols = cutter.cols;
    rows = cutter.rows;
    outlines = cutter.outlines;
    options.typeborder = result.typeborder;
    VEL::GRAFIX* g = VELNAME;
    VEL::TEXTURE_LAYERS layers;
    if (store.Data() != nullptr && !result.pieces.empty())
        layers.Build(store.As<std::uint32_t>(), static_cast<int>(result.pieces.size()), storeW, storeH);
    store = VEL::ZERO_BLOCK();
    // The layers are the pieces' only CPU copy; each piece's sprite shows its own layer.
    VEL::VELTEX array = layers.count > 0 ? g->TextureLayersAdopt(layers.layerW, layers.layerH, layers.count,
                                                                   std::move(layers.pixels))
                                         : nullptr;
    for (std::size_t i = 0; i < result.pieces.size(); ++i) {
        CUT_PIECE& cp = result.pieces[i];
        VEL::VELTEX t = array ? g->TextureLayerView(array, static_cast<int>(i), storeW, storeH, layers.clips[i])
                              : g->TextureAdopt(cp.image.width, cp.image.height, std::move(cp.image.px));
        OWNED_PIECE& o = owned.emplace_back(OWNED_PIECE{std::move(cp.piece), std::make_unique<JST::JSPRITE>(t)});
        PUZZLE_PIECE* p = o.piece.get();
        p->sprite = o.sprite.get();
        if (result.texelsX != 1.0f || result.texelsY != 1.0f) {
            // An image of more texels than the piece has pixels is drawn smaller by as much, whole, so
            // that each texel lands on one device pixel.
            p->sprite->SetUV(0.0f, 0.0f, 1.0f, 1.0f);
            p->sprite->SetPivot(result.pivot.x, result.pivot.y);
            p->sprite->SetScale(1.0f / result.texelsX, 1.0f / result.texelsY);
        }
        p->sprite->x = cp.start.x;
        p->sprite->y = cp.start.y;
        p->sprite->angle = cp.angle;
        grid.push_back(p);
        zOrder.push_back(p);
    }
    if (array) g->TextureFree(array);  // the views keep it while they last

    ResetStats();
    // The border ring runs clockwise from the top-left corner, over pieces that exist.
    borderRing.clear();
    if (cols >= 2 && rows >= 2 && grid.size() == static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)) {
        auto at = [&](int c, int r) { return grid[static_cast<std::size_t>(c + r * cols)]; };
        for (int c = 0; c <= cols - 2; ++c) borderRing.push_back(at(c, 0));
        for (int r = 0; r <= rows - 2; ++r) borderRing.push_back(at(cols - 1, r));
        for (int c = cols - 1; c >= 1; --c) borderRing.push_back(at(c, rows - 1));
        for (int r = rows - 1; r >= 1; --r) borderRing.push_back(at(0, r));
    }
    wave.step = result.waveStep;
    sparkle.left = result.sparklesLeft;
}

}  // namespace GAME
