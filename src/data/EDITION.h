#pragma once
// The edition record from editions.xml in the edition pack: the files the desktop opens at exit
// and the splash pictures. Filled once at start-up, read-only afterwards.
#include <string>

namespace GAME {

struct EDITION {
    std::string webLinkFile;  // file next to the program opened at exit (a web link)
    std::string programFile;  // program file next to the program opened at exit
    std::string splash1;      // first splash picture, empty for the default
    std::string splash2;      // second splash picture, empty for the default
    bool operator==(const EDITION&) const = default;
};

// The process-wide edition record.
extern EDITION edition;

// Pack holding editions.xml.
inline constexpr const char* kEditionPack = "DATA/editions";

// Reads editions.xml from the edition pack (or the plain file when the pack is missing). All
// four elements are required: the first missing one is logged and every field stays empty.
void LoadEdition();

}  // namespace GAME
