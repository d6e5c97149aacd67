// Construction, destruction, Init, layout and the statistics reset of the piece system.
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"

#include "ST/JSPRITE.h"
#include "data/RESOURCES.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {
// Makes a sprite from a catalogue file name inside pack.
JSPRITE* FromPack(const std::string& pack, const std::string& file) {
    const VEL::PACK_SELECTION selection(pack, tuning.pack_password);
    return new JSPRITE(file.c_str(), 0);
}
}  // namespace

PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM(PUZZLE_HOST& h) : host(h) {
    input = JGAMENAME.GetInput();
    VEL::Log("puzzle piece constructor");
    SetBounds(ScreenW(), ScreenH());

    background = FromPack(resources.packs.gui_pack, resources.choice_color_back);

    scorePanel = FromPack(resources.packs.level_pack, resources.up_score_punel);
    scorePanel->SetPos(ScreenCentre().x, 0);
    scorePanel->SetAnchor(kScorePanelAnchor);
    scorePanel->InsetUV();

    MakeToolsAndScoring();

    magnifier = new JSPRITE(VELNAME->GetScreenTexture());
    magnifier->SetSize(kMagnifierW, kMagnifierH);
    magnifier->SetBlend(VEL::kBlendOpaque);

    starSprite = FromPack(resources.packs.effects_pack, resources.particle.snow);
    starSprite->SetColor(kStarColour);
    starSprite->SetScale(kStarScale);
    starSprite->SetBlend(kStarBlend);

    VEL::Log("texture create");
    VEL::VELTEX box = VELNAME->TextureCreate(kSelectionTexture, kSelectionTexture);
    VEL::Log("pillALL");
    if (std::uint32_t* px = VELNAME->TextureLock(box)) {
        std::fill_n(px, kSelectionTexture * kSelectionTexture, kSelectionFill);
        VELNAME->TextureUnlock(box);
    }
    VEL::Log("create allocation");
    selectionBox = new JSPRITE(box);
    selectionBox->SetSize(kSelectionStartSize, kSelectionStartSize);
    selectionBox->SetPivot(0, 0);

    ResetStats();

    VEL::Log("sound stop");
    VEL::Log("sound render");
    host.SwitchMusic(true);
    VEL::Log("Piece con 2007");
}

PUZZLE_PIECES_SYSTEM::~PUZZLE_PIECES_SYSTEM() {
    VEL::Log("~PUZZLE_PIECES_SYSTEM()");
    delete modal;
    modal = nullptr;
    delete picture;
    delete mask;
    delete selectionBox;
    delete starSprite;
    delete background;
    delete scorePanel;
    FreeToolsAndScoring();
    VEL::Log("Win panel ok");
    host.SwitchMusic(false);
    outlines.clear();
    VEL::Log("Points ok");
    FreePieces();
    for (JST::STE* e : effects) delete e;
    effects.clear();
    VEL::Log("Pisec ok");
    if (magnifier) magnifier->SetTexture(nullptr);  // the scene image belongs to the renderer
    delete magnifier;
    VEL::Log("~PUZZLE_PIECES_SYSTEM() OK!");
}

void PUZZLE_PIECES_SYSTEM::FreePieces() {
    while (!zOrder.empty()) {
        PUZZLE_PIECE* p = zOrder.front();
        zOrder.pop_front();
        delete p->sprite;
        delete p;
    }
    grid.clear();
    borderRing.clear();
}

void PUZZLE_PIECES_SYSTEM::Init(const char* file, int N, int height, PUZZLE_PLAYER_PROFILE* playerSettings,
                                bool rotation, float distortion, int typeborder) {
    VEL::Log("PIECE SYSTEM    Init");
    packPath = VEL::FILE_SYS::GetCurrentPack().path;
    InitWithPicture(nullptr, file, N, height, playerSettings, rotation, distortion, typeborder);
}

void PUZZLE_PIECES_SYSTEM::InitWithPicture(JSPRITE* loaded, const char* file, int N, int height,
                                           PUZZLE_PLAYER_PROFILE* playerSettings, bool rotation, float distortion,
                                           int typeborder) {
    scoreSaved = false;
    SetOptions(N, distortion, rotation, typeborder);
    settings = playerSettings;
    pictureFile = file ? file : "";
    VEL::Log("===================== " + pictureFile);

    delete picture;
    picture = loaded ? loaded : new JSPRITE(pictureFile.c_str(), 0);
    if (!HasPicture()) VEL::Log("Picture not loaded " + pictureFile);
    delete mask;
    mask = new JSPRITE(VELNAME->TextureCreate(picture->GetWidth(), picture->GetHeight()));

    LayoutPicture(height);
    MakeFlyFrame();
    ResetStats();
    VEL::Log("PIECE SYSTEM    Init compleate");
}

bool PUZZLE_PIECES_SYSTEM::HasPicture() const {
    const VEL::VELTEX t = picture ? picture->GetTexture() : nullptr;
    return t != nullptr && t != VELNAME->GetDefaultTexture();
}

void PUZZLE_PIECES_SYSTEM::LayoutPicture(int height) {
    if (height == 0) height = ScreenH();
    const int margin = static_cast<int>(static_cast<float>(ScreenH()) * kFreeMarginPart);
    const int space = height - 2 * margin;
    if (picture->GetHeight() > space) {
        const float s = static_cast<float>(space) / static_cast<float>(picture->GetHeight());
        picture->SetScale(s);
        mask->SetScale(s);
    }
    picture->SetPos(ScreenW() / 2, height / 2);
    mask->SetPos(static_cast<int>(picture->x), static_cast<int>(picture->y));
}

void PUZZLE_PIECES_SYSTEM::SetOptions(int N, float distortion, bool rotation, int typeborder) {
    options.N = N;
    options.distortion = distortion;
    options.rotation = rotation;
    options.typeborder = typeborder;
}

void PUZZLE_PIECES_SYSTEM::SetBounds(int width, int height) {
    board = BOARD{kBoardInset, kBoardInset, width - kBoardInset, height - kBoardInset};
}

void PUZZLE_PIECES_SYSTEM::Reset(int height) {
    VEL::Log("Piece system reset ...");
    if (state < kStateCutting) {
        VEL::Log(" state<3");
        if (state == kStateEmpty || picture == nullptr) return;
        LayoutPicture(height);
    } else if (state == kStatePlaying) {
        VEL::Log(" state=4");
        picture->SetPos(ScreenCentre().x, ScreenCentre().y);
        magnifier->SetTexture(VELNAME->GetScreenTexture());
        background->SetSize(board.right - board.left, board.bottom - board.top);
        background->SetPos(ScreenW() / 2, ScreenH() / 2);
        background->SetAnchor(kAnchorCentre);
        background->FitUVToSize();
    }
    VEL::Log("Reset ok");
}

void PUZZLE_PIECES_SYSTEM::SetTableColour(std::uint32_t argb) {
    if (background) background->SetColor(argb);
}

void PUZZLE_PIECES_SYSTEM::ResetStats() {
    loosePieces = units = cols * rows;
    borderParts = 2 * (cols + rows - 2);
    frameSize = newGroupSize = partA = partB = speedSum = fastJoins = 0;
    pocketUsed = sortUsed = false;
    sinceJoin = playTime = 0.0f;
    hintsUsed = joins = score = 0;
}

int PUZZLE_PIECES_SYSTEM::ScreenW() { return JGAMENAME.GetWidth(); }
int PUZZLE_PIECES_SYSTEM::ScreenH() { return JGAMENAME.GetHeight(); }
POINT_I PUZZLE_PIECES_SYSTEM::ScreenCentre() { return POINT_I{JGAMENAME.centre[0], JGAMENAME.centre[1]}; }

POINT_I PUZZLE_PIECES_SYSTEM::Mouse() const { return POINT_I{input->x, input->y}; }

}  // namespace GAME
