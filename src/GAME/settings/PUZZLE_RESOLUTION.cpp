/*
 * Lets the player pick a display mode and try it before it is kept. Clicks edit the record
 * directly, with the opening choice held in openScreen and openFull for putting back. On OK a
 * changed choice opens the confirmation and returns kSwitchMode, and from then on Update and Draw
 * serve only the confirmation. A revert restores the record and asks for another switch, so the
 * caller can handle both directions by applying the record. The free functions at the end turn a
 * stored choice into a mode and hand it to the engine.
 */
#include "GAME/settings/PUZZLE_RESOLUTION.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

namespace GAME {

namespace {

using PROFILE = PUZZLE_PLAYER_PROFILE;

struct SIZE_CHOICE {
    int w, h, code;
    const std::string* label;
};

// The window sizes offered, smallest first.
std::vector<SIZE_CHOICE> SizeChoices() {
    // Both the dialog and VideoModeFor read this table, which keeps a code and its size in step.
    // The labels are pointers into strings, not copies.
    return {{1024, 768, PROFILE::kScreen1024, &strings.dialog_select_resolution_xga},
            {1440, 900, PROFILE::kScreen1440, &strings.dialog_select_resolution_mac_air},
            {1920, 1080, PROFILE::kScreen1920, &strings.dialog_select_resolution_fullHD}};
}

}  // namespace

// The result is a view into label, valid only while that string is alive and unchanged. A label
// made up of line breaks alone gives an empty view.
std::string_view PUZZLE_RESOLUTION::ITEM::Shown() const {
    std::string_view text = label;
    while (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    return text;
}

PUZZLE_RESOLUTION::PUZZLE_RESOLUTION(VEL::FONT* labelFont, PUZZLE_PLAYER_PROFILE* record)
    : JST::JSPRITE(InGuiPack(resources.window_change_resolution).name, 0), settings(record), font(labelFont) {
    VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    // Must be read before any click edits the record. Without a record, Screen and Full return
    // these same members, which leaves them at their defaults.
    openScreen = Screen();
    openFull = Full();
    const VEL::ST_GAME& game = VEL::GetGame();
    const auto box = [] { return std::make_unique<JST::JBUTTONCHK>(resources.gui.check_box.c_str()); };
    fullScreen = ITEM{box(), strings.dialog_select_resolution_FS, 0};
    // A window size is offered only when the desktop is larger in both directions.
    for (const SIZE_CHOICE& c : SizeChoices())
        if (game.screenW > c.w && game.screenH > c.h) sizes.push_back(ITEM{box(), *c.label, c.code});
    // Added unconditionally, so the list is never empty and Update can rely on finding this item.
    // On a 1920x1080 desktop the loop offers 1024x768 and 1440x900 but not 1920x1080, because the
    // comparison is strict; that size is then covered by this item.
    sizes.push_back(ITEM{box(),
                         strings.dialog_select_resolution_system + "\n(" + std::to_string(game.screenW) + "x" +
                             std::to_string(game.screenH) + ")",
                         PROFILE::kScreenDesktop});
    // The callback is null because Update acts on the result of Tick.
    ok = std::make_unique<JST::BUTTONACT>(resources.gui.ok_button.c_str(), JST::BUTTONACT::PLAIN_CALLBACK{nullptr});
    cancel = std::make_unique<JST::JBUTTONMAP4>(resources.gui.cancel_button.c_str());
    CheckItems();
    Layout();
}

PUZZLE_RESOLUTION::~PUZZLE_RESOLUTION() = default;

// Without a record these two give the opening choice, so OK finds no change and never asks for a
// mode switch.
int PUZZLE_RESOLUTION::Screen() const { return settings ? settings->screen : openScreen; }
bool PUZZLE_RESOLUTION::Full() const { return settings ? settings->full : openFull; }

PUZZLE_RESOLUTION::ITEM* PUZZLE_RESOLUTION::ItemFor(int code) {
    for (ITEM& item : sizes)
        if (item.code == code) return &item;
    return nullptr;
}

// If the record holds a size that is not offered on this desktop, no size box is checked.
void PUZZLE_RESOLUTION::CheckItems() {
    for (ITEM& item : sizes) item.box->checked = item.code == Screen() ? 1 : 0;
    fullScreen.box->checked = Full() ? 1 : 0;
}

void PUZZLE_RESOLUTION::PutOpeningBack() {
    if (!settings) return;
    settings->screen = openScreen;
    settings->full = openFull;
}

void PUZZLE_RESOLUTION::Layout() {
    const VEL::ST_GAME& game = VEL::GetGame();
    SetPos(game.GetWidth() / 2, game.GetHeight() / 2);
    // Full screen takes the first row at y - 100; the sizes follow at y - 54, y - 8 and so on.
    float rowY = y + kFirstRowDY;
    fullScreen.box->x = x + kBoxDX;
    fullScreen.box->y = rowY;
    for (ITEM& item : sizes) {
        rowY += kRowStep;
        item.box->x = x + kBoxDX;
        item.box->y = rowY;
    }
    ok->x = x - ok->QuadWidth() / 8;
    cancel->x = x + cancel->QuadWidth() / 8;
    ok->y = cancel->y = y + static_cast<float>(GetHeight()) / 2 - static_cast<float>(ok->GetHeight()) * kOkOverhang;
    if (confirm) confirm->Layout();
}

// Call only while confirm is set.
int PUZZLE_RESOLUTION::UpdateConfirmation() {
    const int c = confirm->Tick();
    if (c == APPLY_RESOLUTION::kRevert) {
        // The record must be restored before the return, since kSwitchMode tells the caller to
        // switch to what the record holds. The dialog itself stays open, with its boxes set back
        // to match.
        PutOpeningBack();
        confirm.reset();
        CheckItems();
        return kSwitchMode;
    }
    if (c == APPLY_RESOLUTION::kKeep) {
        confirm.reset();
        return kModeKept;  // closes the dialog; the new choice is in force and is written now
    }
    return kNothing;
}

int PUZZLE_RESOLUTION::Update(int, float) {
    if (confirm) return UpdateConfirmation();
    ITEM* desktop = ItemFor(PROFILE::kScreenDesktop);
    for (ITEM& item : sizes) {
        if (item.box->Tick() == 0) continue;
        // The boxes work as a radio group: clearing all and checking the clicked one also keeps an
        // already checked box checked when it is clicked again.
        for (ITEM& other : sizes) other.box->checked = 0;
        item.box->checked = 1;
        if (settings) settings->screen = item.code;
        if (&item == desktop) {
            // The desktop's own size is always shown full screen.
            fullScreen.box->checked = 1;
            if (settings) settings->full = true;
        }
        return kNothing;
    }
    // While the desktop size is checked, the full-screen box is not even ticked, so it cannot be
    // changed by a click.
    if (!desktop->box->IsChecked() && fullScreen.box->Tick() != 0) {
        if (settings) settings->full = fullScreen.box->IsChecked() != 0;
        return kFullScreenChanged;
    }
    const VEL::INPUT& in = VEL::GetGame().input;
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) {
        VEL::SoundPlay(globals.sounds.button_press);
        // Compares the final choice with the opening one, so going from 1440 to 1024 and back
        // counts as no change and closes without a trial.
        if (Screen() == openScreen && Full() == openFull) return kOk;
        VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        confirm = std::make_unique<APPLY_RESOLUTION>();
        // The record already holds the new choice at this point, ready for the caller to apply.
        return kSwitchMode;
    }
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(globals.sounds.button_press);
        PutOpeningBack();
        return kCancel;
    }
    return kNothing;
}

int PUZZLE_RESOLUTION::Draw(int) {
    // The confirmation replaces the dialog on screen, just as it takes over its input in Update.
    if (confirm) return confirm->Draw(0);
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    if (VEL::FONT* big = JST::widgetShared.bigFont) {
        big->align = VEL::FONT::kAlignCentre;
        big->SetColor(tuning.font_main_color);
        big->Print(static_cast<int>(x), static_cast<int>(y) + kTitleDY, strings.dialog_select_resolution_header);
    }
    const auto item = [&](const ITEM& it) {
        it.box->Draw(0);
        if (!font) return;
        font->SetColor(tuning.font_main_color);
        font->align = VEL::FONT::kAlignLeftCentre;
        font->PrintText(static_cast<int>(it.box->x) + kLabelGap, static_cast<int>(it.box->y), it.Shown());
    };
    item(fullScreen);
    for (const ITEM& it : sizes) item(it);
    ok->Draw(0);
    cancel->Draw(0);
    return 0;
}

// The table is searched without regard to the desktop size, which is compared only when the dialog
// builds its list. For an unknown code the full argument is ignored as well, and the engine's own
// flag is used.
VIDEO_MODE VideoModeFor(int screen, bool full, const VEL::ST_GAME& game) {
    for (const SIZE_CHOICE& c : SizeChoices())
        if (screen == c.code) return {c.w, c.h, full};
    if (screen == PROFILE::kScreenDesktop) return {game.screenW, game.screenH, full};
    return {game.resX, game.resY, game.fullScreen};
}

void ApplyDisplayChoice(const PUZZLE_PLAYER_PROFILE& s) {
    VEL::ST_GAME& game = VEL::GetGame();
    const VIDEO_MODE m = VideoModeFor(s.screen, s.full, game);
    game.SystemReset(m.w, m.h, m.full);
}

}  // namespace GAME
