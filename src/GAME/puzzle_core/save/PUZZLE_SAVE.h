#pragma once
// The save file of a puzzle in progress: a small XML document (slot number + ".pzl") in the
// player's folder. Two halves:
// - the file model (PUZZLE_SAVE_DATA, ParseSave, WriteSave, the slot rule), which depends only on
//   the engine and data layers, so a fuzz target can link it on its own (PUZZLE_SAVE.cpp);
// - the glue that fills the model from a piece system and puts a piece system back from it
//   (PUZZLE_SAVE_system.cpp).
// Main thread only. No function throws; failures are logged and answered as values.
#include <cstddef>
#include <string>
#include <vector>

namespace GAME {

class PUZZLE_PIECES_SYSTEM;
struct PUZZLE_PLAYER_PROFILE;

// One "Piece" element, for the piece at the same place in grid order (index col + row * cols).
struct PUZZLE_SAVE_PIECE {
    float x = 0.0f;    // "posx": sprite centre, screen pixels (drawer pixels while in the pocket)
    float y = 0.0f;    // "posy"
    int rot = 0;       // "trt": quarter turns clockwise, 0..3
    int group = 0;     // "nstr": group id, 0 for a loose piece
    int inPocket = 0;  // "BK": 1 while in the pocket, else 0
    int z = -1;        // "z": place in the z-order, 0 = on top; -1 when the file has none

    bool operator==(const PUZZLE_SAVE_PIECE&) const = default;
};

// The whole file. Every value read by ParseSave is already made safe (see there).
struct PUZZLE_SAVE_DATA {
    static constexpr const char* kExtension = ".pzl";
    static constexpr const char* kPackPasswordField = "6039";  // "ImgPss": a fixed text, never read
    static constexpr float kMaxSeconds = 1.0e7f;    // times above this (115 days) read as this
    static constexpr float kMaxCoordinate = 1.0e5f; // pixels; positions beyond read as this, so they truncate to int
    static constexpr int kMaxCounter = 100000000;   // counters above this read as this; later sums stay in int
    static constexpr int kMaxGroupId = 100000000;   // ids above this are not ours: the piece reads as loose
    static constexpr int kMaxPercent = 100;         // "distort" is a whole percentage, 0..100

    std::string picture;       // "ImgAdr": the full picture's file name
    std::string smallPicture;  // "ImgSmAdr": the thumbnail's file name
    std::string pack;          // "ImgPkAdr": the data pack the picture is read from; empty for plain files
    int N = 0;                 // "Min": pieces along the picture's shorter side (checked by the loader)
    int distortPercent = 0;    // "distort": distortion x 100, 0..100
    int typeborder = 0;        // "typeborder": 0 or 1
    bool fly = false;          // "fly": the fly frame was open (not restored)
    bool frame = false;        // "frame": the image tool was on (not restored)
    float sinceJoin = 0.0f;    // "regT": seconds since the last join
    float playTime = 0.0f;     // "regTa": seconds played
    int hintsUsed = 0;         // "regH"
    int joins = 0;             // "regCg"
    int score = 0;             // "regSc"
    int speedSum = 0;          // "regPf"
    int borderParts = 0;       // "regBr"
    int units = 0;             // "regF"
    bool rotation = false;     // "rt"
    bool pocketUsed = false;   // "regGVN", written 0 or 1
    bool sortUsed = false;     // "regGVN2", written 0 or 1
    int fastJoins = 0;         // "regFastGlue"
    int frameSize = 0;         // "regFinishP"
    int pixelCount = 0;        // "regRes": screen width x height when saved
    int groupCounter = 0;      // "cstr": the last group id handed out
    std::vector<PUZZLE_SAVE_PIECE> pieces;  // grid order

    bool operator==(const PUZZLE_SAVE_DATA&) const = default;
};

// Reads a save file's bytes (any encoding the XML library detects). False, with the reason in
// *why when given, when the bytes are not XML or hold no root element "Save". Missing attributes
// read as 0, 0.0, false or the empty text. Values are made safe as they are read:
// - rot is "trt" & 3; inPocket is 1 for any non-zero "BK"; typeborder is 1 for any non-zero value;
// - positions that are not finite read as 0, others are kept within +-kMaxCoordinate;
// - times that are not finite or are negative read as 0, others are capped at kMaxSeconds;
// - counters below 0 read as 0, above kMaxCounter as kMaxCounter; distortion is kept within 0..100;
// - a group id below 0 or above kMaxGroupId reads as 0 (loose);
// - the group counter is at least the largest group id read;
// - z below 0 reads as -1 (none).
// Only element children named "Piece" are pieces, in document order. N and the number of pieces
// are left for the loader to judge against the cut.
bool ParseSave(const void* bytes, std::size_t size, PUZZLE_SAVE_DATA& out, std::string* why = nullptr);
// The save file at path read whole (a regular file only, opened without waiting: a FIFO or a device
// there is refused at once) and parsed by ParseSave; why is "cannot be read" when it could not be read.
bool ReadSave(const std::string& path, PUZZLE_SAVE_DATA& out, std::string* why = nullptr);

// The document: the declaration line, then "Save" with its attributes in the file's fixed order on
// one line, one tab-indented empty "Piece" element per line, the closing tag. UTF-8 without a
// byte-order mark; doubles as "%g" (six significant digits), booleans as "true"/"false".
std::string WriteSave(const PUZZLE_SAVE_DATA& data);

// The number of save slots: maxSave, or 150 (logged) when it is below 2.
int SaveSlots(int maxSave);
// Where a new save goes in folder (a '/' is put after it when missing): the first of
// folder + i + ".pzl", i = 1 .. slots - 1, that does not exist; when all exist, the last of them.
std::string FreeSlotPath(const std::string& folder, int maxSave);

// ---- The piece system's side (PUZZLE_SAVE_system.cpp) ----

// The file model of a piece system: its picture, options, statistics, tools and every piece.
PUZZLE_SAVE_DATA SaveDataOf(const PUZZLE_PIECES_SYSTEM& sys, int pixelCount);

// Writes sys into playerDir (ending in '/' or not): over sys.source.saveFile when the puzzle was loaded
// from a file, else into FreeSlotPath(playerDir, tuning max_save). The write is crash-safe (a kill
// or a full disk leaves the old or the new complete file). Answers 0 when the file was written,
// -1 otherwise (logged): no player folder, a puzzle without pieces, or a failed write. *written
// gets the path written or tried. sys.source.saveFile is not changed.
int SavePuzzle(const PUZZLE_PIECES_SYSTEM& sys, const std::string& playerDir, int pixelCount,
               std::string* written = nullptr);

// Puts a newly constructed piece system back from the save file: the picture is cut again with the
// saved options, then every piece is put where it was saved (a place the table does not keep at the
// nearest one it does, see PUZZLE_PIECES_SYSTEM::SettleOnTable). Answers 0 with sys in the playing
// state (the caller lays it out with Reset(0), as after a cut); a saved pixel count (the virtual
// screen's width x height) other than pixelCount leaves the resolution question open in
// sys.parts.modal. Answers -1 (logged, the file kept) for a save that cannot be played: unreadable,
// not a save, N outside the cut's range, a picture that is neither a member of the game's picture
// pack nor a player's own picture named by its token, a picture that cannot be loaded or cut, cells
// under 2 pixels, or more Piece elements than the cut has pieces; sys is then unusable and the
// caller deletes it.
int LoadPuzzle(PUZZLE_PIECES_SYSTEM& sys, const std::string& file, PUZZLE_PLAYER_PROFILE* settings, int pixelCount);

}  // namespace GAME
