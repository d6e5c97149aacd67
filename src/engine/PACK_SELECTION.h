#pragma once
// Selects a data pack as the current pack for as long as the object lives, then gives back the
// selection that was there before, so guards nest (a window made inside another's constructor).
#include "engine/FILE_SYS.h"

#include <string>

namespace VEL {

class PACK_SELECTION {
public:
    PACK_SELECTION(const std::string& path, const std::string& password) : previous_(FILE_SYS::GetCurrentPack()) {
        FILE_SYS::SetCurrentPack(path, password);
    }
    ~PACK_SELECTION() {
        if (previous_.path.empty())
            FILE_SYS::ClearCurrentPack();
        else
            FILE_SYS::SetCurrentPack(previous_.path, previous_.password);
    }
    PACK_SELECTION(const PACK_SELECTION&) = delete;
    PACK_SELECTION& operator=(const PACK_SELECTION&) = delete;

private:
    CURRENT_PACK previous_;
};

// A file name whose pack stays selected until the end of the full expression that uses it: for a
// picture loaded in a base-class initialiser, as in `JSPRITE(InPack(pack, password, file).name, 0)`.
struct PACK_FILE {
    PACK_SELECTION selection;
    const char* name;
};

inline PACK_FILE InPack(const std::string& path, const std::string& password, const std::string& file) {
    return PACK_FILE{{path, password}, file.c_str()};
}

}  // namespace VEL
