// The layers include only downward: platform <- engine <- data <- widgets <- game. The platform
// layer is the engine's own (nothing above the engine reaches past it), and only the platform layer
// sees SDL and GL. Inside the game, every folder is a unit with the units it may include (UNIT_RULES):
// records <- puzzle core <- players <- the screens <- controller <- app, so the puzzle core never sees
// the players or the flow, and the players never see the flow's globals or screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum LAYER { kPlatform, kEngine, kData, kWidgets, kGame, kOther };

LAYER LayerOf(const std::string& path) {  // path below src/, with '/'
    if (path.rfind("engine/platform/", 0) == 0) return kPlatform;
    if (path.rfind("engine/", 0) == 0) return kEngine;
    if (path.rfind("data/", 0) == 0) return kData;
    if (path.rfind("ST/", 0) == 0) return kWidgets;
    if (path.rfind("GAME/", 0) == 0) return kGame;
    return kOther;
}

// The game's units, one per folder below GAME/ (the files at GAME/'s root are the screens' shared globals).
enum UNIT {
    kRecords,       // what a player keeps and a finished game leaves: results, the settings record, trophy rules, names
    kCoreModel,     // puzzle_core/'s own files: pieces, points, options, the host interface
    kCut,           // puzzle_core/cut/: the cut and the piece images, plain pixel code
    kCore,          // the rest of puzzle_core/: piece system, scoring, save file, win dialog, play panel
    kPlayers,       // profiles, saves panel, score file, boards, trophy panel
    kGlobals,       // GAME/'s root: the objects every screen shares
    kBook,
    kChange,
    kSettings,
    kHelp,
    kOwnPictures,
    kController,
    kApp,
    kNoUnit,
};

UNIT UnitOf(const std::string& path) {  // path below src/
    struct FOLDER {
        const char* prefix;
        UNIT unit;
    };
    static const FOLDER folders[] = {
        {"GAME/records/", kRecords},   {"GAME/puzzle_core/cut/", kCut},   {"GAME/puzzle_core/", kCore},
        {"GAME/players/", kPlayers},   {"GAME/book/", kBook},             {"GAME/change/", kChange},
        {"GAME/settings/", kSettings}, {"GAME/help/", kHelp},             {"GAME/own_pictures/", kOwnPictures},
        {"GAME/controller/", kController}, {"GAME/app/", kApp},
    };
    for (const FOLDER& f : folders)
        if (path.rfind(f.prefix, 0) == 0) {
            const bool coreRoot = f.unit == kCore && path.find('/', std::string("GAME/puzzle_core/").size()) == std::string::npos;
            return coreRoot ? kCoreModel : f.unit;
        }
    if (path.rfind("GAME/", 0) == 0 && path.find('/', 5) == std::string::npos) return kGlobals;
    return kNoUnit;
}

// Which units each unit may include besides itself.
bool MayInclude(UNIT from, UNIT to) {
    if (from == to) return true;
    switch (from) {
        case kRecords: return false;
        case kCoreModel: return to == kRecords;
        case kCut: return to == kCoreModel;
        case kCore: return to == kRecords || to == kCoreModel || to == kCut;
        case kPlayers: return to <= kCore;
        case kGlobals: return false;
        case kBook:
        case kChange:
        case kSettings:
        case kHelp: return to <= kGlobals;
        case kOwnPictures: return to <= kGlobals || to == kBook;
        case kController: return to != kApp;
        case kApp: return true;
        case kNoUnit: return true;
    }
    return false;
}

const char* UnitName(UNIT u) {
    static const char* const names[] = {"records",  "the puzzle core's model", "the cut", "the puzzle core",
                                        "players",  "the globals",             "book",    "change",
                                        "settings", "help",                    "own_pictures", "controller",
                                        "app",      "no unit"};
    return names[u];
}

bool IsSystemGraphics(const std::string& header) {
    return header.rfind("SDL", 0) == 0 || header.rfind("epoxy/", 0) == 0 || header.rfind("GL/", 0) == 0 ||
           header.rfind("EGL/", 0) == 0;
}

// Why file (below src/) may not include header ("..." names are below src/, <...> are system
// headers); empty when it may.
std::string Verdict(const std::string& file, const std::string& header, bool system) {
    const LAYER from = LayerOf(file);
    if (system) {
        if (IsSystemGraphics(header) && from != kPlatform) return "only the platform layer includes SDL and GL";
        return {};
    }
    const LAYER to = LayerOf(header);
    if (to == kOther || from == kOther) return {};
    if (to > from) return "includes a higher layer";
    if (to == kPlatform && from > kEngine) return "reaches past the engine into the platform layer";
    if (from == kGame && to == kGame && !MayInclude(UnitOf(file), UnitOf(header)))
        return std::string(UnitName(UnitOf(file))) + " may not include " + UnitName(UnitOf(header));
    return {};
}

TEST(Layers, VerdictsOnKnownCases) {
    struct CASE {
        const char* file;
        const char* header;
        bool system;
        bool allowed;
    };
    const CASE cases[] = {
        {"engine/GRAFIX.cpp", "engine/platform/PLATFORM.h", false, true},
        {"engine/ST_GAME.cpp", "ST/ST.h", false, false},
        {"data/TUNING.cpp", "engine/LOG.h", false, true},
        {"ST/JBUTTON.cpp", "GAME/GAME_GLOBALS.h", false, false},
        {"ST/JBUTTON.cpp", "data/RESOURCES.h", false, true},
        {"GAME/app/GAME_MAIN.cpp", "engine/platform/PLATFORM.h", false, false},
        {"GAME/puzzle_core/pieces/POCKET.cpp", "GAME/GAME_GLOBALS.h", false, false},
        {"GAME/puzzle_core/pieces/POCKET.cpp", "GAME/puzzle_core/pieces/POCKET.h", false, true},
        {"GAME/app/GAME_STARTUP.cpp", "GAME/puzzle_core/play_panel/PLAY_PANEL.h", false, true},
        // Players and the puzzle core: one way only, and the players never reach into the flow.
        {"GAME/players/SCORE_BOARD.cpp", "GAME/records/GAME_RESULT.h", false, true},
        {"GAME/players/PUZZLE_SAVE_PANEL.cpp", "GAME/puzzle_core/save/PUZZLE_SAVE.h", false, true},
        {"GAME/puzzle_core/win_dialog/JDIALOGWIN.cpp", "GAME/records/TROPHY_RULES.h", false, true},
        {"GAME/puzzle_core/win_dialog/JDIALOGWIN.cpp", "GAME/players/TROFEI_PANEL.h", false, false},
        {"GAME/puzzle_core/PUZZLE_HOST.h", "GAME/players/PROFILE.h", false, false},
        {"GAME/players/LIDER_BOARD.cpp", "GAME/GAME_GLOBALS.h", false, false},
        {"GAME/players/PROFILE_manager.cpp", "GAME/controller/PUZZLE.h", false, false},
        {"GAME/players/PUZZLE_SAVE_PANEL.cpp", "GAME/book/PUZZLE_CATEGORY.h", false, false},
        {"GAME/records/TROPHY_RULES.h", "GAME/puzzle_core/PUZZLE_OPTIONS.h", false, false},
        // The cut is plain pixel code below the rest of the core; the screens stay beside each other.
        {"GAME/puzzle_core/cut/PUZZLE_CUT.h", "GAME/puzzle_core/PUZZLE_PIECE.h", false, true},
        {"GAME/puzzle_core/cut/CUT_PEN.cpp", "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h", false, false},
        {"GAME/puzzle_core/PUZZLE_PIECE.h", "GAME/puzzle_core/cut/CUT_GRID.h", false, false},
        {"GAME/change/PUZZLE_CHANGE_SCREEN.cpp", "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h", false, true},
        {"GAME/book/PUZZLE_BOOK.cpp", "GAME/settings/PUZZLE_SETTINGS.h", false, false},
        {"GAME/own_pictures/OWN_PICTURES_CATEGORY.h", "GAME/book/PUZZLE_CATEGORY.h", false, true},
        {"GAME/settings/PUZZLE_SETTINGS.cpp", "GAME/controller/PUZZLE.h", false, false},
        {"GAME/controller/PUZZLE_flow.cpp", "GAME/own_pictures/OWN_PICTURES.h", false, true},
        {"GAME/controller/PUZZLE_build.cpp", "GAME/app/GAME_STARTUP.h", false, false},
        {"GAME/app/GAME_MAIN.cpp", "GAME/controller/PUZZLE.h", false, true},
        {"engine/platform/PLATFORM.cpp", "SDL.h", true, true},
        {"engine/GRAFIX.cpp", "SDL.h", true, false},
        {"GAME/app/GAME_MAIN.cpp", "epoxy/gl.h", true, false},
        {"ST/JBUTTON.cpp", "vector", true, true},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(Verdict(c.file, c.header, c.system).empty(), c.allowed) << c.file << " -> " << c.header;
}

TEST(Layers, EveryIncludeOfTheSourceTreePointsDownward) {
    const fs::path src = fs::path(MOZAIKA_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> wrong;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        const std::string file = fs::relative(e.path(), src).generic_string();
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string why = Verdict(file, m[2].str(), m[1].str() == "<");
            if (!why.empty()) wrong.push_back(file + ":" + std::to_string(n) + " " + m[2].str() + ": " + why);
        }
    }
    ASSERT_GT(files, 0) << "no sources found below " << src;
    std::string report;
    for (const std::string& w : wrong) report += w + "\n";
    EXPECT_TRUE(wrong.empty()) << report;
}

// A new folder of the game needs its rules here and its line in the README's layout, so the structure
// is written down in both places, the same.
TEST(Layers, EveryFolderOfTheGameIsAUnitTheReadmeNames) {
    const fs::path game = fs::path(MOZAIKA_SOURCE_DIR) / "src" / "GAME";
    std::ifstream in(fs::path(MOZAIKA_SOURCE_DIR) / "README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string layout = readme.substr(readme.find("## Layout"));
    int folders = 0;
    for (const auto& e : fs::recursive_directory_iterator(game)) {
        if (!e.is_directory()) continue;
        ++folders;
        const std::string rel = fs::relative(e.path(), fs::path(MOZAIKA_SOURCE_DIR) / "src").generic_string() + "/";
        EXPECT_NE(UnitOf(rel + "X.h"), kNoUnit) << rel << " has no rules";
        const std::string name = e.path().filename().string();
        const bool coreChild = rel.rfind("GAME/puzzle_core/", 0) == 0 && rel != "GAME/puzzle_core/";
        const std::string named = coreChild ? "`" + name + "/`" : "`src/" + rel + "`";
        EXPECT_NE(layout.find(named), std::string::npos) << "the README's layout does not name " << named;
    }
    EXPECT_GT(folders, 0);
}

}  // namespace
