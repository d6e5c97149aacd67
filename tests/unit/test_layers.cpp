// The layers include only downward: platform <- engine <- data <- widgets <- game. The platform
// layer is the engine's own (nothing above the engine reaches past it), the puzzle core never
// includes the game's flow, start-up or globals, and only the platform layer sees SDL and GL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

bool InPuzzleCore(const std::string& path) { return path.rfind("GAME/puzzle_core/", 0) == 0; }

bool IsSystemGraphics(const std::string& header) {
    return header.rfind("SDL", 0) == 0 || header.rfind("epoxy/", 0) == 0 || header.rfind("GL/", 0) == 0 ||
           header.rfind("EGL/", 0) == 0;
}

// Why file (below src/) may not include header ("..." names are below src/, <...> are system
// headers); empty when it may.
std::string Verdict(const std::string& file, const std::string& header, bool system) {
    const LAYER from = LayerOf(file);
    if (system) {
        // A file without a known layer is refused these headers too, since only kPlatform passes.
        // Other system headers, such as vector, are open to all layers.
        if (IsSystemGraphics(header) && from != kPlatform) return "only the platform layer includes SDL and GL";
        return {};
    }
    const LAYER to = LayerOf(header);
    // A header named without its folder, such as "POCKET.h", has no layer and passes, whatever it
    // holds.
    if (to == kOther || from == kOther) return {};
    if (to > from) return "includes a higher layer";
    // The platform layer is the lowest, so the comparison above lets it through for everyone.
    // GAME/GAME_MAIN.cpp is stopped here, as kGame is above kEngine, while engine/GRAFIX.cpp may
    // go on.
    if (to == kPlatform && from > kEngine) return "reaches past the engine into the platform layer";
    // Both sides are kGame here, so the layer order cannot separate them. The core may include
    // itself and GAME/players/, nothing else below GAME/.
    if (InPuzzleCore(file) && to == kGame && !InPuzzleCore(header) && header.rfind("GAME/players/", 0) != 0)
        return "the puzzle core includes the game's flow";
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
        {"GAME/GAME_MAIN.cpp", "engine/platform/PLATFORM.h", false, false},
        {"GAME/puzzle_core/POCKET.cpp", "GAME/GAME_GLOBALS.h", false, false},
        {"GAME/puzzle_core/POCKET.cpp", "GAME/puzzle_core/POCKET.h", false, true},
        {"GAME/GAME_STARTUP.cpp", "GAME/puzzle_core/PLAY_PANEL.h", false, true},
        {"engine/platform/PLATFORM.cpp", "SDL.h", true, true},
        {"engine/GRAFIX.cpp", "SDL.h", true, false},
        {"GAME/GAME_MAIN.cpp", "epoxy/gl.h", true, false},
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

}  // namespace
