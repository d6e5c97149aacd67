/*
 * Builds the play screen's tool bar, places its buttons and draws them. Slots() is the table tying
 * each button to its offset, click code and row; layout, tool lookup and the per-frame Update go
 * through it. Update first calls LayoutButtons and then swells and shifts buttons near the mouse,
 * so Draw shows whatever positions and scales Update left. The panel owns the buttons through its
 * unique_ptr members, while the arrays passed around hold plain pointers.
 */
#include "GAME/puzzle_core/play_panel/PLAY_PANEL.h"

#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/ENLARGED_DRAWS.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <cstdint>
#include <string>

namespace GAME {

namespace {

std::unique_ptr<JST::BUTTONACT> MakeButton(const std::string& image, const std::string& hint) {
    auto b = std::make_unique<JST::BUTTONACT>(image.c_str(), static_cast<JST::BUTTONACT::PLAIN_CALLBACK>(nullptr));
    b->hintText = hint;
    b->hintFont = JST::widgetShared.mainFont;
    b->hintColor = tuning.font_main_color;  // on the tuning's light back
    return b;
}

}  // namespace

PLAY_PANEL::PLAY_PANEL(const char* file)
    : JST::JSPRITE(VEL::InPack(resources.packs.level_pack, tuning.pack_password, file).name, 0), input(&VEL::GetGame().input) {
    // Covers the button images loaded in this body. The base class is built earlier, so the panel
    // picture names its pack through InPack instead.
    const VEL::PACK_SELECTION pack(resources.packs.level_pack, tuning.pack_password);
    SetUV(0.0f, kHiddenTopV, 1.0f, 1.0f);
    active = true;

    const RES_PLAY_PANEL& r = resources.play_panel;
    exitButton = MakeButton(r.exit, strings.play_panel_exit);
    borderButton = MakeButton(r.border, strings.play_panel_border);
    imageButton = MakeButton(r.frame, strings.play_panel_iso);
    hintButton = MakeButton(r.hint, strings.play_panel_help);
    flyButton = MakeButton(r.image, strings.play_panel_fly);
    sortButton = MakeButton(r.sort, strings.play_panel_sort);
    magnifierButton = MakeButton(r.magnifer, strings.play_panel_mag);
    settingsButton = MakeButton(r.settings, strings.play_panel_settings);

    // Must come after all eight buttons are made, because Slots() hands out their raw pointers and
    // each is dereferenced here.
    for (const SLOT& s : Slots()) s.button->hintBack = tuning.button_hint_color_back;
    VEL::Log("=========================================");
    VEL::Log("COLOR: " + std::to_string(static_cast<std::int32_t>(tuning.button_hint_color_border)));
    for (const SLOT& s : Slots()) s.button->hintBorder = tuning.button_hint_color_border;

    LayoutButtons();
    VEL::Log("init player panel");
}

PLAY_PANEL::~PLAY_PANEL() {
    // The log keeps both of its lines; the buttons go with the members, after them.
    VEL::Log("Destroying play panel...");
    VEL::Log("Play panel destroyed ");
}

// The order of entries matters: Update's kUpdateOrder indexes this array, and Swell takes index -
// 1 and index + 1 as the screen neighbours.
std::array<PLAY_PANEL::SLOT, PLAY_PANEL::kButtons> PLAY_PANEL::Slots() const {
    constexpr int kTools = 0, kSystem = 1;  // the two rows of the bar
    return {{
        {flyButton.get(), -340.0f, kFly, kTools},
        {imageButton.get(), -255.0f, kImage, kTools},
        {magnifierButton.get(), -170.0f, kMagnifier, kTools},
        {borderButton.get(), -85.0f, kBorder, kTools},
        {hintButton.get(), 0.0f, kHint, kTools},
        {sortButton.get(), 85.0f, kSort, kTools},
        {settingsButton.get(), 212.5f, kSettings, kSystem},
        {exitButton.get(), 306.0f, kExit, kSystem},
    }};
}

std::array<JST::BUTTONACT*, PLAY_PANEL::kButtons> PLAY_PANEL::InFieldOrder() const {
    return {exitButton.get(), borderButton.get(), imageButton.get(), hintButton.get(), flyButton.get(), sortButton.get(),
            magnifierButton.get(), settingsButton.get()};
}

// The range check keeps out settings (8), which Slots() does list; without it ShowHeld(8) would
// disable that button.
JST::BUTTONACT* PLAY_PANEL::ToolButton(int tool) const {
    if (tool < kFirstTool || tool > kLastTool) return nullptr;
    for (const SLOT& s : Slots())
        if (s.code == tool) return s.button;
    return nullptr;
}

void PLAY_PANEL::Place(float px, float py) {
    x = px;
    y = py;
    LayoutButtons();
}

// Positions are set outright, which also undoes last frame's lift and push, so these never add up.
// With the panel at x 512, settings lands at trunc(724.5) = 724.
void PLAY_PANEL::LayoutButtons() {
    for (const SLOT& s : Slots()) s.button->SetPos(static_cast<int>(x + s.offset), static_cast<int>(y));
}

void PLAY_PANEL::ShowHeld(int tool) {
    if (JST::BUTTONACT* b = ToolButton(tool)) b->SetEnabled(false);
}

void PLAY_PANEL::ShowReleased(int tool) {
    if (JST::BUTTONACT* b = ToolButton(tool)) b->SetEnabled(true);
}

int PLAY_PANEL::Draw(int mode) {
    renderer->SetFiltering(true);
    JST::JSPRITE::Draw(mode);
    for (JST::BUTTONACT* b : InFieldOrder()) {
        // A button swelling under the mouse is enlarged on purpose; at rest it is not.
        const VEL::ENLARGED_DRAWS swell(b->scaleY > kRestScale ? renderer : nullptr);
        b->Draw(mode);
    }
    // Smoothing ends off whatever it was before the call.
    renderer->SetFiltering(false);
    return 1;
}

int PLAY_PANEL::DrawHints() {
    for (JST::BUTTONACT* b : InFieldOrder()) b->DrawHint();
    return 1;
}

}  // namespace GAME
