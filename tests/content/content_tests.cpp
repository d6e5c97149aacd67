// Checks the built game folder: every pack opens with its password, every catalogue slot, sound, font page and
// puzzle picture is there, decodes and has the size its layout needs, every piece of art has its twin at
// twice the density, the English strings file has the Russian
// one's keys and conversions, the fonts cover both strings files, the hover labels' colours read, and the edition
// file reads.
#include "data/CATALOGUE.h"
#include "PACK_READER.h"
#include "support/CONTRAST.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
const fs::path kGame = MOZAIKA_GAME_DIR;

constexpr int kFrames4 = 4;              // normal, hover, pressed, disabled
constexpr int kMaxPlayFrameWidth = 46;   // the menu row step is 0.8 × the play image width: wider leaves a 1024 screen
constexpr int kMaxTopPanelHeight = 70;   // a taller top panel lets the book hide the change-player caption
constexpr int kMaxPlateWidth = 280;      // the change-player plate stays on a 1024 screen
constexpr int kMaxOkHeight = 60;         // OK/Cancel must fit the 213 px change-puzzle strip
constexpr int kMaxTrophyWidth = 95;      // win dialog staggers trophies 95 px apart
constexpr int kScreenW = 1024, kScreenH = 768;   // smallest virtual screen
constexpr int kBoardLong = 800, kBoardShort = 600;  // a full puzzle picture fits the board at 1024×768
constexpr int kMinThumbLong = 210;       // thumbnails are drawn up to 210 px long at 1920×1080
constexpr double kMaxMusicSeconds = 130.0;   // the mixer decodes music whole into memory
constexpr double kMaxEffectSeconds = 3.0;    // effects are short
// Both the mixer set-up and the length arithmetic of the sound test use this rate, so they must
// change together.
constexpr int kMixRate = 22050;
constexpr int kMixChunk = 2048;

// A size of 0×0 stands for a picture that could not be had, so the tests check w > 0 before they
// trust the numbers.
struct IMAGE_SIZE {
    int w = 0, h = 0;
};

// pugixml's null nodes and attributes answer with defaults, so a missing entry gives an empty
// string here and lookups can be chained without checks.
std::string Attr(const pugi::xml_node& n, const char* name = "var") { return n.attribute(name).as_string(); }

// Reads the three start-up files of the game folder and answers catalogue slots by group and position.
class GameFolder {
public:
    GameFolder() {
        resourceOk = resource.load_file((kGame / "resource.xml").c_str());
        configOk = config.load_file((kGame / "config.xml").c_str());
        stringsOk = strings.load_file((kGame / "strings.xml").c_str());
        englishOk = english.load_file((kGame / "strings_en.xml").c_str());
    }
    std::string Slot(const char* group, int index) const {
        pugi::xml_node n = resource.first_child().child(group).first_child();
        for (int i = 0; i < index && n; ++i) n = n.next_sibling();
        return Attr(n);
    }
    std::string Root(const char* entry) const { return Attr(resource.first_child().child(entry)); }
    std::string Password(bool music) const {
        return Attr(config.first_child().child(music ? "music_pack_password" : "pack_password"));
    }
    pugi::xml_document resource, config, strings, english;
    bool resourceOk = false, configOk = false, stringsOk = false, englishOk = false;
};

// Pack slots by position in the catalogue's `packs` group.
enum PACK_SLOT { kLoading, kMenu, kBook, kLevel, kPocket, kGui, kTrofei, kEffects, kFonts, kMusic, kPre, kLow, kHi, kMid };
// Must stay one more than the last enumerator (kMid is 13), or the pack test would leave out a
// slot or ask for one that has no name.
constexpr int kPackSlots = 14;

// Shared fixture. SDL, the image decoders and the mixer start once for the suite, while gtest
// builds a new fixture object for each test, so the XML files are loaded afresh every time.
class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        // The result is stored, not asserted, so a machine without a usable audio device fails
        // only the sound test. The 16-bit stereo format asked for here is what that test's bytes
        // per frame count on.
        audioOpen = Mix_OpenAudio(kMixRate, AUDIO_S16LSB, 2, kMixChunk) == 0;
    }
    static void TearDownTestSuite() {
        if (audioOpen) Mix_CloseAudio();
        IMG_Quit();
        SDL_Quit();
    }
    // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
    // catalogue and two non-empty passwords.
    void SetUp() override {
        ASSERT_TRUE(game.resourceOk && game.configOk) << "no resource.xml/config.xml in " << kGame << ": run make packs";
        ASSERT_FALSE(game.Password(false).empty());
        ASSERT_FALSE(game.Password(true).empty());
    }
    std::string PackPath(int slot) const { return (kGame / game.Slot("packs", slot)).string(); }
    // The music pack has a password of its own; the other slots share one.
    std::string PasswordOf(int slot) const { return game.Password(slot == kMusic); }

    // Opens the pack anew for each call and closes it on return; the bytes are a separate vector
    // and outlive it. A pack that does not open and a member that cannot be read both give
    // nullopt.
    std::optional<std::vector<uint8_t>> Member(int slot, const std::string& name) const {
        PACK_READER pack(PackPath(slot));
        if (!pack.IsOpen()) return std::nullopt;
        return pack.Read(name, PasswordOf(slot));
    }
    // Decodes a picture from a pack (or the game folder for slot -1); size 0×0 when it is missing or undecodable.
    IMAGE_SIZE Picture(int slot, const std::string& name) const {
        std::vector<uint8_t> bytes;
        if (slot < 0) {
            std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(IMG_Load((kGame / name).c_str()), SDL_FreeSurface);
            return s ? IMAGE_SIZE{s->w, s->h} : IMAGE_SIZE{};
        }
        auto m = Member(slot, name);
        if (!m || m->empty()) return {};
        // SDL_RWFromConstMem does not copy, so m has to stay alive until the decoding is done.
        SDL_RWops* rw = SDL_RWFromConstMem(m->data(), static_cast<int>(m->size()));
        // The 1 makes SDL_image close rw whether or not the decoding succeeds, so it must not be
        // closed again here.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(IMG_Load_RW(rw, 1), SDL_FreeSurface);
        return s ? IMAGE_SIZE{s->w, s->h} : IMAGE_SIZE{};
    }

    GameFolder game;
    static bool audioOpen;
};
bool ContentTest::audioOpen = false;

TEST_F(ContentTest, EveryPackOpensWithItsPasswordOnly) {
    for (int slot = 0; slot < kPackSlots; ++slot) {
        PACK_READER pack(PackPath(slot));
        ASSERT_TRUE(pack.IsOpen()) << PackPath(slot);
        const auto names = pack.Names();
        ASSERT_FALSE(names.empty()) << PackPath(slot);
        // Reading each member to its end also verifies its checksum, so a damaged member fails
        // here as well as one with another password.
        for (const std::string& n : names) EXPECT_TRUE(pack.Read(n, PasswordOf(slot))) << PackPath(slot) << ": " << n;
        // libzip ignores the password for a member that is not encrypted, so this probe also fails
        // for a pack built without encryption. It tries the first member only.
        EXPECT_FALSE(pack.Read(names.front(), PasswordOf(slot) + "x")) << PackPath(slot) << " opens with a wrong password";
    }
    // This pack is not looked up in the packs group, so the loop above does not cover it.
    PACK_READER editions((kGame / "DATA/editions").string());
    EXPECT_TRUE(editions.IsOpen());
}

// One catalogue picture: where it lives and the size rule of its layout (nullptr: any decodable size).
struct SLOT_CASE {
    const char* group;  // nullptr for a root-level entry
    // Not used for the lookup when group is null; the failure text then shows it as [0].
    int index;          // position in the group
    const char* root;   // root-level entry name
    int pack;           // pack slot, -1 = plain file in the game folder
    // Called only after the picture has decoded, so the rule may take a width above zero for
    // granted.
    std::function<bool(IMAGE_SIZE)> fits;
    // Text for the failure message only; it has to be kept in step with fits by hand.
    const char* rule;
};

// Frames lie side by side at equal width: a 184 px strip gives four of 46, while 186 px leaves 2
// over and fails.
bool Frames4(IMAGE_SIZE s) { return s.w % kFrames4 == 0; }

TEST_F(ContentTest, EveryCataloguePictureDecodesWithItsLayoutSize) {
    const auto any = [](IMAGE_SIZE) { return true; };
    const auto frames = [](IMAGE_SIZE s) { return Frames4(s); };
    const auto halves = [](IMAGE_SIZE s) { return s.w % 2 == 0; };
    // A 240×60 strip just passes, with frames 60 wide and 60 tall. At 244×60 each frame is 61
    // wide, wider than tall, and fails.
    const auto okButton = [](IMAGE_SIZE s) { return Frames4(s) && s.w / kFrames4 <= s.h && s.h <= kMaxOkHeight; };
    const auto screenSized = [](IMAGE_SIZE s) { return s.w <= kScreenW && s.h <= kScreenH; };
    // Slots with a size rule of their own come first. Some of them, such as main_screen 5, come up
    // again through the group table below and are then checked against both rules.
    std::vector<SLOT_CASE> cases = {
        {nullptr, 0, "cursor", kMenu, any, ""},
        {nullptr, 0, "gallery_button", kMenu, frames, "4 frames"},
        {nullptr, 0, "window_scores", kGui, any, ""},
        {nullptr, 0, "window_change_resolution", kGui, any, ""},
        {nullptr, 0, "change_puzzle_screen", kGui, halves, "2 halves"},
        {nullptr, 0, "exit_question", kGui, any, ""},
        {nullptr, 0, "save_question", kGui, any, ""},
        {nullptr, 0, "choice_color_back", kGui, any, ""},
        {nullptr, 0, "up_score_punel", kLevel, any, ""},
        {nullptr, 0, "change_player", kMenu, [](IMAGE_SIZE s) { return s.w <= kMaxPlateWidth; }, "at most 280 wide"},
        {nullptr, 0, "rotation_text", kGui, any, ""},
        {"main_screen", 0, nullptr, kMenu, [](IMAGE_SIZE s) { return s.h <= kMaxTopPanelHeight; }, "at most 70 tall"},
        {"main_screen", 1, nullptr, kMenu, any, ""},
        {"main_screen", 5, nullptr, kMenu, [](IMAGE_SIZE s) { return Frames4(s) && s.w / kFrames4 <= kMaxPlayFrameWidth; },
         "4 frames of at most 46"},
        {"gui", 0, nullptr, kGui, okButton, "4 frames, no wider than tall, at most 60 tall"},
        {"gui", 1, nullptr, kGui, okButton, "4 frames, no wider than tall, at most 60 tall"},
        {"gui", 6, nullptr, kGui, halves, "2 halves"},
        {"loading_screen", 0, nullptr, -1, screenSized, "fits 1024x768"},
        {"loading_screen", 1, nullptr, -1, any, ""},
    };
    // Whole groups: every slot in its pack, button strips in 4 frames.
    const std::vector<std::tuple<const char*, int, int, std::vector<int>>> groups = {
        {"main_screen", 18, kMenu, {2, 3, 4, 5, 6, 7, 8, 14, 15, 16}},
        {"book", 15, kBook, {}},
        {"particle", 4, kEffects, {}},
        {"gui", 9, kGui, {2, 3, 4}},
        {"window_liders", 3, kGui, {}},
        {"window_change_player", 4, kGui, {}},
        {"window_settings", 3, kGui, {}},
        {"play_panel", 9, kLevel, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"fly_frame", 4, kLevel, {0, 1, 2, 3}},
        {"pocket", 5, kPocket, {0}},
        {"author_screen", 1, kGui, {}},
        {"faq_screen", 3, kGui, {}},
    };
    // Expands each row into one case per position from 0 to count - 1; the positions listed in
    // framed must also divide into four frames.
    for (const auto& [group, count, pack, framed] : groups)
        for (int i = 0; i < count; ++i) {
            const bool isFramed = std::find(framed.begin(), framed.end(), i) != framed.end();
            cases.push_back({group, i, nullptr, pack, isFramed ? std::function<bool(IMAGE_SIZE)>(frames) : any,
                             isFramed ? "4 frames" : ""});
        }
    // This group mixes picture names with parts of names: the trophy test uses position 2 as a
    // file ending and 3 to 8 as stems. Only complete names can be listed as cases.
    cases.push_back({"window_trophy", 0, nullptr, kGui, any, ""});
    cases.push_back({"window_trophy", 1, nullptr, kGui, any, ""});
    cases.push_back({"level_win", 0, nullptr, kGui, any, ""});
    // The level_win pictures come from two packs, position 0 from kGui and these from kMenu, so
    // one table row could not describe them.
    cases.push_back({"level_win", 2, nullptr, kMenu, any, ""});
    cases.push_back({"level_win", 3, nullptr, kMenu, any, ""});

    for (const SLOT_CASE& c : cases) {
        const std::string name = c.group ? game.Slot(c.group, c.index) : game.Root(c.root);
        const std::string where = std::string(c.group ? c.group : c.root) + "[" + std::to_string(c.index) + "] " + name;
        // An empty name means the catalogue has no such entry. This and the decode check end the
        // test at the first gap, while a broken size rule is reported and the loop goes on.
        ASSERT_FALSE(name.empty()) << where;
        const IMAGE_SIZE s = Picture(c.pack, name);
        // Has to come before the size rule: 0 % 4 is 0, so a missing picture would pass as four
        // frames.
        ASSERT_GT(s.w, 0) << where << " is missing or does not decode";
        EXPECT_TRUE(c.fits(s)) << where << " is " << s.w << "x" << s.h << ", needs " << c.rule;
    }
}

TEST_F(ContentTest, TrophiesHaveEveryLevelAtOneSize) {
    const std::string ext = game.Slot("window_trophy", 2);
    // Pairs of catalogue position and number of levels. They add up to 26 pictures, and the single
    // one at position 9 makes 27.
    const std::vector<std::pair<int, int>> families = {{3, 5}, {4, 3}, {5, 4}, {6, 4}, {7, 4}, {8, 6}};
    std::set<std::pair<int, int>> sizes;
    std::vector<std::string> names = {game.Slot("window_trophy", 9)};
    // Level numbers start at 1 and go between stem and ending: a stem "a" with the ending ".png"
    // and 3 levels gives a1.png, a2.png and a3.png.
    for (const auto& [slot, levels] : families)
        for (int level = 1; level <= levels; ++level) names.push_back(game.Slot("window_trophy", slot) + std::to_string(level) + ext);
    for (const std::string& n : names) {
        const IMAGE_SIZE s = Picture(kTrofei, n);
        ASSERT_GT(s.w, 0) << n;
        EXPECT_LE(s.w, kMaxTrophyWidth) << n;
        // The set keeps distinct sizes only, so exactly one entry at the end means that all
        // trophies match.
        sizes.insert({s.w, s.h});
    }
    EXPECT_EQ(sizes.size(), 1u) << "trophy pictures differ in size";
    // The settings window pictures the code names directly.
    EXPECT_GT(Picture(kGui, "DATA/PP.png").w, 0);
    EXPECT_TRUE(Frames4(Picture(kGui, "DATA/Button.png")));
}

TEST_F(ContentTest, EverySoundDecodesWithinItsLength) {
    ASSERT_TRUE(audioOpen) << Mix_GetError();
    for (int i = 0; i < 27; ++i) {
        const std::string name = game.Slot("sound", i);
        auto bytes = Member(kMusic, name);
        ASSERT_TRUE(bytes) << name;
        // The mixer must be open by now, because loading converts the sound to its output format.
        // The bytes are not copied by the stream, so they must outlive this call; the 1 closes the
        // stream.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        constexpr int kBytesPerFrame = 4;  // 16-bit stereo
        // alen counts decoded bytes, not file bytes. One second takes 22050 × 4 = 88200 bytes, so
        // an effect of 264600 bytes is exactly 3 seconds and still passes.
        const double seconds = static_cast<double>(chunk->alen) / (kMixRate * kBytesPerFrame);
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test. The prefix alone decides which length limit applies.
        const bool music = name.rfind("game_", 0) == 0;
        // Catches a sound that decodes to next to nothing: 882 bytes or fewer fail.
        EXPECT_GT(seconds, 0.01) << name;
        EXPECT_LE(seconds, music ? kMaxMusicSeconds : kMaxEffectSeconds) << name;
        Mix_FreeChunk(chunk);
    }
}

// Every key of a strings file in file order with its text; the book's captions as "book_category/<name>".
std::vector<std::pair<std::string, std::string>> Keys(const pugi::xml_document& strings) {
    std::vector<std::pair<std::string, std::string>> out;
    for (pugi::xml_node n : strings.first_child().children()) {
        out.emplace_back(n.name(), Attr(n));
        for (pugi::xml_node c : n.children()) out.emplace_back(std::string(n.name()) + "/" + c.name(), Attr(c));
    }
    return out;
}

// The printf conversions of a text in order, as the fonts read them: "%%" counts, and a "%" that starts no
// conversion shows as "%?" (it would print wrong or eat an argument).
std::vector<std::string> Conversions(const std::string& text) {
    static const std::regex kConversion(R"(%([-+ #0]*(\*|[0-9]+)?(\.(\*|[0-9]+))?(hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcspn%]|))");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kConversion); it != std::sregex_iterator(); ++it)
        out.push_back(it->length() == 1 ? "%?" : it->str());
    return out;
}

TEST_F(ContentTest, EnglishStringsHaveTheRussianKeysAndConversions) {
    ASSERT_TRUE(game.stringsOk);
    ASSERT_TRUE(game.englishOk) << "no strings_en.xml in " << kGame << ": run make packs";
    const auto russian = Keys(game.strings), english = Keys(game.english);
    std::vector<std::string> russianNames, englishNames;
    for (const auto& [name, text] : russian) russianNames.push_back(name);
    for (const auto& [name, text] : english) englishNames.push_back(name);
    const std::set<std::string> russianSet(russianNames.begin(), russianNames.end()),
        englishSet(englishNames.begin(), englishNames.end());
    for (const std::string& name : russianNames) EXPECT_TRUE(englishSet.count(name)) << "strings_en.xml lacks " << name;
    for (const std::string& name : englishNames) EXPECT_TRUE(russianSet.count(name)) << "strings.xml has no " << name;
    const auto [r, e] = std::mismatch(russianNames.begin(), russianNames.end(), englishNames.begin(), englishNames.end());
    ASSERT_TRUE(r == russianNames.end() && e == englishNames.end())
        << "the keys part at " << (r == russianNames.end() ? "the end" : *r) << " / "
        << (e == englishNames.end() ? "the end" : *e) << ": strings_en.xml keeps the keys of strings.xml in their order";
    for (std::size_t i = 0; i < russian.size(); ++i) {
        const std::string& key = russian[i].first;
        EXPECT_EQ(Conversions(english[i].second), Conversions(russian[i].second)) << key;
        EXPECT_EQ(russian[i].second.empty(), english[i].second.empty()) << key << ": one of the texts is empty";
    }
}

// Every code point of both strings files (as shipped), plus what the game prints besides them.
std::set<char32_t> TextCharacters(const std::vector<const pugi::xml_document*>& files) {
    std::set<char32_t> out;
    std::string all = "0123456789%/:+-. 9990";
    for (const pugi::xml_document* strings : files)
        for (const auto& [name, text] : Keys(*strings)) all += text;
    for (size_t i = 0; i < all.size();) {
        const unsigned char b = static_cast<unsigned char>(all[i]);
        const int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len && i + k < all.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(all[i + k]) & 0x3F);
        if (c != U'\n') out.insert(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

TEST_F(ContentTest, FontsCoverBothStringsFilesInsideTheirLines) {
    ASSERT_TRUE(game.stringsOk);
    ASSERT_TRUE(game.englishOk) << "no strings_en.xml in " << kGame << ": run make packs";
    const std::set<char32_t> needed = TextCharacters({&game.strings, &game.english});
    struct FONT_CASE {
        std::string fnt;
        int space;  // the spacing the game adds; fonts without a catalogue entry use a quarter of the line height
        std::vector<int> packs;
    };
    std::vector<FONT_CASE> fonts;
    for (int i = 0; i < 4; ++i) {
        pugi::xml_node n = game.resource.first_child().child("fonts").first_child();
        for (int k = 0; k < i; ++k) n = n.next_sibling();
        fonts.push_back({Attr(n), n.attribute("space").as_int(), {kFonts}});
    }
    fonts.push_back({"Tahtah.fnt", INT32_MIN, {kFonts, kLevel, -1}});
    for (const FONT_CASE& f : fonts) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file((kGame / f.fnt).c_str())) << f.fnt;
        pugi::xml_node root = d.first_child();
        const int size = root.first_child().attribute("size").as_int();
        ASSERT_GT(size, 0) << f.fnt;
        const int space = f.space == INT32_MIN ? size / 4 : f.space;
        const std::string page = root.child("pages").first_child().attribute("file").as_string();
        for (int pack : f.packs) {
            const IMAGE_SIZE s = Picture(pack, page);
            ASSERT_GT(s.w, 0) << f.fnt << ": page " << page << " in pack slot " << pack;
            for (pugi::xml_node c : root.child("chars").children("char")) {
                EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), s.w) << f.fnt << " char " << c.attribute("id").as_int();
                EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), s.h) << f.fnt << " char " << c.attribute("id").as_int();
            }
        }
        std::map<char32_t, pugi::xml_node> glyphs;
        for (pugi::xml_node c : root.child("chars").children("char")) glyphs[static_cast<char32_t>(c.attribute("id").as_uint())] = c;
        EXPECT_EQ(static_cast<size_t>(root.child("chars").attribute("count").as_int()), glyphs.size()) << f.fnt;
        for (char32_t c : needed) {
            auto g = glyphs.find(c);
            ASSERT_NE(g, glyphs.end()) << f.fnt << " lacks U+" << std::hex << static_cast<unsigned>(c);
            const int top = g->second.attribute("yoffset").as_int();
            EXPECT_GE(top, 0) << f.fnt << " U+" << std::hex << static_cast<unsigned>(c) << " sticks out above the line";
            EXPECT_LE(top + g->second.attribute("height").as_int(), size) << f.fnt << " U+" << std::hex << static_cast<unsigned>(c);
        }
        // Baked for the game's spacing: box width + spacing gives the font's own advance (with a positive
        // spacing a box cannot be narrower than its ink, so the advance may only grow).
        for (char32_t c : {U'n', U'о', U'Ш', U'1'}) {
            const pugi::xml_node g = glyphs[c];
            const int advance = g.attribute("width").as_int() + space, own = g.attribute("xadvance").as_int();
            if (space <= 0) {
                EXPECT_EQ(advance, own) << f.fnt << " U+" << std::hex << static_cast<unsigned>(c);
            } else {
                EXPECT_GE(advance, own) << f.fnt << " U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
}

// A picture's denser twin: "@2x" before the extension.
std::string TwinName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name + "@2x" : name.substr(0, dot) + "@2x" + name.substr(dot);
}

TEST_F(ContentTest, EveryArtPictureAndFontHasItsTwinAtTwiceTheSize) {
    const std::vector<std::string> fonts = {"Font_big.fnt", "PuzzleComix.fnt", "numbers.fnt", "Tahtah.fnt"};
    std::set<std::string> pages;  // baked at twice the pixel size: a layout of their own
    for (const std::string& fnt : fonts) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file((kGame / fnt).c_str())) << fnt;
        pages.insert(d.first_child().child("pages").first_child().attribute("file").as_string());
    }
    // A game folder made before the packs had twins has none at all: it says to run make packs.
    if (!fs::exists(kGame / TwinName(fonts.front()))) GTEST_SKIP() << kGame << " has no 2x art yet: run make packs";
    // The art packs and the fonts' pages: every picture but a twin has one, exactly twice as wide and tall.
    for (int slot : {kLoading, kMenu, kBook, kLevel, kPocket, kGui, kTrofei, kEffects, kFonts}) {
        PACK_READER pack(PackPath(slot));
        ASSERT_TRUE(pack.IsOpen()) << PackPath(slot);
        const auto names = pack.Names();
        const std::set<std::string> all(names.begin(), names.end());
        for (const std::string& n : names) {
            if (n.find("@2x.") != std::string::npos) {
                EXPECT_TRUE(all.count(n.substr(0, n.find("@2x.")) + n.substr(n.find("@2x.") + 3))) << n << " has no 1x picture";
                continue;
            }
            const std::string twin = TwinName(n);
            ASSERT_TRUE(all.count(twin)) << PackPath(slot) << ": " << n << " has no " << twin;
            const IMAGE_SIZE one = Picture(slot, n), two = Picture(slot, twin);
            ASSERT_GT(one.w, 0) << n;
            if (pages.count(n)) {
                EXPECT_GT(two.w, one.w) << twin;
                continue;
            }
            EXPECT_EQ(two.w, 2 * one.w) << twin;
            EXPECT_EQ(two.h, 2 * one.h) << twin;
        }
    }
    // Every font description has its dense one beside it, covering the same glyphs.
    for (const std::string& fnt : fonts) {
        pugi::xml_document one, two;
        ASSERT_TRUE(one.load_file((kGame / fnt).c_str())) << fnt;
        ASSERT_TRUE(two.load_file((kGame / TwinName(fnt)).c_str())) << TwinName(fnt);
        std::set<int> a, b;
        for (pugi::xml_node c : one.first_child().child("chars").children("char")) a.insert(c.attribute("id").as_int());
        for (pugi::xml_node c : two.first_child().child("chars").children("char")) b.insert(c.attribute("id").as_int());
        EXPECT_EQ(a, b) << fnt;
        EXPECT_EQ(std::string(two.first_child().child("pages").first_child().attribute("file").as_string()),
                  TwinName(one.first_child().child("pages").first_child().attribute("file").as_string()));
    }
    // The loading pictures the game reads as plain files, with theirs.
    for (const std::string plain : {"loadwin.png", "Loading.png", "logo1.png", "logo2.png", "Tahtah.png"}) {
        const IMAGE_SIZE one = Picture(-1, plain), two = Picture(-1, TwinName(plain));
        ASSERT_GT(two.w, 0) << TwinName(plain);
        if (!pages.count(plain)) {
            EXPECT_EQ(two.w, 2 * one.w) << plain;
        }
    }
}

// The book's conversion from a catalogue amount to pieces along the short side.
int ShortSideCount(int total, IMAGE_SIZE s) {
    const float r = static_cast<float>(std::min(s.w, s.h)) / static_cast<float>(std::max(s.w, s.h));
    const float x = 4.0f * r * static_cast<float>(total);
    // This works out to the square root of total / r, the number of pieces along the long side,
    // cut down to a whole number. For 48 pieces at 800×600, r is 0.75, x is 144 and a is 12 / 1.5
    // = 8. A total of 0 would make a 0 and the next line divide by it, so callers must pass a
    // positive amount.
    const int a = static_cast<int>(std::sqrt(x) / (2.0f * r));
    // Whole division gives the other side: 48 / 8 = 6, and the smaller of 8 and 6 is the short
    // side.
    return std::min(a, total / a);
}
// Goes the other way, from short side to total, rounding the long side to the nearest whole piece.
// For n = 6 at 800×600, 6 × 1.333 + 0.5 is about 8.5, cut to 8, and 6 × 8 gives 48 again.
int TotalPieces(int n, IMAGE_SIZE s) {
    const float q = static_cast<float>(std::max(s.w, s.h)) / static_cast<float>(std::min(s.w, s.h));
    return n * static_cast<int>(static_cast<float>(n) * q + 0.5f);
}

// "name.jpg" -> "name@2x.jpg": the same picture at twice the density, beside it in its pack.
std::string DenseName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name + "@2x" : name.substr(0, dot) + "@2x" + name.substr(dot);
}

// For screens of more device pixels per screen pixel: the board's picture at twice its size and the
// thumbnail at twice its own, except where the picture's source holds fewer pixels than that.
TEST_F(ContentTest, EveryCataloguePuzzleHasItsPictureAndThumbnailAtTwiceTheDensity) {
    // The two pictures whose sources (and the Debian packages they came from) hold less than twice the board.
    const std::set<std::string> kShortSources = {"brushes.jpg", "grass.jpg"};
    const GAME::CATALOGUE catalogue = GAME::ReadCatalogue((kGame / "pzls.xml").string());
    ASSERT_FALSE(catalogue.damaged);
    ASSERT_FALSE(catalogue.categories.empty());
    if (Picture(kLow, DenseName(catalogue.categories.front().pictures.front().picture)).w == 0)
        GTEST_SKIP() << "the game folder was built without the twice-density pictures";
    for (const GAME::CATALOGUE_CATEGORY& cat : catalogue.categories)
        for (const GAME::CATALOGUE_PICTURE& p : cat.pictures) {
            const IMAGE_SIZE full = Picture(kLow, p.picture), dense = Picture(kLow, DenseName(p.picture));
            const IMAGE_SIZE thumb = Picture(kPre, p.thumbnail), denseThumb = Picture(kPre, DenseName(p.thumbnail));
            EXPECT_EQ(denseThumb.w, 2 * thumb.w) << p.thumbnail;
            EXPECT_EQ(denseThumb.h, 2 * thumb.h) << p.thumbnail;
            if (!kShortSources.count(p.picture)) {
                EXPECT_EQ(dense.w, 2 * full.w) << p.picture;
                EXPECT_EQ(dense.h, 2 * full.h) << p.picture;
                continue;
            }
            EXPECT_GT(dense.w, full.w) << p.picture;
            EXPECT_LT(dense.w, 2 * full.w) << p.picture;
            EXPECT_NEAR(static_cast<double>(dense.w) / dense.h, static_cast<double>(full.w) / full.h, 0.01) << p.picture;
        }
}

TEST_F(ContentTest, EveryCataloguePuzzleHasItsPictureAndThumbnail) {
    const GAME::CATALOGUE catalogue = GAME::ReadCatalogue((kGame / "pzls.xml").string());
    ASSERT_FALSE(catalogue.damaged);
    int categories = 0, pictures = 0;
    for (const GAME::CATALOGUE_CATEGORY& cat : catalogue.categories) {
        ++categories;
        int inCategory = 0;
        for (const GAME::CATALOGUE_PICTURE& p : cat.pictures) {
            ++inCategory;
            const std::string& sm = p.thumbnail;
            const std::string& fm = p.picture;
            // The thumbnail has its own name and pack. The full picture goes by one name in three
            // packs; the kLow copy is the one measured, while kMid and kHi need only decode.
            const IMAGE_SIZE thumb = Picture(kPre, sm), full = Picture(kLow, fm);
            ASSERT_GT(thumb.w, 0) << sm;
            ASSERT_GT(full.w, 0) << fm;
            EXPECT_GE(std::max(thumb.w, thumb.h), kMinThumbLong) << sm;
            EXPECT_LE(std::max(full.w, full.h), kBoardLong) << fm;
            EXPECT_LE(std::min(full.w, full.h), kBoardShort) << fm;
            EXPECT_GE(full.w, full.h) << fm << " is upright; the board is wide";
            // Compares shapes, leaving room for whole-pixel rounding: 210×158 is 1.329 against
            // 1.333 for 800×600 and passes, while 210×150 is 1.4 and fails.
            EXPECT_NEAR(static_cast<double>(thumb.w) / thumb.h, static_cast<double>(full.w) / full.h, 0.02) << fm;
            EXPECT_GT(Picture(kMid, fm).w, 0) << fm;
            EXPECT_GT(Picture(kHi, fm).w, 0) << fm;
            const int amount = p.amount;
            // An amount of 0 or less has no label to compare and would break the division in
            // ShortSideCount.
            if (amount > 0) {
                // The amount must survive the trip to a short side and back. At 800×600 an amount
                // of 48 returns 48, but 50 gives 8 by 6 and returns 48, so it would fail.
                EXPECT_EQ(TotalPieces(ShortSideCount(amount, thumb), thumb), amount) << sm << ": label and cut differ";
            }
        }
        EXPECT_GE(inCategory, 2) << "category " << categories << ": the book starts on its second picture";
        pictures += inCategory;
    }
    EXPECT_GE(categories, 5);
    EXPECT_GE(pictures, 40);
    // Every category needs a tab caption.
    int captions = 0;
    // Adds 1 for each caption that has text. If strings.xml did not load there are no nodes, the
    // count stays 0 and the comparison below fails.
    for (pugi::xml_node c : game.strings.first_child().child("book_category").children()) captions += !Attr(c).empty();
    EXPECT_GE(captions, categories);
}

// The buttons' hover labels are drawn in font_main_color on button_hint_color_back, over whatever the
// screen shows there: the pair must read whatever lies under a translucent back.
TEST_F(ContentTest, HoverLabelsReadOnTheirBackOverAnyScreen) {
    ASSERT_TRUE(game.configOk);
    const auto colour = [&](const char* key) {
        return static_cast<std::uint32_t>(game.config.first_child().child(key).attribute("var").as_llong());
    };
    const std::uint32_t text = colour("font_main_color"), back = colour("button_hint_color_back");
    EXPECT_EQ(text >> 24, 0xFFu) << "the letters are opaque";
    EXPECT_GE(contrast::WorstOnPlate(text, back), contrast::kReadable)
        << std::hex << "text 0x" << text << " on 0x" << back;
}

// Follows the edition file from its pack to the pictures it names. The pack opens with the general
// password, not the music one.
TEST_F(ContentTest, EditionFileReadsFromItsPack) {
    PACK_READER pack((kGame / "DATA/editions").string());
    auto xml = pack.Read("editions.xml", game.Password(false));
    // Must be fatal, because the next lines dereference xml.
    ASSERT_TRUE(xml);
    pugi::xml_document d;
    ASSERT_TRUE(d.load_buffer(xml->data(), xml->size()));
    pugi::xml_node root = d.first_child();
    // A node converts to true when it exists, so this checks presence only, not content.
    for (const char* key : {"url_file", "exe_file", "splash1", "splash2"}) EXPECT_TRUE(root.child(key)) << key;
    EXPECT_STREQ(root.child("url_file").attribute("param").as_string(), "");
    EXPECT_STREQ(root.child("exe_file").attribute("param").as_string(), "");
    for (const char* key : {"splash1", "splash2"}) {
        const std::string name = root.child(key).attribute("param").as_string();
        // Splash pictures are plain files in the game folder, hence slot -1, and must fit the
        // smallest screen.
        const IMAGE_SIZE s = Picture(-1, name);
        EXPECT_GT(s.w, 0) << name;
        EXPECT_LE(s.w, kScreenW) << name;
        EXPECT_LE(s.h, kScreenH) << name;
    }
}
}  // namespace
