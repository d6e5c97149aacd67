// The profile's settings record: set.bin, the display configuration it chooses, and other players' scores.
#include "GAME/players/PROFILE.h"

#include "engine/LOG.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <climits>

namespace GAME {

namespace {

constexpr const char* kFloatProbe = "1.054";  // a fixed value the settings log starts with

// The display mode a screen choice names, as the configuration stores it.
struct DISPLAY {
    int w, h;
};
constexpr struct {
    int screen;
    DISPLAY display;
} kModes[] = {{PUZZLE_PLAYER_PROFILE::kScreen1024, {1024, 768}},
              {PUZZLE_PLAYER_PROFILE::kScreen1440, {1440, 900}},
              {PUZZLE_PLAYER_PROFILE::kScreen1920, {1920, 1080}}};

std::string Bool(bool b) { return b ? "1" : "0"; }

// One line per field, as a player's bug report shows them.
void LogRecord(const PUZZLE_PLAYER_PROFILE& r) {
    VEL::Log(std::string("float ") + kFloatProbe);
    VEL::Log("screen " + std::to_string(r.screen));
    VEL::Log("\nFull? " + Bool(r.full));
    VEL::Log("\nFastCollector" + Bool(r.fastCollector));
    VEL::Log("\nMusicVolum " + std::to_string(r.fMusicVolume));
    VEL::Log("\nSound " + std::to_string(r.fSoundVolume));
    VEL::Log("\nCursor " + Bool(r.cursor));
    VEL::Log("\nColor " + std::to_string(r.color));
    std::string trophies = "\ntrofei:";
    // The first value follows the colon directly and each later one starts its own line: 2, 0, 1
    // is logged as "trofei:2", then "0", then "1".
    for (std::size_t i = 0; i < r.trophies.size(); ++i) trophies += (i ? "\n" : "") + std::to_string(r.trophies[i]);
    VEL::Log(trophies);
}

// Totals are stored unsigned but answered as int, so they stop at INT_MAX: 3000000000 gives
// 2147483647, where a plain cast would come out negative.
int ClampScore(std::uint32_t total) { return static_cast<int>(std::min<std::uint32_t>(total, INT_MAX)); }

}  // namespace

// Empty when there is no player folder. LoadDefaults and Save test for that before writing, and
// log the path either way.
std::string PROFILE::SetBinFile() const {
    const std::string folder = GetPlayerDir();
    return folder.empty() ? folder : SetBinPath(folder);
}

// Overwrites the screen choice and full-screen flag with what the engine is running now, so after
// Load these two follow the display and not set.bin.
void PROFILE::TakeEngineDisplay() {
    const VEL::ST_GAME& game = VEL::GetGame();
    settings->screen = DisplayChoiceFor(game.pixelCount, game.screenW, game.screenH);
    settings->full = game.fullScreen;
}

// Resets the record first so that nothing of an earlier load remains. Defaults are used just for a
// missing folder or file; after any other answer of LoadSetBin the record stays as that call left
// it. The engine's display is taken last, since reading the file earlier could have set other
// values.
void PROFILE::Load() {
    VEL::Log("old name profile");  // the record's name field is never filled
    *settings = PUZZLE_PLAYER_PROFILE{};
    const std::string folder = GetPlayerDir();
    if (folder.empty() || LoadSetBin(folder, *settings) == SET_BIN::Missing) {
        VEL::Log("File not exist" + SetBinFile());
        LoadDefaults();
    }
    TakeEngineDisplay();
    VEL::Log("name load profile");
}

// Fills the record, writes it as the player's set.bin and stores the engine's present resolution
// in the configuration. Without a player folder the write is skipped and logged, but the defaults
// still stand in memory.
void PROFILE::LoadDefaults() {
    const VEL::ST_GAME& game = VEL::GetGame();
    SetDefaultSettings(*settings, DisplayChoiceFor(game.pixelCount, game.screenW, game.screenH), game.fullScreen);
    const std::string path = SetBinFile();
    VEL::Log("Loading default settings" + path);
    if (path.empty() || !SaveSetBin(GetPlayerDir(), *settings)) VEL::Log("Default settings not written: " + path);
    VEL::GetGame().SaveConfig(game.resX, game.resY, settings->full, false);
}

// Writes set.bin first and the display configuration second; a failed write is logged and does not
// keep the configuration from being stored.
void PROFILE::Save() {
    VEL::ST_GAME& game = VEL::GetGame();
    const std::string path = SetBinFile();
    VEL::Log("Saving " + path);
    LogRecord(*settings);
    if (path.empty() || !SaveSetBin(GetPlayerDir(), *settings)) VEL::Log("Settings not written: " + path);
    // Starts from the engine's own mode, which the branches below replace. Choosing kScreen1440
    // with full off, for example, stores 1440 x 900 and no full screen.
    DISPLAY display{game.resX, game.resY};
    bool full = game.fullScreen;
    if (settings->screen == PUZZLE_PLAYER_PROFILE::kScreenDesktop) {
        display = {game.screenW, game.screenH};
        full = settings->full = true;  // only the record in memory: set.bin keeps what was chosen
    } else if (const auto* m = std::find_if(std::begin(kModes), std::end(kModes),
                                            [&](const auto& mode) { return mode.screen == settings->screen; });
               m != std::end(kModes)) {
        display = m->display;
        full = settings->full;
    }  // any other choice keeps the engine's own mode
    game.SaveConfig(display.w, display.h, full, false);
    VEL::Log("Saved " + path);
}

int PROFILE::ScoreOf(const std::string& player) {
    VEL::Log("4 name " + player);
    const std::string folder = FolderOf(player);
    const std::string path = folder.empty() ? folder : SetBinPath(folder);
    VEL::Log("Checking... " + path);
    // The current player is answered from memory, because the record may be newer than set.bin.
    if (player == name) return ClampScore(settings->totalScore);
    // kNoScore marks a player without a settings file, as opposed to one whose file holds a total.
    if (path.empty() || !VEL::FILE_SYS::FileExists(path)) return kNoScore;
    VEL::Log("file exist");
    PUZZLE_PLAYER_PROFILE other;
    LoadSetBin(folder, other);
    VEL::Log("NAME " + player + " ADR " + path + " SCORE " + std::to_string(other.totalScore));
    return ClampScore(other.totalScore);
}

// Unlike ScoreOf, this answers 0 for a player without a folder or file, so callers cannot tell
// that case from a player who has finished nothing.
int PROFILE::FinishedPuzzlesOf(const std::string& player) {
    if (player == name) return settings->finishedPuzzles;
    const std::string folder = FolderOf(player);
    PUZZLE_PLAYER_PROFILE other;
    if (folder.empty() || LoadSetBin(folder, other) == SET_BIN::Missing) return 0;
    return other.finishedPuzzles;
}

}  // namespace GAME
