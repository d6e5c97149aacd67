/*
 * Lets the player change volumes, cursor and table colour during play, with immediate effect but a
 * revocable save. The constructor copies the record into working members and sets the widgets from
 * them. Each Update changes at most one working value and returns a code telling the caller which
 * one to read and apply. OK copies all four values into the record, while Cancel leaves the record
 * as it was.
 */
#include "GAME/settings/PUZZLE_OPTIONS_GAME.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <cmath>

namespace GAME {

namespace {

constexpr float kHalfU = 0.5f;  // the check-box image: box left, mark right

// Rounds to the nearest slider unit instead of cutting off: a volume of 0.556 becomes 56, not 55.
int PercentOf(float volume) { return static_cast<int>(std::lround(volume * PUZZLE_OPTIONS_GAME::kVolumeScale)); }

}  // namespace

PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* record)
    : JST::JSPRITE(InGuiPack(resources.gui.window).name, 0), settings(record) {
    VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    // r is a full copy, either of the record or of the defaults, so the code below needs no
    // further null checks.
    const PUZZLE_PLAYER_PROFILE r = settings ? *settings : DefaultProfile(PUZZLE_PLAYER_PROFILE::kScreenDesktop, true);
    if (!settings) VEL::Log("Uncorrect profile in  PUZZLE_OPTIONS_GAME");
    musicVolume = r.fMusicVolume;
    soundVolume = r.fSoundVolume;
    gameCursor = r.cursor;
    color = r.color;

    const char* slider = resources.gui.slider.c_str();
    music = std::make_unique<JST::JSLIDER_E>(slider, resources.gui.slider_minus.c_str(), resources.gui.slider_plus.c_str());
    sound = std::make_unique<JST::JSLIDER_E>(slider, resources.gui.slider_minus.c_str(), resources.gui.slider_plus.c_str());
    for (JST::JSLIDER_E* s : {music.get(), sound.get()}) s->SetLength(kSliderLength);
    music->SetPercent(PercentOf(musicVolume));
    sound->SetPercent(PercentOf(soundVolume));
    VEL::Log("ProFile->fMusicVolume * 100 " + std::to_string(PercentOf(musicVolume)));
    VEL::Log("ProFile->fSoundVolume * 100 " + std::to_string(PercentOf(soundVolume)));
    cursorBox = std::make_unique<JST::JBUTTONCHK>(resources.gui.check_box.c_str());
    cursorBox->checked = gameCursor ? 1 : 0;

    for (int i = 0; i < kSwatches; ++i) {
        const auto k = static_cast<std::size_t>(i);
        colors[k] = tuning.color_background[k];
        // Needs color to be set already. The first match wins, so if two swatches share a colour
        // only the earlier one is marked; with no match selected stays kNoSwatch.
        if (colors[k] == color && selected == kNoSwatch) selected = i;
        swatches[k] = std::make_unique<JST::JBUTTON>(resources.gui.check_box.c_str());
        swatches[k]->SetUV(0.0f, 0.0f, kHalfU, 1.0f);
        swatches[k]->SetSize(kSwatchButton, kSwatchButton);
        swatches[k]->SetAnchor(JST::kAnchorCentre);
    }
    swatchCloth = std::make_unique<JST::JSPRITE>(resources.choice_color_back.c_str(), 0);
    swatchCloth->SetSize(kSwatchSize, kSwatchSize);
    swatchCloth->FitUVToSize();
    swatchCloth->SetAnchor(JST::kAnchorCentre);
    selectMark = std::make_unique<JST::JSPRITE>(resources.gui.check_box.c_str(), 0);
    selectMark->SetUV(kHalfU, 0.0f, 1.0f, 1.0f);
    // Only the right half of the picture is shown, so the width is halved to keep its proportions:
    // an 80 by 40 picture gives a 40 by 40 mark.
    selectMark->SetSize(selectMark->GetWidth() / 2, selectMark->GetHeight());
    selectMark->SetAnchor(JST::kAnchorCentre);

    ok = std::make_unique<JST::JBUTTONMAP4>(resources.gui.ok_button.c_str());
    cancel = std::make_unique<JST::JBUTTONMAP4>(resources.gui.cancel_button.c_str());
    violin = std::make_unique<JST::JSPRITE>(resources.window_settings.violin.c_str(), 0);
    gear = std::make_unique<JST::JSPRITE>(resources.window_settings.gear.c_str(), 0);
    fortepiano = std::make_unique<JST::JSPRITE>(resources.window_settings.fortepiano.c_str(), 0);
    // Comes last because Layout dereferences nearly every widget without a check.
    Layout();
}

PUZZLE_OPTIONS_GAME::~PUZZLE_OPTIONS_GAME() = default;

// SetPos comes first because everything else is placed relative to x and y. Positions are computed
// afresh from the screen size, so it can be called again after a mode change.
void PUZZLE_OPTIONS_GAME::Layout() {
    const VEL::ST_GAME& game = VEL::GetGame();
    SetPos(game.GetWidth() / 2, game.GetHeight() / 2);
    music->SetPos(x + kSliderDX, y + kMusicDY);
    sound->SetPos(x + kSliderDX, y + kSoundDY);
    cursorBox->x = x + kBoxDX;
    cursorBox->y = y + kCursorDY;
    for (int i = 0; i < kSwatches; ++i) {
        JST::JBUTTON& s = *swatches[static_cast<std::size_t>(i)];
        // The four swatch centres fall at x - 16, x + 62, x + 140 and x + 218.
        s.x = x + static_cast<float>(kPickerDX + i * kSwatchStep);
        s.y = y + kPickerDY;
    }
    violin->SetPos(static_cast<int>(x) - kArtDX, static_cast<int>(y) + kArtDY);
    fortepiano->SetPos(static_cast<int>(x), static_cast<int>(y) + kArtDY);
    gear->SetPos(static_cast<int>(x) + kArtDX, static_cast<int>(y) + kArtDY);
    // The quad holds four frames side by side, so an eighth of it is half a button: with a quad
    // 400 wide, OK is centred at x - 50 and its right edge meets Cancel's left edge at x.
    ok->x = x - ok->QuadWidth() / 8;
    cancel->x = x + cancel->QuadWidth() / 8;
    ok->y = cancel->y = y + static_cast<float>(GetHeight()) / 2 - static_cast<float>(ok->GetHeight()) * kOkOverhang;
}

// The first widget that reports something ends the call, so the later ones are not ticked in that
// frame and the caller gets one code at a time.
int PUZZLE_OPTIONS_GAME::Update(int, float) {
    for (int i = 0; i < kSwatches; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Results other than a left press are passed over. Pressing the swatch already selected
        // still reports kColorChanged.
        if (swatches[k]->Tick() != JST::JBUTTON::kLeftPress) continue;
        selected = i;
        color = colors[k];
        return kColorChanged;
    }
    if (music->Tick() != 0) {
        // Slider units go back to the 0..1 range here, so 35 becomes 0.35.
        musicVolume = music->GetValue() / static_cast<float>(kVolumeScale);
        return kMusicChanged;
    }
    if (sound->Tick() != 0) {
        soundVolume = sound->GetValue() / static_cast<float>(kVolumeScale);
        VEL::SoundPlay(globals.sounds.button_press);  // a sample at the volume being chosen
        return kSoundChanged;
    }
    if (cursorBox->Tick() != 0) {
        gameCursor = cursorBox->IsChecked() != 0;
        return kCursorChanged;
    }
    const VEL::INPUT& in = VEL::GetGame().input;
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) {
        // Without a record the result is still kOk, but nothing is stored; the chosen values
        // remain readable through the getters.
        if (settings) {
            settings->cursor = gameCursor;
            settings->fMusicVolume = musicVolume;
            settings->fSoundVolume = soundVolume;
            settings->color = color;
        }
        return kOk;
    }
    // Nothing is undone here: the working copies keep the changed values, so the caller must take
    // the old ones from the record if it has already applied the new.
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) return kCancel;
    return kNothing;
}

int PUZZLE_OPTIONS_GAME::Draw(int) {
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    violin->Draw(0);
    gear->Draw(0);
    fortepiano->Draw(0);
    const float w = static_cast<float>(GetWidth()), h = static_cast<float>(GetHeight());
    if (VEL::FONT* big = JST::widgetShared.bigFont) {
        big->align = VEL::FONT::kAlignCentre;
        big->SetColor(tuning.font_main_color);
        // With a window 500 high the title is printed 185 above the centre.
        big->Print(static_cast<int>(x), static_cast<int>(y - kTitleUp * h), strings.settings_header);
    }
    VEL::FONT* font = JST::widgetShared.mainFont;
    const int labelX = static_cast<int>(x - kLabelLeft * w);
    const auto label = [&](float py, const std::string& text) {
        if (!font) return;
        // The font is shared, so alignment and colour are set before each print and not assumed
        // from an earlier one.
        font->align = VEL::FONT::kAlignLeftCentre;
        font->SetColor(tuning.font_main_color);
        font->Print(labelX, static_cast<int>(py), text);
    };
    label(music->trackY, strings.game_music);
    music->Draw(0);
    label(sound->trackY, strings.game_sound);
    sound->Draw(0);
    label(cursorBox->y, strings.game_cursor);
    cursorBox->Draw(0);
    ok->Draw(0);
    cancel->Draw(0);
    // All swatches share one y, so the first gives the height for the caption.
    label(swatches[0]->y, strings.game_background);
    for (int i = 0; i < kSwatches; ++i) {
        const auto k = static_cast<std::size_t>(i);
        JST::JBUTTON& s = *swatches[k];
        s.Draw(0);
        // One cloth sprite serves all four swatches, so it must be tinted just before each DrawAt.
        // It goes over the button frame, and the mark goes over both.
        swatchCloth->SetColor(colors[k]);
        swatchCloth->DrawAt(s.x, s.y);
        if (i == selected) selectMark->DrawAt(s.x + kMarkOffset, s.y + kMarkOffset);
    }
    return 0;
}

}  // namespace GAME
