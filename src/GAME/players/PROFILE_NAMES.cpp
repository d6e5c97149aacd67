/*
 * Decides which strings may name a folder, builds the data folder's path from such names, and
 * reads and writes the file that holds the last player's name. IsUsableName is the one test behind
 * all of it, so a change there shifts both which names are accepted and which stored names are
 * still read.
 */
#include "GAME/players/PROFILE_NAMES.h"

#include "engine/FILE_SYS.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace GAME::profile_names {

namespace {

std::string FolderName(const std::string& name) { return IsUsableName(name) ? name : kFallbackFolder; }

}  // namespace

// The limit counts bytes, not letters: ten Cyrillic letters in UTF-8 take 20. The own pictures'
// folder lies among the player folders, so its name is kept from players.
bool IsUsableName(const std::string& name) {
    return name.size() <= kMaxNameBytes && VEL::FILE_SYS::IsPlainFolderName(name) && name != kOwnPicturesFolder;
}

// The fallback is returned untested, so the caller must pass one that is usable.
std::string UsableName(const std::string& name, const std::string& fallback) {
    return IsUsableName(name) ? name : fallback;
}

std::string CompanyFolderPath(const std::string& documents, const std::string& company) {
    // Without this, an empty documents path would call back() on an empty string, and a folder
    // could end up directly below the root.
    if (documents.empty()) return {};
    return (documents.back() == '/' ? documents : documents + "/") + FolderName(company);
}

std::string DataFolderPath(const std::string& documents, const std::string& company, const std::string& product) {
    const std::string companyFolder = CompanyFolderPath(documents, company);
    return companyFolder.empty() ? std::string() : companyFolder + "/" + FolderName(product);
}

// Missing leaves name untouched, Unusable sets it to fallback, and Read sets it to the file's
// content.
LAST_PLAYER ReadLastPlayerName(const std::string& path, const std::string& fallback, std::string& name) {
    // Not blocking on open and only a regular file: a pipe or device standing there cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LAST_PLAYER::Missing;
    struct stat st {};
    // Asks about the opened descriptor rather than the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return LAST_PLAYER::Missing;
    }
    // One byte more than a usable name may have tells a too long name without reading all of it.
    std::string content(kMaxNameBytes + 1, '\0');
    std::size_t got = 0;
    bool failed = false;
    // A read may deliver fewer bytes than asked, so it repeats until the buffer is full or the
    // file ends; an interrupted call is simply tried again.
    while (got < content.size()) {
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) return LAST_PLAYER::Missing;
    content.resize(got);
    // The bytes are judged as they stand, with no trimming, which matches the writer: it adds no
    // line end.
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
