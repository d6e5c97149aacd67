// resource.xml: the default writer and the catalogue step of the game-data load.
#include "data/RESOURCES.h"

#include <filesystem>
#include <system_error>
#include <vector>


#include "data/DATA_XML.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"

namespace GAME {

// Loads resource.xml into one process-wide record of file names, and writes a default version of
// that file when there is none. One table pairs each entry's element name and default value with
// the address of the string it fills, and both the writer and the reader walk it, so its order
// decides how the file is laid out and how it is read back. LoadResources drives the work: clear
// the record, write defaults if needed, parse, note any damage, then fill each slot in the table.
// InGuiPack reads the record afterwards, so it depends on that load having run.
RESOURCES resources;

namespace {

// A relative name, so it resolves against the current working directory; SaveDefaultResource logs
// that directory to show where the file went.
constexpr const char* kResourceFile = "resource.xml";

// One string of the record together with what the default file says for it. `value` and `space`
// feed the writer only: when reading, an absent entry gives an empty string and an absent spacing
// gives 0, with no fallback to these defaults.
struct SLOT {
    const char* element;  // name written by the default file; never looked at when reading
    const char* value;    // the default file's value
    std::string* target;
    // Slots written with three initialisers leave this at 0 and spaceTarget null, which marks them
    // as having no spacing at all.
    int space = 0;              // fonts only: the default spacing
    int* spaceTarget = nullptr;  // fonts only
};

// Decides how the reader finds an item and where the writer puts it. First and Root items sit
// directly under the root and hold one slot; Group items get an element of their own with the
// slots as its children.
enum class ITEM_KIND {
    First,  // the root's first child element, whatever its name
    Root,   // an element under the root, found by name
    Group,  // a group found by name, its slots read by position
};

// For Root items `name` is what the reader looks up while the writer emits the slot's `element`,
// so the two have to match or a freshly written default file would not read back. For Group items
// `name` serves both directions, and for First items it is not consulted.
struct ITEM {
    const char* name;
    ITEM_KIND kind;
    std::vector<SLOT> slots;
};

// Every entry in the default file's order.
const std::vector<ITEM>& Layout() {
    // The table stores addresses inside the global record, so it stays valid only because that
    // object is assigned in place and never moved.
    RESOURCES& r = resources;
    // Built on the first call and shared by writer and reader. progress_file has to stay the first
    // item, since the reader takes it from the root's first child element. Slot order inside a
    // group is part of the file format: inserting or swapping slots makes existing files fill the
    // wrong members. Repeated slot names such as `back` or `gear` do no harm, as group lookups
    // never use them.
    static const std::vector<ITEM> items = {
        {"progress_file", ITEM_KIND::First, {{"progress_file", "Progress.xml", &r.progress_file}}},
        {"fonts", ITEM_KIND::Group, {
            {"big_font", "Font_big.fnt", &r.fonts.big_font.file, -8, &r.fonts.big_font.space},
            {"font", "PuzzleComix.fnt", &r.fonts.font.file, -6, &r.fonts.font.space},
            {"font_loading", "Font_big.fnt", &r.fonts.font_loading.file, -8, &r.fonts.font_loading.space},
            {"font_expense", "numbers.fnt", &r.fonts.font_expense.file, -8, &r.fonts.font_expense.space},
        }},
        {"packs", ITEM_KIND::Group, {
            {"loading_pack", "DATA/loading", &r.packs.loading_pack},
            {"menu_pack", "DATA/menu", &r.packs.menu_pack},
            {"book_pack", "DATA/book", &r.packs.book_pack},
            {"level_pack", "DATA/level", &r.packs.level_pack},
            {"pocket_pack", "DATA/pocket", &r.packs.pocket_pack},
            {"gui_pack", "DATA/gui", &r.packs.gui_pack},
            {"trofei_pack", "DATA/trofei", &r.packs.trofei_pack},
            {"effects_pack", "DATA/effects", &r.packs.effects_pack},
            {"fonts_pack", "DATA/fonts", &r.packs.fonts_pack},
            {"music_pack", "DATA/music", &r.packs.music_pack},
            {"pre_pack", "DATA/pre", &r.packs.pre_pack},
            {"low_pack", "DATA/low", &r.packs.low_pack},
            {"hi_pack", "DATA/hi", &r.packs.hi_pack},
            {"mid_pack", "DATA/mid", &r.packs.mid_pack},
        }},
        {"main_screen", ITEM_KIND::Group, {
            {"up_panel", "up_panel.png", &r.main_screen.up_panel},
            {"menu_panel", "menu_panel.png", &r.main_screen.menu_panel},
            {"button_top", "top_button.png", &r.main_screen.button_top},
            {"button_trophy", "trophy_button.png", &r.main_screen.button_trophy},
            {"button_compleat", "compleate_button.png", &r.main_screen.button_compleat},
            {"button_play", "play_button.png", &r.main_screen.button_play},
            {"button_cut", "cut_button.png", &r.main_screen.button_cut},
            {"button_exit", "exit_button.png", &r.main_screen.button_exit},
            {"button_settings", "settings_button.png", &r.main_screen.button_settings},
            {"border", "Border.png", &r.main_screen.border},
            {"pencils", "left_corner.png", &r.main_screen.pencils},
            {"USB_flash_drive", "right_corner.png", &r.main_screen.USB_flash_drive},
            {"white_plain", "white_plain.png", &r.main_screen.white_plain},
            {"shadow", "QSadow.png", &r.main_screen.shadow},
            {"save_delete", "button_trash.png", &r.main_screen.save_delete},
            {"next_page", "button_right.png", &r.main_screen.next_page},
            {"prev_page", "button_left.png", &r.main_screen.prev_page},
            {"linoleum", "lenolium.jpg", &r.main_screen.linoleum},
        }},
        {"book", ITEM_KIND::Group, {
            {"b1_1", "1-1.png", &r.book.b1_1},
            {"b1_2", "1-2.png", &r.book.b1_2},
            {"b1_3", "1-3.png", &r.book.b1_3},
            {"b2_1", "2-1.png", &r.book.b2_1},
            {"b2_2", "2-2.png", &r.book.b2_2},
            {"b2_3", "2-3.png", &r.book.b2_3},
            {"b3_1", "3-1.png", &r.book.b3_1},
            {"b3_2", "3-2.png", &r.book.b3_2},
            {"b3_3", "3-3.png", &r.book.b3_3},
            {"b4_1", "4-1.png", &r.book.b4_1},
            {"b4_2", "4-2.png", &r.book.b4_2},
            {"b4_3", "4-3.png", &r.book.b4_3},
            {"b5_1", "5-1.png", &r.book.b5_1},
            {"b5_2", "5-2.png", &r.book.b5_2},
            {"b5_3", "5-3.png", &r.book.b5_3},
        }},
        {"particle", ITEM_KIND::Group, {
            {"snow", "1trackbar_but.png", &r.particle.snow},
            {"blow", "cursor_stars1.png", &r.particle.blow},
            {"bonus", "bonus.png", &r.particle.bonus},
            {"ice", "ice_piece.png", &r.particle.ice},
        }},
        {"cursor", ITEM_KIND::Root, {{"cursor", "Cursor.png", &r.cursor}}},
        {"gallery_button", ITEM_KIND::Root, {{"gallery_button", "gallery_button.png", &r.gallery_button}}},
        {"gui", ITEM_KIND::Group, {
            {"ok_button", "button_ok.png", &r.gui.ok_button},
            {"cancel_button", "button_cancel.png", &r.gui.cancel_button},
            {"flat", "button_flat.png", &r.gui.flat},
            {"slider_plus", "slider_right.png", &r.gui.slider_plus},
            {"slider_minus", "slider_left.png", &r.gui.slider_minus},
            {"slider", "slider_3.png", &r.gui.slider},
            {"check_box", "checkbox_button.png", &r.gui.check_box},
            {"window_mini", "window_mini.png", &r.gui.window_mini},
            {"window", "window_standart.png", &r.gui.window},
        }},
        {"window_trophy", ITEM_KIND::Group, {
            {"back", "trofi_fon.png", &r.window_trophy.back},
            {"magnifer", "zoom.png", &r.window_trophy.magnifer},
            {"file_extemsion", ".png", &r.window_trophy.file_extemsion},
            {"collector", "trofi_sobiratel", &r.window_trophy.collector},
            {"jigsaw_master", "trofi_master", &r.window_trophy.jigsaw_master},
            {"endurence", "trofi_terpenie", &r.window_trophy.endurence},
            {"meditation", "trofi_meditaciya", &r.window_trophy.meditation},
            {"inconstancy", "trofi_nepostoyanstvo", &r.window_trophy.inconstancy},
            {"sage", "trofi_mudrec", &r.window_trophy.sage},
            {"lord", "trofi_povelitel.png", &r.window_trophy.lord},
        }},
        {"window_liders", ITEM_KIND::Group, {
            {"back", "liderboard_fon.png", &r.window_liders.back},
            {"table", "liderboard_tablica.png", &r.window_liders.table},
            {"under_table", "under_table.png", &r.window_liders.under_table},
        }},
        {"window_change_player", ITEM_KIND::Group, {
            {"back", "players_fon.png", &r.window_change_player.back},
            {"item", "players_stroke.png", &r.window_change_player.item},
            {"list_back", "Names_back.jpg", &r.window_change_player.list_back},
            {"edit_box", "edit_name_box.png", &r.window_change_player.edit_box},
        }},
        {"window_settings", ITEM_KIND::Group, {
            {"violin", "violin.png", &r.window_settings.violin},
            {"gear", "gear.png", &r.window_settings.gear},
            {"fortepiano", "fortepiano.png", &r.window_settings.fortepiano},
        }},
        {"window_scores", ITEM_KIND::Root, {{"window_scores", "score_fon.png", &r.window_scores}}},
        {"window_change_resolution", ITEM_KIND::Root, {{"window_change_resolution", "select_fon.png", &r.window_change_resolution}}},
        {"change_puzzle_screen", ITEM_KIND::Root, {{"change_puzzle_screen", "check_rotate.png", &r.change_puzzle_screen}}},
        {"exit_question", ITEM_KIND::Root, {{"exit_question", "ExitQ.png", &r.exit_question}}},
        {"save_question", ITEM_KIND::Root, {{"save_question", "window_save_fon.png", &r.save_question}}},
        {"choice_color_back", ITEM_KIND::Root, {{"choice_color_back", "window_standart_2_2.png", &r.choice_color_back}}},
        {"up_score_punel", ITEM_KIND::Root, {{"up_score_punel", "score_panel.png", &r.up_score_punel}}},
        {"change_player", ITEM_KIND::Root, {{"change_player", "change_player.png", &r.change_player}}},
        {"rotation_text", ITEM_KIND::Root, {{"rotation_text", "rotation_text.png", &r.rotation_text}}},
        {"play_panel", ITEM_KIND::Group, {
            {"panel", "PlayPanel.png", &r.play_panel.panel},
            {"exit", "exit_button.png", &r.play_panel.exit},
            {"frame", "button_ghost.png", &r.play_panel.frame},
            {"hint", "button_hint.png", &r.play_panel.hint},
            {"image", "button_image.png", &r.play_panel.image},
            {"sort", "button_sort.png", &r.play_panel.sort},
            {"magnifer", "button_magnifier.png", &r.play_panel.magnifer},
            {"border", "button_border.png", &r.play_panel.border},
            {"settings", "settings_button.png", &r.play_panel.settings},
        }},
        {"fly_frame", ITEM_KIND::Group, {
            {"x1", "x1_button.png", &r.fly_frame.x1},
            {"x2", "x2_button.png", &r.fly_frame.x2},
            {"x3", "x3_button.png", &r.fly_frame.x3},
            {"close", "close_button.png", &r.fly_frame.close},
        }},
        {"pocket", ITEM_KIND::Group, {
            {"button", "button_pocket.png", &r.pocket.button},
            {"p2_1", "pocket2-1.png", &r.pocket.p2_1},
            {"p1_2", "pocket1-2.png", &r.pocket.p1_2},
            {"p1_1", "pocket1-1.png", &r.pocket.p1_1},
            {"p2_2", "pocket2-2.png", &r.pocket.p2_2},
        }},
        {"level_win", ITEM_KIND::Group, {
            {"complit", "complit_tablica.png", &r.level_win.complit},
            {"replay", "button_replay.png", &r.level_win.replay},
            {"rot_yes", "complit_rotation.png", &r.level_win.rot_yes},
            {"rot_no", "complit_no_rotation.png", &r.level_win.rot_no},
        }},
        {"loading_screen", ITEM_KIND::Group, {
            {"background", "loadwin.png", &r.loading_screen.background},
            {"gear", "Loading.png", &r.loading_screen.gear},
        }},
        {"author_screen", ITEM_KIND::Group, {
            {"blue_pic", "avtor_fon.png", &r.author_screen.blue_pic},
        }},
        {"faq_screen", ITEM_KIND::Group, {
            {"mouse", "windows_FAQ_fon2.png", &r.faq_screen.mouse},
            {"pocket", "windows_FAQ_fon1.png", &r.faq_screen.pocket},
            {"mouse_2", "windows_FAQ_fon3.png", &r.faq_screen.mouse_2},
        }},
        {"sound", ITEM_KIND::Group, {
            {"button_disabled", "button_disabled.ogg", &r.sound.button_disabled},
            {"button_over", "button_over.ogg", &r.sound.button_over},
            {"button_play_press", "button_play_press.ogg", &r.sound.button_play_press},
            {"button_press", "button_press.ogg", &r.sound.button_press},
            {"close_pocket", "close_pocket.ogg", &r.sound.close_pocket},
            {"element_arrive", "element_arrive.ogg", &r.sound.element_arrive},
            {"element_connection_high", "element_connection_high.ogg", &r.sound.element_connection_high},
            {"element_connection_med", "element_connection_med.ogg", &r.sound.element_connection_med},
            {"element_connection_low", "element_connection_low.ogg", &r.sound.element_connection_low},
            {"element_pickup", "element_pickup.ogg", &r.sound.element_pickup},
            {"element_put", "element_put.ogg", &r.sound.element_put},
            {"element_rotation", "element_rotation.ogg", &r.sound.element_rotation},
            {"element_rotation_wrong", "element_rotation_wrong.ogg", &r.sound.element_rotation_wrong},
            {"game_01", "game_01.ogg", &r.sound.game_01},
            {"game_02", "game_02.ogg", &r.sound.game_02},
            {"groups_arrive", "groups_arrive.ogg", &r.sound.groups_arrive},
            {"gui_click", "gui_click.ogg", &r.sound.gui_click},
            {"level_win", "level_win.ogg", &r.sound.level_win},
            {"puzzle_over", "puzzle_over.ogg", &r.sound.puzzle_over},
            {"puzzle_selection", "puzzle_selection.ogg", &r.sound.puzzle_selection},
            {"tools_hint", "tools_hint.ogg", &r.sound.tools_hint},
            {"tools_sort", "tools_sort.ogg", &r.sound.tools_sort},
            {"use_pocket", "use_pocket.ogg", &r.sound.use_pocket},
            {"window_close", "window_close.ogg", &r.sound.window_close},
            {"window_open", "window_open.ogg", &r.sound.window_open},
            {"tools_on", "tools_on.ogg", &r.sound.tools_on},
            {"tools_off", "tools_off.ogg", &r.sound.tools_off},
        }},
    };
    return items;
}

// Overwrites the target in every case: an empty node, as passed when an entry is absent, yields an
// empty string instead of leaving the old value.
void ReadSlot(const SLOT& slot, pugi::xml_node node) {
    *slot.target = dataxml::Var(node);
    // pugixml gives an empty string for a missing attribute, which LeadingInt turns into 0. So
    // space="-8" stores -8, while a font entry without the attribute stores 0, whatever the slot's
    // default is.
    if (slot.spaceTarget) *slot.spaceTarget = dataxml::LeadingInt(node.attribute("space").value());
}

}  // namespace

// Builds the whole document in memory from the table and saves it in one step. It touches only the
// file, not the record, so the values reach the game by being parsed back in LoadResources.
bool SaveDefaultResource() {
    VEL::Log("SAVE_DEFAULT_RESOURCE ...");
    // The error_code overload keeps a failed directory query from throwing; the log line is then
    // just empty.
    std::error_code ec;
    VEL::Log(std::filesystem::current_path(ec).string());
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("resource");
    for (const ITEM& item : Layout()) {
        // Only groups get an element named after the item. For the other kinds the slot hangs
        // straight off the root, under its own element name.
        pugi::xml_node parent = item.kind == ITEM_KIND::Group ? root.append_child(item.name) : root;
        for (const SLOT& slot : item.slots) {
            pugi::xml_node n = dataxml::AddVar(parent, slot.element, slot.value);
            // Tests the pointer and not the number, so a font whose default spacing was 0 would
            // still get the attribute. The big_font slot comes out as <big_font var="Font_big.fnt"
            // space="-8"/>.
            if (slot.spaceTarget) n.append_attribute("space").set_value(slot.space);
        }
    }
    // On failure the closing OK line is not logged, and the caller reports the problem.
    if (!VEL::FILE_SYS::SaveXmlAtomic(doc, kResourceFile, "\t", pugi::format_write_bom, pugi::encoding_auto))
        return false;
    VEL::Log("SAVE_DEFAULT_RESOURCE   OK");
    return true;
}

// Carries on after each failure instead of returning early, so the record always ends in a defined
// state. If the defaults cannot be written, for instance, the parse then finds no file, each slot
// becomes empty and the answer is Damaged.
RESOURCE_FILE LoadResources() {
    // Assigning into the existing object keeps the addresses held by the table valid.
    resources = RESOURCES{};
    // Defaults are written only when the file is absent. One that exists but is damaged is left as
    // it is, so a user's edits are not overwritten.
    if (!VEL::FILE_SYS::FileExists(kResourceFile) && !SaveDefaultResource())
        VEL::Log(std::string(kResourceFile) + " could not be written");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = VEL::FILE_SYS::LoadXmlFile(kResourceFile, doc);
    // After a parse error pugixml keeps the nodes it had built so far, so the root may still hold
    // usable entries. With nothing parsed it is an empty node, and lookups on it give empty nodes
    // too.
    const pugi::xml_node root = dataxml::Root(doc);
    // Doubles as the result flag: empty means the file was read. A missing file is tested first
    // because a byte offset would say nothing about it. The last test catches well-formed XML such
    // as <resource/>, which parses without error but names nothing. Elements with unknown names
    // are not damage; the slots they fail to match just stay empty.
    std::string damage;
    if (parsed.status == pugi::status_file_not_found)
        damage = "not a file that can be read";
    else if (!parsed)
        damage = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
    else if (!dataxml::FirstElement(root))
        damage = "no entry";
    if (!damage.empty()) VEL::Log(std::string(kResourceFile) + " damaged: " + damage);
    // Runs for a damaged file as well, to keep whatever was parsed before the error.
    for (const ITEM& item : Layout()) {
        switch (item.kind) {
            case ITEM_KIND::First:
                // Does not check the name: if the file starts with another element, that element's
                // `var` is taken as the progress file, and the element can still be matched by
                // name later.
                ReadSlot(item.slots.front(), dataxml::FirstElement(root));
                break;
            case ITEM_KIND::Root:
                // Searches direct children of the root only and takes the first match, so a
                // duplicate further down is ignored.
                ReadSlot(item.slots.front(), root.child(item.name));
                break;
            case ITEM_KIND::Group: {
                pugi::xml_node node = dataxml::FirstElement(root.child(item.name));
                // Slots and child elements advance together, and names are not compared. If the
                // file's `packs` group lacked its first element, the menu_pack entry would land in
                // loading_pack, each later one would shift likewise, and mid_pack would end up
                // empty. Surplus elements after the last slot are ignored.
                for (const SLOT& slot : item.slots) {
                    ReadSlot(slot, node);
                    // Past the last element this stays empty, so the remaining slots are cleared.
                    node = dataxml::NextElement(node);
                }
                break;
            }
        }
    }
    return damage.empty() ? RESOURCE_FILE::Read : RESOURCE_FILE::Damaged;
}

// Needs both the catalogue and the tuning values, as the pack path comes from one and the password
// from the other. LoadGameData loads tuning after resources, so call this only once it has
// finished.
VEL::PACK_FILE InGuiPack(const std::string& file) {
    return VEL::InPack(resources.packs.gui_pack, tuning.pack_password, file);
}

}  // namespace GAME
