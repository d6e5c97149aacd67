#pragma once
// The player's score file (Progress.xml in the player folder): one `element` under `root` per
// finished puzzle, in finishing order, only ever appended to. Reading never writes. Appending
// replaces the file as a whole (a crash leaves the old or the new file), and a file that cannot be
// parsed is renamed aside first, so no history is ever dropped.
// Depends on the engine and the catalogue only, so the reader can be fuzzed on its own.
// Main thread only.
#include "GAME/records/GAME_RESULT.h"

#include <string>
#include <vector>

namespace GAME {

// What one finished puzzle leaves in the score file.
struct SCORE_RECORD {
    std::string face;     // the small picture's file name (a book thumbnail or a save's picture)
    int score = 0;
    int count = 0;        // pieces, columns x rows
    bool rotata = false;  // pieces could be turned
    float time = 0.0f;    // seconds of play
};

// One record as the score board shows it.
struct SCORE_ENTRY {
    std::string face;     // empty when the record has none
    GAME_RESULT result;   // score, pieces, minutes and seconds (minutes may pass 59); all else 0
};

enum class SCORE_FILE_STATE {
    Missing,  // no file
    Ok,
    Damaged,  // unreadable, not XML, or no `root` element: entries hold what was read before the damage
};

struct SCORE_FILE_READ {
    SCORE_FILE_STATE state = SCORE_FILE_STATE::Missing;
    std::vector<SCORE_ENTRY> entries;  // file order
    std::string problem;               // what is wrong with a damaged file, for the log
};

// Answers of AppendScore and SaveScoreRecord.
constexpr int kScoreAppended = 0;      // the record is in the file (the file may be new)
constexpr int kScoreFreshFile = 1;     // the old file was damaged: it was renamed aside and a new one written
constexpr int kScoreNotSaved = -1;     // nothing written (no player folder, the rename or the write failed); logged

// FindFace answers.
constexpr int kFaceFound = 1;
constexpr int kFaceNotFound = -1;

// Attributes of an `element`, in the order they are written.
namespace score_keys {
constexpr const char* kRoot = "root";
constexpr const char* kElement = "element";
constexpr const char* kFace = "face";
constexpr const char* kScore = "score";
constexpr const char* kCount = "count";
constexpr const char* kRotata = "rotata";
constexpr const char* kTime = "time";
}  // namespace score_keys

// playerDir (ending in '/') + the catalogue's progress_file; empty when playerDir is empty.
std::string ScoreFilePath(const std::string& playerDir);
// True when the player has a score file: the score button is enabled exactly then.
bool ScoreFileExists(const std::string& playerDir);

// Every record of the file at path. A record's missing or unusable fields read as 0 or empty:
// a negative score or count, a time that is negative, not a number or too large for whole seconds.
SCORE_FILE_READ ReadScoreFile(const std::string& path);

// kFaceFound when some record of the file at path has exactly this face; otherwise logs
// face + " not detected " and answers kFaceNotFound (also for a file that cannot be read).
int FindFace(const std::string& path, const std::string& face);

// Adds record at the end of the file at path, creating it when missing. A damaged file is renamed
// to SetAsideName(path) and a new file holds the records that could still be read, then this one.
int AppendScore(const std::string& path, const SCORE_RECORD& record);
// The first of path.bad, path.bad1, path.bad2 ... that does not exist; empty when none is free.
std::string SetAsideName(const std::string& path);

// The game's score saving for the player folder playerDir: logs "Saving score...", logs
// "100%    !!!" when an existing file lacks the record's face, and appends (AppendScore).
int SaveScoreRecord(const std::string& playerDir, const SCORE_RECORD& record);

}  // namespace GAME
