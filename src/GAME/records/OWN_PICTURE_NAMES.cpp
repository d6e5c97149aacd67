/*
 * Turns ids into picture file names and back, and paths into tokens that do not depend on where
 * the data folder lies. Parsing accepts a name only when the naming functions would build exactly
 * that name from the id. OwnPictureToken makes a candidate and keeps it only if OwnPicturePath
 * resolves it, so both directions share one check. The folder is shared state behind a mutex;
 * while it is empty, paths pass through unchanged and no token resolves.
 */
#include "GAME/records/OWN_PICTURE_NAMES.h"

#include "GAME/records/PROFILE_NAMES.h"

#include <charconv>
#include <mutex>

namespace GAME {

namespace {

constexpr const char* kPictureExt = ".jpg";
constexpr const char* kThumbnailExt = "_s.jpg";
constexpr const char* kDensePictureExt = "@2x.jpg";     // a copy at twice the density
constexpr const char* kDenseThumbnailExt = "_s@2x.jpg";  // its thumbnail at twice the density
// Nine digits give at most 999999999, so the parse in IdBefore cannot overflow an int.
constexpr std::size_t kMaxIdDigits = 9;  // ids stay far below int's limit

std::mutex folderMutex;
std::string ownFolder;

// Saves name a file by the folder's name, a slash and the file's name.
std::string TokenPrefix() { return std::string(profile_names::kOwnPicturesFolder) + "/"; }

bool EndsWith(const std::string& s, const std::string& tail) {
    // Strictly longer, so a bare ".jpg" fails and IdBefore has at least one character to look at.
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The number before tail in name: digits only, no leading zero; 0 when there is none.
int IdBefore(const std::string& name, const std::string& tail) {
    if (!EndsWith(name, tail)) return 0;
    const std::size_t n = name.size() - tail.size();
    // "07.jpg" would parse to 7, whose own name is "7.jpg"; refusing the leading zero keeps one
    // name per id and leaves 0 free to mean none.
    if (n > kMaxIdDigits || name[0] == '0') return 0;
    for (std::size_t i = 0; i < n; ++i)
        if (name[i] < '0' || name[i] > '9') return 0;
    int id = 0;
    std::from_chars(name.data(), name.data() + n, id);
    return id;
}

}  // namespace

namespace own_pictures {

std::string PictureName(int id) { return std::to_string(id) + kPictureExt; }
std::string ThumbnailName(int id) { return std::to_string(id) + kThumbnailExt; }
std::string DensePictureName(int id) { return std::to_string(id) + kDensePictureExt; }
std::string DenseThumbnailName(int id) { return std::to_string(id) + kDenseThumbnailExt; }
int PictureId(const std::string& name) { return EndsWith(name, kThumbnailExt) ? 0 : IdBefore(name, kPictureExt); }
int FileId(const std::string& name) {
    if (EndsWith(name, kDenseThumbnailExt)) return IdBefore(name, kDenseThumbnailExt);
    if (EndsWith(name, kDensePictureExt)) return IdBefore(name, kDensePictureExt);
    return EndsWith(name, kThumbnailExt) ? IdBefore(name, kThumbnailExt) : PictureId(name);
}

}  // namespace own_pictures

void SetOwnPicturesFolder(const std::string& folder) {
    const std::lock_guard lock(folderMutex);
    ownFolder = folder;
}

std::string OwnPicturesFolder() {
    const std::lock_guard lock(folderMutex);
    return ownFolder;
}

std::string OwnPictureToken(const std::string& path) {
    const std::string folder = OwnPicturesFolder();
    // The slash test keeps a sibling out: with folder "/d/pictures", the path "/d/pictures2/7.jpg"
    // shares the prefix but is not inside.
    if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
        path[folder.size()] != '/')
        return path;
    const std::string token = TokenPrefix() + path.substr(folder.size() + 1);
    return OwnPicturePath(token).empty() ? path : token;
}

std::string OwnPicturePath(const std::string& text) {
    const std::string prefix = TokenPrefix();
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string name = text.substr(prefix.size());
    // Only digits and a fixed ending pass, so a name with a slash or ".." can never lead out of
    // the folder.
    if (own_pictures::FileId(name) == 0) return {};
    const std::string folder = OwnPicturesFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace GAME
