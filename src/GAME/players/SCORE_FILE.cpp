/*
 * Reads and appends a player's score records, kept as XML. Parse sorts a file into missing, sound
 * or damaged and leaves whatever it could read in the document; ReadScoreFile and AppendScore both
 * build on it. ReadScoreFile turns elements into cleaned-up entries, while AppendScore works on
 * the XML itself, so old records are written back without passing through that clean-up.
 * SaveScoreRecord is the entry point for a finished puzzle: it finds the path, logs, then appends.
 * An empty path means there is nowhere to save.
 */
#include "GAME/players/SCORE_FILE.h"

#include "data/RESOURCES.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace GAME {

namespace {

namespace key = score_keys;

constexpr const char* kIndent = "\t";
constexpr const char* kBadSuffix = ".bad";
constexpr int kMaxSetAside = 999;            // numbered .bad names tried before giving up
constexpr int kSecondsPerMinute = 60;
constexpr double kWholeSecondsLimit = 2147483648.0;  // 2^31: larger times do not fit an int

// Parses the file at path into doc. Missing: doc empty. Damaged: doc holds what was parsed before the fault.
SCORE_FILE_STATE Parse(const std::string& path, pugi::xml_document& doc, std::string& problem) {
    // Tested apart from reading, so that a file which exists but cannot be read counts as damaged
    // and is set aside, not taken for a missing one and written over.
    if (!VEL::FILE_SYS::FileExists(path)) return SCORE_FILE_STATE::Missing;
    std::vector<unsigned char> bytes;
    if (!VEL::FILE_SYS::ReadPlainFile(path, bytes)) {
        problem = "cannot be read";
        return SCORE_FILE_STATE::Damaged;
    }
    // load_buffer parses its own copy, so doc stays valid after bytes is gone.
    const pugi::xml_parse_result r =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        problem = std::string(r.description()) + " at byte " + std::to_string(r.offset);
        return SCORE_FILE_STATE::Damaged;
    }
    if (!doc.child(key::kRoot)) {
        problem = "no root element";
        return SCORE_FILE_STATE::Damaged;
    }
    return SCORE_FILE_STATE::Ok;
}

int NonNegative(pugi::xml_attribute a) { return std::max(0, a.as_int(0)); }

// Whole seconds of a time attribute; 0 for a missing, negative, non-finite or oversized one.
int WholeSeconds(pugi::xml_attribute a) {
    const double d = a.as_double(0.0);
    // isfinite comes first because a NaN would pass both comparisons as false and reach the
    // conversion.
    if (!std::isfinite(d) || d < 0.0 || d >= kWholeSecondsLimit) return 0;
    const float f = static_cast<float>(d);  // written from a float: read as one
    // Rounding to float can reach the limit again: 2147483600 passes the test above but becomes
    // 2147483648 as a float, which an int cannot hold.
    return static_cast<double>(f) < kWholeSecondsLimit ? static_cast<int>(f) : 0;
}

SCORE_ENTRY EntryOf(pugi::xml_node e) {
    SCORE_ENTRY out;
    out.face = e.attribute(key::kFace).as_string();
    out.result.score = NonNegative(e.attribute(key::kScore));
    out.result.pieces = NonNegative(e.attribute(key::kCount));
    const int t = WholeSeconds(e.attribute(key::kTime));
    // Minutes are not split into hours: 3725 seconds give 62 minutes and 5 seconds.
    out.result.minutes = t / kSecondsPerMinute;
    out.result.seconds = t % kSecondsPerMinute;
    return out;
}

void AddElement(pugi::xml_node root, const SCORE_RECORD& r) {
    pugi::xml_node e = root.append_child(key::kElement);
    e.append_attribute(key::kFace) = r.face.c_str();
    e.append_attribute(key::kScore) = r.score;
    e.append_attribute(key::kCount) = r.count;
    e.append_attribute(key::kRotata) = r.rotata;
    e.append_attribute(key::kTime) = static_cast<double>(r.time);
}

// symlink_status does not follow links, so a link whose target is gone still counts as taken. This
// matters because a rename can replace what already has the new name.
bool Taken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

std::string ScoreFilePath(const std::string& playerDir) {
    // A catalogue name that is not one plain file name would make the folder itself the score file.
    if (playerDir.empty() || !VEL::FILE_SYS::IsPlainFolderName(resources.progress_file)) return {};
    return playerDir + resources.progress_file;
}

bool ScoreFileExists(const std::string& playerDir) {
    const std::string path = ScoreFilePath(playerDir);
    return !path.empty() && VEL::FILE_SYS::FileExists(path);
}

SCORE_FILE_READ ReadScoreFile(const std::string& path) {
    SCORE_FILE_READ out;
    pugi::xml_document doc;
    out.state = Parse(path, doc, out.problem);
    // Children are picked by node type, not by name, so an element with another name is read as a
    // record too. A missing file or root gives a null node with no children, hence no entries.
    for (pugi::xml_node e : doc.child(key::kRoot).children())
        if (e.type() == pugi::node_element) out.entries.push_back(EntryOf(e));
    return out;
}

int FindFace(const std::string& path, const std::string& face) {
    // The loop's reference to the entries member keeps the whole temporary result alive until the
    // loop ends.
    for (const SCORE_ENTRY& e : ReadScoreFile(path).entries)
        if (e.face == face) return kFaceFound;
    VEL::Log(face + " not detected ");
    return kFaceNotFound;
}

// Tries 1000 names, from .bad to .bad999; the first carries no number.
std::string SetAsideName(const std::string& path) {
    for (int i = 0; i <= kMaxSetAside; ++i) {
        std::string candidate = path + kBadSuffix + (i == 0 ? std::string() : std::to_string(i));
        if (!Taken(candidate)) return candidate;
    }
    return {};
}

int AppendScore(const std::string& path, const SCORE_RECORD& record) {
    if (path.empty()) return kScoreNotSaved;
    pugi::xml_document doc;
    std::string problem;
    const SCORE_FILE_STATE state = Parse(path, doc, problem);
    int answer = kScoreAppended;
    pugi::xml_document fresh;
    pugi::xml_document* out = &doc;
    // A missing file needs its root made here, as AddElement hangs the record under an existing
    // one.
    if (state == SCORE_FILE_STATE::Missing) {
        doc.reset();
        doc.append_child(key::kRoot);
    } else if (state == SCORE_FILE_STATE::Damaged) {
        // The damaged file is kept byte for byte beside the new one, which carries what could be read.
        const std::string aside = SetAsideName(path);
        std::error_code ec;
        // The comma expression renames only when a name was found, then tests ec. If that fails,
        // the function returns before any write, so the damaged file stays where it is.
        if (aside.empty() || (std::filesystem::rename(path, aside, ec), ec)) {
            VEL::Log("Progress file " + path + " is damaged (" + problem + ") and cannot be set aside: score not saved");
            return kScoreNotSaved;
        }
        // The salvage goes into a second document, so only the copied elements reach the new file
        // and not other remains of the broken parse.
        pugi::xml_node root = fresh.append_child(key::kRoot);
        int kept = 0;
        for (pugi::xml_node e : doc.child(key::kRoot).children())
            if (e.type() == pugi::node_element) {
                // A deep copy: attributes the reader ignores or would read as 0 are carried over
                // as they stand.
                root.append_copy(e);
                ++kept;
            }
        VEL::Log("Progress file " + path + " is damaged (" + problem + "): kept as " + aside + ", " +
                 std::to_string(kept) + " records carried into a new file");
        out = &fresh;
        answer = kScoreFreshFile;
    }
    // The root exists in all three cases: Parse checked it, or one of the branches above made it.
    // The new record goes after the old ones.
    AddElement(out->child(key::kRoot), record);
    if (!VEL::FILE_SYS::SaveXmlAtomic(*out, path, kIndent, pugi::format_indent, pugi::encoding_auto)) {
        VEL::Log("Progress file " + path + " could not be written: score not saved");
        return kScoreNotSaved;
    }
    return answer;
}

int SaveScoreRecord(const std::string& playerDir, const SCORE_RECORD& record) {
    VEL::Log("Saving score...");
    const std::string path = ScoreFilePath(playerDir);
    if (path.empty()) {
        VEL::Log("No player folder: score not saved");
        return kScoreNotSaved;
    }
    // The search affects the log only. A picture already in the file gets another record, so one
    // face can appear several times. Testing for the file first spares a new player the "not
    // detected" line.
    if (VEL::FILE_SYS::FileExists(path) && FindFace(path, record.face) == kFaceNotFound) VEL::Log("100%    !!!");
    return AppendScore(path, record);
}

}  // namespace GAME
