#pragma once
// The tuning values of config.xml: names, colours, timings, book layout, trophy thresholds and
// the data-pack passwords. Filled once at start-up, read-only afterwards. Members are named
// after the keys, so `book/offset_from_page` is tuning.book.offset_from_page and `trofy/sage_3`
// is tuning.trofy.sage[2]. Colours are ARGB words, alpha in the top byte.
#include <array>
#include <cstdint>
#include <string>

namespace GAME {

// Key group `book`: layout of the picture book.
struct TUNING_BOOK {
    float max_frame_rotation = 0;          // radians; frames tilt by a random angle within +-this
    int offset_from_page = 0;              // pixels
    float size_of_frames_in_percent = 0;   // a frame's longer side / its cell width
    int count_pixel_for_frame = 0;         // pixels the mat and shadow exceed the frame by
    int count_pixel_for_frames_offset = 0; // pixels, vertical offset of the frame rows
    float frames_extra_boundbox = 0;       // click area / frame size
    float opt_size_ULX = 0;                // fractions of the screen size
    float opt_size_ULY = 0;
    float opt_size_DRX = 0;
    float opt_size_DRY = 0;
    bool operator==(const TUNING_BOOK&) const = default;
};

// Key group `trofy`: trophy thresholds; element [i] is the key with suffix i + 1.
struct TUNING_TROFY {
    std::array<int, 5> collector{};      // total pieces of finished puzzles
    std::array<int, 3> jigsaw_master{};  // total score
    std::array<int, 4> endurence{};      // pieces of one finished puzzle
    std::array<int, 4> meditation{};     // seconds of play
    std::array<int, 4> inconstancy{};    // finished puzzles
    std::array<int, 6> sage{};           // quick joins in one puzzle
    bool operator==(const TUNING_TROFY&) const = default;
};

struct TUNING {
    std::string product;  // window title and last folder of the player data path
    std::string company;  // middle folder of the player data path
    std::uint32_t color_splash = 0;  // loading screen background
    bool trofei_enable = false;
    int white_splain_extra = 0;  // pixels
    std::uint32_t font_main_color = 0;
    std::uint32_t button_hint_color_border = 0;
    std::uint32_t button_hint_color_back = 0;
    std::uint32_t black_transluvent = 0;
    float button_sokand_cancel_identy = 0;  // fraction of the window height below its centre
    int max_save = 0;                       // save slots per player
    int delete_saves = 0;
    float time_for_reset_video_mode = 0;  // seconds
    float time_for_show_hint_frame_choise = 0;
    std::array<std::uint32_t, 4> color_background{};  // keys color_background_0 .. _3
    TUNING_BOOK book;
    TUNING_TROFY trofy;
    // Data-pack passwords: every pack but the music pack, and the music pack. Never logged.
    std::string pack_password;
    std::string music_pack_password;
    bool operator==(const TUNING&) const = default;
};

// The process-wide tuning values.
extern TUNING tuning;

// Writes the default config.xml into the working directory; false when it cannot be written.
bool SaveDefaultConfig();
// The tuning step of LoadGameData: writes the defaults when config.xml is missing, then reads it.
void LoadTuning();
// The common pack password before LoadGameData ran: config.xml's pack_password when the file
// has it, else the default. Reads only; writes nothing.
std::string PeekPackPassword();

}  // namespace GAME
