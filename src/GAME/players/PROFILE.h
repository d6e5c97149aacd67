#pragma once
// The current player: finds or makes the data folders at start-up, remembers the last player in
// LC.pzl, keeps the settings record (set.bin) and runs the player list window.
// Made on the start-up thread inside the load lock; used by the main thread afterwards.
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "engine/FILE_SYS.h"

#include <memory>
#include <string>
#include <vector>

namespace VEL { class FONT; }

namespace GAME {

class PAZZLE_PROFILE_MANAGER;

class PROFILE {
public:
    // UpdateManager answers.
    static constexpr int kNothing = 0;         // no list open, or it was just closed with Cancel
    // A player was chosen, renamed or the current one deleted: reload the saves, apply the settings.
    static constexpr int kPlayerChanged = -5;
    static constexpr int kBusy = -6;           // the list is open and takes the input

    static constexpr int kNoScore = -1;        // ScoreOf: the player's record cannot be read

    // font (the big font) writes the welcome line and the player list; not owned, may be null.
    explicit PROFILE(VEL::FONT* font);
    ~PROFILE();
    PROFILE(const PROFILE&) = delete;
    PROFILE& operator=(const PROFILE&) = delete;

    // The current record; the pointer stays the same for the profile's life.
    PUZZLE_PLAYER_PROFILE* GetSettings() { return settings.get(); }
    // The player folder, ending in '/'; empty when there is no documents folder, and then nothing
    // may be written (an empty folder would put files in the working directory).
    std::string GetPlayerDir() const;
    // The current player's name (the player folder's name).
    const std::string& GetName() const { return name; }
    // The folder holding LC.pzl and the player folders, without a trailing '/'; empty when none.
    const std::string& GetDataFolder() const { return dataFolder; }

    // Reads set.bin (missing: the defaults, written); screen and full screen follow the engine.
    void Load();
    // Writes set.bin and the display configuration chosen by the record's screen.
    void Save();
    // The default settings over the record, written to set.bin and the display configuration.
    void LoadDefaults();
    // 1 when LC.pzl gave the name (an unusable one gives the default name), 0 when there is none.
    int ReadLastPlayer();
    // Writes the name to LC.pzl, then makes the player folder when it is missing.
    void WriteLastPlayer();
    void CreatePlayerDir();

    // Opens the player list filled with the player folders (nothing when it is open already).
    void OpenManager();
    // One frame of the open list: kNothing, kBusy or kPlayerChanged. The first name entered after a
    // first start takes the place of the default player the start made, while that player has
    // nothing of its own (TakesFirstName).
    int UpdateManager();
    void DrawManager();
    void LayoutManager(int W, int H);
    PAZZLE_PROFILE_MANAGER* GetManager() { return manager.get(); }

    // "Добро пожаловать, <name> !" centred at (x, 0.8 y); nothing while a first start asks for the
    // first player's name (the default player is nobody yet).
    void DrawWelcome(int x, int y);

    // The player folders of the data folder (names that cannot be folders read as the default
    // name, each name once), in the listing's order: the reverse of the sorted names.
    const std::vector<VEL::DIR_ENTRY>& ListPlayers();
    // A player's total score from their set.bin; the current player's from memory; else kNoScore.
    int ScoreOf(const std::string& player);
    // The number of puzzles a player finished, read as ScoreOf reads the score; 0 when unknown.
    int FinishedPuzzlesOf(const std::string& player);

    // Deletes the folder of player: only a real folder (not a link) directly below the data folder
    // with a usable name; a folder that is not there counts as deleted. False when refused or failed.
    bool DeletePlayerFolder(const std::string& player);
    // The name players get when none can be had: the string table's default_player_name, or a fixed
    // name when that cannot name a folder.
    static std::string DefaultName();

private:
    std::string LastPlayerPath() const;
    std::string SetBinFile() const;
    // Screen choice and full-screen flag of the engine's current display mode.
    void TakeEngineDisplay();
    int ManagerDelete();
    int ManagerNameEntered();
    // True while the current player is the default player a first start made and has nothing of
    // its own: a set.bin with the default settings (the display choice aside) at most, no saves,
    // no results, nothing else in the folder.
    bool TakesFirstName() const;
    // The player folder of player, or empty when the name cannot be one.
    std::string FolderOf(const std::string& player) const;
    // Gives the player folder of from the name to; false when either name cannot be a player folder,
    // something named to is there already, or the rename failed.
    bool RenamePlayerFolder(const std::string& from, const std::string& to);
    // Temporary files of writes cut short, in the data folder and the folders below it.
    void RemoveStaleTempFiles() const;

    std::string companyFolder;
    std::string dataFolder;
    std::string name;
    std::unique_ptr<PUZZLE_PLAYER_PROFILE> settings;
    VEL::FONT* font;
    std::vector<VEL::DIR_ENTRY> folderList;
    std::unique_ptr<PAZZLE_PROFILE_MANAGER> manager;
    bool firstStart = false;  // this run made the data folder and its default player, whose name is still to come
};

}  // namespace GAME
