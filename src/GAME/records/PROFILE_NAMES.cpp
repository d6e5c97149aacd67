#include "GAME/records/PROFILE_NAMES.h"

#include "engine/FILE_SYS.h"
#include "engine/FONT.h"

#include <algorithm>

namespace GAME::profile_names {

namespace {

constexpr char32_t kLastC0 = 0x1F, kDel = 0x7F, kLastC1 = 0x9F;  // the control characters: C0, DEL and C1

std::string FolderName(const std::string& name) { return IsUsableName(name) ? name : kFallbackFolder; }

// Valid UTF-8 (what decodes and encodes back to the same bytes) holding no control character: a
// name the welcome line, the lists and the boards can show as it is.
bool IsShowableText(const std::string& text) {
    const std::u32string codes = VEL::FONT::DecodeUtf8(text);
    if (VEL::FONT::EncodeUtf8(codes) != text) return false;
    return std::none_of(codes.begin(), codes.end(),
                        [](char32_t c) { return c <= kLastC0 || (c >= kDel && c <= kLastC1); });
}

}  // namespace

bool IsUsableName(const std::string& name) {
    return name.size() <= kMaxNameBytes && VEL::FILE_SYS::IsPlainFolderName(name) && name != kOwnPicturesFolder &&
           IsShowableText(name);
}

std::string UsableName(const std::string& name, const std::string& fallback) {
    return IsUsableName(name) ? name : fallback;
}

std::string CompanyFolderPath(const std::string& documents, const std::string& company) {
    if (documents.empty()) return {};
    return (documents.back() == '/' ? documents : documents + "/") + FolderName(company);
}

std::string DataFolderPath(const std::string& documents, const std::string& company, const std::string& product) {
    const std::string companyFolder = CompanyFolderPath(documents, company);
    return companyFolder.empty() ? std::string() : companyFolder + "/" + FolderName(product);
}

LAST_PLAYER ReadLastPlayerName(const std::string& path, const std::string& fallback, std::string& name) {
    // One byte more than a usable name may have tells a too long name without reading all of it.
    std::string content;
    if (!VEL::FILE_SYS::ReadFileHead(path, kMaxNameBytes + 1, content)) return LAST_PLAYER::Missing;
    if (!IsUsableName(content)) {
        name = fallback;
        return LAST_PLAYER::Unusable;
    }
    name = content;
    return LAST_PLAYER::Read;
}

bool WriteLastPlayerName(const std::string& path, const std::string& name) {
    return VEL::FILE_SYS::WriteFileAtomic(path, name.data(), name.size());
}

}  // namespace GAME::profile_names
