#pragma once
// The resource catalogue of resource.xml: file names of pictures, sounds and fonts and the
// pack paths. Filled once at start-up, read-only afterwards. Members are named after the
// default file's elements, so `main_screen/button_play` is resources.main_screen.button_play.
#include "engine/PACK_SELECTION.h"

#include <string>

namespace GAME {

struct RES_FONT {
    std::string file;
    int space = 0;  // extra letter spacing, pixels
    bool operator==(const RES_FONT&) const = default;
};

// Group `fonts`: fonts pack; big, main, loading and number fonts; space = extra letter spacing.
struct RES_FONTS {
    RES_FONT big_font;
    RES_FONT font;
    RES_FONT font_loading;
    RES_FONT font_expense;
    bool operator==(const RES_FONTS&) const = default;
};

// Group `packs`: data pack paths relative to the working directory.
struct RES_PACKS {
    std::string loading_pack;
    std::string menu_pack;
    std::string book_pack;
    std::string level_pack;
    std::string pocket_pack;
    std::string gui_pack;
    std::string trofei_pack;
    std::string effects_pack;
    std::string fonts_pack;
    std::string music_pack;
    std::string pre_pack;
    std::string low_pack;
    std::string hi_pack;
    std::string mid_pack;
    bool operator==(const RES_PACKS&) const = default;
};

// Group `main_screen`: menu pack.
struct RES_MAIN_SCREEN {
    std::string up_panel;
    std::string menu_panel;
    std::string button_top;
    std::string button_trophy;
    std::string button_compleat;
    std::string button_play;
    std::string button_cut;
    std::string button_exit;
    std::string button_settings;
    std::string border;
    std::string pencils;
    std::string USB_flash_drive;
    std::string white_plain;
    std::string shadow;
    std::string save_delete;
    std::string next_page;
    std::string prev_page;
    std::string linoleum;
    bool operator==(const RES_MAIN_SCREEN&) const = default;
};

// Group `book`: book pack; nine-part pictures of the two pages.
struct RES_BOOK {
    std::string b1_1;
    std::string b1_2;
    std::string b1_3;
    std::string b2_1;
    std::string b2_2;
    std::string b2_3;
    std::string b3_1;
    std::string b3_2;
    std::string b3_3;
    std::string b4_1;
    std::string b4_2;
    std::string b4_3;
    std::string b5_1;
    std::string b5_2;
    std::string b5_3;
    bool operator==(const RES_BOOK&) const = default;
};

// Group `particle`: effects pack.
struct RES_PARTICLE {
    std::string snow;
    std::string blow;
    std::string bonus;
    std::string ice;
    bool operator==(const RES_PARTICLE&) const = default;
};

// Group `gui`: gui pack; shared window and control pictures.
struct RES_GUI {
    std::string ok_button;
    std::string cancel_button;
    std::string flat;
    std::string slider_plus;
    std::string slider_minus;
    std::string slider;
    std::string check_box;
    std::string window_mini;
    std::string window;
    bool operator==(const RES_GUI&) const = default;
};

// Group `window_trophy`: trophy panel; level trophies are base names + level + file_extemsion.
struct RES_WINDOW_TROPHY {
    std::string back;
    std::string magnifer;
    std::string file_extemsion;
    std::string collector;
    std::string jigsaw_master;
    std::string endurence;
    std::string meditation;
    std::string inconstancy;
    std::string sage;
    std::string lord;
    bool operator==(const RES_WINDOW_TROPHY&) const = default;
};

// Group `window_liders`: gui pack; leader board.
struct RES_WINDOW_LIDERS {
    std::string back;
    std::string table;
    std::string under_table;
    bool operator==(const RES_WINDOW_LIDERS&) const = default;
};

// Group `window_change_player`: gui pack; player list and new-player dialog.
struct RES_WINDOW_CHANGE_PLAYER {
    std::string back;
    std::string item;
    std::string list_back;
    std::string edit_box;
    bool operator==(const RES_WINDOW_CHANGE_PLAYER&) const = default;
};

// Group `window_settings`: gui pack; settings dialogs.
struct RES_WINDOW_SETTINGS {
    std::string violin;
    std::string gear;
    std::string fortepiano;
    bool operator==(const RES_WINDOW_SETTINGS&) const = default;
};

// Group `play_panel`: level pack.
struct RES_PLAY_PANEL {
    std::string panel;
    std::string exit;
    std::string frame;
    std::string hint;
    std::string image;
    std::string sort;
    std::string magnifer;
    std::string border;
    std::string settings;
    bool operator==(const RES_PLAY_PANEL&) const = default;
};

// Group `fly_frame`: level pack; floating picture window.
struct RES_FLY_FRAME {
    std::string x1;
    std::string x2;
    std::string x3;
    std::string close;
    bool operator==(const RES_FLY_FRAME&) const = default;
};

// Group `pocket`: pocket pack.
struct RES_POCKET {
    std::string button;
    std::string p2_1;
    std::string p1_2;
    std::string p1_1;
    std::string p2_2;
    bool operator==(const RES_POCKET&) const = default;
};

// Group `level_win`: win dialog (gui pack) and rotation marks (menu pack).
struct RES_LEVEL_WIN {
    std::string complit;
    std::string replay;
    std::string rot_yes;
    std::string rot_no;
    bool operator==(const RES_LEVEL_WIN&) const = default;
};

// Group `loading_screen`: loaded with no pack selected.
struct RES_LOADING_SCREEN {
    std::string background;
    std::string gear;
    bool operator==(const RES_LOADING_SCREEN&) const = default;
};

// Group `author_screen`: gui pack.
struct RES_AUTHOR_SCREEN {
    std::string blue_pic;
    bool operator==(const RES_AUTHOR_SCREEN&) const = default;
};

// Group `faq_screen`: gui pack; help pages.
struct RES_FAQ_SCREEN {
    std::string mouse;
    std::string pocket;
    std::string mouse_2;
    bool operator==(const RES_FAQ_SCREEN&) const = default;
};

// Group `sound`: music pack; game_01 and game_02 are the music tracks.
struct RES_SOUND {
    std::string button_disabled;
    std::string button_over;
    std::string button_play_press;
    std::string button_press;
    std::string close_pocket;
    std::string element_arrive;
    std::string element_connection_high;
    std::string element_connection_med;
    std::string element_connection_low;
    std::string element_pickup;
    std::string element_put;
    std::string element_rotation;
    std::string element_rotation_wrong;
    std::string game_01;
    std::string game_02;
    std::string groups_arrive;
    std::string gui_click;
    std::string level_win;
    std::string puzzle_over;
    std::string puzzle_selection;
    std::string tools_hint;
    std::string tools_sort;
    std::string use_pocket;
    std::string window_close;
    std::string window_open;
    std::string tools_on;
    std::string tools_off;
    bool operator==(const RES_SOUND&) const = default;
};

// Group members are read by position inside their group: the Nth element fills the Nth member.
struct RESOURCES {
    std::string progress_file;
    std::string cursor;
    std::string gallery_button;
    std::string window_scores;
    std::string window_change_resolution;
    std::string change_puzzle_screen;
    std::string exit_question;
    std::string save_question;
    std::string choice_color_back;
    std::string up_score_punel;
    std::string change_player;
    std::string rotation_text;

    RES_FONTS fonts;
    RES_PACKS packs;
    RES_MAIN_SCREEN main_screen;
    RES_BOOK book;
    RES_PARTICLE particle;
    RES_GUI gui;
    RES_WINDOW_TROPHY window_trophy;
    RES_WINDOW_LIDERS window_liders;
    RES_WINDOW_CHANGE_PLAYER window_change_player;
    RES_WINDOW_SETTINGS window_settings;
    RES_PLAY_PANEL play_panel;
    RES_FLY_FRAME fly_frame;
    RES_POCKET pocket;
    RES_LEVEL_WIN level_win;
    RES_LOADING_SCREEN loading_screen;
    RES_AUTHOR_SCREEN author_screen;
    RES_FAQ_SCREEN faq_screen;
    RES_SOUND sound;
    bool operator==(const RESOURCES&) const = default;
};

// The process-wide catalogue.
extern RESOURCES resources;

// file with the gui pack selected until the end of the full expression: for a window picture
// made in a base-class initialiser, `JSPRITE(InGuiPack(name).name, 0)`.
VEL::PACK_FILE InGuiPack(const std::string& file);

// Writes the default resource.xml into the working directory; false when it cannot be written.
bool SaveDefaultResource();
// How LoadResources found resource.xml.
enum class RESOURCE_FILE {
    Read,     // read and parsed; the slots it lacks are empty
    Damaged,  // not a readable file, not well-formed XML or naming no entry: slots it did not give are empty
};
// The catalogue step of LoadGameData: writes the defaults when resource.xml is missing, then
// reads it. A damaged file is logged with the reason.
RESOURCE_FILE LoadResources();

}  // namespace GAME
