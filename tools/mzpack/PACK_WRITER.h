// Writes one data pack: a zip archive whose every member carries the traditional PKWARE encryption.
#pragma once
#include <string>
#include <vector>

struct PACK_MEMBER {
    std::string name;    // member name as the game asks for it, byte for byte
    std::string source;  // file whose bytes become the member
};

class PACK_WRITER {
public:
    // Answers true when the whole archive was written; on failure `error` says why and no pack is left at `path`.
    bool Write(const std::string& path, const std::vector<PACK_MEMBER>& members, const std::string& password);
    const std::string& Error() const { return error; }

private:
    bool Fail(const std::string& what);
    std::string error;
};
