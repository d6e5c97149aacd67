// config.xml: the default writer and the tuning step of the game-data load.
#include "data/TUNING.h"

#include <cstdlib>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/DATA_XML.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"

namespace GAME {

// Fills the process-wide tuning values from config.xml, writing a default file first when there is
// none. One table lists each written key with its group, its default and a typed pointer into this
// object; the pointer's type picks the conversion in both WriteDefault and ReadValue, which keeps
// the two in step. LoadTuning resets the object, sees to the file, reads product, company and
// color_splash by hand, then walks the table. PeekPackPassword goes to the file by itself and
// leaves this object alone, so it can run before LoadTuning.
TUNING tuning;

namespace {

constexpr const char* kConfigFile = "config.xml";
// Loading screen background when config.xml has no color_splash.
constexpr std::uint32_t kDefaultSplashColor = 0xFF000000u;
// Default data-pack passwords: every pack but the music pack, and the music pack.
constexpr const char* kDefaultPackPassword = "tolm4";
constexpr const char* kDefaultMusicPackPassword = "harpa.ogg";

// Colour keys hold an ARGB word, written as the signed decimal of its bits.
struct COLOR {
    // Wrapped so that a colour has its own type in TARGET. The same 32 bits are read as an int:
    // 0xFFFFFFFF is written as -1 and 0xFF2E4577 as -13744777.
    std::uint32_t* target;
};
// Float keys whose default is written as an integer.
struct FLOAT_AS_INT {
    // A bare float* already selects the double form when writing, hence the wrapper. Reading still
    // uses as_float, so a fraction typed into the file is kept.
    float* target;
};

using TARGET = std::variant<bool*, int*, COLOR, float*, FLOAT_AS_INT, std::string*>;

struct KEY {
    const char* group;  // null: directly under the root
    const char* name;
    // A new alternative needs a branch in both WriteDefault and ReadValue, whose final else treats
    // whatever is left as text.
    TARGET target;
    // A double holds every 32-bit value exactly, so ARGB words pass through this field with no bit
    // lost.
    double number = 0;           // default of flags and numbers (a flag: nonzero is true)
    // Must be set for std::string targets, since WriteDefault passes it straight to set_value.
    const char* text = nullptr;  // default of texts
    bool keepDefaultWhenMissing = false;  // a file without the key still gets the default
};

// Every written key in the default file's order; groups follow the root keys.
const std::vector<KEY>& Keys() {
    TUNING& t = tuning;
    TUNING_BOOK& b = t.book;
    TUNING_TROFY& y = t.trofy;
    // The meditation thresholds are seconds: 3600, 18000, 36000 and 180000 are the 1, 5, 10 and 50
    // hours spelled out in the default trofey_meditation text, so a change here needs that text
    // changed too. The password rows have no group and come last, so they are written under the
    // root after both groups.
    static const std::vector<KEY> keys = {
        {nullptr, "trofei_enable", &t.trofei_enable, 1},
        {nullptr, "white_splain_extra", &t.white_splain_extra, 70},
        {nullptr, "font_main_color", COLOR{&t.font_main_color}, 0xFF2E4577u},
        {nullptr, "button_hint_color_border", COLOR{&t.button_hint_color_border}, 0xFFFFCC00u},
        // Opaque: the hint's letters in font_main_color read on it whatever lies under the hint.
        {nullptr, "button_hint_color_back", COLOR{&t.button_hint_color_back}, 0xFFFFF8E1u},
        {nullptr, "black_transluvent", COLOR{&t.black_transluvent}, 0x99000010u},
        {nullptr, "button_sokand_cancel_identy", &t.button_sokand_cancel_identy, 0.45},
        {nullptr, "max_save", &t.max_save, 150},
        {nullptr, "delete_saves", &t.delete_saves, 0},
        {nullptr, "time_for_reset_video_mode", &t.time_for_reset_video_mode, 15.0},
        {nullptr, "time_for_show_hint_frame_choise", &t.time_for_show_hint_frame_choise, 0.3},
        {nullptr, "color_background_0", COLOR{&t.color_background[0]}, 0xFFFFD5D5u},
        {nullptr, "color_background_1", COLOR{&t.color_background[1]}, 0xFFD4FFC3u},
        {nullptr, "color_background_2", COLOR{&t.color_background[2]}, 0xFF95ABFDu},
        {nullptr, "color_background_3", COLOR{&t.color_background[3]}, 0xFFFFFFFFu},
        {"book", "max_frame_rotation", FLOAT_AS_INT{&b.max_frame_rotation}, 0},
        {"book", "offset_from_page", &b.offset_from_page, 65},
        {"book", "size_of_frames_in_percent", &b.size_of_frames_in_percent, 0.6},
        {"book", "count_pixel_for_frame", &b.count_pixel_for_frame, 20},
        {"book", "count_pixel_for_frames_offset", &b.count_pixel_for_frames_offset, -20},
        {"book", "frames_extra_boundbox", &b.frames_extra_boundbox, 1.3},
        {"book", "opt_size_ULX", &b.opt_size_ULX, 0.1},
        {"book", "opt_size_ULY", &b.opt_size_ULY, 0.15},
        {"book", "opt_size_DRX", &b.opt_size_DRX, 0.9},
        {"book", "opt_size_DRY", &b.opt_size_DRY, 0.85},
        {"trofy", "collector_1", &y.collector[0], 10},
        {"trofy", "collector_2", &y.collector[1], 100},
        {"trofy", "collector_3", &y.collector[2], 1000},
        {"trofy", "collector_4", &y.collector[3], 10000},
        {"trofy", "collector_5", &y.collector[4], 1000000},
        {"trofy", "jigsaw_master_1", &y.jigsaw_master[0], 10000},
        {"trofy", "jigsaw_master_2", &y.jigsaw_master[1], 100000},
        {"trofy", "jigsaw_master_3", &y.jigsaw_master[2], 1000000},
        {"trofy", "endurence_1", &y.endurence[0], 10},
        {"trofy", "endurence_2", &y.endurence[1], 100},
        {"trofy", "endurence_3", &y.endurence[2], 500},
        {"trofy", "endurence_4", &y.endurence[3], 1000},
        {"trofy", "meditation_1", &y.meditation[0], 3600},
        {"trofy", "meditation_2", &y.meditation[1], 18000},
        {"trofy", "meditation_3", &y.meditation[2], 36000},
        {"trofy", "meditation_4", &y.meditation[3], 180000},
        {"trofy", "inconstancy_1", &y.inconstancy[0], 1},
        {"trofy", "inconstancy_2", &y.inconstancy[1], 5},
        {"trofy", "inconstancy_3", &y.inconstancy[2], 10},
        {"trofy", "inconstancy_4", &y.inconstancy[3], 20},
        {"trofy", "sage_1", &y.sage[0], 5},
        {"trofy", "sage_2", &y.sage[1], 10},
        {"trofy", "sage_3", &y.sage[2], 15},
        {"trofy", "sage_4", &y.sage[3], 30},
        {"trofy", "sage_5", &y.sage[4], 50},
        {"trofy", "sage_6", &y.sage[5], 100},
        {nullptr, "pack_password", &t.pack_password, 0, kDefaultPackPassword, true},
        {nullptr, "music_pack_password", &t.music_pack_password, 0, kDefaultMusicPackPassword, true},
    };
    return keys;
}

// Only the type of the target is used, not the value it points at, so writing defaults leaves
// tuning unchanged.
void WriteDefault(const KEY& key, pugi::xml_attribute var) {
    std::visit(
        [&](auto target) {
            using T = decltype(target);
            // The colour branch converts to std::uint32_t first because 0xFF2E4577 does not fit an
            // int, and converting an out-of-range double straight to int is undefined.
            if constexpr (std::is_same_v<T, bool*>)
                var.set_value(key.number != 0);
            else if constexpr (std::is_same_v<T, int*>)
                var.set_value(static_cast<int>(key.number));
            else if constexpr (std::is_same_v<T, COLOR>)
                var.set_value(static_cast<int>(static_cast<std::uint32_t>(key.number)));
            else if constexpr (std::is_same_v<T, float*>)
                var.set_value(key.number);  // the double setter: 0.45 prints as a double
            else if constexpr (std::is_same_v<T, FLOAT_AS_INT>)
                var.set_value(static_cast<int>(key.number));
            else
                var.set_value(key.text);
        },
        key.target);
}

// A null attribute is accepted: the pugixml getters then give false, 0 or an empty text, which
// overwrites the member. An existing file without max_save therefore ends with 0, not 150.
void ReadValue(const KEY& key, pugi::xml_attribute var) {
    std::visit(
        [&](auto target) {
            using T = decltype(target);
            if constexpr (std::is_same_v<T, bool*>)
                *target = var.as_bool();
            else if constexpr (std::is_same_v<T, int*>)
                *target = var.as_int();
            else if constexpr (std::is_same_v<T, COLOR>)
                *target.target = static_cast<std::uint32_t>(var.as_int());
            else if constexpr (std::is_same_v<T, float*>)
                *target = var.as_float();
            else if constexpr (std::is_same_v<T, FLOAT_AS_INT>)
                *target.target = var.as_float();
            else
                *target = var.as_string();
        },
        key.target);
}

// Unsigned base 16 from the start of the text, a leading 0x accepted; saturates at 32 bits.
std::uint32_t ParseHexColor(const char* text) {
    // Parsing stops at the first character that is not a hex digit, and text with no leading
    // digits gives 0. FF102030 gives 0xFF102030, 102030 gives an alpha of 0, and 1FFFFFFFF is
    // capped at 0xFFFFFFFF.
    const unsigned long long v = std::strtoull(text, nullptr, 16);
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

}  // namespace

bool SaveDefaultConfig() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("config");
    pugi::xml_node book, trofy;
    for (const KEY& k : Keys()) {
        pugi::xml_node parent = root;
        if (k.group) {
            // A reference, so the node appended below is remembered for the group's later rows.
            // The test knows just these two names: a third group needs its own node here.
            pugi::xml_node& g = std::string(k.group) == "book" ? book : trofy;
            if (!g) g = root.append_child(k.group);
            parent = g;
        }
        WriteDefault(k, parent.append_child(k.name).append_attribute("var"));
    }
    return VEL::FILE_SYS::SaveXmlAtomic(doc, kConfigFile, "\t", pugi::format_indent, pugi::encoding_auto);
}

void LoadTuning() {
    VEL::Log("load config...");
    tuning = TUNING{};
    if (!VEL::FILE_SYS::FileExists(kConfigFile) && !SaveDefaultConfig())
        VEL::Log(std::string(kConfigFile) + " could not be written");
    pugi::xml_document doc;
    VEL::FILE_SYS::LoadXmlFile(kConfigFile, doc);
    const pugi::xml_node root = dataxml::Root(doc);

    tuning.product = dataxml::Var(root.child("product"));
    tuning.company = dataxml::Var(root.child("company"));
    // This colour is hexadecimal text, unlike the table's signed decimals. The default applies
    // only when the element is absent: one without var parses an empty text and gives 0.
    const pugi::xml_node splash = root.child("color_splash");
    tuning.color_splash = splash ? ParseHexColor(splash.attribute("var").value())
                                 : kDefaultSplashColor;
    for (const KEY& k : Keys()) {
        const pugi::xml_node parent = k.group ? root.child(k.group) : root;
        const pugi::xml_attribute var = parent.child(k.name).attribute("var");
        // Tests for the attribute itself, so a password present as an empty text stays empty.
        if (!var && k.keepDefaultWhenMissing) {
            // Sends the default through the same write and read as a real file. The document must
            // outlive def, which is only a handle into it.
            pugi::xml_document scratch;
            pugi::xml_attribute def = scratch.append_child("d").append_attribute("var");
            WriteDefault(k, def);
            ReadValue(k, def);
        } else {
            ReadValue(k, var);
        }
    }
}

std::string PeekPackPassword() {
    pugi::xml_document doc;
    // A missing file, a failed load and an absent attribute all end at the default below.
    if (VEL::FILE_SYS::FileExists(kConfigFile) && VEL::FILE_SYS::LoadXmlFile(kConfigFile, doc)) {
        const pugi::xml_attribute var = dataxml::Root(doc).child("pack_password").attribute("var");
        // Copied into the returned string before doc is destroyed. Presence decides here as in
        // LoadTuning, so both settle on the same password for the same file.
        if (var) return var.as_string();
    }
    return kDefaultPackPassword;
}

}  // namespace GAME
