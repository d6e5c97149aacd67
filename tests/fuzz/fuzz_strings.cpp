// strings.xml, the string step of the game-data load, on a fuzzed file; the loaded texts are then
// filled the way the screens print them, since each one is a printf format from outside.
#include <string>

#include "FUZZ_SUPPORT.h"
#include "data/STRINGS.h"
#include "engine/FONT.h"

namespace {

enum class ARGS { None, Int, Text, MinutesSeconds, HoursMinutesSeconds };

struct FORMAT_USE {
    std::string GAME::STRINGS::*text;
    ARGS args;  // what the screens pass with it
};

const FORMAT_USE kUses[] = {
    {&GAME::STRINGS::main_header, ARGS::Text},
    {&GAME::STRINGS::score_board_item_score, ARGS::Int},
    {&GAME::STRINGS::score_board_item_piece, ARGS::Int},
    {&GAME::STRINGS::score_board_item_time, ARGS::MinutesSeconds},
    {&GAME::STRINGS::score_board_item_time_h, ARGS::HoursMinutesSeconds},
    {&GAME::STRINGS::change_screen_count, ARGS::Int},
    {&GAME::STRINGS::change_screen_distort, ARGS::Int},
    {&GAME::STRINGS::frame_hint_count_rotate, ARGS::Int},
    {&GAME::STRINGS::frame_compleat, ARGS::Int},
    {&GAME::STRINGS::score_up, ARGS::Int},
    {&GAME::STRINGS::faq_header, ARGS::None},
    {&GAME::STRINGS::other_resolution, ARGS::None},
};

constexpr int kDigits = 2;  // the field width the time texts are given
const std::string kName = "Игрок";

std::string Fill(const std::string& format, ARGS args) {
    using VEL::FONT;
    switch (args) {
        case ARGS::None: return FONT::Format(format);
        case ARGS::Int: return FONT::Format(format, 1234);
        case ARGS::Text: return FONT::Format(format, kName);
        case ARGS::MinutesSeconds: return FONT::Format(format, kDigits, 5, kDigits, 7);
        case ARGS::HoursMinutesSeconds: return FONT::Format(format, kDigits, 1, kDigits, 5, kDigits, 7);
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::MakeScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::IN_SCRATCH in;
    fuzz::WriteInput("strings.xml", data, size);
    GAME::LoadStrings();
    for (const FORMAT_USE& use : kUses) (void)Fill(GAME::strings.*use.text, use.args);
    if (GAME::strings.copyright1) (void)Fill(GAME::strings.copyright1->text, ARGS::None);
    return 0;
}
