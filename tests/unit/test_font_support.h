#pragma once
// Font test helpers: the fixture font (DejaVu Sans glyphs, Latin, digits and Cyrillic) and a
// renderer that records its draws.
#include "engine/FONT.h"
#include "support/RECORDING_DEVICE.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fonttest {

inline std::filesystem::path FixtureDir() { return std::filesystem::path(MOZAIKA_SOURCE_DIR) / "tests/unit/fixtures/fonts"; }

// The fixture's glyphs as fixture.fnt lists them; spacing is line height 20 / 4 = 5.
struct FIXTURE_GLYPH {
    char32_t code;
    int x, y, width, height;
};
constexpr int kPageW = 292, kPageH = 20, kLine = 20, kSpacing = 5, kGlyphs = 25;
constexpr FIXTURE_GLYPH kA{U'A', 165, 3, 12, 12};
constexpr FIXTURE_GLYPH kB{U'B', 178, 3, 12, 12};
constexpr FIXTURE_GLYPH kBlock{U'█', 277, 0, 14, 19};  // the file's last glyph
constexpr FIXTURE_GLYPH kPrivet[] = {{U'П', 191, 3, 13, 12}, {U'р', 205, 6, 11, 12}, {U'и', 217, 6, 11, 9},
                                     {U'в', 229, 6, 10, 9},  {U'е', 240, 6, 11, 9},  {U'т', 252, 6, 10, 9}};

// Runs a scope inside a folder (the page path of a description is relative to the working folder).
struct IN_FOLDER {
    std::filesystem::path old = std::filesystem::current_path();
    explicit IN_FOLDER(const std::filesystem::path& dir) { std::filesystem::current_path(dir); }
    ~IN_FOLDER() {
        std::error_code ec;
        std::filesystem::current_path(old, ec);
    }
    IN_FOLDER(const IN_FOLDER&) = delete;
    IN_FOLDER& operator=(const IN_FOLDER&) = delete;
};

// Loads fixture.fnt the way the game loads its fonts: from the game folder, page by relative path.
inline std::unique_ptr<VEL::FONT> LoadFixture(VEL::GRAFIX* g) {
    IN_FOLDER in(FixtureDir());
    return std::make_unique<VEL::FONT>("fixture.fnt", 0, g);
}

// A renderer over a recording device, inside a frame so quads are recorded.
struct RIG {
    VEL::GRAFIX g;
    RECORDING_DEVICE* dev = nullptr;
    RIG() {
        auto d = std::make_unique<RECORDING_DEVICE>();
        dev = d.get();
        g.InitWithDevice(std::move(d), 1024, 768);
        g.BeginFrame();
    }
};

// A test with the fixture font on a recording renderer; the load's log is kept out of the output.
class LOADED_FONT : public ::testing::Test {
protected:
    RIG rig;
    std::unique_ptr<VEL::FONT> f;
    void SetUp() override {
        testing::internal::CaptureStdout();
        f = LoadFixture(&rig.g);
        testing::internal::GetCapturedStdout();
    }
};

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace fonttest
