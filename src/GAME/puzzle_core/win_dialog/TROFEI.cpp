/*
 * Runs a trophy icon whose description fades in under the mouse, and finds the picture and texts
 * of a trophy family. Update tests the mouse and turns the time hovered into alphas.
 * DrawDescription then lays out the box and prints with those alphas, so Update has to run first
 * in a frame. The free functions map a family number to entries of the resource and string tables,
 * and their arrays must keep the order of the family numbers.
 */
#include "GAME/puzzle_core/win_dialog/TROFEI.h"

#include "GAME/records/TROPHY_RULES.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/BLEND.h"
#include "engine/FONT.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace GAME {

namespace {

// The widest line of a text that may hold line breaks, in the font.
int WidestLine(const VEL::FONT& font, std::string_view s) {
    int widest = 0;
    // The <= lets an empty last line be measured too. For "ab\ncd" the passes cover 0 to 2 and 3
    // to 5, then start is 6 and the loop ends.
    for (std::size_t start = 0; start <= s.size();) {
        const std::size_t end = std::min(s.find('\n', start), s.size());
        widest = std::max(widest, font.TextWidth(s.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

// The text lookups return references, so their empty answer needs a string that outlives the call.
const std::string& Empty() {
    static const std::string none;
    return none;
}

}  // namespace

// The alphas taken from these colours last until the first Update, which replaces them with the
// fade's.
TROFEI::TROFEI(const char* file, int mode)
    : JST::JSPRITE(file, 0),
      back(JST::FCOLOR::From(kBackColor)),
      border(JST::FCOLOR::From(kBorderColor)),
      text(JST::FCOLOR::From(tuning.font_main_color)),
      placement(mode) {}

int TROFEI::Update(int, float dt) {
    if (dt == kEngineDelta) dt = VEL::GetGame().GetDelta();
    // The time is added before the hover test, which sets it back to 0 when the mouse is away. The
    // first hovered frame therefore already shows a little of the box.
    fade = std::min(fade + dt, kFadeSeconds);
    // Without a text or a font there is nothing to show, so the mouse is not tested and hovered
    // keeps its value.
    if (!description.empty() && font) {
        const float w = QuadWidth(), h = QuadHeight();
        const int left = static_cast<int>(x - w / 2), top = static_cast<int>(y - h / 2);
        hovered = VEL::GetGame().input.MouseInRect(static_cast<float>(left), static_cast<float>(top), w, h);
        if (!hovered) fade = 0.0f;
    }
    // Halfway, at 0.15 s, shown is 0.5: the text has alpha 0.5 and the box 0.25.
    const float shown = fade / kFadeSeconds;
    back.a = border.a = shown * kBoxOpacity;
    text.a = shown;
    return 0;
}

void TROFEI::LayoutBox() {
    if (!font) return;
    const int T = font->TextWidth(description);
    if (placement == kAtCentre) {
        const VEL::ST_GAME& game = VEL::GetGame();
        const int cx = game.GetWidth() / 2, cy = game.GetHeight() / 2;
        // Lines start where the first one does; the box reaches past the widest.
        const int left = cx - T / 2;
        box[0] = left - kCentreMargin;
        box[1] = cy + kCentreBoxTop;
        box[2] = left + std::max(T, WidestLine(*font, description)) + kCentreMargin;
        box[3] = cy + kCentreBoxTop + font->TextHeight(description);
        return;
    }
    // With x 100 and a text 60 wide, the box runs from 65 to 143: 30 to either side, 8 more on the
    // right, then the margin of 5. A line height of 20 makes it 24 tall.
    const float half = static_cast<float>(T) / 2;
    const float c = y + QuadHeight() * (scaleY == 0.0f ? scaleX : scaleY) / 2;
    const float line = kUnderLines * static_cast<float>(font->LineHeight()) / 2;
    box[0] = static_cast<int>(x - half) - kUnderMargin;
    box[1] = static_cast<int>(c - line);
    box[2] = static_cast<int>(x + half + kUnderExtraRight) + kUnderMargin;
    box[3] = static_cast<int>(c + line);
}

void TROFEI::DrawDescription() {
    if (!hovered || !font) return;
    // The box is laid out anew for each draw, so it follows a moved icon or a changed text.
    LayoutBox();
    renderer->SetBlend(VEL::kBlendAlpha);
    renderer->DrawRect(static_cast<float>(box[0]), static_cast<float>(box[1]), static_cast<float>(box[2]),
                       static_cast<float>(box[3]), border.ToArgb(), back.ToArgb());
    int tx = 0, ty = 0;
    if (placement == kAtCentre) {
        const VEL::ST_GAME& game = VEL::GetGame();
        tx = game.GetWidth() / 2;
        ty = game.GetHeight() / 2 + kCentreTextY;
    } else {
        tx = static_cast<int>(x);
        // The same expression as in LayoutBox, including the fallback to scaleX when scaleY is 0.
        // Change both together, or the text leaves the middle of its box.
        ty = static_cast<int>(y + QuadHeight() * (scaleY == 0.0f ? scaleX : scaleY) / 2);
    }
    // The caller's font colour is kept and put back after the print.
    const std::uint32_t kept = font->GetColor();
    font->SetColor(text.ToArgb());
    font->align = VEL::FONT::kAlignCentre;
    font->Print(tx, ty, description);
    font->SetColor(kept);
}

std::string TrophyIconFile(int family, int level) {
    const RES_WINDOW_TROPHY& r = resources.window_trophy;
    const std::array<const std::string*, trophy::kFamilies - 1> bases = {&r.collector, &r.jigsaw_master, &r.endurence,
                                                                          &r.meditation, &r.inconstancy, &r.sage};
    // Lord is answered before the table because it has no entry there and its level is ignored.
    // Family 2 at level 3 gives the endurence base name, "3" and the extension; an unknown family
    // gives an empty name.
    if (family == trophy::kLord) return r.lord;
    if (family < 0 || family >= trophy::kLord) return {};
    return *bases[static_cast<std::size_t>(family)] + std::to_string(level) + r.file_extemsion;
}

const std::string& TrophyDescription(int family) {
    // The array holds pointers, so the reference returned is to the string table's own text and
    // stays valid after the array is gone.
    const std::array<const std::string*, trophy::kFamilies> texts = {
        &strings.trofey_collector,   &strings.trofey_jigsow_master, &strings.trofey_endurence, &strings.trofey_meditation,
        &strings.trofey_inconstancy, &strings.trofey_sage,          &strings.trofey_lord};
    return family >= 0 && family < trophy::kFamilies ? *texts[static_cast<std::size_t>(family)] : Empty();
}

// These are the short headers, which the win dialog uses as the description of its icons. An
// unknown family gets the empty text.
const std::string& TrophyTitle(int family) {
    const std::array<const std::string*, trophy::kFamilies> texts = {
        &strings.trofey_collector_header,   &strings.trofey_jigsow_master_header, &strings.trofey_endurence_header,
        &strings.trofey_meditation_header,  &strings.trofey_inconstancy_header,   &strings.trofey_sage_header,
        &strings.trofey_lord_header};
    return family >= 0 && family < trophy::kFamilies ? *texts[static_cast<std::size_t>(family)] : Empty();
}

}  // namespace GAME
