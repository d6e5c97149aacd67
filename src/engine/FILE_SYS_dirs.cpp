// Directory helpers: delete a tree without following links, make, list, the documents folder.
#include "engine/FILE_SYS.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VEL {

namespace {

// A directory needs owner read, write and search to have its entries removed.
constexpr mode_t kOwnerRwx = S_IRWXU;
// The data home's place below the account's home folder.
// Scratch space for one account record, in bytes.
constexpr std::size_t kPasswdScratchBytes = 16384;
constexpr const char* kDataHomeBelowHome = "/.local/share";

// Removes the directory entry name of parentFd, which lstat showed to be a directory.
bool RemoveTreeAt(int parentFd, const char* name, mode_t mode) {
    if ((mode & kOwnerRwx) != kOwnerRwx)
        ::fchmodat(parentFd, name, (mode & 07777) | kOwnerRwx, AT_SYMLINK_NOFOLLOW);
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // Names first, removal afterwards, so the walk never sees a changing directory.
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry != "." && entry != "..") names.push_back(entry);
    }
    bool ok = true;
    const int dfd = ::dirfd(dir);
    for (const std::string& entry : names) {
        struct stat st {};
        if (::fstatat(dfd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode))
            ok = RemoveTreeAt(dfd, entry.c_str(), st.st_mode) && ok;
        else if (::unlinkat(dfd, entry.c_str(), 0) != 0)  // a link goes, its target stays
            ok = false;
    }
    ::closedir(dir);
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && ok;
}

}  // namespace

bool FILE_SYS::DeleteDirectory(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) return ::unlink(path.c_str()) == 0;
    if (!S_ISDIR(st.st_mode)) return false;
    return RemoveTreeAt(AT_FDCWD, path.c_str(), st.st_mode);
}

int FILE_SYS::MakeDirectory(const std::string& path) {
    if (FileExists(path)) return 1;
    std::error_code ec;
    return std::filesystem::create_directory(path, ec) && !ec ? 0 : 2;
}

bool FILE_SYS::MatchPattern(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with one back-tracking point for the last '*'.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<DIR_ENTRY> FILE_SYS::ListDirectory(const std::string& path,
                                               const std::string& pattern, int mode) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "." || name == ".." || !MatchPattern(name, pattern)) continue;
        std::error_code typeEc;
        if (mode == 1 && !it->is_directory(typeEc)) continue;
        names.push_back(name);
    }
    // Sorted first, so the listing does not depend on the file system's order.
    std::sort(names.begin(), names.end());
    std::vector<DIR_ENTRY> list;
    list.reserve(names.size());
    for (std::size_t i = names.size(); i-- > 0;)
        list.push_back(DIR_ENTRY{static_cast<int>(i), names[i]});
    return list;
}

std::string FILE_SYS::DocumentsFolder() {
    std::string folder;
    // Relative values are ignored, as the base-directory convention asks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        folder = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        folder = std::string(home) + kDataHomeBelowHome;
    } else {
        passwd entry {};
        passwd* pw = nullptr;
        std::vector<char> scratch(kPasswdScratchBytes);
        if (::getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &pw) != 0 || !pw ||
            !pw->pw_dir || pw->pw_dir[0] != '/')
            return {};
        folder = std::string(pw->pw_dir) + kDataHomeBelowHome;
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace VEL
