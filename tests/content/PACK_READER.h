// Test helper: reads members of a data pack with its password through libzip, as the game's packs are read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PACK_READER {
public:
    explicit PACK_READER(const std::string& path);
    ~PACK_READER();
    PACK_READER(const PACK_READER&) = delete;
    PACK_READER& operator=(const PACK_READER&) = delete;

    bool IsOpen() const { return archive != nullptr; }
    std::vector<std::string> Names() const;
    // The member's bytes, or nothing when it is missing or the password does not open it.
    std::optional<std::vector<uint8_t>> Read(const std::string& name, const std::string& password) const;

private:
    struct zip* archive = nullptr;
};
