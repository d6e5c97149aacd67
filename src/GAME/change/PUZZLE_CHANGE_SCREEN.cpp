#include "GAME/change/PUZZLE_CHANGE_SCREEN.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/puzzle_core/pieces/PUZZLE_PIECES_SYSTEM.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSLIDER_E.h"
#include "ST/JSPRITE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/INPUT.h"
#include "engine/PACK_SELECTION.h"
#include "engine/ST_GAME.h"

#include <cmath>

namespace GAME {

namespace {
constexpr float kPercent = 100.0f;
// Layout, pixels from the panel's mid-line y0 and shares of the panel width sw.
constexpr int kButtonsDX = 50;            // OK: right of the panel's three-quarter line
constexpr float kButtonsDY = 75.0f;       // OK and cancel below y0
constexpr float kSlidersX = 0.4f;         // sliders start this share of sw left of the centre
constexpr float kSliderLength = 0.45f;    // share of sw
constexpr float kSliderSpread = 0.7f;     // sliders lie this many slider heights apart from y0, ...
constexpr float kCountDY = 45.0f;         // ... then the count slider this far down
constexpr float kDistortionDY = 60.0f;    // ... and the distortion slider this far down
constexpr int kBoxDX = 30;                // rotation box: right of the panel's five-eighths line
constexpr float kBoxDY = 17.0f;
constexpr int kCaptionUp = 23;            // rotation caption's bottom above the box's centre
// Texts.
constexpr float kRotationTextX = 0.9f;    // the rotation line starts this share of the caption's width left of its right edge, ...
constexpr int kRotationTextDX = 35;       // ... and this much further left
constexpr float kRotationTextY = 0.86f;   // its middle this share of the caption's height above the caption's bottom
constexpr int kSliderTextDX = 20;         // slider captions from the track's start
constexpr float kSliderTextUp = 1.5f;     // knob radii above the track's line
}  // namespace

PUZZLE_CHANGE_SCREEN::PUZZLE_CHANGE_SCREEN() {
    const RES_GUI& gui = resources.gui;
    {
        VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        ok = std::make_unique<JST::JBUTTONMAP4>(gui.ok_button.c_str());
        cancel = std::make_unique<JST::JBUTTONMAP4>(gui.cancel_button.c_str());
        count = std::make_unique<JST::JSLIDER_E>(gui.slider.c_str(), gui.slider_minus.c_str(), gui.slider_plus.c_str());
        count->SetMin(kMinPieces);
        count->SetMax(kMaxPieces);
        distortion = std::make_unique<JST::JSLIDER_E>(gui.slider.c_str(), gui.slider_minus.c_str(), gui.slider_plus.c_str());
        rotation = std::make_unique<JST::JBUTTONCHK>(resources.change_puzzle_screen.c_str());
        strip = std::make_unique<JST::JSPRITE>(gui.window.c_str(), 0);
        rim = std::make_unique<JST::JSPRITE>(gui.window.c_str(), 0);
        rotationCaption = std::make_unique<JST::JSPRITE>(resources.rotation_text.c_str(), 0);
    }
    rotation->drawBoxUnderMark = false;  // a checked box shows only its mark
    distortion->step = static_cast<float>(kDistortionStep);  // the drag still picks any percent
    strip->SetSize(strip->GetWidth(), static_cast<int>(static_cast<float>(strip->GetHeight()) * kStripPart));
    strip->SetUV(0.0f, 0.0f, 1.0f, kStripPart);
    strip->SetAnchor(JST::kAnchorCentre);
    rim->SetSize(rim->GetWidth(), static_cast<int>(static_cast<float>(rim->GetHeight()) * kRimPart));
    rim->SetUV(0.0f, 1.0f - kRimPart, 1.0f, 1.0f);
    rim->SetAnchor(JST::kAnchorCentre);
    rotationCaption->SetAnchor(JST::kAnchorBottomRight);
    Layout();
}

PUZZLE_CHANGE_SCREEN::~PUZZLE_CHANGE_SCREEN() = default;

void PUZZLE_CHANGE_SCREEN::Layout() {
    const int W = JGAMENAME.GetWidth(), H = JGAMENAME.GetHeight();
    const int sw = static_cast<int>(strip->QuadWidth()), sh = static_cast<int>(strip->QuadHeight());
    const int rh = static_cast<int>(rim->QuadHeight());
    // The rim on the screen's bottom edge, the strip right above it; the widgets keep their places
    // on the strip, measured from its mid-line y0.
    const float y0 = static_cast<float>(H - rh) - 0.5f * static_cast<float>(sh);
    const float k = count->QuadHeight();
    const float cx = static_cast<float>(W / 2);
    rim->SetPos(W / 2, H - rh / 2);
    strip->SetPos(W / 2, H - rh - sh / 2);
    ok->SetPos(W / 2 + sw / 4 + kButtonsDX, static_cast<int>(y0 + kButtonsDY));
    cancel->SetPos(static_cast<int>(static_cast<float>(W / 2 + sw / 4) + ok->QuadHeight() + kButtonsDX),
                   static_cast<int>(y0 + kButtonsDY));
    const float sliderX = cx - kSlidersX * static_cast<float>(sw);
    count->SetPos(sliderX, y0 + kSliderSpread * k + kCountDY);
    count->SetLength(kSliderLength * static_cast<float>(sw));
    distortion->SetPos(sliderX, y0 - kSliderSpread * k + kDistortionDY);
    distortion->SetLength(kSliderLength * static_cast<float>(sw));
    rotation->SetPos(W / 2 + sw / 8 + kBoxDX, static_cast<int>(y0 + kBoxDY));
    rotationCaption->SetPos(static_cast<int>(rotation->x), static_cast<int>(rotation->y) - kCaptionUp);
}

int PUZZLE_CHANGE_SCREEN::Update() {
    const VEL::INPUT& in = JGAMENAME.input;
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) return kOk;
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) {
        VEL::SoundPlay(globals.sounds.button_press);
        return kCancel;
    }
    if (count->Tick() != 0 || distortion->Tick() != 0 || rotation->Tick() != 0) return kChanged;
    return kNothing;
}

int PUZZLE_CHANGE_SCREEN::Draw(int d, int n) {
    VEL::FONT* f = JST::widgetShared.mainFont;
    strip->Draw(0);
    rim->Draw(0);
    rotationCaption->Draw(0);
    if (f) {
        f->SetColor(tuning.font_main_color);
        f->align = VEL::FONT::kAlignLeftCentre;
        const float cw = rotationCaption->QuadWidth(), ch = rotationCaption->QuadHeight();
        f->Print(static_cast<int>(rotationCaption->x - kRotationTextX * cw - kRotationTextDX),
                 static_cast<int>(rotationCaption->y - kRotationTextY * ch), "%s: %s", strings.dialog_win_rot,
                 IsRotation() ? strings.dialog_win_yes : strings.dialog_win_no);
    }
    ok->Draw(0);
    cancel->Draw(0);
    count->Draw(0);
    if (f)
        f->Print(static_cast<int>(count->trackX + kSliderTextDX), static_cast<int>(count->trackY - kSliderTextUp * count->knobRadius),
                 strings.change_screen_count, n);
    distortion->Draw(0);
    if (f)
        f->Print(static_cast<int>(distortion->trackX + kSliderTextDX),
                 static_cast<int>(distortion->trackY - kSliderTextUp * count->knobRadius), strings.change_screen_distort, d);
    return rotation->Draw(0);
}

int PUZZLE_CHANGE_SCREEN::DrawFor(const PUZZLE_PIECES_SYSTEM& preview) {
    return Draw(DistortionPercent(preview.options.distortion), preview.cols * preview.rows);
}

int PUZZLE_CHANGE_SCREEN::GetPieceCount() const { return static_cast<int>(count->GetValue()); }
int PUZZLE_CHANGE_SCREEN::GetDistortion() const { return static_cast<int>(distortion->GetValue()); }
bool PUZZLE_CHANGE_SCREEN::IsRotation() const { return rotation->IsChecked() != 0; }
int PUZZLE_CHANGE_SCREEN::GetPanelHeight() const {
    return static_cast<int>(strip->QuadHeight()) + static_cast<int>(rim->QuadHeight());
}

int PUZZLE_CHANGE_SCREEN::DistortionPercent(float d) { return static_cast<int>(std::lround(d * kPercent)); }

void PUZZLE_CHANGE_SCREEN::ApplyTo(PUZZLE_PIECES_SYSTEM& preview) const {
    preview.SetOptions(GetPieceCount(), static_cast<float>(GetDistortion()) / kPercent, IsRotation(), 0);
    preview.BuildPreview();
}

}  // namespace GAME
