// The save file's model: reading and writing the XML document, and the save-slot rule. Depends on
// the engine and data layers only.
#include "GAME/puzzle_core/save/PUZZLE_SAVE.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>


#include "engine/FILE_SYS.h"
#include "engine/LOG.h"

namespace GAME {

namespace {

constexpr int kDefaultSlots = 150;   // save slots when max_save is unusable
// FreeSlotPath counts from 1 to slots - 1, so 2 is the smallest value that yields a name, 1.pzl.
constexpr int kMinSlots = 2;         // fewer leave no slot number to try
// A position of 1234.567 is written as 1234.57, so large values lose their last decimals in a save
// and reload.
constexpr int kDoubleDigits = 6;     // significant digits of doubles, as "%g" writes them
// Masking also brings negative counts into range: 5 becomes 1 and -1 becomes 3.
constexpr int kRotMask = 3;          // rot is a quarter-turn count 0..3
constexpr const char* kRoot = "Save";
constexpr const char* kPiece = "Piece";

// A coordinate: not finite reads as 0, the rest kept where it truncates to an int safely.
float SafeCoordinate(double v) {
    // Tested before the clamp, because NaN compares false with both bounds and std::clamp would
    // hand it back unchanged.
    if (!std::isfinite(v)) return 0.0f;
    const double m = PUZZLE_SAVE_DATA::kMaxCoordinate;
    return static_cast<float>(std::clamp(v, -m, m));
}

// Seconds: not finite or negative read as 0, capped at kMaxSeconds.
float SafeSeconds(double v) {
    // The cap is applied while the value is still a double, so a huge number such as 1e300 is cut
    // down before it is narrowed to float.
    if (!std::isfinite(v) || v < 0.0) return 0.0f;
    return static_cast<float>(std::min(v, static_cast<double>(PUZZLE_SAVE_DATA::kMaxSeconds)));
}

int SafeCounter(int v) { return std::clamp(v, 0, PUZZLE_SAVE_DATA::kMaxCounter); }

// An id out of range becomes loose instead of being clamped: clamping would turn 200000001 and
// 200000002 both into 100000000 and join unrelated pieces in one group.
int SafeGroup(int v) { return v < 0 || v > PUZZLE_SAVE_DATA::kMaxGroupId ? 0 : v; }

// Collects the document in memory; the library may deliver it in several chunks, so each one is
// appended.
struct STRING_WRITER : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

// The model is reset first and filled only after the last check that can fail, so a false answer
// leaves out holding defaults, with nothing from an earlier call.
bool ParseSave(const void* bytes, std::size_t size, PUZZLE_SAVE_DATA& out, std::string* why) {
    out = PUZZLE_SAVE_DATA{};
    // Copies the reason into *why at once, so a view of a temporary string, as in the "not XML"
    // case, is still valid when it is read.
    auto fail = [why](std::string_view reason) {
        if (why) *why = reason;
        return false;
    };
    pugi::xml_document doc;
    if (bytes == nullptr || size == 0) return fail("empty file");
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes, size, pugi::parse_default, pugi::encoding_auto);
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    // Without a root element this is a null node whose name is empty, so the comparison below
    // refuses it too.
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != kRoot) return fail("no Save element");

    out.picture = root.attribute("ImgAdr").as_string();
    out.smallPicture = root.attribute("ImgSmAdr").as_string();
    out.pack = root.attribute("ImgPkAdr").as_string();
    // Kept as read, since a clamped N would cut a different number of pieces; LoadPuzzle refuses a
    // value out of range.
    out.N = root.attribute("Min").as_int();
    out.distortPercent = std::clamp(root.attribute("distort").as_int(), 0, PUZZLE_SAVE_DATA::kMaxPercent);
    out.typeborder = root.attribute("typeborder").as_int() != 0 ? 1 : 0;
    out.fly = root.attribute("fly").as_bool();
    out.frame = root.attribute("frame").as_bool();
    out.sinceJoin = SafeSeconds(root.attribute("regT").as_double());
    out.playTime = SafeSeconds(root.attribute("regTa").as_double());
    out.hintsUsed = SafeCounter(root.attribute("regH").as_int());
    out.joins = SafeCounter(root.attribute("regCg").as_int());
    out.score = SafeCounter(root.attribute("regSc").as_int());
    out.speedSum = SafeCounter(root.attribute("regPf").as_int());
    out.borderParts = SafeCounter(root.attribute("regBr").as_int());
    out.units = SafeCounter(root.attribute("regF").as_int());
    out.rotation = root.attribute("rt").as_bool();
    out.pocketUsed = root.attribute("regGVN").as_int() != 0;
    out.sortUsed = root.attribute("regGVN2").as_int() != 0;
    out.fastJoins = SafeCounter(root.attribute("regFastGlue").as_int());
    out.frameSize = SafeCounter(root.attribute("regFinishP").as_int());
    // Needs no limit: LoadPuzzle only logs it and compares it for equality with the current pixel
    // count.
    out.pixelCount = root.attribute("regRes").as_int();
    out.groupCounter = SafeCounter(root.attribute("cstr").as_int());

    for (pugi::xml_node e = root.child(kPiece); e; e = e.next_sibling(kPiece)) {
        PUZZLE_SAVE_PIECE p;
        p.x = SafeCoordinate(e.attribute("posx").as_double());
        p.y = SafeCoordinate(e.attribute("posy").as_double());
        p.rot = e.attribute("trt").as_int() & kRotMask;
        p.group = SafeGroup(e.attribute("nstr").as_int());
        p.inPocket = e.attribute("BK").as_int() != 0 ? 1 : 0;
        // The default of -1 keeps a missing "z" apart from 0, which means on top. One piece
        // without a place makes RestoreZOrder give up the whole saved order.
        p.z = std::max(e.attribute("z").as_int(-1), -1);
        // Keeps the last id handed out at or above every id in use: with "cstr" 5 and a piece in
        // group 9 the counter becomes 9.
        out.groupCounter = std::max(out.groupCounter, p.group);
        out.pieces.push_back(p);
    }
    return true;
}

bool ReadSave(const std::string& path, PUZZLE_SAVE_DATA& out, std::string* why) {
    std::vector<unsigned char> bytes;
    if (!VEL::FILE_SYS::ReadPlainFile(path, bytes)) {
        // ParseSave is not reached on this path, so its reset of out is done here.
        out = PUZZLE_SAVE_DATA{};
        if (why) *why = "cannot be read";
        return false;
    }
    // A file that exists but holds no bytes gets this far and is refused by ParseSave as "empty
    // file".
    return ParseSave(bytes.data(), bytes.size(), out, why);
}

// Attributes appear in the file in the order they are appended, so the order of the calls below is
// the file's fixed order. Values go out as they stand; limits are applied on reading.
std::string WriteSave(const PUZZLE_SAVE_DATA& d) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    auto text = [&](const char* name, const std::string& v) { root.append_attribute(name).set_value(v.c_str()); };
    auto number = [&](const char* name, int v) { root.append_attribute(name).set_value(v); };
    auto flag = [&](const char* name, bool v) { root.append_attribute(name).set_value(v); };
    auto seconds = [&](const char* name, float v) {
        // The float is widened to double, and the six digits hide the widening error: 0.1f is
        // written as 0.1, not 0.100000001.
        root.append_attribute(name).set_value(static_cast<double>(v), kDoubleDigits);
    };
    text("ImgAdr", d.picture);
    text("ImgSmAdr", d.smallPicture);
    text("ImgPkAdr", d.pack);
    text("ImgPss", PUZZLE_SAVE_DATA::kPackPasswordField);
    number("Min", d.N);
    number("distort", d.distortPercent);
    number("typeborder", d.typeborder);
    flag("fly", d.fly);
    flag("frame", d.frame);
    seconds("regT", d.sinceJoin);
    seconds("regTa", d.playTime);
    number("regH", d.hintsUsed);
    number("regCg", d.joins);
    number("regSc", d.score);
    number("regPf", d.speedSum);
    number("regBr", d.borderParts);
    number("regF", d.units);
    flag("rt", d.rotation);
    number("regGVN", d.pocketUsed ? 1 : 0);
    number("regGVN2", d.sortUsed ? 1 : 0);
    number("regFastGlue", d.fastJoins);
    number("regFinishP", d.frameSize);
    number("regRes", d.pixelCount);
    number("cstr", d.groupCounter);
    for (const PUZZLE_SAVE_PIECE& p : d.pieces) {
        pugi::xml_node e = root.append_child(kPiece);
        e.append_attribute("posx").set_value(static_cast<double>(p.x), kDoubleDigits);
        e.append_attribute("posy").set_value(static_cast<double>(p.y), kDoubleDigits);
        e.append_attribute("trt").set_value(p.rot);
        e.append_attribute("nstr").set_value(p.group);
        e.append_attribute("BK").set_value(p.inPocket);
        // Left out when there is no place, so it reads back as -1.
        if (p.z >= 0) e.append_attribute("z").set_value(p.z);
    }
    STRING_WRITER w;
    doc.save(w, "\t", pugi::format_indent, pugi::encoding_auto);
    return w.out;
}

// A value of 1 gives 150, while 2 is kept as it is.
int SaveSlots(int maxSave) {
    if (maxSave >= kMinSlots) return maxSave;
    VEL::Log("max_save " + std::to_string(maxSave) + " is below 2: " + std::to_string(kDefaultSlots) + " save slots");
    return kDefaultSlots;
}

// With max_save 150 the names tried are 1.pzl to 149.pzl; if 1 and 2 exist the answer is 3.pzl.
// When all are taken the loop ends with path still at 149.pzl, and SavePuzzle then writes over
// that save. Nothing is created here, so a second call before the write gives the same path.
std::string FreeSlotPath(const std::string& folder, int maxSave) {
    // The empty test comes first because back() must not be called on an empty string; an empty
    // folder gives a bare file name.
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const int slots = SaveSlots(maxSave);
    std::string path;
    for (int i = 1; i < slots; ++i) {
        path = dir + std::to_string(i) + PUZZLE_SAVE_DATA::kExtension;
        if (!VEL::FILE_SYS::FileExists(path)) break;
    }
    return path;
}

}  // namespace GAME
