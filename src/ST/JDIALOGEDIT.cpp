/*
 * Runs a small modal-style form: Update feeds the name field and the two buttons, then answers
 * whether the dialog stays open, closes or has a name. OK and Enter share one path, through the
 * optional check; Cancel and Escape share the other. Layout derives the positions of buttons and
 * field from the window's centre, and Draw paints window, dimming, texts and controls in that
 * order.
 */
#include "ST/JDIALOGEDIT.h"

#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

namespace JST {

JDIALOGEDIT::JDIALOGEDIT(const char*, const char*, const char* boxFile, VEL::FONT* f)
    : JSPRITE(GAME::resources.gui.window_mini.c_str(), 0),
      font(f),
      ok(std::make_unique<JBUTTONMAP4>(GAME::resources.gui.ok_button.c_str())),
      cancel(std::make_unique<JBUTTONMAP4>(GAME::resources.gui.cancel_button.c_str())),
      box(std::make_unique<JTEXTBOX>(boxFile, f)) {
    box->SetWidth(kBoxWidth);
    Layout();
}

JDIALOGEDIT::~JDIALOGEDIT() = default;

void JDIALOGEDIT::Layout() {
    const VEL::ST_GAME& game = VEL::GetGame();
    x = static_cast<float>(game.GetWidth() / 2);
    y = static_cast<float>(game.GetHeight() / 2);
    const float by = y + static_cast<float>(GetHeight()) / 2 - kButtonRise;
    // QuadWidth covers four frames, so an eighth of it is half a button. With an image 400 wide
    // each button is 100 wide and its centre lies 50 from the middle, so the two meet there.
    ok->x = x - ok->QuadWidth() / 8;
    ok->y = by;
    cancel->x = x + cancel->QuadWidth() / 8;
    cancel->y = by;
    box->SetPos(x - box->w / 2, y - box->h / 2 + kBoxDrop);
}

int JDIALOGEDIT::Update(int, float) {
    const VEL::INPUT& in = VEL::GetGame().input;
    // The name field is the dialog's only field: a click beside it (the click that skipped the
    // logos, say) must not leave the player typing into nothing.
    box->focused = true;
    if (box->Tick() != JTEXTBOX::kNothing) refusal.clear();  // the refused name is being edited
    // Set again because Tick may have changed the focus.
    box->focused = true;
    // The button's Tick stands first so that it runs in each frame; behind the key test, Enter
    // would skip it.
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) {
        VEL::SoundPlay(widgetShared.buttonPress);
        result = box->GetText();
        if (result.empty()) return kClosed;  // an empty name closes like Cancel
        if (check) refusal = check(result);
        // The field is cleared only after the check has passed, so a refused name stays there to
        // be edited.
        if (!refusal.empty()) return kOpen;
        box->Clear();
        return kEntered;
    }
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(widgetShared.buttonPress);
        box->Clear();
        refusal.clear();
        return kClosed;
    }
    return kOpen;
}

int JDIALOGEDIT::Draw(int) {
    JSPRITE::Draw(0);
    widgetShared.DrawDimming();
    const float H = static_cast<float>(GetHeight());
    const std::uint32_t colour = GAME::tuning.font_main_color;
    // Without the shared font the dialog's own is used; with neither, the title is left out.
    // Alignment and colour are kept in the font object, so they are set before printing.
    if (VEL::FONT* big = widgetShared.bigFont ? widgetShared.bigFont : font) {
        big->align = VEL::FONT::kAlignCentre;
        big->SetColor(colour);
        big->Print(static_cast<int>(x), static_cast<int>(y + kTitleAt * H + kTextDrop), GAME::strings.new_player_header);
    }
    if (VEL::FONT* main = widgetShared.mainFont ? widgetShared.mainFont : font) {
        main->align = VEL::FONT::kAlignCentre;
        main->SetColor(colour);
        // With y 400 and H 300 the prompt lies at 400 - 36 + 50 = 414 and the title above at 400 -
        // 99 + 50 = 351.
        const int py = static_cast<int>(y + kPromptAt * H + kTextDrop);
        // Print treats its text as a format, whereas a refusal may quote the typed name with a '%'
        // in it, hence PrintText.
        if (refusal.empty())
            main->Print(static_cast<int>(x), py, GAME::strings.new_player_please);
        else
            main->PrintText(static_cast<int>(x), py, refusal);  // in place of the prompt
    }
    ok->Draw(0);
    cancel->Draw(0);
    box->Draw(0);
    return 0;
}

}  // namespace JST
