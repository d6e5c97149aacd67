// The three start-up files: defaults written when missing, read back, and the shipped copies.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "unit/test_file_sys_packs.h"

namespace fs = std::filesystem;

namespace {

// The path starts from the source directory macro, so the shipped copies can still be found after
// the test moves into a temporary folder. There, bare names such as "resource.xml" mean the files
// under test.
const std::string kShipped = std::string(MOZAIKA_SOURCE_DIR) + "/assets/data/";

// Binary mode keeps line ends and any byte order mark as they are, which the byte for byte
// comparisons and the checks of a file's first bytes need. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shipped config.xml is the default one plus the product and company names.
std::string WithoutNames(std::string text) {
    // Each entry holds its leading tab and its line break, so erasing it takes out the whole line
    // and leaves no blank one behind. The spelling must match the file exactly, or the text stays
    // as it was.
    for (const char* line : {"\t<product var=\"Mozaika\" />\n", "\t<company var=\"Mozaika\" />\n"}) {
        const std::size_t at = text.find(line);
        if (at != std::string::npos) text.erase(at, std::string(line).size());
    }
    return text;
}

// The shipped strings.xml is the default one with our category captions and credits.
const std::vector<std::pair<std::string, std::string>> kShippedStrings = {
    {"<book_category_0 var=\"Пазлы 1\" />", "<book_category_0 var=\"Пейзажи\" />"},
    {"<book_category_1 var=\"Пазлы 2\" />", "<book_category_1 var=\"Цветы\" />"},
    {"<book_category_2 var=\"Пазлы 3\" />", "<book_category_2 var=\"Животные\" />"},
    {"<book_category_3 var=\"Пазлы 4\" />", "<book_category_3 var=\"Искусство\" />"},
    {"<book_category_4 var=\"Пазлы 5\" />", "<book_category_4 var=\"Разное\" />"},
    {"<authors_company_1 var=\"Tarvolo games\" />", "<authors_company_1 var=\"Mozaika\" />"},
    {"<authors_company_2 var=\"Quendix\" />", "<authors_company_2 var=\"Mozaika contributors\" />"},
};

// Texts the defaults leave out and the shipped file adds (the fast-collecting check box's label, the
// message for a desktop too small for the game).
const std::string kTooSmall = "Экран слишком мал для игры: нужно разрешение не меньше 1024 x 768.";
// These are whole lines, to be erased, while the pairs in kShippedStrings are bare elements, to be
// swapped in place. The list must stay below kTooSmall, because globals of one source file are
// initialised in the order they are defined.
const std::vector<std::string> kShippedOnly = {"\t<game_fast_collector var=\"Быстрая сборка\" />\n",
                                               "\t<error_resolution var=\"" + kTooSmall + "\" />\n"};

// Works backwards from the shipped text: the added lines go first, then each shipped element, the
// second of its pair, gives way to the default one. Only the first match is changed, and an entry
// that is not found is passed over in silence. The comparison of the loaded shipped strings at the
// end of the first test is what notices such a missing entry.
std::string ShippedStringsAsDefaults(std::string text) {
    for (const std::string& line : kShippedOnly) {
        const std::size_t at = text.find(line);
        if (at != std::string::npos) text.erase(at, line.size());
    }
    for (const auto& [def, shipped] : kShippedStrings) {
        const std::size_t at = text.find(shipped);
        if (at != std::string::npos) text.replace(at, shipped.size(), def);
    }
    return text;
}

// Lists the direct children in file order, without going deeper. A missing element is a null
// pugixml node with no children, so it gives an empty list and the caller's count check fails
// instead of crashing.
std::vector<std::string> ChildNames(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (pugi::xml_node n : node.children()) names.push_back(n.name());
    return names;
}

// Loads three times in one folder: with no files, with the files the first load wrote, and with
// the shipped copies put over them. Each stage is checked against values kept from the one before,
// so their order matters.
TEST(DataFiles, MissingFilesAreWrittenWithTheDefaultsAndReadBack) {
    testpack::TEMP_DIR dir;
    // Declared after dir, so it is destroyed first, while the folder object still exists.
    testpack::CWD_GUARD cwd(dir.path);
    testing::internal::CaptureStdout();
    GAME::LoadGameData();
    const std::string log = testing::internal::GetCapturedStdout();
    // The whole log is compared. The SAVE_DEFAULT_RESOURCE part, with the working folder's path
    // inside it, marks a load that had to write files; the second load below must log the same
    // text without that part.
    EXPECT_EQ(log, "RESOURCE LOADING...\nSAVE_DEFAULT_RESOURCE ...\n" +
                       fs::current_path().string() +
                       "\nSAVE_DEFAULT_RESOURCE   OK\nload config...\nload strings...\n"
                       "RESOURCE LOADING   OK\n");

    // Byte for byte the shipped copies (config.xml without the product names).
    EXPECT_EQ(ReadText("resource.xml"), ReadText(kShipped + "resource.xml"));
    EXPECT_EQ(ReadText("strings.xml"), ShippedStringsAsDefaults(ReadText(kShipped + "strings.xml")));
    EXPECT_EQ(ReadText("config.xml"), WithoutNames(ReadText(kShipped + "config.xml")));

    const GAME::RESOURCES& r = GAME::resources;
    EXPECT_EQ(r.progress_file, "Progress.xml");
    EXPECT_EQ(r.rotation_text, "rotation_text.png");
    EXPECT_EQ(r.fonts.font.file, "PuzzleComix.fnt");
    EXPECT_EQ(r.fonts.font.space, -6);
    EXPECT_EQ(r.fonts.font_expense.space, -8);
    EXPECT_EQ(r.packs.loading_pack, "DATA/loading");
    EXPECT_EQ(r.packs.mid_pack, "DATA/mid");
    EXPECT_EQ(r.main_screen.linoleum, "lenolium.jpg");
    EXPECT_EQ(r.window_trophy.lord, "trofi_povelitel.png");
    EXPECT_EQ(r.sound.button_disabled, "button_disabled.ogg");
    EXPECT_EQ(r.sound.tools_off, "tools_off.ogg");

    const GAME::TUNING& t = GAME::tuning;
    EXPECT_EQ(t.product, "");
    EXPECT_EQ(t.color_splash, 0xFF000000u);
    EXPECT_TRUE(t.trofei_enable);
    // The file stores this colour as a signed decimal, -13744777. Added to 2^32 it gives
    // 4281222519, which is 0xFF2E4577.
    EXPECT_EQ(t.font_main_color, 0xFF2E4577u);
    EXPECT_EQ(t.button_hint_color_back, 0xFFFFF8E1u);
    EXPECT_FLOAT_EQ(t.button_sokand_cancel_identy, 0.45f);
    EXPECT_EQ(t.max_save, 150);
    EXPECT_FLOAT_EQ(t.time_for_reset_video_mode, 15.0f);
    EXPECT_EQ(t.color_background[3], 0xFFFFFFFFu);
    EXPECT_EQ(t.book.max_frame_rotation, 0.0f);
    EXPECT_EQ(t.book.count_pixel_for_frames_offset, -20);
    EXPECT_FLOAT_EQ(t.book.opt_size_DRY, 0.85f);
    EXPECT_EQ(t.trofy.collector[4], 1000000);
    EXPECT_EQ(t.trofy.meditation[3], 180000);
    EXPECT_EQ(t.trofy.sage[5], 100);
    // A config without this element also loads with this value, so the check alone does not show
    // that the element was written; the byte comparison of config.xml above does.
    EXPECT_EQ(t.pack_password, "tolm4");
    EXPECT_EQ(t.music_pack_password, "harpa.ogg");

    const GAME::STRINGS& s = GAME::strings;
    EXPECT_EQ(s.main_header, "Добро пожаловать, %s !");
    EXPECT_EQ(s.score_board_item_score, "Очки:\t\t\t%i");
    EXPECT_EQ(s.dialog_select_resolution_system, "\n(системное)");
    EXPECT_EQ(s.frame_compleat, "\nСобрано:\t\t\t%i%%");
    EXPECT_EQ(s.faq_about_mouse_no_rot,
              "Чтобы переместить элемент,\nщелкните на нем левой кнопкой\nмыши, затем "
              "перенесите его \nв нужное место.");
    EXPECT_EQ(s.authors_programmers_name, "Mozaika contributors");
    EXPECT_EQ(s.change_player, "Выбор игрока");
    EXPECT_EQ(s.book_category,
              (std::vector<std::string>{"Пазлы 1", "Пазлы 2", "Пазлы 3", "Пазлы 4", "Пазлы 5"}));
    // These two texts are not in the written file, and a missing plain text reads as an empty
    // string.
    EXPECT_EQ(s.game_fast_collector, "");
    EXPECT_EQ(s.error_resolution, "");
    // These three are optional values: a missing element leaves them unset, which differs from the
    // empty string a plain text gets.
    EXPECT_FALSE(s.copyright1);
    EXPECT_FALSE(s.copyright_title);
    EXPECT_FALSE(s.wnd_name);

    // A second load reads the written files to exactly the same values.
    const GAME::RESOURCES r1 = r;
    // The snapshots must be copies. r, t and s refer to the globals that the next load fills
    // again, so comparing through them would compare each global with itself.
    const GAME::TUNING t1 = t;
    const GAME::STRINGS s1 = s;
    testing::internal::CaptureStdout();
    GAME::LoadGameData();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "RESOURCE LOADING...\nload config...\nload strings...\nRESOURCE LOADING   OK\n");
    EXPECT_TRUE(r1 == GAME::resources);
    EXPECT_TRUE(t1 == GAME::tuning);
    EXPECT_TRUE(s1 == GAME::strings);

    // The shipped copies give the same values, with the product and company names set.
    for (const char* f : {"resource.xml", "config.xml", "strings.xml"})
        fs::copy_file(kShipped + f, f, fs::copy_options::overwrite_existing);
    testing::internal::CaptureStdout();
    GAME::LoadGameData();
    // The log is not checked here, but the call is still needed: it ends the capture started
    // above.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(GAME::tuning.product, "Mozaika");
    EXPECT_EQ(GAME::tuning.company, "Mozaika");
    // Starts from the default values and changes only the fields meant to differ, so equality also
    // shows that no other tuning value differs in the shipped file.
    GAME::TUNING named = t1;
    named.product = named.company = "Mozaika";
    EXPECT_TRUE(named == GAME::tuning);
    EXPECT_TRUE(r1 == GAME::resources);
    // The same method for the texts: the five captions, two credits and two added texts are the
    // only differences allowed. An entry that ShippedStringsAsDefaults passed over shows up here.
    GAME::STRINGS ours = s1;
    ours.book_category = {"Пейзажи", "Цветы", "Животные", "Искусство", "Разное"};
    ours.authors_company_1 = "Mozaika";
    ours.authors_company_2 = "Mozaika contributors";
    ours.game_fast_collector = "Быстрая сборка";
    ours.error_resolution = kTooSmall;
    EXPECT_TRUE(ours == GAME::strings);
}

// The shapes the game's other code relies on: element order, slot counts, encoding choices.
TEST(DataFiles, DefaultFilesHaveTheAgreedLayout) {
    const std::string res = ReadText(kShipped + "resource.xml");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "begins with". This file must open with a UTF-8 byte order mark; the other two must open
    // directly with the XML declaration.
    EXPECT_EQ(res.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<resource>\n<progress_file", 0), 0u);
    EXPECT_EQ(res.find("\n\t"), std::string::npos);  // no indentation
    EXPECT_NE(res.find("<big_font var=\"Font_big.fnt\" space=\"-8\" />"), std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(res.c_str()));
    const pugi::xml_node root = doc.child("resource");
    // progress_file has to come first, because the loader takes the root's first element for it,
    // whatever its name.
    EXPECT_EQ(ChildNames(root),
              (std::vector<std::string>{
                  "progress_file", "fonts", "packs", "main_screen", "book", "particle", "cursor",
                  "gallery_button", "gui", "window_trophy", "window_liders",
                  "window_change_player", "window_settings", "window_scores",
                  "window_change_resolution", "change_puzzle_screen", "exit_question",
                  "save_question", "choice_color_back", "up_score_punel", "change_player",
                  "rotation_text", "play_panel", "fly_frame", "pocket", "level_win",
                  "loading_screen", "author_screen", "faq_screen", "sound"}));
    // The loader fills a group's slots by position, so one element too few moves every later file
    // name into the wrong slot. Root elements not in this map, such as cursor, have no count
    // checked.
    const std::map<std::string, std::size_t> counts = {
        {"fonts", 4},        {"packs", 14},         {"main_screen", 18},
        {"book", 15},        {"particle", 4},       {"gui", 9},
        {"window_trophy", 10}, {"window_liders", 3}, {"window_change_player", 4},
        {"window_settings", 3}, {"play_panel", 9},  {"fly_frame", 4},
        {"pocket", 5},       {"level_win", 4},      {"loading_screen", 2},
        {"author_screen", 1}, {"faq_screen", 3},    {"sound", 27}};
    for (const auto& [group, count] : counts)
        EXPECT_EQ(ChildNames(root.child(group.c_str())).size(), count) << group;

    const std::string cfg = ReadText(kShipped + "config.xml");
    EXPECT_EQ(cfg.rfind("<?xml version=\"1.0\"?>\n<config>\n\t<product var=\"Mozaika\" />\n", 0),
              0u);
    // The number forms matter as well: colours are signed decimals, 0.45 is written with 17
    // significant digits, enough to restore any double exactly, and whole values such as 15 have
    // no decimal point. Two tabs mark an element inside a group.
    for (const char* line :
         {"\t<trofei_enable var=\"true\" />\n", "\t<font_main_color var=\"-13744777\" />\n",
          "\t<button_sokand_cancel_identy var=\"0.45000000000000001\" />\n",
          "\t<time_for_reset_video_mode var=\"15\" />\n",
          "\t\t<max_frame_rotation var=\"0\" />\n", "\t<pack_password var=\"tolm4\" />\n",
          "\t<music_pack_password var=\"harpa.ogg\" />\n"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line;
    // Parsing into doc again discards the earlier tree, so root must not be used from here on.
    ASSERT_TRUE(doc.load_string(cfg.c_str()));
    const std::vector<std::string> head = ChildNames(doc.child("config"));
    // Stops the test on a shorter list, since stepping back four places from its end would then be
    // undefined.
    ASSERT_GE(head.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(head.end() - 4, head.end()),
              (std::vector<std::string>{"book", "trofy", "pack_password", "music_pack_password"}));
    // Tuning keys are found by name, so these counts guard against a lost or added key, not
    // against a changed order.
    EXPECT_EQ(ChildNames(doc.child("config").child("trofy")).size(), 26u);
    EXPECT_EQ(ChildNames(doc.child("config").child("book")).size(), 10u);

    const std::string str = ReadText(kShipped + "strings.xml");
    EXPECT_EQ(str.rfind("<?xml version=\"1.0\"?>\n<strings>\n\t<main_header var=", 0), 0u);
    ASSERT_TRUE(doc.load_string(str.c_str()));
    const std::vector<std::string> keys = ChildNames(doc.child("strings"));
    // + the fast-collecting label and the too-small message the defaults leave out + own pictures + the new-player
    // refusal + pictures and saves that cannot be opened
    ASSERT_EQ(keys.size(), 88u + 1 + 1 + 3 + 2 + 1 + 13 + 1 + 3);
    // The sum above is 113, so these are entries 90 to 113, and the assertion on it keeps the step
    // back of 24 inside the list. book_category counts as one entry, however many captions it
    // holds.
    EXPECT_EQ(std::vector<std::string>(keys.end() - 24, keys.end()),
              (std::vector<std::string>{"faq_about_pocket", "book_category", "book_category_save", "other_resolution",
                                        "change_player", "book_category_own", "own_pictures_how", "own_pictures_progress",
                                        "own_pictures_not_picture", "own_pictures_damaged", "own_pictures_too_small",
                                        "own_pictures_too_large", "own_pictures_unreadable", "own_pictures_folder",
                                        "own_pictures_disk_full", "own_pictures_write_failed", "own_pictures_missing",
                                        "own_pictures_remove_failed", "new_player_refused", "puzzle_not_opened",
                                        "save_not_opened", "save_delete_refused", "fs1", "fs2"}));
}

}  // namespace
