#pragma once
// The interface texts of strings.xml: UTF-8 printf formats, filled once at start-up and
// read-only afterwards (main thread before the window exists).
#include <optional>
#include <string>
#include <vector>

namespace GAME {

// An optional positioned text of the loading and authors screens.
struct POSITIONED_TEXT {
    std::string text;
    int x = 0;  // pixels, relative to the place the screen names
    int y = 0;
    bool operator==(const POSITIONED_TEXT&) const = default;
};

// One member per key of strings.xml, named as the key; a missing key is the empty text.
struct STRINGS {
    std::string main_header;
    std::string settings_header;
    std::string game_music;
    std::string game_sound;
    std::string game_cursor;
    std::string game_background;
    std::string score_board_header;
    std::string score_board_item_score;
    std::string score_board_item_piece;
    std::string score_board_item_time;
    std::string score_board_item_time_h;
    std::string down_panelka_options;
    std::string down_panelka_score;
    std::string down_panelka_play;
    std::string down_panelka_change;
    std::string down_panelka_exit;
    std::string down_panelka_top;
    std::string down_panelka_trofy;
    std::string lider_board_header;
    std::string default_player_name;
    std::string trofey_board_header;
    std::string player_selection_add;
    std::string player_selection_del;
    std::string new_player_header;
    std::string new_player_please;
    std::string dialog_win_header_1;
    std::string dialog_win_header_2;
    std::string dialog_win_replay;
    std::string dialog_win_close;
    std::string dialog_win_score;
    std::string dialog_win_time;
    std::string dialog_win_yes;
    std::string dialog_win_no;
    std::string dialog_win_rot;
    std::string dialog_win_count_piece;
    std::string dialog_select_resolution_header;
    std::string dialog_select_resolution_FS;
    std::string dialog_select_resolution_xga;
    std::string dialog_select_resolution_mac_air;
    std::string dialog_select_resolution_fullHD;
    std::string dialog_select_resolution_system;
    std::string dialog_apply_resolution;
    std::string settings_menu_header;
    std::string settings_menu_resolution;
    std::string settings_menu_autor;
    std::string change_screen_count;
    std::string change_screen_distort;
    std::string play_panel_exit;
    std::string play_panel_border;
    std::string play_panel_iso;
    std::string play_panel_help;
    std::string play_panel_fly;
    std::string play_panel_sort;
    std::string play_panel_mag;
    std::string play_panel_settings;
    std::string authors_header;
    std::string authors_company_1;
    std::string authors_company_2;
    std::string authors_artist;
    std::string authors_artist_name;
    std::string authors_programmers;
    std::string authors_programmers_name;
    std::string authors_manager;
    std::string authors_manager_name;
    std::string exit_game;
    std::string save_puzzle;
    std::string profile_manager_header;
    std::string frame_hint_count_rotate;
    std::string frame_compleat;
    std::string trofey_collector;
    std::string trofey_jigsow_master;
    std::string trofey_endurence;
    std::string trofey_meditation;
    std::string trofey_inconstancy;
    std::string trofey_sage;
    std::string trofey_lord;
    std::string trofey_collector_header;
    std::string trofey_jigsow_master_header;
    std::string trofey_endurence_header;
    std::string trofey_meditation_header;
    std::string trofey_inconstancy_header;
    std::string trofey_sage_header;
    std::string trofey_lord_header;
    std::string score_up;
    std::string faq_header;
    std::string faq_about_mouse_rotation;
    std::string faq_about_mouse_no_rot;
    std::string faq_about_pocket;
    std::string book_category_save;
    std::string other_resolution;
    std::string change_player;
    // The player's own pictures: the book tab, the empty page's plate, the import's progress and messages.
    std::string book_category_own;
    std::string own_pictures_how;
    std::string own_pictures_progress;
    std::string own_pictures_not_picture;
    std::string own_pictures_damaged;
    std::string own_pictures_too_small;
    std::string own_pictures_too_large;
    std::string own_pictures_unreadable;
    std::string own_pictures_folder;
    std::string own_pictures_disk_full;
    std::string own_pictures_write_failed;
    std::string own_pictures_missing;
    std::string own_pictures_remove_failed;
    // The new-player dialog's answer to a name no player can have (the own pictures' folder's, say).
    std::string new_player_refused;
    // A book picture or a save that cannot be opened, and the question that offers to delete the save.
    std::string puzzle_not_opened;
    std::string save_not_opened;
    std::string save_delete_refused;

    // Read when present, never written by the default file.
    std::string game_fast_collector;
    std::string error_resolution;
    // Captions of the book's category tabs, in file order.
    std::vector<std::string> book_category;
    // Present only when the file has the element.
    std::optional<POSITIONED_TEXT> copyright1;
    std::optional<POSITIONED_TEXT> copyright_title;
    // Window title from the optional wnd_name element (attribute value).
    std::optional<std::string> wnd_name;
    bool operator==(const STRINGS&) const = default;
};

// The process-wide string table.
extern STRINGS strings;

// Writes the default strings.xml into the working directory; false when it cannot be written.
bool SaveDefaultStrings();
// The string step of LoadGameData: writes the defaults when strings.xml is missing, then reads it.
void LoadStrings();

}  // namespace GAME
