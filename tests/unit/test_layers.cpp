// The layers include only downward: platform <- engine <- data <- widgets <- game. The platform
// layer is the engine's own (nothing above the engine reaches past it), and only the platform layer
// sees SDL and GL. Inside the game, every folder is a unit with the units it may include (UNIT_RULES):
// records <- puzzle core <- players <- the screens <- controller <- app, so the puzzle core never sees
// the players or the flow, and the players never see the flow's globals or screens. The namespaces
// follow the layers too (LayerNamespace).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The order of the enumerators is the rule itself: Verdict compares them as numbers, and a larger
// value is a higher layer. A new layer has to be inserted at its height, before kOther, which
// Verdict lets through before it compares anything.
enum LAYER { kPlatform, kEngine, kData, kWidgets, kGame, kOther };

LAYER LayerOf(const std::string& path) {  // path below src/, with '/'
    // This prefix has to be tried before "engine/", because "engine/platform/PLATFORM.h" begins
    // with both and would otherwise count as kEngine. Calling rfind with position 0 can match only
    // at the start, which makes it a prefix test.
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
    // Group 1 is the opening bracket or quote and decides whether the header is a system one;
    // group 2 is the name. The anchor skips includes behind "//", but lines inside #if blocks
    // count whatever their condition.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> wrong;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        // generic_string gives '/' on every platform, which the prefixes in LayerOf depend on.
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
    // With no files scanned the list of wrong includes would be empty and the test would pass
    // without having checked anything.
    ASSERT_GT(files, 0) << "no sources found below " << src;
    std::string report;
    for (const std::string& w : wrong) report += w + "\n";
    EXPECT_TRUE(wrong.empty()) << report;
}

// The namespace a header of each layer declares its names in (or in one below it): the platform's
// VEL::platform, the engine's VEL, the data layer's and the game's GAME (the data are the game's own:
// its resources, tuning, texts and catalogue), the widgets' JST. Two platform headers hold the engine's
// own vocabulary, which the platform defines because it sits below the engine: the render device
// the renderer draws through and the key numbers. Empty for files outside the layers.
std::string LayerNamespace(const std::string& header) {  // path below src/
    static const std::set<std::string> engineVocabulary = {"engine/platform/RENDER_DEVICE.h",
                                                           "engine/platform/VIRTUAL_KEYS.h"};
    switch (LayerOf(header)) {
        case kPlatform: return engineVocabulary.count(header) ? "VEL" : "VEL::platform";
        case kEngine: return "VEL";
        case kData: return "GAME";
        case kWidgets: return "JST";
        case kGame: return "GAME";
        case kOther: return {};
    }
    return {};
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with its comments, string and character literals and preprocessor lines blanked out;
// the newlines stay, so an offset keeps its line.
std::string CodeOnly(const std::string& s) {
    std::string code = s;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < s.size(); ++k)
            if (code[k] != '\n') code[k] = ' ';
    };
    bool lineStart = true;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        std::size_t end = i + 1;
        if (c == '\n') {
            lineStart = true;
        } else if (lineStart && (c == ' ' || c == '\t')) {
            // indentation: a preprocessor line may still begin
        } else if (lineStart && c == '#') {  // to the line's end, over escaped newlines
            while (end < s.size() && (s[end] != '\n' || s[end - 1] == '\\')) ++end;
            blank(i, end);
        } else if (s.compare(i, 2, "//") == 0) {
            end = std::min(s.find('\n', i), s.size());
            lineStart = false;
            blank(i, end);
        } else if (s.compare(i, 2, "/*") == 0) {
            end = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
            blank(i, end);
        } else if (c == 'R' && s.compare(i + 1, 1, "\"") == 0 && (i == 0 || !IsWordChar(s[i - 1]))) {
            const std::size_t open = s.find('(', i);
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            end = std::min(s.find(close, open), s.size()) + close.size();
            lineStart = false;
            blank(i, end);
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            while (end < s.size() && s[end] != c && s[end] != '\n') end += s[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, s.size());
            lineStart = false;
            blank(i, end);
        } else {
            lineStart = false;
        }
        i = end;
    }
    return code;
}

// One declaration at namespace scope: the namespace it lies in ("" for the file's own scope, the
// names of anonymous namespaces left out), whether it only names a class (`class FONT;`), its line.
struct DECLARATION {
    std::string space;
    bool forward;
    int line;
    std::string text;
};

std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\n");
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
}

std::vector<DECLARATION> NamespaceScopeDeclarations(const std::string& source) {
    static const std::regex opening(R"(^(?:inline\s+)?namespace\s*([A-Za-z_][\w:]*)?$)");
    static const std::regex forward(
        R"(^(?:template\s*<[^>]*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+\w+(?:\s*:\s*[\w:]+)?$)");
    // What comes before a function's body; any other braces (a class's, an initialiser's) end at a ';'.
    static const std::regex functionHead(R"((?:\)|->\s*[\w:<>*& ]+)(?:\s*(?:const|noexcept|override|final))*$)");
    const std::string code = CodeOnly(source);
    std::vector<DECLARATION> found;
    std::vector<std::string> open;  // the namespaces around the current point
    std::string statement;
    bool functionBody = false;
    int line = 1, statementLine = 1;
    int depth = 0;  // braces inside a declaration
    const auto finish = [&] {
        std::string text;  // the statement on one line
        for (const char c : Trimmed(statement)) {
            const bool space = std::isspace(static_cast<unsigned char>(c));
            if (!space || text.back() != ' ') text += space ? ' ' : c;
        }
        if (!text.empty()) {
            std::string space;
            for (const std::string& n : open)
                if (!n.empty()) space += (space.empty() ? "" : "::") + n;
            found.push_back({space, std::regex_match(text, forward), statementLine, text});
        }
        statement.clear();
    };
    for (const char c : code) {
        if (c == '\n') ++line;
        if (depth > 0) {
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0 && functionBody) finish();
            continue;
        }
        if (statement.empty() && std::isspace(static_cast<unsigned char>(c))) continue;
        if (statement.empty()) statementLine = line;
        std::smatch m;
        const std::string head = c == '{' ? Trimmed(statement) : std::string();
        if (c == '{' && std::regex_match(head, m, opening)) {
            open.push_back(m[1].str());
            statement.clear();
        } else if (c == '{') {
            functionBody = std::regex_search(head, functionHead);
            statement += "{...}";
            depth = 1;
        } else if (c == '}') {
            finish();
            if (!open.empty()) open.pop_back();
        } else if (c == ';') {
            finish();
        } else {
            statement += c;
        }
    }
    finish();
    return found;
}

// Why header (below src/, its text given) declares something outside its layer's namespace; empty
// when it does not. Forward declarations of other layers' classes may stand anywhere.
std::string NamespaceVerdict(const std::string& header, const std::string& text) {
    const std::string want = LayerNamespace(header);
    if (want.empty()) return {};
    for (const DECLARATION& d : NamespaceScopeDeclarations(text)) {
        if (d.forward || d.space == want || d.space.rfind(want + "::", 0) == 0) continue;
        return header + ":" + std::to_string(d.line) + " declares `" + d.text.substr(0, 60) + "` in " +
               (d.space.empty() ? std::string("the global namespace") : d.space) + ", not in " + want;
    }
    return {};
}

TEST(Layers, NamespaceVerdictsOnKnownCases) {
    struct CASE {
        const char* header;
        const char* text;
        bool allowed;
    };
    const CASE cases[] = {
        // A widget declared outside JST: global, or in the engine's or the game's namespace.
        {"ST/JPLANTED.h", "#pragma once\n#include \"ST/JSPRITE.h\"\nclass JPLANTED : public JST::JSPRITE {\n};\n",
         false},
        {"ST/JPLANTED.h", "namespace VEL {\nclass JPLANTED {\n    int x;\n};\n}  // namespace VEL\n", false},
        {"ST/JPLANTED.h", "namespace GAME {\nconstexpr int kPlanted = 1;\n}\n", false},
        {"ST/JPLANTED.h", "namespace JST {\nclass JPLANTED {};\n}\nenum PLANTED { kPlanted };\n", false},
        {"ST/ANCHOR.h", "#pragma once\nenum ANCHOR : int { kAnchorCentre = 0 };\n", false},
        {"ST/WIDGET_SHARED.h", "namespace JST { struct WIDGET_SHARED {}; }\nextern JST::WIDGET_SHARED widgetShared;\n",
         false},
        // In JST, with the other layers' classes named ahead, in one line or in a block.
        {"ST/JDIALOGEDIT.h",
         "namespace VEL { class FONT; }\nnamespace VEL {\nclass SOUND;\nstruct SPRITE_QUAD;\n}  // namespace VEL\n"
         "namespace JST {\n\nclass JSPRITE;\n\nclass JDIALOGEDIT : public JSPRITE {\npublic:\n    VEL::FONT* font;\n"
         "    int Query(int) override { return 1; }\n};\n\ninline int Twice(int v) { return 2 * v; }\n"
         "constexpr int kTable[] = {1, 2};\n\n}  // namespace JST\n",
         true},
        // Comments, texts and preprocessor lines are not code.
        {"ST/JSPRITE.h",
         "// class GLOBAL {};\n/* namespace VEL { class X {}; } */\n#define GLOBAL(x) int x;\n"
         "namespace JST {\nconst char* const kText = \"namespace VEL { int y; }\";\nconst char kQuote = '\"';\n}\n",
         true},
        // The game: GAME and the namespaces below it; the widgets named ahead in JST.
        {"GAME/players/TROFEI_PANEL.h",
         "namespace JST { class JSPRITE; }\nnamespace GAME {\nclass TROFEI_PANEL {};\n}\n", true},
        {"GAME/players/TROFEI_PANEL.h", "namespace VEL {\nclass FONT;\nclass TROFEI_PANEL {};\n}\n", false},
        {"GAME/records/PROFILE_NAMES.h", "namespace GAME::profile_names {\nbool Valid(const char* name);\n}\n", true},
        {"GAME/own_pictures/OWN_PICTURES.h", "namespace GAME {\nnamespace own_pictures {\nint Count();\n}\n}\n", true},
        {"GAME/settings/APPLY_RESOLUTION.h",
         "#include \"ST/JSPRITE.h\"\nclass APPLY_RESOLUTION : public JST::JSPRITE {};\n", false},
        {"GAME/controller/PUZZLE.h", "namespace JST {\nclass JSPRITE {};\n}\nnamespace GAME {}\n", false},
        {"GAME/book/PUZZLE_BOOK.h", "using namespace JST;\nnamespace GAME {\nclass PUZZLE_BOOK;\n}\n", false},
        {"data/TUNING.h", "namespace GAME {\nstruct TUNING {};\nextern TUNING tuning;\n}\n", true},
        {"data/DATA_XML.h", "namespace GAME::dataxml {\nint Read();\n}\n", true},
        // The engine in VEL, the platform below it in VEL::platform, the engine's vocabulary aside.
        {"engine/FONT.h", "namespace VEL {\nclass FONT {};\n}\n", true},
        {"engine/FONT.h", "class FONT {};\n", false},
        {"engine/platform/AUDIO_DEVICE.h", "namespace VEL::platform {\nclass AUDIO_DEVICE {};\n}\n", true},
        {"engine/platform/PLATFORM.h",
         "namespace VEL {\nclass RENDER_DEVICE;\nnamespace platform {\nbool VideoInit();\n}\n}\n", true},
        {"engine/platform/AUDIO_DEVICE.h", "namespace VEL {\nclass AUDIO_DEVICE {};\n}\n", false},
        {"engine/platform/VIRTUAL_KEYS.h", "namespace VEL::VK {\nconstexpr int Enter = 13;\n}\n", true},
        {"layer_anchor.cpp", "namespace mozaika_layer_anchor { }\n", true},
    };
    for (const CASE& c : cases) {
        const std::string why = NamespaceVerdict(c.header, c.text);
        EXPECT_EQ(why.empty(), c.allowed) << c.header << ": " << (why.empty() ? "allowed" : why) << "\n" << c.text;
    }
}

TEST(Layers, EveryHeaderDeclaresItsNamesInItsLayersNamespace) {
    const fs::path src = fs::path(MOZAIKA_SOURCE_DIR) / "src";
    std::vector<std::string> wrong;
    int headers = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().extension() != ".h") continue;
        ++headers;
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string why = NamespaceVerdict(fs::relative(e.path(), src).generic_string(), text);
        if (!why.empty()) wrong.push_back(why);
    }
    ASSERT_GT(headers, 0) << "no headers found below " << src;
    std::sort(wrong.begin(), wrong.end());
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
