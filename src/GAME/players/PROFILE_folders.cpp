// The profile's folders: start-up, the last-player file, the player folders and their listing.
#include "GAME/players/PAZZLE_PROFILE_MANAGER.h"
#include "GAME/players/PROFILE.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace GAME {

namespace {
constexpr int kFoldersOnly = 1;  // ListDirectory mode: directories only
}  // namespace

namespace names = profile_names;

std::string PROFILE::DefaultName() { return names::UsableName(strings.default_player_name, names::kFallbackPlayer); }

// Name and settings start as defaults, so the paths and the record are valid before anything is
// read from disk. Four cases follow: no data folder, a first start, player folders without a
// last-player file, and the usual start that loads the named player. The record object is filled
// in place, never replaced, because GetSettings hands out its pointer.
PROFILE::PROFILE(VEL::FONT* f)
    : name(DefaultName()),
      settings(std::make_unique<PUZZLE_PLAYER_PROFILE>()),
      font(f) {
    const VEL::ST_GAME& game = VEL::GetGame();
    SetDefaultSettings(*settings, DisplayChoiceFor(game.pixelCount, game.screenW, game.screenH), game.fullScreen);
    const std::string documents = VEL::FILE_SYS::DocumentsFolder();
    companyFolder = names::CompanyFolderPath(documents, tuning.company);
    dataFolder = names::DataFolderPath(documents, tuning.company, tuning.product);
    VEL::Log("Profile start");
    // A data folder without LC.pzl and without any folder in it still counts as a first start.
    // With one folder in it and no LC.pzl, the next case applies instead.
    if (dataFolder.empty()) {
        VEL::Log("No documents folder: the player's settings are not kept");
    } else if (!VEL::FILE_SYS::FileExists(dataFolder) ||
               (!VEL::FILE_SYS::FileExists(LastPlayerPath()) &&
                VEL::FILE_SYS::ListDirectory(dataFolder, "*.*", kFoldersOnly).empty())) {
        // No player yet (the display settings may already have made the folder).
        VEL::Log("FirstTimeStart" + dataFolder);
        // The company folder comes first because the data folder lies inside it.
        VEL::FILE_SYS::MakeDirectory(companyFolder);
        VEL::FILE_SYS::MakeDirectory(dataFolder);
        CreatePlayerDir();
        WriteLastPlayer();
        firstStart = true;
        // The default player's folder must exist by now, since the list is filled from the folders
        // on disk. OpenDialog then needs the manager made here.
        OpenManager();
        manager->OpenDialog();  // a first player is asked for a name straight away
    } else if (ReadLastPlayer() == 0) {
        // A missing file left the name at the default; writing it lets the next start find it.
        WriteLastPlayer();
        CreatePlayerDir();
    } else {
        // The folder first, so a player whose folder has gone gets the default set.bin written.
        if (!VEL::FILE_SYS::FileExists(GetPlayerDir())) CreatePlayerDir();
        Load();
    }
    RemoveStaleTempFiles();
    VEL::Log("PROFILE::PROFILE end" + std::to_string(settings->totalFrameSizes));
}

PROFILE::~PROFILE() = default;

std::string PROFILE::GetPlayerDir() const {
    const std::string folder = VEL::FILE_SYS::PlayerFolder(dataFolder, name);
    // An empty path stays empty: adding the slash would turn it into the root folder.
    return folder.empty() ? folder : folder + "/";
}

std::string PROFILE::LastPlayerPath() const {
    return dataFolder.empty() ? std::string() : dataFolder + "/" + names::kLastPlayerFile;
}

// Answers 1 for an unusable name too, because ReadLastPlayerName has already put the default into
// name. The file itself is not rewritten here.
int PROFILE::ReadLastPlayer() {
    const std::string path = LastPlayerPath();
    if (path.empty()) return 0;
    switch (names::ReadLastPlayerName(path, DefaultName(), name)) {
        case names::LAST_PLAYER::Missing:
            return 0;
        case names::LAST_PLAYER::Unusable:
            VEL::Log("Last player's name cannot name a folder; the default player is used");
            break;
        case names::LAST_PLAYER::Read:
            break;
    }
    VEL::Log("Readed last character is " + name);
    return 1;
}

void PROFILE::WriteLastPlayer() {
    const std::string path = LastPlayerPath();
    if (path.empty()) return;
    // A failed write is only logged and the folder is still made, so the player can go on in this
    // run.
    if (!names::WriteLastPlayerName(path, name)) VEL::Log("Last player not written: " + path);
    if (!VEL::FILE_SYS::FileExists(GetPlayerDir())) CreatePlayerDir();
}

// The gate for names that come from outside: an unusable one gives an empty path, which the
// callers take as a refusal.
std::string PROFILE::FolderOf(const std::string& player) const {
    return names::IsUsableName(player) ? VEL::FILE_SYS::PlayerFolder(dataFolder, player) : std::string();
}

// Any doubt answers false, since a true answer lets the folder be renamed. A folder that is empty
// or holds only set.bin passes; one more file beside it, or a folder that cannot be listed, does
// not.
bool PROFILE::TakesFirstName() const {
    if (!firstStart || name != DefaultName()) return false;
    // Settings of its own; the display choice follows the running mode for every player.
    if (*settings != DefaultProfile(settings->screen, settings->full)) return false;
    const std::string folder = FolderOf(name);
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // Paths are compared as text, not as files, so this path must be built from the same folder
    // string as the iterator's.
    const std::filesystem::path setBin = SetBinPath(folder);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec))
        if (it->path() != setBin) return false;  // a save, the results, anything else
    // An error while listing also ends the loop, so ec tells a complete pass from one cut short.
    return !ec;
}

bool PROFILE::RenamePlayerFolder(const std::string& from, const std::string& to) {
    const std::string source = FolderOf(from), target = FolderOf(to);
    if (source.empty() || target.empty()) return false;
    // symlink_status does not follow links, so even a link pointing nowhere counts as something
    // there. An error other than a missing path refuses the rename as well.
    std::error_code ec;
    // rename() would replace an empty folder of that name: another player's folder is never taken over.
    if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) return false;
    std::filesystem::rename(source, target, ec);
    return !ec;
}

void PROFILE::CreatePlayerDir() {
    const std::string folder = GetPlayerDir();
    if (folder.empty()) return;
    // Only the answer 2 is treated as a failure; other answers pass without a message.
    if (VEL::FILE_SYS::MakeDirectory(folder) == 2) VEL::Log("Player folder not made: " + folder);
}

void PROFILE::RemoveStaleTempFiles() const {
    if (dataFolder.empty()) return;
    // Writes cut short by a killed game leave their temporary files beside the player's files.
    int removed = VEL::FILE_SYS::RemoveStaleTempFiles(dataFolder);
    // Goes one level down and no deeper. It lists the disk directly rather than through
    // ListPlayers, so the own pictures' folder and folders with unusable names are covered too.
    for (const VEL::DIR_ENTRY& e : VEL::FILE_SYS::ListDirectory(dataFolder, "*.*", kFoldersOnly))
        removed += VEL::FILE_SYS::RemoveStaleTempFiles(dataFolder + "/" + e.name);
    if (removed > 0) VEL::Log("Unfinished writes removed: " + std::to_string(removed));
}

// Each call clears and refills the one vector it returns by reference, so a caller that may list
// again while looping needs a copy.
const std::vector<VEL::DIR_ENTRY>& PROFILE::ListPlayers() {
    folderList.clear();
    if (dataFolder.empty()) return folderList;
    const std::string fallback = DefaultName();
    for (VEL::DIR_ENTRY& e : VEL::FILE_SYS::ListDirectory(dataFolder, "*.*", kFoldersOnly)) {
        if (e.name == names::kOwnPicturesFolder) continue;  // the pictures every player shares
        // Two folders with unusable names both become the default name and give one row. A listed
        // name therefore need not match a folder on disk.
        e.name = names::UsableName(e.name, fallback);
        const bool listed = std::any_of(folderList.begin(), folderList.end(),
                                        [&](const VEL::DIR_ENTRY& f) { return f.name == e.name; });
        if (!listed) folderList.push_back(std::move(e));
    }
    return folderList;
}

bool PROFILE::DeletePlayerFolder(const std::string& player) {
    const std::string path = FolderOf(player);
    if (path.empty()) {
        VEL::Log("Delete refused: no player folder can be named " + player);
        return false;
    }
    std::error_code ec;
    // Looks at the entry itself: a link to a folder reports as a link and is refused below, so the
    // folder it points to is left alone.
    const std::filesystem::file_status st = std::filesystem::symlink_status(path, ec);
    // Tested before ec, because a missing path can come with an error code set as well.
    if (st.type() == std::filesystem::file_type::not_found) return true;  // a name never played: nothing on disk
    if (ec || st.type() != std::filesystem::file_type::directory) {
        VEL::Log("Delete refused: not a folder of its own: " + path);
        return false;
    }
    if (!VEL::FILE_SYS::DeleteDirectory(path)) {
        VEL::Log("Delete failed: " + path);
        return false;
    }
    return true;
}

}  // namespace GAME
