#pragma once
// The settings menu of the main screen: music and sound volume, game cursor, fast collecting, and
// buttons that open the resolution dialog and the authors screen. It changes working copies while
// it is open and writes them into the player's record only on OK; the controller applies the
// volumes and the cursor as they change (codes below) and the record when the menu closes.
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSLIDER_E.h"
#include "ST/JSPRITE.h"

#include <memory>

namespace VEL {
class FONT;
}

namespace GAME {

struct PUZZLE_PLAYER_PROFILE;
class PUZZLE_AUTHORS;
class PUZZLE_RESOLUTION;

class PUZZLE_SETTINGS : public JST::JSPRITE {
public:
    // Update answers.
    static constexpr int kNothing = 0;
    static constexpr int kOk = 1;              // the record holds the new values
    static constexpr int kCancel = -1;
    static constexpr int kModeKept = 2;        // passed on from the resolution dialog: write the display choice now
    static constexpr int kFullScreenChanged = 3;  // passed on from the resolution dialog
    static constexpr int kMusicChanged = 5;    // apply MusicVolume() now
    static constexpr int kSoundChanged = 6;    // apply SoundVolume() now
    static constexpr int kCursorChanged = 7;   // apply GameCursor() now
    static constexpr int kFastCollectorChanged = 8;
    static constexpr int kSwitchMode = -15;    // switch to the record's display choice now, without writing it
    // Update mode: reload every working copy and widget from the record and lay out again.
    static constexpr int kModeReset = 15;

    // Layout, pixels from the window centre unless said otherwise.
    static constexpr float kTitleUp = 0.37f;     // title above the centre, share of the window height
    static constexpr float kLabelLeft = 0.45f;   // slider labels start left of the centre, share of the width
    static constexpr int kMusicDY = -135, kSoundDY = -65, kCursorDY = 5, kFastDY = 65, kButtonsDY = 150;
    static constexpr int kSliderDX = -40;        // track start
    static constexpr float kSliderLength = 300.0f;
    static constexpr int kBoxDX = 0;             // check boxes, when there is no font to measure their labels
    static constexpr int kBoxLabelGap = 50;      // check-box labels end this far left of their box's centre
    static constexpr int kButtonDX = 120;        // resolution button left, authors button right of the centre
    static constexpr float kOkOverhang = 0.25f;  // OK and Cancel hang this share of their height below the window
    static constexpr int kVolumeScale = 100;     // slider units per full volume

    // Pictures are pack members of the gui pack; font prints the labels (the big font prints the title).
    PUZZLE_SETTINGS(const char* windowFile, const char* buttonFile, const char* sliderFile, const char* checkFile,
                    VEL::FONT* font, PUZZLE_PLAYER_PROFILE* settings);
    ~PUZZLE_SETTINGS() override;
    PUZZLE_SETTINGS(const PUZZLE_SETTINGS&) = delete;
    PUZZLE_SETTINGS& operator=(const PUZZLE_SETTINGS&) = delete;

    // mode kModeReset reloads from the record and answers 0; otherwise one frame of input (codes above).
    int Update(int mode, float dt) override;
    // The dimmed menu, or only the open resolution dialog or authors screen.
    int Draw(int mode) override;
    int Query(int) override { return 1; }

    // Working copies from the record, widgets set from them, laid out for the current screen.
    void Reset();
    // Centres the menu and whatever it has open on the current screen.
    void Layout();

    float MusicVolume() const { return musicVolume; }
    float SoundVolume() const { return soundVolume; }
    bool GameCursor() const { return gameCursor; }
    bool FastCollector() const { return fastCollector; }
    bool ResolutionOpen() const { return resolution != nullptr; }
    bool AuthorsOpen() const { return authors != nullptr; }

    PUZZLE_PLAYER_PROFILE* settings;  // not owned; may be null (nothing is then written)
    VEL::FONT* font;                  // not owned
    std::unique_ptr<JST::JSLIDER_E> music, sound;
    std::unique_ptr<JST::JBUTTONCHK> cursorBox, fastBox;
    std::unique_ptr<JST::JBUTTONMAP4> resolutionButton, authorsButton;
    std::unique_ptr<JST::JBUTTONMAP4> ok, cancel;
    std::unique_ptr<PUZZLE_AUTHORS> authors;        // open authors screen
    std::unique_ptr<PUZZLE_RESOLUTION> resolution;  // open resolution dialog
    float musicVolume = 0.0f, soundVolume = 0.0f;   // 0..1
    bool gameCursor = false, fastCollector = false;

private:
    int UpdateResolution();
    void LoadWorkingCopies();
};

// What the controller does with the values the settings dialogs report.
// Volume of both music tracks, 0..1.
void ApplyMusicVolume(float volume);
// Volume of every other sound, 0..1.
void ApplySoundVolume(float volume);
// true: the system cursor hides and the game's cursor sprite shows; false: the other way round.
void ApplyCursorChoice(bool gameCursor);

}  // namespace GAME
