#include "engine/LOAD_LOCK.h"

namespace VEL {

std::recursive_mutex& LoadLock() {
    static auto* lock = new std::recursive_mutex;  // never destroyed: the start-up thread may still hold it at exit
    return *lock;
}

}  // namespace VEL
