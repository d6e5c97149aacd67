// Text for printing: filling printf formats safely, UTF-8 and UTF-16 decoding, cuts at character boundaries.
#include "engine/FONT.h"

#include <algorithm>

#include <exception>

namespace VEL {

namespace {

// The highest code point there is; UTF-16 can reach no further with a surrogate pair either.
constexpr char32_t kMaxCode = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLow = 0xDC00;   // first low (trailing) surrogate
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kPlaneOne = 0x10000;      // first code point that needs a surrogate pair

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Walks the format once, and for each '%' skips the flags, then reads the width and the precision
// after a '.'. An escaped "%%" needs no case of its own: the second '%' is where the scan stands
// after the empty width, and the loop's own step passes it, so it does not start a conversion.
bool FONT::FieldsFit(std::string_view format) {
    // A width or precision wider than the print buffer would only pad text that is cut anyway.
    const auto number = [&](std::size_t& i) {
        long long n = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            // Clamping at one past the limit keeps a long run of digits from overflowing n while
            // still comparing as too wide. All digits are consumed either way, so i ends on the
            // first character after the number.
            n = std::min<long long>(n * 10 + (format[i] - '0'), kNarrowBytes + 1);
            ++i;
        }
        return n;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
        if (number(i) > kNarrowBytes) return false;
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (number(i) > kNarrowBytes) return false;
        }
    }
    return true;
}

std::string FONT::FormatArgs(std::string_view format, fmt::printf_args args) {
    // A format whose conversions do not fit the arguments, or would pad past the buffer, is shown as it stands.
    if (!FieldsFit(format)) return std::string(format);
    try {
        // The format is known only at run time, so fmt reports a conversion that does not match
        // its argument by throwing.
        return fmt::vsprintf(fmt::string_view(format.data(), format.size()), args);
    } catch (const std::exception&) {
        return std::string(format);
    }
}

// Stops at the first zero byte, even inside the view. Each malformed sequence becomes one
// kReplacement and decoding goes on, so bad input never fails the call. Every step consumes at
// least one byte for the one code it adds, which makes s.size() a sufficient reserve.
std::u32string FONT::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b == 0) break;
        int extra = 0;
        // least is the smallest code point that needs this many bytes. It catches overlong forms:
        // C0 80 would decode to 0, which is below 0x80.
        char32_t c = 0, least = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, least = kPlaneOne;
        } else {
            // A continuation byte without a lead (80 to BF) or a byte from F8 up: one replacement
            // for one byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        for (; j <= i + static_cast<std::size_t>(extra); ++j) {
            if (j >= s.size() || !IsContinuation(static_cast<unsigned char>(s[j]))) break;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        const bool complete = j == i + 1 + static_cast<std::size_t>(extra);
        // The range is checked after decoding because a well-formed pattern can still exceed it:
        // F4 90 80 80 gives 0x110000.
        const bool valid = complete && c >= least && c <= kMaxCode && (c < kSurrogateFirst || c > kSurrogateLast);
        out.push_back(valid ? c : kReplacement);
        i = j;  // a broken sequence resumes at the byte that broke it
    }
    return out;
}

// Also ends at the first zero unit. A high surrogate is joined only with a low one directly after
// it; either half alone becomes kReplacement, and the unit after a lone high half is then read on
// its own.
std::u32string FONT::DecodeUtf16(std::u16string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t u = s[i];
        if (u == 0) break;
        if (u < kSurrogateFirst || u > kSurrogateLast) {
            out.push_back(u);
        } else if (u < kSurrogateLow && i + 1 < s.size() && s[i + 1] >= kSurrogateLow && s[i + 1] <= kSurrogateLast) {
            // Ten bits come from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            out.push_back(kPlaneOne + ((u - kSurrogateFirst) << 10) + (s[i + 1] - kSurrogateLow));
            ++i;
        } else {
            out.push_back(kReplacement);
        }
    }
    return out;
}

// Unlike the decoders this does not stop at zero; a zero code is written as a zero byte. The
// reserve is exact for ASCII only, and the string grows for longer forms.
std::string FONT::EncodeUtf8(std::u32string_view codes) {
    std::string out;
    out.reserve(codes.size());
    for (char32_t c : codes) {
        // Replaced before the length is chosen, so the branches below see only codes that UTF-8
        // can carry.
        if (c > kMaxCode || (c >= kSurrogateFirst && c <= kSurrogateLast)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < kPlaneOne) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string FONT::EncodeUtf16(std::u32string_view codes) {
    std::u16string out;
    out.reserve(codes.size());
    for (char32_t c : codes) {
        if (c > kMaxCode || (c >= kSurrogateFirst && c <= kSurrogateLast)) c = kReplacement;
        if (c < kPlaneOne) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Taking off 0x10000 leaves 20 bits, ten for each half: 0x1F600 becomes 0xF600, then
            // D83D and DE00.
            c -= kPlaneOne;
            out.push_back(static_cast<char16_t>(kSurrogateFirst + (c >> 10)));
            out.push_back(static_cast<char16_t>(kSurrogateLow + (c & 0x3FF)));
        }
    }
    return out;
}

// Returns a view into s, so it lives no longer than the text behind s. The result may be shorter
// than maxBytes: C3 A9 cut to one byte comes out empty.
std::string_view FONT::CutUtf8(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    std::size_t cut = maxBytes;
    // s[cut] is the first byte left out; when it continues a character, that character goes too.
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(s[cut]))) --cut;
    return s.substr(0, cut);
}

std::u16string_view FONT::CutUtf16(std::u16string_view s, std::size_t maxUnits) {
    if (s.size() <= maxUnits) return s;
    std::size_t cut = maxUnits;
    // The last kept unit is tested, not the first one dropped as in CutUtf8: a high surrogate
    // there means its partner falls outside.
    if (cut > 0 && s[cut - 1] >= kSurrogateFirst && s[cut - 1] < kSurrogateLow) --cut;  // keep a pair whole
    return s.substr(0, cut);
}

}  // namespace VEL
