#pragma once
// One puzzle in play: the picture, its pieces and groups, the order they lie in, the mouse
// interaction and joining, the tools' switches and the running statistics. Created by the game
// controller per puzzle; Update and Draw run once per frame on the main thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>


#include "GAME/puzzle_core/PUZZLE_HOST.h"
#include "GAME/puzzle_core/PUZZLE_OPTIONS.h"
#include "GAME/puzzle_core/PUZZLE_PIECE.h"
#include "GAME/puzzle_core/PUZZLE_POINTS.h"
#include "GAME/puzzle_core/cut/PUZZLE_CUT.h"
#include "GAME/records/GAME_RESULT.h"
#include "ST/ANCHOR.h"
#include "ST/ST.h"
#include "engine/BLEND.h"

namespace JST {
class FLUING_FRAME;
class JSPRITE;
class PARTIC;
class PARTIC_CIRCLE;
}  // namespace JST

namespace VEL {
class FONT;
class INPUT;
}

namespace GAME {

class SCORE_COUNTER;
class POCKET;
class JDIALOGWIN;
struct PUZZLE_PLAYER_PROFILE;

// A rectangle in screen pixels.
struct RECT_F {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// Left, top, right and bottom of the area pieces are kept in, screen pixels.
struct BOARD {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class PUZZLE_PIECES_SYSTEM : public JST::ST {
public:
    // Life cycle states.
    static constexpr int kStateEmpty = 0;     // constructed, no picture
    static constexpr int kStatePicture = 1;   // picture shown
    static constexpr int kStatePreview = 2;   // picture with the cut preview
    static constexpr int kStateCutting = 3;   // the next Update cuts
    static constexpr int kStatePlaying = 4;

    // Result codes of Update.
    static constexpr int kNothing = 0;
    static constexpr int kComplete = 1;          // units = 1, until the finale ends
    static constexpr int kWinDialogMade = 54;    // the finale ended, the win dialog was just made
    static constexpr int kLeave = -8;            // leave the puzzle
    static constexpr int kHelpPage = 126;        // a press hit a piece while the second help page is due
    static constexpr int kHintEnded = 1004;      // the hint was ended by the player's action
    static constexpr int kFlyFrameClosed = 1005;
    static constexpr int kMagnifierOff = 1007;

    // Effects' finished answer.
    static constexpr std::int64_t kEffectDone = -1;

    static constexpr int kBoardInset = 50;              // board = screen less this on every side, pixels
    static constexpr std::uint32_t kSelectionFill = 0x661E90FFu;
    static constexpr std::uint32_t kSelectionEdge = 0xFF1E90FFu;
    static constexpr int kSelectionTexture = 10;        // pixels per side of the selection texture
    static constexpr int kSelectionStartSize = 100;     // pixels, before the first drag
    static constexpr int kMagnifierW = 200;             // lens size, pixels
    static constexpr int kMagnifierH = 150;
    static constexpr std::uint32_t kStarColour = 0x88FFFFFFu;
    static constexpr float kStarScale = 0.4f;
    static constexpr int kStarBlend = VEL::kBlendAdd;
    static constexpr std::uint32_t kImageColour = 0xAAFFFFFFu;  // the faint picture under the pieces
    static constexpr int kScorePanelAnchor = JST::kAnchorTopCentre;
    static constexpr float kFreeMarginPart = 0.05f;     // screen height kept free above and below the picture
    static constexpr int kPreviewFrameExtra = 65;       // pixels the preview frame exceeds the picture by
    static constexpr float kLensViewHalfW = 70.0f;      // half the screen area the lens shows, pixels
    static constexpr float kLensViewHalfH = 52.5f;
    static constexpr std::uint32_t kLensFrameColour = 0xFF1A4780u;
    static constexpr int kFlyStartX = 50;               // the fly frame's first top-left corner, pixels
    static constexpr int kFlyStartY = 50;
    static constexpr int kFlyStartMode = 2;             // zoom step of a new fly frame

    // host gives the sounds, shared sprites, effect slots and settings and hears the events; it
    // must outlive the system. Without one the system plays nothing and every setting is off.
    explicit PUZZLE_PIECES_SYSTEM(PUZZLE_HOST& host = QuietHost());
    ~PUZZLE_PIECES_SYSTEM() override;
    PUZZLE_PIECES_SYSTEM(const PUZZLE_PIECES_SYSTEM&) = delete;
    PUZZLE_PIECES_SYSTEM& operator=(const PUZZLE_PIECES_SYSTEM&) = delete;

    // ---- Construction, layout, cut ----

    // Loads the picture from the current pack and prepares the puzzle; height 0 = screen height.
    void Init(const char* file, int N, int height, PUZZLE_PLAYER_PROFILE* playerSettings, bool rotation,
              float distortion, int typeborder);
    // Init on a picture sprite already made; file names it for the save file.
    void InitWithPicture(std::unique_ptr<JST::JSPRITE> loaded, const char* file, int N, int height,
                         PUZZLE_PLAYER_PROFILE* playerSettings, bool rotation, float distortion, int typeborder);
    // False while the picture is missing or the renderer's stand-in for one that failed to load:
    // such a puzzle is never cut.
    bool HasPicture() const;
    void SetOptions(int N, float distortion, bool rotation, int typeborder);
    // board = (50, 50, width - 50, height - 50).
    void SetBounds(int width, int height);
    void SetSmallPicture(const char* path) { source.smallPicture = path ? path : ""; }
    // Lays the picture out again after a change of video mode; height 0 = screen height.
    void Reset(int height);
    void SetTableColour(std::uint32_t argb);
    // Draws the thick white preview of the cut into the mask for the current options.
    void BuildPreview();
    // The picture is shown with the cut preview from now on.
    void ShowPreview() { life.state = kStatePreview; }
    // The next Update cuts the picture and starts play.
    void ScheduleCut() { life.state = kStateCutting; }
    // Cuts the picture into pieces: zOrder, grid, outlines, border ring; statistics reset. A refused
    // cut (no picture, a grid that cannot be made) leaves no pieces and cols = rows = 0.
    void Cut();
    void ResetStats();

    // ---- Frame ----

    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    // The magnifier, then the win dialog once the finale has ended, then the modal message.
    void DrawOverlay();

    // ---- Interaction ----

    // 1 + the zOrder index of the topmost eligible piece whose outline contains (x, y), or 0.
    int HitTest(int x, int y) const;
    // One frame of mouse handling; answers 0, 126, 1004, 1005 or 1007.
    int MouseStep();
    // Tests zOrder[i] against every piece and joins it to each that fits; true when one joined.
    bool TrySnap(int i);
    // Moves zOrder[i] with its group or, when selected, the whole selection.
    void MoveHeld(int i, float dx, float dy);
    void BringGroupToFront(int g, int i, bool raise);
    void SendGroupToBack(int g, bool settle);
    // A loose piece goes behind the other loose pieces.
    void SendPieceToBack(int i);
    void HighlightGroup(int g);
    // The hint off, every piece's hint flag off, and the groups the hint raised back in their place.
    void EndHint();
    void UnselectAll();
    // The selection rectangle stops following the mouse (a tool opened over it); the marks stay.
    void StopSelecting() { selection.active = false; }
    // A help page was closed: from now on a press on a piece answers kHelpPage while the host
    // still has help pages due.
    void AllowHelpPage() { life.helpPending = true; }
    // Puts up a question the puzzle stands still for until it is answered; its second answer
    // leaves the puzzle. A question already up goes.
    void AskModal(std::unique_ptr<JST::ST> question);

    // ---- Tools ----

    // Each switch flips its flag, plays tools_on or tools_off and answers the flag.
    bool ToggleImage();
    // Answers the flag unchanged once the frame's border wave is over.
    bool ToggleBorderFilter();
    bool ToggleFly();
    bool ToggleMagnifier();
    // The magnifier off without a sound (a click while it was on).
    void CloseMagnifier() { tools.magnifier = false; }
    // Two neighbouring pieces sparkle: 1 when a hint is on show, 0 when none was found.
    int ShowHint();
    // Loose pieces fly apart into the four quarters of the board, the corner pieces to its corners.
    void Sort();
    // The picture at the engine's screen centre.
    void CentrePicture();
    // The screen rectangle the lens shows for a mouse at m (already clamped to the screen).
    static RECT_F MagnifierView(POINT_F m);
    // The lens frame around a lens centred at (x, y) on a w x h screen, kept on the screen.
    static RECT_F MagnifierFrame(float x, float y, int w, int h);
    // Marks the pieces inside the selection rectangle (every frame while selecting).
    void MarkSelection();
    // Re-aligns grouped neighbours exactly and recounts the loose pieces (start of every Draw).
    void KeepGroupsRigid();
    // Puts every resting loose piece or group the table would push back (see PieceWork: a centre
    // closer than half a cell to the board's edge, or in the pocket past the drawer's) at once at
    // the nearest place it keeps. A group that cannot lie wholly inside stays where it is.
    void SettleOnTable();
    // The placing assist for zOrder[i]: true when it was put exactly into its place.
    bool PlacingAssist(int i);

    // Per-piece motion: lift, quarter turn, fade, flight.
    static void PieceUpdate(PUZZLE_PIECE& p, bool fade, float dt);
    static void StartRotation(PUZZLE_PIECE& p, float px, float py);
    static void StepRotation(PUZZLE_PIECE& p);
    // Adds to the sprite position, the target (truncated), the pivot and turnStart.
    static void MoveBy(PUZZLE_PIECE& p, float dx, float dy);

    // The player has done something a save keeps: a join, or a piece moved, turned, sorted or
    // pocketed since the puzzle was cut or loaded.
    bool HasWork() const { return stats.joins > 0 || stats.touched; }
    // The frame is complete once the border is one part.
    bool FrameComplete() const { return counts.borderParts < 2; }
    // The group of grid piece 0; 0 when there is none.
    int FrameGroup() const;
    bool InFrameGroup(const PUZZLE_PIECE& p) const;
    // How many pieces of group g there are.
    int GroupSize(int g) const;

    // ---- State, in named groups ----
    // Code outside the system reads the groups and changes them only through the methods above;
    // only the save file's reader (puzzle_core/save), restoring a saved game, and tests setting up
    // a scene write into them.

    // The life cycle.
    struct LIFE {
        int state = kStateEmpty;
        bool helpPending = false;  // a help page was closed: a press on a piece may ask for the next one
        bool resultMade = false;   // FinishGame has run
        GAME_RESULT result;        // the finished game's record; made once by FinishGame
    };
    // Where the picture comes from and where the game was saved.
    struct SOURCE {
        std::string pictureFile;   // the full picture's file name
        std::string smallPicture;  // the thumbnail's file name
        std::string saveFile;      // the save file the game was loaded from; empty for a new game
        std::string packPath;      // the data pack the picture is read from; empty for a plain file
    };
    // The table the pieces lie on, screen pixels (what a camera will map one day).
    struct TABLE {
        BOARD board;
    };
    // The picture's size on the table in screen pixels, which the grid, the places and the save
    // follow, and its texels per screen pixel: on a screen of more device pixels per screen pixel the
    // picture, the mask and the pieces' images have that many more texels (never more than the
    // picture file holds), so each lands on one device pixel.
    struct DENSITY {
        int w = 0;
        int h = 0;
        float texels = 1.0f;
    };
    // The player's statistics of the game, kept in the save file.
    struct STATS {
        float sinceJoin = 0.0f;  // seconds since the last join
        float playTime = 0.0f;   // seconds played
        int hintsUsed = 0;
        int joins = 0;
        int score = 0;
        int speedSum = 0;        // the speed factors of every join, summed
        int fastJoins = 0;       // joins within two seconds of picking the piece up
        bool pocketUsed = false;
        bool sortUsed = false;
        bool touched = false;    // a piece was moved, turned or sorted, or the pocket used (not in the file)
    };
    // What the joins have made of the pieces.
    struct COUNTS {
        int units = 0;           // loose pieces and groups
        int loosePieces = 0;
        int borderParts = 0;     // units holding an edge piece; the frame is complete below 2
        int frameSize = 0;       // pieces of the complete frame's group; 0 before it is complete
        int newGroupSize = 0;    // pieces of the group the last join made
        int partA = 0;           // of them, those of the moved side
        int partB = 0;           // and those of the side it joined
    };
    // The tools' switches.
    struct SWITCHES {
        bool magnifier = false;
        bool borderFilter = false;  // only the edge pieces and the groups show
        bool image = false;         // the faint picture under the pieces
        bool fly = false;           // the fly frame with the picture
    };
    // The mouse's hold on the pieces.
    struct HOLD {
        int picked = 0;              // 1 + zOrder index of the piece under the mouse or held
        POINT_I lastMouse;           // where the held piece was last moved to the mouse
        float seconds = 0.0f;        // how long the current piece has been held
        bool pressInPocket = false;  // the last press (or the hover) was over the pocket
        int settleGroup = -1;        // the group just dropped or joined; goes back once it lies
    };
    // The selection rectangle.
    struct SELECTION {
        bool active = false;  // being dragged
        POINT_I anchor;       // its start
        POINT_I corner;       // its moving corner
    };
    // The hint: two neighbouring pieces that sparkle.
    struct HINT {
        bool active = false;
        POINT_I a;                // (col, row) of the hint's pieces
        POINT_I b;
        float timer = 0.0f;       // seconds since the last spark
        std::vector<int> raised;  // groups the hint on show brought to the front
    };
    // The glow of the group the last join made.
    struct PULSE {
        int group = -1;
        float phase = 0.0f;  // radians, 0 .. pi
    };
    // The glow running once around the complete frame.
    struct WAVE {
        int index = -1;      // borderRing index; -1 idle, -2 finished
        float timer = 0.0f;
        float step = 0.0f;   // seconds between two steps
    };
    // The finale: a sparkle on a random piece after another.
    struct SPARKLE {
        int index = -1;      // grid index; -1 idle, -2 the finale is over
        int left = 0;        // sparkles still to come
        float timer = 0.0f;
    };
    // Frees a sprite over the renderer's scene image, which is not the sprite's to free.
    struct SCENE_VIEW_FREE {
        void operator()(JST::JSPRITE* s) const;
    };
    // The sprites the system draws besides its pieces.
    struct SPRITES {
        std::unique_ptr<JST::JSPRITE> picture;
        std::unique_ptr<JST::JSPRITE> background;    // the table
        std::unique_ptr<JST::JSPRITE> mask;          // the cut preview's lines over the picture
        std::unique_ptr<JST::JSPRITE> selectionBox;
        std::unique_ptr<JST::JSPRITE, SCENE_VIEW_FREE> magnifier;  // the lens over the renderer's scene image
        std::unique_ptr<JST::JSPRITE> star;          // the star a join sends to the score panel
        std::unique_ptr<JST::JSPRITE> scorePanel;
    };
    // The tools' and the scoring's objects, the win dialog and the modal message.
    struct PARTS {
        std::unique_ptr<JST::FLUING_FRAME> flyFrame;
        std::unique_ptr<SCORE_COUNTER> scoreCounter;
        std::unique_ptr<POCKET> pocket;
        std::unique_ptr<JDIALOGWIN> winDialog;  // made by FinishGame
        std::unique_ptr<JST::ST> modal;         // a question the puzzle stands still for
    };
    // The particle systems, also in the host's effect slots while the system lives, and the joins'
    // pop-ups and flying stars, each removed when its Update answers kEffectDone.
    struct EFFECTS {
        std::unique_ptr<JST::PARTIC_CIRCLE> hintSparkle;
        std::unique_ptr<JST::PARTIC_CIRCLE> joinSparkle;
        std::unique_ptr<JST::PARTIC> starTrail;
        std::vector<std::unique_ptr<JST::STE>> running;
    };

    PUZZLE_OPTIONS options;
    LIFE life;
    SOURCE source;
    TABLE table;
    DENSITY density;
    STATS stats;
    COUNTS counts;
    SWITCHES tools;
    HOLD hold;
    SELECTION selection;
    HINT hint;
    PULSE pulse;
    WAVE wave;
    SPARKLE sparkle;
    SPRITES sprites;
    PARTS parts;
    EFFECTS effects;

    // The cut and its pieces. The system owns the pieces (privately, in grid order); zOrder, grid
    // and borderRing are views of them.
    int cols = 0;
    int rows = 0;
    std::vector<POINT_I> outlines;     // cols x rows x 24 points relative to each cell centre
    std::deque<PUZZLE_PIECE*> zOrder;  // front = drawn last = on top
    std::vector<PUZZLE_PIECE*> grid;   // index = col + row * cols
    std::vector<PUZZLE_PIECE*> borderRing;
    int groupCounter = 0;              // the last group id handed out

protected:
    // The white plain frame behind the picture while the cut preview shows.
    void DrawPreviewFrame();

    // ---- The tools' and the scoring's objects (PUZZLE_PIECES_SYSTEM_hooks.cpp) ----

    void MakeToolsAndScoring();
    void FreeToolsAndScoring();
    void MakeFlyFrame();
    void RollScore(float dt);
    void ToolsFrameWork(float dt);
    void ScoringTimers(float dt);
    // The modal message: true when it took the frame, answer then holds 0 or -8.
    bool ModalStep(int& answer);
    void FinishGame();
    // The win dialog's Update answer (-1 when it was closed).
    int WinDialogStep();
    int PocketUpdate();
    int FlyFrameStep();
    bool PocketIsOver() const;
    bool PocketIsOver(POINT_I at) const;
    bool PocketIsOpen() const;
    bool PocketMoving() const;
    POINT_F PocketSlide() const;
    POINT_I PocketArea() const;
    // Where a resting piece's centre stays: half a cell inside the board.
    RECT_F BoardKept(const PUZZLE_PIECE& p) const;
    // And for a piece in the pocket, the right and bottom limits inside the drawer's area.
    static POINT_F PocketKept(const PUZZLE_PIECE& p, POINT_I pocketArea);
    void SendToPocket(PUZZLE_PIECE* p);
    void SetSelectionInPocket(bool flag);
    int ScoreJoin(int i, int j);
    void SetJoinSparkleRadius(int r);
    void JoinEffects(int x, int y, const std::string& text);
    void DrawHintParticles();
    void DrawScoreCounter();
    void DrawFlyFrame();
    void DrawPocketBack();
    void DrawPocketFront();
    void DrawOtherParticles();
    void DrawMagnifier();
    void DrawWinDialogAndModal();

    PUZZLE_HOST& host;

private:
    // Construction and layout.
    void LayoutPicture(int height);
    // The picture file at the density the renderer shows it (PUZZLE_PIECES_SYSTEM_picture.cpp);
    // sets density. Answers the renderer's stand-in when the file cannot be read.
    std::unique_ptr<JST::JSPRITE> LoadPicture(const std::string& file);
    std::unique_ptr<JST::JSPRITE> LoadDensePicture(const std::string& file, float scale);
    // A sprite over texels of the picture (or the mask) laid out at the picture's size in screen pixels.
    void ShowAtPictureSize(JST::JSPRITE& s) const;
    void FreePieces();
    // Update.
    int UpdatePlaying(float dt);
    void PieceWork(float dt);
    void StepPulse(float dt);
    void UpdateEffects();
    // Tools and scoring, every frame.
    void HintSparkleStep(float dt);
    void SettleFrame();
    // Flies a resting piece to (x, y) in about one second.
    static void FlyTo(PUZZLE_PIECE& p, int x, int y);
    // A piece the hint may show: visible through the border filter and reachable in the pocket.
    bool HintCandidate(const PUZZLE_PIECE& p) const;
    void HintToFront(PUZZLE_PIECE& p);
    // The groups the hint raised settle and go back behind the loose pieces (the held one stays).
    void ReturnHintGroups();
    // Mouse.
    int RightPress();
    int LeftPress();
    int Drag();
    int LeftRelease();
    int Hover();
    void StartSelection();
    void FollowSelection();
    void ClearSelectionBox();
    void KeepSelectionIfSeveral();
    // The rectangle's release: the box goes, the selection stays only when it holds two units.
    void EndSelection();
    void GroupSnap(int g);
    bool AtHint(const PUZZLE_PIECE& p) const;
    // Snap and join.
    bool SnapSide(const PUZZLE_PIECE& a, const PUZZLE_PIECE& b) const;
    void Align(int i, const PUZZLE_PIECE& b);
    void Join(int i, int j);
    void Regroup(int from, int to, PUZZLE_PIECE& p);
    // Drawing.
    void DrawPlaying();
    void DrawRestingPieces();
    void DrawRaisedPieces();
    // Draws zOrder[from] and the block of its group that follows it; answers the index after it.
    std::size_t DrawBlock(std::size_t from, bool resting);
    bool DrawnInPass(const PUZZLE_PIECE& p, bool resting) const;
    POINT_F DrawOffset(const PUZZLE_PIECE& p) const;
    void DrawShadow(PUZZLE_PIECE& p, POINT_F offset);
    void DrawPiece(PUZZLE_PIECE& p, POINT_F offset);
    void DrawGlow(PUZZLE_PIECE& p, float x, float y, float strength);
    // The join pulse, the border wave and the finale sparkle.
    void DrawEffectGlows(PUZZLE_PIECE& p, float x, float y);
    void DrawSelectionBox();
    // Screen helpers.
    static int ScreenW();
    static int ScreenH();
    static POINT_I ScreenCentre();
    POINT_I Mouse() const;
    // Where the press or release of a button (1 left, 3 right) shown this frame was made: a press
    // acts there even when the mouse moved on before the frame saw it.
    POINT_I ButtonAt(int button) const;

    // What the system owns of one piece: the record and its image, which the record's sprite views.
    struct OWNED_PIECE {
        std::unique_ptr<PUZZLE_PIECE> piece;
        std::unique_ptr<JST::JSPRITE> sprite;
    };

    PUZZLE_CUT cutter;  // the grid and outlines of the last preview or cut
    std::vector<OWNED_PIECE> owned;  // grid order
    PUZZLE_PLAYER_PROFILE* settings = nullptr;  // the player's record; not owned
    VEL::INPUT* input = nullptr;                // the engine's
    std::unique_ptr<VEL::FONT> diagnosticFont;
};

}  // namespace GAME
