// The pack reader on libzip: open, exact-name walk from the first member, password read.
#include "engine/FILE_SYS.h"

#include "engine/FILE_SYS_IO.h"
#include "engine/LOG.h"

#include <fcntl.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace VEL {

namespace {

// The first buffer of a member read, bytes; most pictures and sounds fit in it or in one doubling.
constexpr std::size_t kFirstReadBytes = std::size_t{1} << 20;

// Closes a member read on every path out of ReadFromPack.
struct MEMBER_FILE {
    zip_file_t* file = nullptr;
    ~MEMBER_FILE() {
        if (file) zip_fclose(file);
    }
    // zip_fclose answers the member's pending error (a failed checksum among them).
    bool Close() {
        const int err = zip_fclose(file);
        file = nullptr;
        return err == 0;
    }
};

}  // namespace

FILE_SYS::~FILE_SYS() {
    ClosePack();
}

int FILE_SYS::OpenPack(const std::string& path) {
    ClosePack();
    // Opened by us, so that only a regular file is taken and the open never waits; the library reads
    // the archive from that stream.
    fileio::FD fd(fileio::OpenRegular(path, O_RDONLY));
    if (!fd.Ok()) return -1;
    std::FILE* stream = ::fdopen(fd.fd, "rb");
    if (!stream) return -1;
    fd.Release();  // the stream closes it now
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(stream, 0, -1, &error);  // owns the stream from here on
    if (!source) std::fclose(stream);
    pack_ = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (source && !pack_) zip_source_free(source);
    zip_error_fini(&error);
    return pack_ ? 1 : -1;
}

int FILE_SYS::FindInPack(const std::string& name) {
    const int found = LookUpInPack(name);
    if (found == 0) Log("Zip not find " + name);
    return found;
}

int FILE_SYS::LookUpInPack(const std::string& name) {
    member_ = -1;
    memberSize_ = 0;
    memberName_.clear();
    if (!pack_) return -1;
    const zip_int64_t count = zip_get_num_entries(pack_, 0);
    if (count <= 0) return -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        // Raw bytes as stored, so the comparison is byte-wise and case-sensitive.
        const char* stored = zip_get_name(pack_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!stored || name != stored) continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(pack_, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            continue;
        member_ = i;
        memberName_ = stored;
        // A member in an encryption the library cannot read can never be read (and opening it leaks).
        memberReadable_ = !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE ||
                          zip_encryption_method_supported(st.encryption_method, 0) != 0;
        // A size beyond size_t is caught by the cap in ReadFromPack.
        memberSize_ = st.size > kMaxReadBytes ? kMaxReadBytes + 1
                                              : static_cast<std::size_t>(st.size);
        return 1;
    }
    return 0;
}

int FILE_SYS::ReadFromPack(const std::string& password) {
    FreePackBuffer();
    if (!pack_ || member_ < 0) return -1;
    if (memberSize_ > kMaxReadBytes || !memberReadable_) return -1;
    MEMBER_FILE member;
    member.file = zip_fopen_index_encrypted(pack_, static_cast<zip_uint64_t>(member_), 0,
                                            password.c_str());
    if (!member.file) return -1;  // wrong password (seen at open) or unsupported member

    // The buffer grows as data arrives (doubling, so copies stay under the member's size): a
    // damaged archive whose member declares far more than it holds costs no large allocation.
    std::vector<unsigned char> bytes;
    std::size_t got = 0;
    bool failed = false;
    while (got < memberSize_) {
        if (got == bytes.size())
            bytes.resize(std::min(memberSize_, std::max(kFirstReadBytes, bytes.size() * 2)));
        const zip_int64_t n = zip_fread(member.file, bytes.data() + got, bytes.size() - got);
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // One more read must find the end: that is where a wrong password that slipped past the
    // open check, or a damaged member, shows as a checksum or inflate error.
    unsigned char extra = 0;
    if (!failed && got == memberSize_) {
        const zip_int64_t n = zip_fread(member.file, &extra, 1);
        if (n != 0) failed = true;
    }
    const bool closedClean = member.Close();
    if (failed || got != memberSize_ || !closedClean) {
        Log("ReadError");
        return -1;
    }
    buffer_ = std::move(bytes);
    return 1;
}

void FILE_SYS::FreePackBuffer() {
    std::vector<unsigned char>().swap(buffer_);
}

std::vector<unsigned char> FILE_SYS::TakeBuffer() {
    std::vector<unsigned char> out;
    out.swap(buffer_);
    return out;
}

void FILE_SYS::ClosePack() {
    if (pack_) zip_discard(pack_);  // read-only: nothing to write back
    pack_ = nullptr;
    member_ = -1;
    memberSize_ = 0;
}

READ_STATUS FILE_SYS::ReadPackMember(const std::string& pack, const std::string& member,
                                     const std::string& password,
                                     std::vector<unsigned char>& out) {
    out.clear();
    FILE_SYS reader;
    if (reader.OpenPack(pack) != 1) return READ_STATUS::PackOpenFailed;
    if (reader.FindInPack(member) != 1) return READ_STATUS::NotInPack;
    if (reader.ReadFromPack(password) != 1) return READ_STATUS::PackReadFailed;
    out = reader.TakeBuffer();
    return READ_STATUS::Ok;
}

bool FILE_SYS::ReadMember(const std::string& pack, const std::string& member,
                          const std::string& password, std::vector<unsigned char>& out) {
    return ReadPackMember(pack, member, password, out) == READ_STATUS::Ok;
}

}  // namespace VEL
