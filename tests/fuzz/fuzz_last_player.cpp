// LC.pzl, the last player's name, read as the profile reads it at start-up: whatever the file holds,
// the name is the file's content or the fallback, and the player folder it names lies directly in
// the data folder.
#include "FUZZ_SUPPORT.h"
#include "GAME/records/PROFILE_NAMES.h"
#include "engine/FILE_SYS.h"

#include <sys/stat.h>

#include <string>

namespace {

namespace names = GAME::profile_names;

constexpr const char* kFallback = "Игрок";
std::string dataFolder;  // the scratch folder's data folder, lives until the process ends

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    const std::string scratch = fuzz::MakeScratchFolder();
    dataFolder = names::DataFolderPath(scratch, "Company", "Mozaika");
    FUZZ_CHECK(dataFolder == scratch + "/Company/Mozaika");
    FUZZ_CHECK(VEL::FILE_SYS::MakeDirectory(names::CompanyFolderPath(scratch, "Company")) != 2);
    FUZZ_CHECK(VEL::FILE_SYS::MakeDirectory(dataFolder) != 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = dataFolder + "/" + names::kLastPlayerFile;
    fuzz::WriteInput(path, data, size);
    const std::string content(reinterpret_cast<const char*>(data), size);

    std::string name = "untouched";
    const names::LAST_PLAYER got = names::ReadLastPlayerName(path, kFallback, name);
    FUZZ_CHECK(got != names::LAST_PLAYER::Missing);
    FUZZ_CHECK(names::IsUsableName(name));
    if (got == names::LAST_PLAYER::Read)
        FUZZ_CHECK(name == content);  // nothing trimmed or changed
    else
        FUZZ_CHECK(name == kFallback && !names::IsUsableName(content));

    // The folder it names is one level below the data folder, and making it leaves it there.
    const std::string folder = VEL::FILE_SYS::PlayerFolder(dataFolder, name);
    FUZZ_CHECK(folder == dataFolder + "/" + name);
    if (name != names::kLastPlayerFile) {  // a player named like the file finds the file in the way: writes fail, logged
        FUZZ_CHECK(VEL::FILE_SYS::MakeDirectory(folder) != 2);
        struct stat st {};
        FUZZ_CHECK(::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        FUZZ_CHECK(::rmdir(folder.c_str()) == 0);
    }

    // Written back, the file holds exactly the name.
    FUZZ_CHECK(names::WriteLastPlayerName(path, name));
    std::string again;
    FUZZ_CHECK(names::ReadLastPlayerName(path, kFallback, again) == names::LAST_PLAYER::Read && again == name);
    return 0;
}
