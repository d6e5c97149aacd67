// strings.xml: the default writer and the string step of the game-data load.
#include "data/STRINGS.h"

#include <vector>

#include "data/DATA_XML.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"

namespace GAME {

// Fills the process-wide table of interface texts from strings.xml, writing a default file first
// when there is none. Two key tables tie an element name to its default text and to the member of
// this object that receives it, and the same tables drive both the writer and the reader. They are
// split because the book_category element, whose children form a list, sits between them in the
// written file. LoadStrings resets the object, calls SaveDefaultStrings if the file is absent,
// then parses and copies. The tables keep pointers into this object, so it must be refilled in
// place.
STRINGS strings;

namespace {

// A relative name: the existence check, the write and the read resolve it against the working
// directory, which must not change between them.
constexpr const char* kStringsFile = "strings.xml";
// Captions written for the first book categories.
constexpr const char* kDefaultCategories[] = {"Пазлы 1", "Пазлы 2", "Пазлы 3", "Пазлы 4",
                                              "Пазлы 5"};

// The element name and the member are joined only by a row of this type. A member with neither a
// row nor its own line in LoadStrings stays empty.
struct KEY {
    const char* name;
    const char* text;      // the default file's text
    // Points into the global strings object and owns nothing. The rows with null, fs1 and fs2,
    // still get their elements in the default file, but LoadStrings skips them.
    std::string* target;   // null: written but never read
    // The presence of the element decides, not its content: a newer key whose element exists is
    // read from the file like the others.
    bool newer = false;    // a key older files lack: read as the default text when the file has no such element
};

// Keys written before the book_category element, in file order.
const std::vector<KEY>& KeysBefore() {
    // The texts are printf formats, so a changed default must keep the specifiers and their order.
    // The doubled percent sign prints one: frame_compleat with 40 ends in 40%. Each %0*i takes two
    // ints, the width and then the value, so 2 and 5 print 05, and score_board_item_time takes
    // four arguments in all.
    STRINGS& s = strings;
    // Built on the first call and shared by later ones. The rows hold addresses of members, not
    // their contents, so they stay valid when LoadStrings assigns a fresh STRINGS to the global.
    // No row here sets newer, so an edited default reaches only files written afterwards.
    static const std::vector<KEY> keys = {
        {"main_header", "Добро пожаловать, %s !", &s.main_header},
        {"settings_header", "Настройки", &s.settings_header},
        {"game_music", "Громкость музыки", &s.game_music},
        {"game_sound", "Громкость звука", &s.game_sound},
        {"game_cursor", "Игровые курсоры", &s.game_cursor},
        {"game_background", "Цвет заднего фона", &s.game_background},
        {"score_board_header", "Достижения", &s.score_board_header},
        {"score_board_item_score", "Очки:\t\t\t%i", &s.score_board_item_score},
        {"score_board_item_piece", "Частей:\t%i", &s.score_board_item_piece},
        {"score_board_item_time", "Время:\t\t%0*i:%0*i", &s.score_board_item_time},
        {"score_board_item_time_h", "Время:\t\t%0*i:%0*i:%0*i", &s.score_board_item_time_h},
        {"down_panelka_options", "Настройки", &s.down_panelka_options},
        {"down_panelka_score", "Достижения", &s.down_panelka_score},
        {"down_panelka_play", "Играть", &s.down_panelka_play},
        {"down_panelka_change", "Изменить", &s.down_panelka_change},
        {"down_panelka_exit", "Выход", &s.down_panelka_exit},
        {"down_panelka_top", "Лучшие", &s.down_panelka_top},
        {"down_panelka_trofy", "Трофеи", &s.down_panelka_trofy},
        {"lider_board_header", "Лучшие", &s.lider_board_header},
        {"default_player_name", "Игрок", &s.default_player_name},
        {"trofey_board_header", "Трофеи", &s.trofey_board_header},
        {"player_selection_add", "Добавить", &s.player_selection_add},
        {"player_selection_del", "Удалить", &s.player_selection_del},
        {"new_player_header", "Новый игрок", &s.new_player_header},
        {"new_player_please", "Пожалуйста, введите ваше имя", &s.new_player_please},
        {"dialog_win_header_1", "Поздравляем!", &s.dialog_win_header_1},
        {"dialog_win_header_2", "Вы собрали пазл", &s.dialog_win_header_2},
        {"dialog_win_replay", "Собрать снова", &s.dialog_win_replay},
        {"dialog_win_close", "Завершить", &s.dialog_win_close},
        {"dialog_win_score", "Очки", &s.dialog_win_score},
        {"dialog_win_time", "Время", &s.dialog_win_time},
        {"dialog_win_yes", "Да", &s.dialog_win_yes},
        {"dialog_win_no", "Нет", &s.dialog_win_no},
        {"dialog_win_rot", "Поворот", &s.dialog_win_rot},
        {"dialog_win_count_piece", "Пазлы", &s.dialog_win_count_piece},
        {"dialog_select_resolution_header", "Выбор разрешения", &s.dialog_select_resolution_header},
        {"dialog_select_resolution_FS", "На весь экран", &s.dialog_select_resolution_FS},
        {"dialog_select_resolution_xga", "1024x768", &s.dialog_select_resolution_xga},
        {"dialog_select_resolution_mac_air", "1440x900", &s.dialog_select_resolution_mac_air},
        {"dialog_select_resolution_fullHD", "1920x1080", &s.dialog_select_resolution_fullHD},
        {"dialog_select_resolution_system", "\n(системное)", &s.dialog_select_resolution_system},
        {"dialog_apply_resolution", "Подтвердите смену разрешения", &s.dialog_apply_resolution},
        {"settings_menu_header", "Настройки", &s.settings_menu_header},
        {"settings_menu_resolution", "Разрешение", &s.settings_menu_resolution},
        {"settings_menu_autor", "Авторы", &s.settings_menu_autor},
        {"change_screen_count", "Количество кусочков %i", &s.change_screen_count},
        {"change_screen_distort", "Искажение %i", &s.change_screen_distort},
        {"play_panel_exit", "Выход", &s.play_panel_exit},
        {"play_panel_border", "Граница", &s.play_panel_border},
        {"play_panel_iso", "Образ", &s.play_panel_iso},
        {"play_panel_help", "Подсказка", &s.play_panel_help},
        {"play_panel_fly", "Картинка", &s.play_panel_fly},
        {"play_panel_sort", "Сортировка", &s.play_panel_sort},
        {"play_panel_mag", "Лупа", &s.play_panel_mag},
        {"play_panel_settings", "Настройки", &s.play_panel_settings},
        {"authors_header", "Авторы", &s.authors_header},
        {"authors_company_1", "Tarvolo games", &s.authors_company_1},
        {"authors_company_2", "Quendix", &s.authors_company_2},
        {"authors_artist", "Художник", &s.authors_artist},
        {"authors_artist_name", "Mozaika contributors", &s.authors_artist_name},
        {"authors_programmers", "Программисты", &s.authors_programmers},
        {"authors_programmers_name", "Mozaika contributors", &s.authors_programmers_name},
        {"authors_manager", "Менеджер", &s.authors_manager},
        {"authors_manager_name", "Mozaika contributors", &s.authors_manager_name},
        {"exit_game", "Выйти?", &s.exit_game},
        {"save_puzzle", "Сохранить пазл?", &s.save_puzzle},
        {"profile_manager_header", "Игроки:", &s.profile_manager_header},
        {"frame_hint_count_rotate", "Частей:\t\t\t\t%i\nВращение:\t", &s.frame_hint_count_rotate},
        {"frame_compleat", "\nСобрано:\t\t\t%i%%", &s.frame_compleat},
        {"trofey_collector", "Собиратель - можно получить за сбор \n10, 100, 1.000, 10.000, 1.000.000 частей", &s.trofey_collector},
        {"trofey_jigsow_master", "Мастер JigSaw - можно получить за \n10.000, 100.000 и 1.000.000 - очков", &s.trofey_jigsow_master},
        {"trofey_endurence", "Терпеливость - можно получить за сбор \nпазла из 10, 100, 500 и 1.000 частей", &s.trofey_endurence},
        {"trofey_meditation", "Медитация - можно получить за \n1, 5, 10 и 50 часов игры", &s.trofey_meditation},
        {"trofey_inconstancy", "Непостоянность - можно получить за сбор \n1, 5, 10 и 20 раных картнок", &s.trofey_inconstancy},
        {"trofey_sage", "Мудрец - можно получить за безошибочное соединение \n5, 10, 15, 30, 50 и 100 частей подряд", &s.trofey_sage},
        {"trofey_lord", "Повелитель JigSaw - можно получить за сбор пазла \nминимум из 200 частей не пользуяюсь никакими\nподсказками, сортировками или карманом", &s.trofey_lord},
        {"trofey_collector_header", "Собиратель", &s.trofey_collector_header},
        {"trofey_jigsow_master_header", "Мастер JigSaw", &s.trofey_jigsow_master_header},
        {"trofey_endurence_header", "Терпеливость", &s.trofey_endurence_header},
        {"trofey_meditation_header", "Медитация", &s.trofey_meditation_header},
        {"trofey_inconstancy_header", "Непостоянность", &s.trofey_inconstancy_header},
        {"trofey_sage_header", "Мудрец", &s.trofey_sage_header},
        {"trofey_lord_header", "Повелитель JigSaw", &s.trofey_lord_header},
        {"score_up", "счёт: %i", &s.score_up},
        {"faq_header", "Подсказка", &s.faq_header},
        {"faq_about_mouse_rotation", "Для поворота элемента\nиспользуйте правую\nкнопку мыши.", &s.faq_about_mouse_rotation},
        {"faq_about_mouse_no_rot", "Чтобы переместить элемент,\nщелкните на нем левой кнопкой\nмыши, затем перенесите его \nв нужное место.", &s.faq_about_mouse_no_rot},
        {"faq_about_pocket", "В верхнем левом углу экрана \nнаходится карман, в который\nможно складывать элементы, для\nосвобождения места на игровой\nобласти при сборе пазла.", &s.faq_about_pocket},
    };
    // Returned by reference because LoadStrings takes the address of the result, which needs a
    // table that outlives the call.
    return keys;
}

// Keys written after the book_category element, in file order.
const std::vector<KEY>& KeysAfter() {
    // own_pictures_too_large takes a string and then two ints: the picture, the limit per side,
    // the limit in megapixels. A translation that puts the megapixels first would show the two
    // numbers swapped.
    STRINGS& s = strings;
    // For rows flagged newer the text here also serves at load time, so editing it changes what is
    // shown with a file that lacks the element. The first three rows are not flagged and depend on
    // the file alone.
    static const std::vector<KEY> keys = {
        {"book_category_save", "Сохранения", &s.book_category_save},
        {"other_resolution", "Этот пазл собирался с другим разрешением\nвозможно текущие размеры экрана не \nсоответствуют настройкам картинки.\nПродолжить?", &s.other_resolution},
        {"change_player", "Выбор игрока", &s.change_player},
        {"book_category_own", "Мои картинки", &s.book_category_own, true},
        {"own_pictures_how", "Перетащите файлы картинок\n(JPEG, PNG и другие)\nв окно игры — они появятся\nздесь новыми пазлами.", &s.own_pictures_how, true},
        {"own_pictures_progress", "Добавляю картинки: %i из %i", &s.own_pictures_progress, true},
        {"own_pictures_not_picture", "Файл «%s»\nне картинка.", &s.own_pictures_not_picture, true},
        {"own_pictures_damaged", "Картинка «%s»\nповреждена и не читается.", &s.own_pictures_damaged, true},
        {"own_pictures_too_small", "Картинка «%s»\nслишком мала или вытянута:\nпазл из неё не нарезать.", &s.own_pictures_too_small, true},
        {"own_pictures_too_large", "Картинка «%s»\nслишком велика: можно не больше\n%i точек по стороне\nи %i мегапикселей.", &s.own_pictures_too_large, true},
        {"own_pictures_unreadable", "Файл «%s»\nне удаётся прочитать.", &s.own_pictures_unreadable, true},
        {"own_pictures_folder", "«%s» — это папка.\nПеретащите файлы картинок.", &s.own_pictures_folder, true},
        {"own_pictures_disk_full", "Не хватает места на диске:\nкартинка «%s» не сохранена.", &s.own_pictures_disk_full, true},
        {"own_pictures_write_failed", "Не удаётся сохранить\nкартинку «%s».", &s.own_pictures_write_failed, true},
        {"own_pictures_missing", "Картинка этого пазла удалена:\nпродолжить его нельзя.", &s.own_pictures_missing, true},
        {"own_pictures_remove_failed", "Не удаётся удалить картинку.", &s.own_pictures_remove_failed, true},
        {"new_player_refused", "Это имя занято, выберите другое", &s.new_player_refused, true},
        {"puzzle_not_opened", "Картинку этого пазла\nне удаётся открыть.", &s.puzzle_not_opened, true},
        {"save_not_opened", "Этот сохранённый пазл\nне удаётся открыть.", &s.save_not_opened, true},
        {"save_delete_refused", "Удалить его из сохранений?", &s.save_delete_refused, true},
        {"fs1", "DATA/logo1r.png", nullptr},
        {"fs2", "DATA/logo2r.png", nullptr},
    };
    return keys;
}

std::optional<POSITIONED_TEXT> ReadPositioned(pugi::xml_node node) {
    // Keeps absence apart from emptiness: no element gives nullopt, while an element with nothing
    // in it still gives a value.
    if (!node) return std::nullopt;
    // A missing coordinate reads as 0, the pugixml default: an element with x of 12 and no y gives
    // 12 and 0.
    return POSITIONED_TEXT{dataxml::Var(node), node.attribute("x").as_int(),
                           node.attribute("y").as_int()};
}

}  // namespace

// Builds the whole document in memory, then hands it to the file layer in one call and returns
// that call's result. No text in strings is changed, so LoadStrings still has to parse the file to
// fill the members.
bool SaveDefaultStrings() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("strings");
    for (const KEY& k : KeysBefore()) dataxml::AddVar(root, k.name, k.text);
    // Created between the two table walks to keep its place in the file. It holds a list rather
    // than a single text, which is why it has no row in either table.
    pugi::xml_node categories = root.append_child("book_category");
    // The names count from 0 while the captions count from 1: the first child is book_category_0
    // with the caption Пазлы 1, the last is book_category_4 with Пазлы 5.
    int index = 0;
    for (const char* caption : kDefaultCategories)
        dataxml::AddVar(categories, ("book_category_" + std::to_string(index++)).c_str(), caption);
    for (const KEY& k : KeysAfter()) dataxml::AddVar(root, k.name, k.text);
    return VEL::FILE_SYS::SaveXmlAtomic(doc, kStringsFile, "\t", pugi::format_indent, pugi::encoding_utf8);
}

// A default file just written is read back through the same path as an edited one, so both follow
// one set of rules. A default that cannot be written costs only a log line: the load goes on and
// the caller gets no result to test.
void LoadStrings() {
    VEL::Log("load strings...");
    // Assigning into the existing object keeps the row pointers valid. The reset also matters on a
    // repeated load: wnd_name is assigned only when its element exists, so without it an old title
    // could survive.
    strings = STRINGS{};
    // The writer runs only when the file is absent, so an existing file is not replaced here. The
    // log line needs both an absent file and a failed write.
    if (!VEL::FILE_SYS::FileExists(kStringsFile) && !SaveDefaultStrings())
        VEL::Log(std::string(kStringsFile) + " could not be written");
    pugi::xml_document doc;
    VEL::FILE_SYS::LoadXmlFile(kStringsFile, doc);
    const pugi::xml_node root = dataxml::Root(doc);

    // The title sits in an attribute called value, so it is read directly and not through
    // dataxml::Var. An element without that attribute gives an empty title, which differs from no
    // element, where wnd_name stays nullopt.
    if (const pugi::xml_node title = root.child("wnd_name"))
        strings.wnd_name = std::string(title.attribute("value").as_string());
    for (const auto* keys : {&KeysBefore(), &KeysAfter()})
        for (const KEY& k : *keys)
            if (k.target) {
                // Looked up by name, so the order of elements in the file does not matter here,
                // and of two with the same name the first wins. The condition below groups as
                // (node || !newer): with both elements absent, own_pictures_how gets its built-in
                // text, while change_player goes through Var with a null node.
                const pugi::xml_node node = root.child(k.name);
                *k.target = node || !k.newer ? dataxml::Var(node) : std::string(k.text);
            }
    // These two are read by hand because a row in a key table would also put them into the default
    // file.
    strings.game_fast_collector = dataxml::Var(root.child("game_fast_collector"));
    strings.error_resolution = dataxml::Var(root.child("error_resolution"));

    // Captions are taken by position and the child names are ignored, so six children give six
    // captions whatever their numbering. Reordering the children in the file reorders the list.
    strings.book_category.clear();
    for (pugi::xml_node n = dataxml::FirstElement(root.child("book_category")); n;
         n = dataxml::NextElement(n))
        strings.book_category.push_back(dataxml::Var(n));

    // The default file has neither element, so both are nullopt after a load that has just written
    // it.
    strings.copyright1 = ReadPositioned(root.child("copyright1"));
    strings.copyright_title = ReadPositioned(root.child("copyright_title"));
}

}  // namespace GAME
