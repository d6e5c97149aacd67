#include "GAME/records/PROFILE_NAMES.h"

#include "engine/FILE_SYS.h"

namespace GAME::profile_names {

namespace {

std::string FolderName(const std::string& name) { return IsUsableName(name) ? name : kFallbackFolder; }

}  // namespace

bool IsUsableName(const std::string& name) {
    return name.size() <= kMaxNameBytes && VEL::FILE_SYS::IsPlainFolderName(name) && name != kOwnPicturesFolder;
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
