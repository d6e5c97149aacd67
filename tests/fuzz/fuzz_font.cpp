// A font description (.fnt) read the way the game loads its fonts: the description as a plain file,
// its page picture by the path it names (the fixture page lies beside it). The loaded font then
// measures, lays out and prints a text with Latin, Cyrillic, missing glyphs and newlines.
#include <filesystem>
#include <memory>
#include <string>

#include "FUZZ_SUPPORT.h"
#include "engine/FONT.h"
#include "engine/GRAFIX.h"
#include "support/RECORDING_DEVICE.h"

namespace {

constexpr int kBackW = 1024;  // back buffer of the recording device, pixels
constexpr int kBackH = 768;
constexpr int kPageW = 292;  // the fixture page, pixels
constexpr int kPageH = 20;
constexpr int kPrintX = 100;  // print position, virtual pixels
constexpr int kPrintY = 200;
const std::string kText = "AB 0123 Привет █%\nx\xFF\xC3 end";
const int kAlignKinds[] = {VEL::FONT::kAlignCentre, VEL::FONT::kAlignTopLeft, VEL::FONT::kAlignTopRight,
                           VEL::FONT::kAlignBottomRight, VEL::FONT::kAlignLeftCentre, VEL::FONT::kAlignRightCentre};

VEL::GRAFIX* renderer = nullptr;  // lives until the process ends
RECORDING_DEVICE* device = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    const std::string dir = fuzz::MakeScratchFolder();
    std::filesystem::copy_file(std::string(MOZAIKA_SOURCE_DIR) + "/tests/unit/fixtures/fonts/fixture.png",
                               dir + "/fixture.png");
    renderer = new VEL::GRAFIX;
    auto d = std::make_unique<RECORDING_DEVICE>();
    device = d.get();
    FUZZ_CHECK(renderer->InitWithDevice(std::move(d), kBackW, kBackH) == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::IN_SCRATCH in;
    fuzz::WriteInput("fuzz.fnt", data, size);
    {
        // The description alone, as the loader reads it.
        pugi::xml_document doc;
        doc.load_buffer(data, size);
        const VEL::FONT_DESCRIPTION d = VEL::FONT::ReadDescription(doc);
        for (const VEL::FONT_CHAR& c : d.chars) (void)VEL::FONT::MakeGlyph(c, kPageW, kPageH);
    }
    FUZZ_CHECK(renderer->BeginFrame() == 0);
    {
        VEL::FONT font("fuzz.fnt", 0, renderer);
        const std::u32string codes = VEL::FONT::DecodeUtf8(kText);
        (void)font.TextWidth(kText);
        (void)font.TextHeight(kText);
        for (const int kind : kAlignKinds) (void)font.Layout(codes, kPrintX, kPrintY, kind);
        font.align = VEL::FONT::kAlignCentre;
        font.PrintText(kPrintX, kPrintY, kText);
        font.Print(kPrintX, kPrintY, "%s %i", kText, 42);
        font.PrintTextW(kPrintX, kPrintY, VEL::FONT::EncodeUtf16(codes));
    }
    renderer->EndOffscreen();
    renderer->BeginBackbuffer();
    renderer->EndFrame();
    device->draws.clear();
    device->blends.clear();
    return 0;
}
