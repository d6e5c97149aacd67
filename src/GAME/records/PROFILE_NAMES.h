#pragma once
// Player names as folder names, the data folder's path and the last-player file LC.pzl.
// Depends on the engine only, so the reader of LC.pzl can be fuzzed on its own.
#include <cstddef>
#include <string>

namespace GAME::profile_names {

constexpr std::size_t kMaxNameBytes = 255;           // longest folder name the file system takes (NAME_MAX)
constexpr const char* kFallbackFolder = "Mozaika";   // stands in for an empty or unsafe company or product name
constexpr const char* kFallbackPlayer = "Игрок";     // stands in for an unusable default player name
constexpr const char* kLastPlayerFile = "LC.pzl";
constexpr const char* kOwnPicturesFolder = "pictures";  // every player's own pictures: a folder beside theirs, never a player

// True when name can be one player folder directly below the data folder and be shown: a plain
// folder name (not empty, not "." or "..", no '/', '\\' or NUL) of at most kMaxNameBytes bytes,
// valid UTF-8 without control characters (a line break included), and not the own-pictures folder.
bool IsUsableName(const std::string& name);
// name when it is usable, else fallback (unchanged).
std::string UsableName(const std::string& name, const std::string& fallback);

// documents + "/" + company + "/" + product, each name replaced by kFallbackFolder when it is not a
// usable folder name, so the data folder is never the documents folder itself nor outside it.
// Empty when documents is empty (no documents folder: nothing is kept).
std::string CompanyFolderPath(const std::string& documents, const std::string& company);
std::string DataFolderPath(const std::string& documents, const std::string& company, const std::string& product);

enum class LAST_PLAYER {
    Missing,   // no LC.pzl, not a regular file, or unreadable: name untouched
    Read,      // name = the file's whole content, unchanged
    Unusable,  // the content cannot name a folder: name = fallback
};

// Reads the last player's name from the file at path: its whole content, no trimming.
LAST_PLAYER ReadLastPlayerName(const std::string& path, const std::string& fallback, std::string& name);
// Replaces the file at path with exactly name (no line end), crash-safe. False when it failed.
bool WriteLastPlayerName(const std::string& path, const std::string& name);

}  // namespace GAME::profile_names
