#pragma once
// The player's own pictures: image files the player drops onto the window become puzzle pictures.
// Each is decoded, turned upright by its EXIF orientation, shrunk to fit the board as the catalogue's
// pictures are, and stored as a copy with a thumbnail (and, for denser screens, both again at twice the
// size where the picture holds that many pixels) in the folder "pictures" of the game's data
// folder, shared by every player. The game names the copies itself ("<id>.jpg", "<id>_s.jpg"), so
// no dropped name can reach the file system. Saves and score records name a copy by a token
// ("pictures/<id>.jpg") that only resolves inside that folder.
// The store's work (Import, List, Remove) touches only files and pixels: any thread may run it.
#include "GAME/records/OWN_PICTURE_NAMES.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GAME {

// One stored picture.
struct OWN_PICTURE {
    int id = 0;
    std::string picture;    // path of the stored copy
    std::string thumbnail;  // path of its thumbnail
    bool operator==(const OWN_PICTURE&) const = default;
};

// What became of one file offered to the store.
enum class OWN_IMPORT {
    Added,
    NotAPicture,  // no format the image library reads
    Damaged,      // a picture format that does not decode to its end
    TooSmall,     // not even the smallest puzzle can be cut from it
    TooLarge,     // over the side or pixel limit
    Unreadable,   // missing, not a regular file, or cannot be read
    Folder,       // a folder, not a file
    DiskFull,     // no space left for the copy
    WriteFailed,  // the copy could not be written for another reason
};

struct OWN_IMPORT_RESULT {
    std::string source;     // the file as it was offered
    OWN_IMPORT status = OWN_IMPORT::Unreadable;
    OWN_PICTURE picture;    // the stored copy when Added
};

// Pixels as the engine keeps them: 0xAARRGGBB words, rows top-down.
struct OWN_IMAGE {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

namespace own_pictures {

constexpr int kBoardW = 800, kBoardH = 600;    // pixels: catalogue pictures are shrunk into this box for the board
constexpr int kThumbSide = 320;                // pixels: a thumbnail's long side at most, as the catalogue's
constexpr int kDenseFactor = 2;                // texels per pixel of the copies kept for denser screens
constexpr int kSmallestPuzzle = 3;             // pieces along each side of the smallest puzzle
constexpr int kSmallestPieceSide = 32;         // pixels: a piece the mouse can still take and its tabs fit on
constexpr int kMinSide = kSmallestPuzzle * kSmallestPieceSide;  // pixels: the stored copy's short side at least
constexpr std::int64_t kMaxSide = 16384;       // pixels: longer sides are refused
constexpr std::int64_t kMaxPixels = 100000000; // pixels: 100 megapixels at most
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;  // bytes: a file the plain reader takes whole
constexpr int kPictureQuality = 90;            // JPEG quality of the copy, as the catalogue's pictures
constexpr int kThumbQuality = 88;              // JPEG quality of the thumbnail, as the catalogue's
constexpr std::uint32_t kWhite = 0xFFFFFFFF;   // transparent parts are laid on white, as the catalogue's

// The EXIF orientation (1..8) of JPEG bytes; 1 (as stored) when there is none or it is not valid.
int ExifOrientation(const unsigned char* data, std::size_t size);
// The picture turned and mirrored so that orientation o shows upright (EXIF 1..8; others change nothing).
OWN_IMAGE Orient(const OWN_IMAGE& in, int o);
// w x h fitted into boxW x boxH keeping its shape, never made larger; each side at least 1.
void FitSize(int w, int h, int boxW, int boxH, int& outW, int& outH);
// in shrunk to outW x outH (not larger than in), each pixel the average of the area it covers, laid on white.
OWN_IMAGE Shrink(const OWN_IMAGE& in, int outW, int outH);
// What the log and the messages call a picture the player offered or keeps: its file's own name (a
// folder's when the path ends in a slash). The log goes to standard output, which a desktop's journal
// keeps, so the folders of the player's disk stay out of it.
std::string PictureName(const std::string& path);

}  // namespace own_pictures

class OWN_PICTURE_STORE {
public:
    explicit OWN_PICTURE_STORE(std::string folder) : folder(std::move(folder)) {}

    const std::string& Folder() const { return folder; }
    // The stored pictures with both files present, by id.
    std::vector<OWN_PICTURE> List() const;
    // Reads, checks, turns, shrinks and stores source; nothing is stored unless the answer is Added.
    // Not to be run twice at once on one folder (ids are handed out from what is there).
    OWN_IMPORT_RESULT Import(const std::string& source) const;
    // Deletes the copy and its thumbnail; true when neither is left.
    bool Remove(const OWN_PICTURE& p) const;

private:
    // dense and denseThumb (twice the density) are written only when they hold pixels.
    OWN_IMPORT Store(const OWN_IMAGE& board, const OWN_IMAGE& thumb, const OWN_IMAGE& dense, const OWN_IMAGE& denseThumb,
                     OWN_PICTURE& out) const;

    std::string folder;
};

}  // namespace GAME
