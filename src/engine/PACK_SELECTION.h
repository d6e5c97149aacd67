#pragma once
// Selects a data pack as the current pack for as long as the object lives, then clears it.
#include "engine/FILE_SYS.h"

#include <string>

namespace VEL {

class PACK_SELECTION {
public:
    PACK_SELECTION(const std::string& path, const std::string& password) { FILE_SYS::SetCurrentPack(path, password); }
    ~PACK_SELECTION() { FILE_SYS::ClearCurrentPack(); }
    PACK_SELECTION(const PACK_SELECTION&) = delete;
    PACK_SELECTION& operator=(const PACK_SELECTION&) = delete;
};

}  // namespace VEL
