// Progress.xml, the player's score file, read as the score board reads it and appended to as a
// finished puzzle appends: whatever the file holds, reading never writes, every record reads as
// usable figures, and appending keeps the old bytes (in the file or set aside whole) and leaves a
// well-formed file whose records are the old readable ones followed by the new one.
#include "FUZZ_SUPPORT.h"
#include "GAME/players/SCORE_FILE.h"
#include "data/RESOURCES.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string folder;  // the scratch folder with a trailing '/', the player folder of every input

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool Usable(const GAME::GAME_RESULT& g) {
    return g.score >= 0 && g.pieces >= 0 && g.minutes >= 0 && g.seconds >= 0 && g.seconds < 60 && g.hours == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    folder = fuzz::MakeScratchFolder() + "/";
    GAME::resources.progress_file = "Progress.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = GAME::ScoreFilePath(folder);
    const std::string aside = path + ".bad";
    std::error_code ec;
    std::filesystem::remove(aside, ec);
    fuzz::WriteInput(path, data, size);
    const std::string content(reinterpret_cast<const char*>(data), size);

    const GAME::SCORE_FILE_READ before = GAME::ReadScoreFile(path);
    FUZZ_CHECK(before.state != GAME::SCORE_FILE_STATE::Missing);
    FUZZ_CHECK(Read(path) == content);
    for (const GAME::SCORE_ENTRY& e : before.entries) FUZZ_CHECK(Usable(e.result));
    (void)GAME::FindFace(path, "fuzz_s.jpg");

    const GAME::SCORE_RECORD record{"fuzz_s.jpg", 1234, 48, true, 725.5f};
    const int answer = GAME::AppendScore(path, record);
    if (before.state == GAME::SCORE_FILE_STATE::Ok) {
        FUZZ_CHECK(answer == GAME::kScoreAppended);
        FUZZ_CHECK(!std::filesystem::exists(aside));
    } else {
        FUZZ_CHECK(answer == GAME::kScoreFreshFile);
        FUZZ_CHECK(Read(aside) == content);
    }

    const GAME::SCORE_FILE_READ after = GAME::ReadScoreFile(path);
    FUZZ_CHECK(after.state == GAME::SCORE_FILE_STATE::Ok);
    FUZZ_CHECK(after.entries.size() == before.entries.size() + 1);
    for (std::size_t i = 0; i < before.entries.size(); ++i) {
        FUZZ_CHECK(after.entries[i].face == before.entries[i].face);
        FUZZ_CHECK(after.entries[i].result.score == before.entries[i].result.score);
        FUZZ_CHECK(after.entries[i].result.pieces == before.entries[i].result.pieces);
        FUZZ_CHECK(after.entries[i].result.minutes == before.entries[i].result.minutes);
        FUZZ_CHECK(after.entries[i].result.seconds == before.entries[i].result.seconds);
    }
    const GAME::SCORE_ENTRY& last = after.entries.back();
    FUZZ_CHECK(last.face == record.face && last.result.score == record.score && last.result.pieces == record.count);
    FUZZ_CHECK(last.result.minutes == 12 && last.result.seconds == 5);
    FUZZ_CHECK(GAME::FindFace(path, record.face) == GAME::kFaceFound);

    std::filesystem::remove(path, ec);
    std::filesystem::remove(aside, ec);
    return 0;
}
