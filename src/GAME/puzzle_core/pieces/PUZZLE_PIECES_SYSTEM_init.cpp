// Construction, destruction, Init, layout and the statistics reset of the piece system.
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"

#include "GAME/puzzle_core/pieces/POCKET.h"
#include "GAME/puzzle_core/scoring/SCORE_COUNTER.h"
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"
#include "ST/FLUING_FRAME.h"
#include "ST/JSPRITE.h"
#include "ST/PARTIC.h"
#include "ST/PARTIC_CIRCLE.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Makes a sprite from a catalogue file name inside pack.
std::unique_ptr<JST::JSPRITE> FromPack(const std::string& pack, const std::string& file) {
    // Must be declared before the sprite is made and stay alive until it is, so that the file name
    // is looked up with this pack selected.
    const VEL::PACK_SELECTION chosen(pack, tuning.pack_password);
    return std::make_unique<JST::JSPRITE>(file.c_str(), 0);
}
}  // namespace

// Makes everything that does not depend on a picture. The picture, its mask and the fly frame come
// with InitWithPicture; until then HasPicture answers false.
PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM(PUZZLE_HOST& h) : host(h) {
    input = JGAMENAME.GetInput();
    VEL::Log("puzzle piece constructor");
    SetBounds(ScreenW(), ScreenH());

    sprites.background = FromPack(resources.packs.gui_pack, resources.choice_color_back);

    sprites.scorePanel = FromPack(resources.packs.level_pack, resources.up_score_punel);
    sprites.scorePanel->SetPos(ScreenCentre().x, 0);
    sprites.scorePanel->SetAnchor(kScorePanelAnchor);
    sprites.scorePanel->InsetUV();

    // Calls back into the host for its shared resources and effect slots, so the host must be able
    // to serve Shared and SetEffect while this constructor is still running.
    MakeToolsAndScoring();

    // The sprite only borrows the renderer's screen texture. SCENE_VIEW_FREE detaches it before
    // deleting the sprite, so the renderer's image is not taken down with it.
    sprites.magnifier.reset(new JST::JSPRITE(VELNAME->GetScreenTexture()));
    sprites.magnifier->SetSize(kMagnifierW, kMagnifierH);
    sprites.magnifier->SetBlend(VEL::kBlendOpaque);

    sprites.star = FromPack(resources.packs.effects_pack, resources.particle.snow);
    sprites.star->SetColor(kStarColour);
    sprites.star->SetScale(kStarScale);
    sprites.star->SetBlend(kStarBlend);

    VEL::Log("texture create");
    VEL::VELTEX box = VELNAME->TextureCreate(kSelectionTexture, kSelectionTexture);
    VEL::Log("pillALL");
    // A failed lock only skips the fill; the sprite is still made from the texture.
    if (std::uint32_t* px = VELNAME->TextureLock(box)) {
        std::fill_n(px, kSelectionTexture * kSelectionTexture, kSelectionFill);
        VELNAME->TextureUnlock(box);
    }
    VEL::Log("create allocation");
    sprites.selectionBox = std::make_unique<JST::JSPRITE>(box);
    sprites.selectionBox->SetSize(kSelectionStartSize, kSelectionStartSize);
    // Puts the origin in the top-left corner, which DrawSelectionBox needs when it takes x and y
    // as the left and top edges.
    sprites.selectionBox->SetPivot(0, 0);

    ResetStats();

    VEL::Log("sound stop");
    VEL::Log("sound render");
    host.SwitchMusic(true);
    VEL::Log("Piece con 2007");
}

// The parts go one by one in this order, which the log follows; FreeToolsAndScoring empties the
// host's effect slots before their particle systems go.
PUZZLE_PIECES_SYSTEM::~PUZZLE_PIECES_SYSTEM() {
    VEL::Log("~PUZZLE_PIECES_SYSTEM()");
    parts.modal.reset();
    sprites.picture.reset();
    sprites.mask.reset();
    sprites.selectionBox.reset();
    sprites.star.reset();
    sprites.background.reset();
    sprites.scorePanel.reset();
    FreeToolsAndScoring();
    VEL::Log("Win panel ok");
    // Counterpart of the SwitchMusic(true) at the end of the constructor.
    host.SwitchMusic(false);
    outlines.clear();
    VEL::Log("Points ok");
    FreePieces();
    effects.running.clear();
    VEL::Log("Pisec ok");
    sprites.magnifier.reset();
    VEL::Log("~PUZZLE_PIECES_SYSTEM() OK!");
}

void PUZZLE_PIECES_SYSTEM::SCENE_VIEW_FREE::operator()(JST::JSPRITE* s) const {
    s->SetTexture(nullptr);  // the scene image belongs to the renderer
    delete s;
}

// The three lists hold bare pointers to pieces that owned keeps alive, so they are emptied before
// owned destroys the pieces. Cut calls this first, so pointers to pieces taken before a cut are
// dead after it.
void PUZZLE_PIECES_SYSTEM::FreePieces() {
    zOrder.clear();
    grid.clear();
    borderRing.clear();
    owned.clear();
}

void PUZZLE_PIECES_SYSTEM::Init(const char* file, int N, int height, PUZZLE_PLAYER_PROFILE* playerSettings,
                                bool rotation, float distortion, int typeborder) {
    VEL::Log("PIECE SYSTEM    Init");
    // Only this entry records the pack path. A caller that goes straight to InitWithPicture leaves
    // source.packPath as it was.
    source.packPath = VEL::FILE_SYS::GetCurrentPack().path;
    InitWithPicture(nullptr, file, N, height, playerSettings, rotation, distortion, typeborder);
}

// Takes a ready sprite, or loads file when loaded is null. The order matters: the picture sets
// density and gives the mask its size, the layout moves both sprites, and the fly frame is sized
// from density.
void PUZZLE_PIECES_SYSTEM::InitWithPicture(std::unique_ptr<JST::JSPRITE> loaded, const char* file, int N, int height,
                                           PUZZLE_PLAYER_PROFILE* playerSettings, bool rotation, float distortion,
                                           int typeborder) {
    SetOptions(N, distortion, rotation, typeborder);
    // Kept as a bare pointer, so the profile must outlive its use here.
    settings = playerSettings;
    // A null file becomes an empty name, since a std::string cannot be built from a null pointer.
    source.pictureFile = file ? file : "";
    VEL::Log("===================== " + source.pictureFile);

    sprites.picture.reset();
    if (loaded) {
        // The size must be read before the move, which leaves loaded empty. A ready sprite counts
        // as one texel per pixel, so the mask below needs no resizing.
        density = DENSITY{loaded->GetWidth(), loaded->GetHeight(), 1.0f};
        sprites.picture = std::move(loaded);
    } else {
        // Must yield a sprite even when loading fails, because its texture is used below without a
        // test. HasPicture then recognises the failure by the renderer's default texture.
        sprites.picture = LoadPicture(source.pictureFile);
    }
    if (!HasPicture()) VEL::Log("Picture not loaded " + source.pictureFile);
    sprites.mask.reset();
    // The mask lies texel for texel on the picture, at the picture's density.
    VEL::GRAFIX* r = VELNAME;
    const VEL::VELTEX picture = sprites.picture->GetTexture();
    VEL::VELTEX mask = r->TextureCreate(r->TexelWidth(picture), r->TexelHeight(picture));
    r->SetTextureDensity(mask, r->TextureDensity(picture));
    sprites.mask = std::make_unique<JST::JSPRITE>(mask);
    if (density.texels != 1.0f) ShowAtPictureSize(*sprites.mask);

    LayoutPicture(height);
    MakeFlyFrame();
    ResetStats();
    VEL::Log("PIECE SYSTEM    Init compleate");
}

bool PUZZLE_PIECES_SYSTEM::HasPicture() const {
    const VEL::VELTEX t = sprites.picture ? sprites.picture->GetTexture() : nullptr;
    return t != nullptr && t != VELNAME->GetDefaultTexture();
}

// A height of 0 means the full screen height. The margin is taken from the screen even when a
// smaller height is passed. The picture is only ever shrunk here: 800 high in a space of 600 gives
// scale 0.75, while one that fits keeps the scale it has.
void PUZZLE_PIECES_SYSTEM::LayoutPicture(int height) {
    if (height == 0) height = ScreenH();
    const int margin = static_cast<int>(static_cast<float>(ScreenH()) * kFreeMarginPart);
    const int space = height - 2 * margin;
    if (density.h > space) {
        const float s = static_cast<float>(space) / static_cast<float>(density.h);
        sprites.picture->SetScale(s);
        sprites.mask->SetScale(s);
    }
    sprites.picture->SetPos(ScreenW() / 2, height / 2);
    // The mask copies the picture's position and gets the same scale, because the preview lines
    // must lie exactly over the picture.
    sprites.mask->SetPos(static_cast<int>(sprites.picture->x), static_cast<int>(sprites.picture->y));
}

// The values are stored as given; BuildPreview and Cut pass them through ForCut before use.
void PUZZLE_PIECES_SYSTEM::SetOptions(int N, float distortion, bool rotation, int typeborder) {
    options.N = N;
    options.distortion = distortion;
    options.rotation = rotation;
    options.typeborder = typeborder;
}

void PUZZLE_PIECES_SYSTEM::SetBounds(int width, int height) {
    table.board = BOARD{kBoardInset, kBoardInset, width - kBoardInset, height - kBoardInset};
}

// Adapts to a new screen size. Before cutting, the picture is just laid out again; during play the
// table moves; while cutting, nothing is changed. In play it reads table.board, so SetBounds must
// already have been called with the new size.
void PUZZLE_PIECES_SYSTEM::Reset(int height) {
    VEL::Log("Piece system reset ...");
    if (life.state < kStateCutting) {
        VEL::Log(" state<3");
        if (life.state == kStateEmpty || sprites.picture == nullptr) return;
        LayoutPicture(height);
    } else if (life.state == kStatePlaying) {
        VEL::Log(" state=4");
        // A new screen size moves the picture's place to the new centre, and every piece on the table
        // with it, so what is assembled stays where it belongs (the pocket's pieces stay in its corner);
        // loose pieces a smaller table leaves outside come back onto it below.
        const float dx = static_cast<float>(ScreenCentre().x) - sprites.picture->x;
        const float dy = static_cast<float>(ScreenCentre().y) - sprites.picture->y;
        if (dx != 0.0f || dy != 0.0f)
            for (PUZZLE_PIECE* p : grid)
                if (p->inPocket == 0) MoveBy(*p, dx, dy);
        // Has to come after dx and dy are measured from the old place. If the picture was at x 400
        // and the centre is now 512, the table pieces have moved by 112; a second Reset at the
        // same size then finds 0 and moves nothing.
        sprites.picture->SetPos(ScreenCentre().x, ScreenCentre().y);
        sprites.magnifier->SetTexture(VELNAME->GetScreenTexture());
        sprites.background->SetSize(table.board.right - table.board.left, table.board.bottom - table.board.top);
        sprites.background->SetPos(ScreenW() / 2, ScreenH() / 2);
        sprites.background->SetAnchor(JST::kAnchorCentre);
        sprites.background->FitUVToSize();
        // Runs last, since it needs the pieces at their shifted positions.
        SettleOnTable();
    }
    VEL::Log("Reset ok");
}

void PUZZLE_PIECES_SYSTEM::SetTableColour(std::uint32_t argb) {
    if (sprites.background) sprites.background->SetColor(argb);
}

// Counts come from cols and rows, so these must be set first, as Cut does. A grid of 4 by 3 has 12
// units and 2 * (4 + 3 - 2) = 10 border parts, the same as the length of borderRing. Counters not
// named here return to their defaults.
void PUZZLE_PIECES_SYSTEM::ResetStats() {
    counts = COUNTS{.units = cols * rows, .loosePieces = cols * rows, .borderParts = 2 * (cols + rows - 2)};
    stats = STATS{};
}

int PUZZLE_PIECES_SYSTEM::ScreenW() { return JGAMENAME.GetWidth(); }
int PUZZLE_PIECES_SYSTEM::ScreenH() { return JGAMENAME.GetHeight(); }
POINT_I PUZZLE_PIECES_SYSTEM::ScreenCentre() { return POINT_I{JGAMENAME.centre[0], JGAMENAME.centre[1]}; }

POINT_I PUZZLE_PIECES_SYSTEM::Mouse() const { return POINT_I{input->x, input->y}; }

POINT_I PUZZLE_PIECES_SYSTEM::ButtonAt(int button) const {
    const VEL::INPUT::SPOT at = input->ButtonAt(button);
    return POINT_I{at.x, at.y};
}

}  // namespace GAME
