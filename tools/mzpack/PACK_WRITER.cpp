/*
 * Builds an encrypted zip under a temporary name and renames it to the final path once it is
 * complete. Write checks the password, the encryption support and the member names before it
 * touches the disk. Each later error path discards the open archive and reports through Fail,
 * which stores the message and answers false.
 */
#include "PACK_WRITER.h"

#include <zip.h>

#include <cstdio>
#include <set>

namespace {
bool EndsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // the suffix.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Pictures and sounds are compressed already: store them, deflate the rest.
bool AlreadyCompressed(const std::string& name) {
    return EndsWith(name, ".png") || EndsWith(name, ".jpg") || EndsWith(name, ".jpeg") || EndsWith(name, ".ogg");
}
}  // namespace

bool PACK_WRITER::Fail(const std::string& what) {
    error = what;
    return false;
}

bool PACK_WRITER::Write(const std::string& path, const std::vector<PACK_MEMBER>& members, const std::string& password) {
    if (password.empty()) return Fail("empty password");
    if (members.empty()) return Fail("a pack needs at least one member");
    if (!zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1))
        return Fail("this libzip cannot write traditional PKWARE encryption");
    std::set<std::string> seen;
    // Names are compared byte for byte, so two that differ only in case count as different
    // members.
    for (const PACK_MEMBER& m : members)
        if (!seen.insert(m.name).second) return Fail("member listed twice: " + m.name);

    const std::string temp = path + ".part";
    std::remove(temp.c_str());
    int code = 0;
    zip_t* za = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) return Fail("cannot create " + temp);

    for (const PACK_MEMBER& m : members) {
        // libzip only reads the file's data when the archive is closed, so a source must stay in
        // place until then.
        zip_source_t* src = zip_source_file(za, m.source.c_str(), 0, -1);
        if (!src) {
            // The message belongs to the archive, so it is copied before zip_discard frees it.
            const std::string why = zip_strerror(za);
            zip_discard(za);
            return Fail("cannot read " + m.source + ": " + why);
        }
        const zip_int64_t idx = zip_file_add(za, m.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it is
            // still ours to free.
            zip_source_free(src);
            const std::string why = zip_strerror(za);
            zip_discard(za);
            return Fail("cannot add " + m.name + ": " + why);
        }
        const zip_uint64_t i = static_cast<zip_uint64_t>(idx);
        const zip_int32_t method = AlreadyCompressed(m.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        // No zip_file_set_mtime here: libzip 1.7 then derives the encryption check byte from the old time,
        // and every reader rejects the password.
        if (zip_set_file_compression(za, i, method, 0) < 0 ||
            zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, password.c_str()) < 0) {
            const std::string why = zip_strerror(za);
            zip_discard(za);
            return Fail("cannot set up " + m.name + ": " + why);
        }
    }
    if (zip_close(za) < 0) {
        const std::string why = zip_strerror(za);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(za);
        std::remove(temp.c_str());
        return Fail("cannot write " + temp + ": " + why);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return Fail("cannot move the pack into place at " + path);
    }
    return true;
}
