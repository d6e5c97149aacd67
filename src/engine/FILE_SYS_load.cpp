// The current pack and the loaders that choose between it and the plain file system.
#include "engine/FILE_SYS.h"

#include <mutex>

namespace VEL {

namespace {

// The selection is set by the start-up thread and read by loaders on both threads.
std::mutex& CurrentPackMutex() {
    static std::mutex m;
    return m;
}

CURRENT_PACK& CurrentPackValue() {
    static CURRENT_PACK value;
    return value;
}

}  // namespace

void FILE_SYS::SetCurrentPack(const std::string& path, const std::string& password) {
    std::lock_guard<std::mutex> lock(CurrentPackMutex());
    CurrentPackValue() = CURRENT_PACK{path, password};
}

void FILE_SYS::ClearCurrentPack() {
    std::lock_guard<std::mutex> lock(CurrentPackMutex());
    CurrentPackValue() = CURRENT_PACK{};
}

CURRENT_PACK FILE_SYS::GetCurrentPack() {
    std::lock_guard<std::mutex> lock(CurrentPackMutex());
    return CurrentPackValue();
}

READ_STATUS FILE_SYS::ReadGameFile(const std::string& name, std::vector<unsigned char>& out) {
    const CURRENT_PACK pack = GetCurrentPack();
    if (pack.path.empty())
        return ReadPlainFile(name, out) ? READ_STATUS::Ok : READ_STATUS::FileFailed;
    return ReadPackMember(pack.path, name, pack.password, out);
}

std::unique_ptr<pugi::xml_document> FILE_SYS::LoadXmlFromPack(const std::string& name) {
    auto doc = std::make_unique<pugi::xml_document>();
    const CURRENT_PACK pack = GetCurrentPack();
    FILE_SYS reader;
    if (pack.path.empty() || reader.OpenPack(pack.path) != 1) {
        // A file that is missing or does not parse still answers the (empty) document.
        LoadXmlFile(name, *doc);
        return doc;
    }
    if (reader.FindInPack(name) != 1) return nullptr;
    if (reader.ReadFromPack(pack.password) != 1) return nullptr;
    const std::vector<unsigned char>& bytes = reader.Buffer();
    // load_buffer copies the bytes, so the reader may release them afterwards.
    doc->load_buffer(bytes.data(), bytes.size());
    return doc;
}

}  // namespace VEL
