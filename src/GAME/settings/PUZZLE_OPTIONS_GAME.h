#pragma once
// The options opened during play: music and sound volume, game cursor and the colour of the table
// behind the pieces. Working copies change at once (the controller applies them as the codes say)
// and reach the player's record only on OK.
#include "ST/JBUTTON.h"
#include "ST/JBUTTONCHK.h"
#include "ST/JBUTTONMAP4.h"
#include "ST/JSLIDER_E.h"
#include "ST/JSPRITE.h"

#include <array>
#include <cstdint>
#include <memory>

namespace GAME {

struct PUZZLE_PLAYER_PROFILE;

class PUZZLE_OPTIONS_GAME : public JST::JSPRITE {
public:
    static constexpr int kNothing = 0;
    static constexpr int kOk = 1;              // the record holds the new values
    static constexpr int kCancel = -1;
    static constexpr int kMusicChanged = 5;    // apply MusicVolume() now
    static constexpr int kSoundChanged = 6;    // apply SoundVolume() now
    static constexpr int kCursorChanged = 7;   // apply GameCursor() now
    static constexpr int kColorChanged = 8;    // apply BackgroundColor() to the table now
    static constexpr int kSwatches = 4;        // the tuning's color_background_0 .. _3
    static constexpr int kNoSwatch = -1;       // the record's colour is none of the four

    // Layout, pixels from the window centre unless said otherwise.
    static constexpr float kTitleUp = 0.37f;     // share of the window height
    static constexpr float kLabelLeft = 0.45f;   // share of the window width
    static constexpr int kMusicDY = -150, kSoundDY = -80, kCursorDY = -10, kPickerDY = 62;
    static constexpr int kSliderDX = -40;        // track start
    static constexpr float kSliderLength = 300.0f;
    static constexpr int kBoxDX = -16;           // check box: over the track start
    static constexpr int kPickerDX = -16;        // first swatch
    static constexpr int kSwatchStep = 78;       // swatch pitch
    static constexpr int kSwatchButton = 64;     // swatch button (the check-box frame), square
    static constexpr int kSwatchSize = 34;       // the coloured cloth inside the frame, square
    static constexpr int kMarkOffset = 8;        // the selection mark, right and down of the swatch
    static constexpr int kArtDY = 185;           // decorations' row
    static constexpr int kArtDX = 240;           // violin left, gear right of the centre
    static constexpr float kOkOverhang = 0.25f;  // OK and Cancel hang this share of their height below the window
    static constexpr int kVolumeScale = 100;     // slider units per full volume

    // Pictures from the gui pack; without a record it logs and writes nothing.
    explicit PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* settings);
    ~PUZZLE_OPTIONS_GAME() override;
    PUZZLE_OPTIONS_GAME(const PUZZLE_OPTIONS_GAME&) = delete;
    PUZZLE_OPTIONS_GAME& operator=(const PUZZLE_OPTIONS_GAME&) = delete;

    int Update(int mode, float dt) override;
    int Draw(int mode) override;
    int Query(int) override { return 1; }
    // Centres the window and its widgets on the current screen.
    void Layout();

    float MusicVolume() const { return musicVolume; }
    float SoundVolume() const { return soundVolume; }
    bool GameCursor() const { return gameCursor; }
    std::uint32_t BackgroundColor() const { return color; }
    int Selected() const { return selected; }

    PUZZLE_PLAYER_PROFILE* settings;  // not owned; may be null
    std::unique_ptr<JST::JSLIDER_E> music, sound;
    std::unique_ptr<JST::JBUTTONCHK> cursorBox;
    std::array<std::unique_ptr<JST::JBUTTON>, kSwatches> swatches;
    std::unique_ptr<JST::JSPRITE> swatchCloth;  // the table's cloth, tinted with each swatch's colour
    std::unique_ptr<JST::JSPRITE> selectMark;
    int selected = kNoSwatch;
    std::array<std::uint32_t, kSwatches> colors{};
    std::unique_ptr<JST::JBUTTONMAP4> ok, cancel;
    std::unique_ptr<JST::JSPRITE> violin, gear, fortepiano;
    std::uint32_t color = 0;  // ARGB
    float musicVolume = 0.0f, soundVolume = 0.0f;  // 0..1
    bool gameCursor = false;
};

}  // namespace GAME
