/*
 * Holds one libzip archive open read-only for as long as the object lives. A failed open is kept
 * as a null handle, after which listing gives an empty vector and reading gives nullopt. Reading
 * finds a member by name, takes its unpacked size, decrypts it whole into memory and returns it
 * only if the stream ends exactly at that size.
 */
#include "PACK_READER.h"

#include <zip.h>

PACK_READER::PACK_READER(const std::string& path) {
    int code = 0;
    archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
}

PACK_READER::~PACK_READER() {
    // Discarding frees the handle without writing anything back to the pack.
    if (archive) zip_discard(archive);
}

std::vector<std::string> PACK_READER::Names() const {
    std::vector<std::string> names;
    if (!archive) return names;
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    return names;
}

std::optional<std::vector<uint8_t>> PACK_READER::Read(const std::string& name, const std::string& password) const {
    if (!archive) return std::nullopt;
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0) return std::nullopt;
    zip_file_t* f = zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(index), 0, password.c_str());
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(st.size));
    // An empty member skips this read, so got is 0 and equals the size.
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), bytes.size());
    // One more read must find the end: there the checksum shows a wrong password that slipped past
    // the one-byte check of the traditional encryption (one password in 256 does).
    unsigned char extra = 0;
    const bool atEnd = got == static_cast<zip_int64_t>(bytes.size()) && zip_fread(f, &extra, 1) == 0;
    const bool closed = zip_fclose(f) == 0;
    if (!atEnd || !closed) return std::nullopt;
    return bytes;
}
