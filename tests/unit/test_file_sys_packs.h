#pragma once
// Test helpers: temporary folders, working-directory switches and password packs made with libzip.
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testpack {

struct MEMBER {
    std::string name;
    std::string bytes;
    std::string password;  // empty: stored without encryption
    bool deflate = true;
};

// Writes a zip archive holding the members in the given order; false when libzip refuses.
inline bool MakePack(const std::string& path, const std::vector<MEMBER>& members) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    for (const MEMBER& m : members) {
        zip_source_t* src = zip_source_buffer(za, m.bytes.data(), m.bytes.size(), 0);
        const zip_int64_t idx = src ? zip_file_add(za, m.name.c_str(), src, ZIP_FL_ENC_RAW) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx),
                                 m.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        if (!m.password.empty() &&
            zip_file_set_encryption(za, static_cast<zip_uint64_t>(idx), ZIP_EM_TRAD_PKWARE,
                                    m.password.c_str()) != 0) {
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

// A fresh folder below the system temp folder, removed with everything in it afterwards.
struct TEMP_DIR {
    std::filesystem::path path;
    TEMP_DIR() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "mozaika-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TEMP_DIR() {
        std::error_code ec;
        // Folders a test made read-only get their permissions back first.
        for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code pe;
            if (!it->is_symlink(pe))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, pe);
        }
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Runs a test inside a folder and goes back afterwards.
struct CWD_GUARD {
    std::filesystem::path old;
    explicit CWD_GUARD(const std::filesystem::path& dir) : old(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CWD_GUARD() {
        std::error_code ec;
        std::filesystem::current_path(old, ec);
    }
};

}  // namespace testpack
