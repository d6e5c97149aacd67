/*
 * Shows the result of a finished puzzle and waits for the player to close it. The constructor
 * keeps a copy of the result, loads the tablet, the button and one icon per trophy level that
 * isn't 0, and places them around the window centre. After that the owner calls Update and Draw,
 * and Update answers kClose when the dialog is done. Each set of pictures is loaded while its own
 * pack is selected, so loading and pack scope belong together.
 */
#include "GAME/puzzle_core/win_dialog/JDIALOGWIN.h"

#include "GAME/puzzle_core/win_dialog/TROFEI.h"
#include "GAME/records/TROPHY_RULES.h"
#include "ST/BUTTONACT.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/INPUT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <fmt/printf.h>

namespace GAME {

namespace {

// Icon places for 1..7 icons, in steps of kIconStep from the window centre: {column, row}.
// Four icons fill the first row; the fifth to seventh go into the second.
constexpr int kMaxIcons = GAME_RESULT::kTrophyFamilies;
// Row count - 1 serves count icons. With 5 icons the first four stand at -285, -95, 95 and 285
// pixels from the centre, and the fifth stands alone at 0 in the second row.
constexpr int kColumns[kMaxIcons][kMaxIcons] = {
    {0},
    {1, -1},
    {0, 2, -2},
    {1, -1, 3, -3},
    {1, -1, 3, -3, 0},
    {1, -1, 3, -3, 2, -2},
    {1, -1, 3, -3, 2, -2, 0},
};
constexpr int kFirstRowIcons = 4;

}  // namespace

// The comma expression writes the log line before the base class loads the window image, so a
// failed load still leaves a trace of where it happened.
JDIALOGWIN::JDIALOGWIN(const char* windowFile, const std::string&, VEL::FONT*, const GAME_RESULT& record, int, int,
                       int, int)
    : JST::JSPRITE((VEL::Log("JDIALOGWIN::JDIALOGWIN()"), windowFile), 0), result(record) {
    const RESOURCES& r = resources;
    const VEL::ST_GAME& game = VEL::GetGame();
    SetPos(game.GetWidth() / 2, game.GetHeight() / 2);
    const float H = QuadHeight();
    const int cx = static_cast<int>(x);
    bool anyTrophy = false;
    for (int level : result.trophies) anyTrophy = anyTrophy || level != 0;
    {
        // The block ends the gui pack selection before the trophy pack is selected further down.
        const VEL::PACK_SELECTION pack(r.packs.gui_pack, tuning.pack_password);
        tablet = std::make_unique<JST::JSPRITE>(r.level_win.complit.c_str(), 0);
        // The button gets no callback: Update learns of a click from what Tick returns.
        okButton = std::make_unique<JST::BUTTONACT>(r.gui.ok_button.c_str(), JST::BUTTONACT::PLAIN_CALLBACK{nullptr});
    }
    tablet->SetAnchor(JST::kAnchorTopCentre);
    // Icons need more room below the tablet, so it moves up. For a window 480 high its top is 160
    // pixels above the centre with icons and 120 without.
    const int share = anyTrophy ? kTabletUpShareIcons : kTabletUpShare;
    tablet->SetPos(cx, static_cast<int>(y - H / static_cast<float>(share)));
    okButton->SetPos(cx, static_cast<int>(H / 2.0f + y - okButton->QuadHeight() * kOkOverhang));

    const VEL::PACK_SELECTION pack(r.packs.trofei_pack, tuning.pack_password);
    for (int f = 0; f < trophy::kFamilies; ++f) {
        const int level = result.trophies[f];
        // Families without a new level are skipped, so an index into icons is not a family number.
        if (level == 0) continue;
        const std::string file = TrophyIconFile(f, level);
        if (f == trophy::kInconstancy) VEL::Log("BICH!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        VEL::Log(file);
        auto icon = std::make_unique<TROFEI>(file.c_str(), TROFEI::kUnderIcon);
        icon->description = TrophyTitle(f);
        icon->font = JST::widgetShared.mainFont;
        icons.push_back(std::move(icon));
    }
    const int n = static_cast<int>(icons.size());
    // Places are given in a second pass because they depend on the final number of icons.
    for (int i = 0; i < n; ++i) {
        int dx = 0, dy = 0;
        IconOffset(i, n, dx, dy);
        icons[static_cast<std::size_t>(i)]->SetPos(cx + dx, static_cast<int>(y) + dy);
    }
    VEL::Log("JDIALOGWIN::JDIALOGWIN()   OK");
}

JDIALOGWIN::~JDIALOGWIN() {
    VEL::Log("JDIALOGWIN::~JDIALOGWIN()");
    okButton.reset();
    tablet.reset();
    while (!icons.empty()) icons.pop_back();
    VEL::Log("JDIALOGWIN::~JDIALOGWIN()  OK");
}

// A count or index out of range leaves both offsets at 0, which puts the icon on the window centre
// and keeps the table lookup within bounds.
void JDIALOGWIN::IconOffset(int index, int count, int& dx, int& dy) {
    dx = dy = 0;
    if (count < 1 || count > kMaxIcons || index < 0 || index >= count) return;
    dx = kColumns[count - 1][index] * kIconStep;
    dy = index < kFirstRowIcons ? kIconRow1DY : kIconRow2DY;
}

// The field width is passed as an argument through the * in the format. 0 h 12 min 5 s gives
// "12:05", and 1 h 2 min 3 s gives "01:02:03".
std::string JDIALOGWIN::TimeText(const GAME_RESULT& r) {
    if (r.hours == 0) return fmt::sprintf("%0*i:%0*i", kTimeWidth, r.minutes, kTimeWidth, r.seconds);
    return fmt::sprintf("%0*i:%0*i:%0*i", kTimeWidth, r.hours, kTimeWidth, r.minutes, kTimeWidth, r.seconds);
}

int JDIALOGWIN::Update(int mode, float dt) {
    const VEL::INPUT& in = VEL::GetGame().input;
    // Closing returns at once, so the icons are not updated in that frame.
    if (okButton->Tick() == 1 || in.GetKey(VEL::VK::Enter) == 1 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(JST::widgetShared.buttonPress);
        return kClose;
    }
    for (const auto& icon : icons) icon->Update(mode, dt);
    return kNothing;
}

// Painted from back to front: dimming, window, tablet with its figures, button, title, icons, and
// last the descriptions. The tablet is anchored at its top centre, so the offsets from ty count
// from its upper edge.
int JDIALOGWIN::Draw(int) {
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    tablet->Draw(0);
    const int tx = static_cast<int>(tablet->x), ty = static_cast<int>(tablet->y);
    VEL::FONT* main = JST::widgetShared.mainFont;
    VEL::FONT* big = JST::widgetShared.bigFont;
    // Every print leaves the font top-left aligned: each one sets its own alignment.
    auto print = [](VEL::FONT* font, int align, int px, int py, const std::string& text) {
        if (font == nullptr) return;
        font->SetColor(tuning.font_main_color);
        font->align = align;
        font->PrintText(px, py, text);
    };
    constexpr int kCentre = VEL::FONT::kAlignCentre;
    print(main, kCentre, tx - kFigureDX, ty + kCaptionDY, strings.dialog_win_count_piece);
    print(main, kCentre, tx + kFigureDX, ty + kCaptionDY, strings.dialog_win_score);
    // The count is aligned to its right end at the x where the rotation mark begins, so more
    // digits grow to the left, away from the mark.
    print(big, VEL::FONT::kAlignRightCentre, tx - kCountDX, ty + kFigureDY, std::to_string(result.pieces) + "x");
    if (JST::JSPRITE* mark = result.rotation != 0 ? JST::widgetShared.rotYesSprite : JST::widgetShared.rotNoSprite) {
        // The mark is a shared sprite, so its size, anchor and position are set again before each
        // draw.
        mark->SetSize(mark->GetWidth(), mark->GetHeight());
        mark->SetAnchor(JST::kAnchorLeftCentre);
        mark->SetPos(tx - kCountDX, ty + kMarkDY);
        mark->Draw(0);
    }
    print(big, kCentre, tx + kFigureDX, ty + kFigureDY, std::to_string(result.score));
    print(main, kCentre, tx, ty + kTimeCaptionDY, strings.dialog_win_time);
    print(big, kCentre, tx, ty + kTimeDY, TimeText(result));
    okButton->Draw(0);
    print(big, kCentre, static_cast<int>(x), ty + kHeaderDY, strings.dialog_win_header_1);
    for (const auto& icon : icons) icon->Draw(0);
    for (const auto& icon : icons) icon->DrawDescription();
    return 0;
}

}  // namespace GAME
