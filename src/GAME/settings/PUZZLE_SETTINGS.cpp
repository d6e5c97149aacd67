/*
 * Runs the main settings window and owns the resolution and credits dialogs opened from it.
 * Volumes, cursor and the fast collector option are held as working copies, which reach the record
 * only on OK; each change is reported by a code so that the caller can apply it at once. While a
 * child dialog is open it takes over both Update and Draw. The display choice goes another way,
 * since the resolution dialog edits the record itself. The functions at the end carry volumes and
 * the cursor choice to the engine.
 */
#include "GAME/settings/PUZZLE_SETTINGS.h"

#include "GAME/GAME_GLOBALS.h"
#include "GAME/records/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/settings/PUZZLE_AUTHORS.h"
#include "GAME/settings/PUZZLE_RESOLUTION.h"
#include "ST/WIDGET_SHARED.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "engine/FONT.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"
#include "engine/SOUND.h"
#include "engine/ST_GAME.h"

#include <algorithm>
#include <cmath>

namespace GAME {

namespace {

constexpr std::uint32_t kCursorShown = 0xFFFFFFFF;  // the cursor sprite's colour when it is the pointer
// Every channel is zero, alpha included, so the sprite can be hidden by its tint alone without
// being removed.
constexpr std::uint32_t kCursorHidden = 0;

// Rounds to the nearest unit, so 0.756 sets the slider to 76 and not 75.
int PercentOf(float volume) { return static_cast<int>(std::lround(volume * PUZZLE_SETTINGS::kVolumeScale)); }

}  // namespace

// One button picture serves both the resolution and the credits button, and one check picture
// serves both boxes. The record is held by pointer and may be null; otherwise it must outlive the
// window.
PUZZLE_SETTINGS::PUZZLE_SETTINGS(const char* windowFile, const char* buttonFile, const char* sliderFile,
                                 const char* checkFile, VEL::FONT* labelFont, PUZZLE_PLAYER_PROFILE* record)
    : JST::JSPRITE(InGuiPack(windowFile ? windowFile : "").name, 0), settings(record), font(labelFont) {
    VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
    const char* minus = resources.gui.slider_minus.c_str();
    const char* plus = resources.gui.slider_plus.c_str();
    music = std::make_unique<JST::JSLIDER_E>(sliderFile, minus, plus);
    sound = std::make_unique<JST::JSLIDER_E>(sliderFile, minus, plus);
    for (JST::JSLIDER_E* s : {music.get(), sound.get()}) s->SetLength(kSliderLength);
    cursorBox = std::make_unique<JST::JBUTTONCHK>(checkFile);
    fastBox = std::make_unique<JST::JBUTTONCHK>(checkFile);
    resolutionButton = std::make_unique<JST::JBUTTONMAP4>(buttonFile);
    authorsButton = std::make_unique<JST::JBUTTONMAP4>(buttonFile);
    ok = std::make_unique<JST::JBUTTONMAP4>(resources.gui.ok_button.c_str());
    cancel = std::make_unique<JST::JBUTTONMAP4>(resources.gui.cancel_button.c_str());
    // Both calls use the widgets without checking them, so they must come after all of them are
    // created.
    LoadWorkingCopies();
    Layout();
}

PUZZLE_SETTINGS::~PUZZLE_SETTINGS() = default;

// Brings the working copies and the widgets back in line with the record, or with the defaults
// when there is none. Unsaved changes are lost. The display choice is not copied, because the
// resolution dialog works on the record directly.
void PUZZLE_SETTINGS::LoadWorkingCopies() {
    const PUZZLE_PLAYER_PROFILE r = settings ? *settings : DefaultProfile(PUZZLE_PLAYER_PROFILE::kScreenDesktop, true);
    musicVolume = r.fMusicVolume;
    soundVolume = r.fSoundVolume;
    gameCursor = r.cursor;
    fastCollector = r.fastCollector;
    music->SetPercent(PercentOf(musicVolume));
    sound->SetPercent(PercentOf(soundVolume));
    cursorBox->checked = gameCursor ? 1 : 0;
    fastBox->checked = fastCollector ? 1 : 0;
}

// Sends no change code, so volumes or a cursor already applied elsewhere are not put back by this
// call.
void PUZZLE_SETTINGS::Reset() {
    LoadWorkingCopies();
    Layout();
    VEL::Log("PUZZLE SETTINGS RESET OK");
}

void PUZZLE_SETTINGS::Layout() {
    const VEL::ST_GAME& game = VEL::GetGame();
    SetPos(game.GetWidth() / 2, game.GetHeight() / 2);
    // The sliders are placed before the boxes because the box position below is limited by where
    // the music track ends.
    music->SetPos(x + kSliderDX, y + kMusicDY);
    sound->SetPos(x + kSliderDX, y + kSoundDY);
    // The boxes stand right of the longer of their labels, so every label starts at the same x.
    float boxX = x + kBoxDX;
    if (font) {
        const int widest = std::max(font->TextWidth(strings.game_cursor), font->TextWidth(strings.game_fast_collector));
        const float labelX = x - kLabelLeft * static_cast<float>(GetWidth());
        // With labels 120 and 180 wide, the boxes go to labelX + 180 + kBoxLabelGap, but no
        // further right than the end of the track. Draw right-aligns both captions at that gap
        // before the box, so the longer one begins at labelX unless the limit applies.
        boxX = std::min(labelX + static_cast<float>(widest + kBoxLabelGap), music->trackX + music->length);
    }
    cursorBox->x = fastBox->x = boxX;
    cursorBox->y = y + kCursorDY;
    fastBox->y = y + kFastDY;
    resolutionButton->x = x - kButtonDX;
    authorsButton->x = x + kButtonDX;
    resolutionButton->y = authorsButton->y = y + kButtonsDY;
    // OK and Cancel meet at x (a four-frame quad is four frames wide).
    ok->x = x - ok->QuadWidth() / 8;
    cancel->x = x + cancel->QuadWidth() / 8;
    // Both buttons take their height from OK: with a window 600 high and a button 80 high they are
    // centred at y + 280.
    ok->y = cancel->y =
        y + static_cast<float>(GetHeight()) / 2 - static_cast<float>(ok->GetHeight()) * kOkOverhang;
    if (resolution) resolution->Layout();
}

// Call only while resolution is set. The code is saved in c before the dialog is destroyed.
int PUZZLE_SETTINGS::UpdateResolution() {
    const int c = resolution->Tick();
    if (c == PUZZLE_RESOLUTION::kOk || c == PUZZLE_RESOLUTION::kCancel || c == PUZZLE_RESOLUTION::kModeKept) {
        resolution.reset();
        return c == PUZZLE_RESOLUTION::kModeKept ? kModeKept : kNothing;
    }
    // These two codes go to the caller with the dialog's own numbers, so they must stay distinct
    // from this window's codes. The dialog stays open after both.
    if (c == PUZZLE_RESOLUTION::kFullScreenChanged || c == PUZZLE_RESOLUTION::kSwitchMode) return c;
    return kNothing;
}

// A reset request is served even when a child dialog is open, and it leaves that dialog open.
// After that a child gets the input alone, and otherwise the first widget to report ends the call.
int PUZZLE_SETTINGS::Update(int mode, float) {
    if (mode == kModeReset) {
        Reset();
        return kNothing;
    }
    if (resolution) return UpdateResolution();
    if (authors) {
        // Returning right after the credits close keeps the Enter or Escape that closed them from
        // also triggering OK or Cancel here in the same call.
        if (authors->Tick() == 1) authors.reset();
        return kNothing;
    }
    if (music->Tick() != 0) {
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
    if (fastBox->Tick() != 0) {
        fastCollector = fastBox->IsChecked() != 0;
        return kFastCollectorChanged;
    }
    if (resolutionButton->Tick() != 0) {
        VEL::SoundPlay(globals.sounds.button_press);
        VEL::PACK_SELECTION pack(resources.packs.gui_pack, tuning.pack_password);
        // The dialog gets the record itself and not a working copy, so a mode kept there is not
        // undone by Cancel in this window.
        resolution = std::make_unique<PUZZLE_RESOLUTION>(font, settings);
        return kNothing;
    }
    if (authorsButton->Tick() != 0) {
        VEL::SoundPlay(globals.sounds.button_press);
        authors = std::make_unique<PUZZLE_AUTHORS>();
        return kNothing;
    }
    const VEL::INPUT& in = VEL::GetGame().input;
    if (ok->Tick() != 0 || in.GetKey(VEL::VK::Enter) == 1) {
        // Only these four fields are written; the display choice and the table colour in the
        // record are left alone.
        if (settings) {
            settings->cursor = gameCursor;
            settings->fMusicVolume = musicVolume;
            settings->fSoundVolume = soundVolume;
            settings->fastCollector = fastCollector;
        }
        return kOk;
    }
    // The record is untouched, but the working copies keep their changed values until Reset loads
    // them again.
    if (cancel->Tick() != 0 || in.GetKey(VEL::VK::Escape) == 1) return kCancel;
    return kNothing;
}

int PUZZLE_SETTINGS::Draw(int) {
    if (resolution) return resolution->Draw(0);
    if (authors) {
        // PUZZLE_AUTHORS::Draw does not dim the background, so it is done here; the resolution
        // dialog does its own dimming.
        JST::widgetShared.DrawDimming();
        return authors->Draw(0);
    }
    JST::widgetShared.DrawDimming();
    JST::JSPRITE::Draw(0);
    const float w = static_cast<float>(GetWidth()), h = static_cast<float>(GetHeight());
    if (VEL::FONT* big = JST::widgetShared.bigFont) {
        big->align = VEL::FONT::kAlignCentre;
        big->SetColor(tuning.font_main_color);
        big->Print(static_cast<int>(x), static_cast<int>(y - kTitleUp * h), strings.settings_menu_header);
    }
    const int labelX = static_cast<int>(x - kLabelLeft * w);
    const auto label = [&](int kind, int px, float py, const std::string& text) {
        if (!font) return;
        // The font is handed on to the resolution dialog, which sets its own alignment and colour,
        // so both are set again for each label.
        font->align = kind;
        font->SetColor(tuning.font_main_color);
        font->Print(px, static_cast<int>(py), text);
    };
    label(VEL::FONT::kAlignLeftCentre, labelX, music->trackY, strings.game_music);
    music->Draw(0);
    label(VEL::FONT::kAlignLeftCentre, labelX, sound->trackY, strings.game_sound);
    sound->Draw(0);
    label(VEL::FONT::kAlignRightCentre, static_cast<int>(cursorBox->x) - kBoxLabelGap, cursorBox->y, strings.game_cursor);
    cursorBox->Draw(0);
    label(VEL::FONT::kAlignRightCentre, static_cast<int>(fastBox->x) - kBoxLabelGap, fastBox->y,
          strings.game_fast_collector);
    fastBox->Draw(0);
    resolutionButton->Draw(0);
    // Printed after the button so that the caption lies on top of its picture.
    label(VEL::FONT::kAlignCentre, static_cast<int>(resolutionButton->x), resolutionButton->y,
          strings.settings_menu_resolution);
    authorsButton->Draw(0);
    label(VEL::FONT::kAlignCentre, static_cast<int>(authorsButton->x), authorsButton->y, strings.settings_menu_autor);
    ok->Draw(0);
    cancel->Draw(0);
    return 0;
}

// Sets both tracks, so the volume holds whichever of them is played.
void ApplyMusicVolume(float volume) {
    VEL::SoundSetVolume(globals.sounds.game_01, volume);
    VEL::SoundSetVolume(globals.sounds.game_02, volume);
}

// The effects are listed by hand: one added to GAME_SOUNDS follows the sound slider only if it is
// added here too. game_01 and game_02 are left out because they follow the music volume.
void ApplySoundVolume(float volume) {
    const GAME_SOUNDS& s = globals.sounds;
    for (VEL::SOUND* effect :
         {s.button_disabled, s.button_over, s.button_play_press, s.button_press, s.close_pocket, s.element_arrive,
          s.element_connection_high, s.element_connection_med, s.element_connection_low, s.element_pickup,
          s.element_put, s.element_rotation, s.element_rotation_wrong, s.groups_arrive, s.gui_click, s.level_win,
          s.puzzle_over, s.puzzle_selection, s.tools_hint, s.tools_sort, s.use_pocket, s.window_close,
          s.window_open, s.tools_on, s.tools_off})
        VEL::SoundSetVolume(effect, volume);
}

// The two pointers are switched in opposite directions so that only one shows at a time. If there
// is no cursor sprite, only the system cursor is switched.
void ApplyCursorChoice(bool gameCursor) {
    VEL::GetGame().ShowSystemCursor(!gameCursor);
    if (globals.cursor) globals.cursor->SetColor(gameCursor ? kCursorShown : kCursorHidden);
}

}  // namespace GAME
