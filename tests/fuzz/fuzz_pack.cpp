// The pack reader on a fuzzed archive: open, find every stored name, read it with the shipped
// passwords and none; then the whole-member read and the XML loader on the same pack.
#include <zip.h>

#include <string>
#include <vector>

#include "FUZZ_SUPPORT.h"
#include "engine/FILE_SYS.h"

namespace {

constexpr zip_int64_t kMaxNamesTried = 8;  // stored names looked up per input; keeps one run short
// The passwords of the shipped packs, and an empty one (wrong for every protected member).
const char* const kPasswords[] = {"tolm4", "harpa.ogg", ""};
constexpr const char* kEditionMember = "editions.xml";  // the member the start-up reads by name

std::string packPath;

// Names as libzip stores them, read past the reader so it is asked for members that exist.
std::vector<std::string> StoredNames(const std::string& path) {
    std::vector<std::string> names;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return names;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count && i < kMaxNamesTried; ++i)
        if (const char* n = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW)) names.emplace_back(n);
    zip_discard(z);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    packPath = fuzz::MakeScratchFolder() + "/pack";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput(packPath, data, size);
    std::vector<std::string> names = StoredNames(packPath);
    names.emplace_back(kEditionMember);
    names.emplace_back("no such member");

    VEL::FILE_SYS reader;
    if (reader.OpenPack(packPath) == 1) {
        for (const std::string& name : names) {
            if (reader.FindInPack(name) != 1) continue;
            FUZZ_CHECK(reader.MemberName() == name);  // the match is exact, byte for byte
            for (const char* password : kPasswords) {
                if (reader.ReadFromPack(password) != 1) {
                    FUZZ_CHECK(reader.Buffer().empty());
                    continue;
                }
                // A read that succeeded holds the whole member and nothing more.
                std::vector<unsigned char> again;
                FUZZ_CHECK(VEL::FILE_SYS::ReadMember(packPath, name, password, again));
                FUZZ_CHECK(again == reader.Buffer());
                reader.FreePackBuffer();
            }
        }
        reader.ClosePack();
    }

    VEL::FILE_SYS::SetCurrentPack(packPath, kPasswords[0]);
    (void)VEL::FILE_SYS::LoadXmlFromPack(kEditionMember);
    VEL::FILE_SYS::ClearCurrentPack();
    return 0;
}
