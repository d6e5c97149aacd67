// Reading rules of the data files: slots by position, keys by name, the value conversions.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include <unistd.h>

#include "data/GAME_DATA.h"
#include "data/RESOURCES.h"
#include "data/STRINGS.h"
#include "data/TUNING.h"
#include "unit/test_file_sys_packs.h"

namespace {

const std::string kShipped = std::string(MOZAIKA_SOURCE_DIR) + "/assets/data/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Loads resource.xml, config.xml or strings.xml written from the given text in a fresh folder.
class DataRules : public ::testing::Test {
protected:
    testpack::TEMP_DIR dir;
    std::optional<testpack::CWD_GUARD> cwd;
    void SetUp() override { cwd.emplace(dir.path); }
    // The answer of LoadResources for resource.xml.
    GAME::RESOURCE_FILE Load(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
        testing::internal::CaptureStdout();
        GAME::RESOURCE_FILE found = GAME::RESOURCE_FILE::Read;
        if (file == "resource.xml") found = GAME::LoadResources();
        if (file == "config.xml") GAME::LoadTuning();
        if (file == "strings.xml") GAME::LoadStrings();
        log = testing::internal::GetCapturedStdout();
        return found;
    }
    std::string log;  // what the last Load logged
};

TEST_F(DataRules, ResourceSlotsFollowTheirPositionInTheGroup) {
    const std::string def = ReadText(kShipped + "resource.xml");

    // Names inside a group are never looked at.
    EXPECT_EQ(Load("resource.xml", Replace(def, "<button_over var=", "<anything_else var=")), GAME::RESOURCE_FILE::Read);
    EXPECT_EQ(GAME::resources.sound.button_over, "button_over.ogg");

    // One element too few at the start moves every later slot up; the last slot is empty.
    Load("resource.xml", Replace(def, "<button_disabled var=\"button_disabled.ogg\" />\n", ""));
    EXPECT_EQ(GAME::resources.sound.button_disabled, "button_over.ogg");
    EXPECT_EQ(GAME::resources.sound.window_open, "tools_on.ogg");
    EXPECT_EQ(GAME::resources.sound.tools_off, "");
    EXPECT_EQ(GAME::resources.gui.ok_button, "button_ok.png");  // other groups untouched

    // Swapping two elements swaps the files; extra trailing elements are ignored.
    std::string swapped = Replace(def, "<x1 var=\"x1_button.png\" />\n<x2 var=\"x2_button.png\" />",
                                  "<x2 var=\"x2_button.png\" />\n<x1 var=\"x1_button.png\" />");
    swapped = Replace(swapped, "</fly_frame>", "<extra var=\"extra.png\" />\n</fly_frame>");
    Load("resource.xml", swapped);
    EXPECT_EQ(GAME::resources.fly_frame.x1, "x2_button.png");
    EXPECT_EQ(GAME::resources.fly_frame.x2, "x1_button.png");
    EXPECT_EQ(GAME::resources.fly_frame.close, "close_button.png");

    // The first element of the root supplies progress_file, whatever its name.
    Load("resource.xml",
         Replace(def, "<progress_file var=\"Progress.xml\" />\n", "<first var=\"Scores.xml\" />\n"));
    EXPECT_EQ(GAME::resources.progress_file, "Scores.xml");
    Load("resource.xml", Replace(def, "<progress_file var=\"Progress.xml\" />\n", ""));
    EXPECT_EQ(GAME::resources.progress_file, "");  // <fonts> comes first and has no var

    // A missing group leaves its slots empty; space reads the leading decimal number.
    std::string fonts = Replace(def, "space=\"-8\" />\n<font var", "space=\"12px\" />\n<font var");
    fonts = Replace(fonts, "space=\"-6\"", "space=\"abc\"");
    fonts = Replace(fonts, "<font_loading var=\"Font_big.fnt\" space=\"-8\"",
                    "<font_loading var=\"Font_big.fnt\" space=\"0x10\"");
    const std::size_t a = fonts.find("<packs>"), b = fonts.find("</packs>\n");
    fonts.erase(a, b + 9 - a);
    Load("resource.xml", fonts);
    EXPECT_EQ(GAME::resources.fonts.big_font.space, 12);
    EXPECT_EQ(GAME::resources.fonts.font.space, 0);
    EXPECT_EQ(GAME::resources.fonts.font_loading.space, 0);
    EXPECT_EQ(GAME::resources.packs.menu_pack, "");

    // A file that does not parse leaves every slot empty.
    Load("resource.xml", "not xml at all");
    EXPECT_TRUE(GAME::resources == GAME::RESOURCES{});
}

// A file the game can show nothing from is damaged (the start-up then ends with a word to the player);
// one with entries is read, its gaps empty.
TEST_F(DataRules, AResourceFileWithoutEntriesIsDamaged) {
    const std::string def = ReadText(kShipped + "resource.xml");
    struct CASE {
        const char* name;
        std::string text;
        GAME::RESOURCE_FILE found;
        const char* logged;  // the reason in the log, nullptr for none
    };
    const CASE cases[] = {
        {"shipped", def, GAME::RESOURCE_FILE::Read, nullptr},
        {"one entry", "<resource><progress_file var=\"P.xml\"/></resource>", GAME::RESOURCE_FILE::Read, nullptr},
        {"not xml", "not xml at all", GAME::RESOURCE_FILE::Damaged, "resource.xml damaged: "},
        {"cut short", def.substr(0, def.size() / 2), GAME::RESOURCE_FILE::Damaged, "resource.xml damaged: "},
        {"empty root", "<resource></resource>", GAME::RESOURCE_FILE::Damaged, "resource.xml damaged: no entry\n"},
        {"empty file", "", GAME::RESOURCE_FILE::Damaged, "resource.xml damaged: "},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(Load("resource.xml", c.text), c.found) << c.name;
        EXPECT_EQ(log.find(c.logged ? c.logged : "damaged") != std::string::npos, c.logged != nullptr) << c.name << log;
    }
    // Not a file at all: a folder where it should be.
    std::filesystem::remove("resource.xml");
    std::filesystem::create_directory("resource.xml");
    testing::internal::CaptureStdout();
    EXPECT_EQ(GAME::LoadResources(), GAME::RESOURCE_FILE::Damaged);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("resource.xml damaged: not a file that can be read\n"),
              std::string::npos);
}

TEST_F(DataRules, TuningConversions) {
    const std::string def = ReadText(kShipped + "config.xml");
    struct FLAG {
        const char* text;
        bool value;
    };
    for (const FLAG f : {FLAG{"yes", true}, FLAG{"Yes", true}, FLAG{"1", true}, FLAG{"T", true},
                         FLAG{"false", false}, FLAG{"0", false}, FLAG{"no", false},
                         FLAG{"", false}}) {
        Load("config.xml", Replace(def, "<trofei_enable var=\"true\"",
                                   std::string("<trofei_enable var=\"") + f.text + "\""));
        EXPECT_EQ(GAME::tuning.trofei_enable, f.value) << f.text;
    }

    struct SPLASH {
        const char* element;
        std::uint32_t colour;
    };
    for (const SPLASH s : {SPLASH{"<color_splash var=\"FF102030\" />", 0xFF102030u},
                           SPLASH{"<color_splash var=\"0xff102030\" />", 0xFF102030u},
                           SPLASH{"<color_splash />", 0u},
                           SPLASH{"<color_splash var=\"1FF102030\" />", 0xFFFFFFFFu},
                           SPLASH{"", 0xFF000000u}}) {
        Load("config.xml", Replace(def, "<config>\n", std::string("<config>\n") + s.element));
        EXPECT_EQ(GAME::tuning.color_splash, s.colour) << s.element;
    }

    // Keys are found by name: order is free, a missing key reads as zero.
    std::string moved = Replace(def, "\t\t<inconstancy_4 var=\"20\" />\n", "");
    moved = Replace(moved, "<trofy>\n", "<trofy>\n<inconstancy_4 var=\"25\" />\n");
    moved = Replace(moved, "\t<max_save var=\"150\" />\n", "");
    Load("config.xml", moved);
    EXPECT_EQ(GAME::tuning.trofy.inconstancy[3], 25);
    EXPECT_EQ(GAME::tuning.max_save, 0);
    EXPECT_EQ(GAME::tuning.product, "Mozaika");

    // A file without the pack passwords still opens the packs; a set one is used as it stands.
    std::string noPasswords = Replace(def, "\t<pack_password var=\"tolm4\" />\n", "");
    noPasswords = Replace(noPasswords, "<music_pack_password var=\"harpa.ogg\"",
                          "<music_pack_password var=\"other\"");
    Load("config.xml", noPasswords);
    EXPECT_EQ(GAME::tuning.pack_password, "tolm4");
    EXPECT_EQ(GAME::tuning.music_pack_password, "other");
    EXPECT_EQ(GAME::PeekPackPassword(), "tolm4");
    Load("config.xml", Replace(def, "<pack_password var=\"tolm4\"", "<pack_password var=\"p2\""));
    EXPECT_EQ(GAME::PeekPackPassword(), "p2");

    Load("config.xml", "<config><broken");
    EXPECT_EQ(GAME::tuning.color_splash, 0xFF000000u);
    EXPECT_EQ(GAME::tuning.font_main_color, 0u);
    EXPECT_FALSE(GAME::tuning.trofei_enable);
}

TEST_F(DataRules, StringsOptionalKeysAndMissingTexts) {
    const std::string def = ReadText(kShipped + "strings.xml");
    std::string text = Replace(def, "\t<main_header var=\"Добро пожаловать, %s !\" />\n", "");
    text = Replace(text, "<strings>\n",
                   "<strings>\n<copyright1 var=\"(c) us\" x=\"0\" y=\"200\" />\n"
                   "<wnd_name value=\"Title\" />\n<error_resolution var=\"Мало!\" />\n"
                   "<game_cursor />\n");
    const std::size_t a = text.find("\t<book_category>"), b = text.find("</book_category>\n");
    text.replace(a, b + 17 - a, "<book_category><x var=\"Один\"/><y/></book_category>\n");
    Load("strings.xml", text);
    const GAME::STRINGS& s = GAME::strings;
    EXPECT_EQ(s.main_header, "");
    EXPECT_EQ(s.game_cursor, "");  // the first element of that name wins
    ASSERT_TRUE(s.copyright1);
    EXPECT_EQ(s.copyright1->text, "(c) us");
    EXPECT_EQ(s.copyright1->x, 0);
    EXPECT_EQ(s.copyright1->y, 200);
    EXPECT_FALSE(s.copyright_title);
    EXPECT_EQ(s.wnd_name, std::optional<std::string>("Title"));
    EXPECT_EQ(s.error_resolution, "Мало!");
    EXPECT_EQ(s.book_category, (std::vector<std::string>{"Один", ""}));

    Load("strings.xml", "<strings/>");
    EXPECT_TRUE(GAME::strings.book_category.empty());
    EXPECT_EQ(GAME::strings.exit_game, "");
}

// A folder that cannot be written: every slot empty, no file, the load still completes.
TEST_F(DataRules, UnwritableFolderLoadsEmptyValues) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    testing::internal::CaptureStdout();
    GAME::LoadGameData();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("SAVE_DEFAULT_RESOURCE   OK"), std::string::npos);
    EXPECT_TRUE(GAME::resources == GAME::RESOURCES{});
    EXPECT_EQ(GAME::tuning.pack_password, "tolm4");
    EXPECT_TRUE(GAME::strings.book_category.empty());
}

}  // namespace
