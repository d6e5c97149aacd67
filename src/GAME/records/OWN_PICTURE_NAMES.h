#pragma once
// The names of the player's own pictures, kept in the folder profile_names::kOwnPicturesFolder of the
// data folder: the game makes every name itself ("<id>.jpg" for a copy, "<id>_s.jpg" for its
// thumbnail, "<id>@2x.jpg" and "<id>_s@2x.jpg" for the two at twice the density), and saves and score records name a file by a token ("pictures/<name>") that resolves
// only to a game-made name inside that folder, wherever the data folder lies.
#include <string>

namespace GAME {

namespace own_pictures {

std::string PictureName(int id);
std::string ThumbnailName(int id);
std::string DensePictureName(int id);
std::string DenseThumbnailName(int id);
// The id of a copy's name, 0 when the name is not one the game makes for a copy.
int PictureId(const std::string& name);
// The id of a copy's or a thumbnail's name (either density), 0 for any other name.
int FileId(const std::string& name);

}  // namespace own_pictures

// The folder of the copies: set once by the controller (from the data folder) before anything asks,
// empty before; safe to read from any thread.
void SetOwnPicturesFolder(const std::string& folder);
std::string OwnPicturesFolder();
// A copy's or thumbnail's path inside the folder as saves and score records name it; any other path
// comes back unchanged.
std::string OwnPictureToken(const std::string& path);
// The path a token names inside the folder; empty when text is not a token of a game-made name (or
// no folder is set).
std::string OwnPicturePath(const std::string& text);

}  // namespace GAME
