#pragma once
// The process-wide load lock shared by the main loop and the start-up thread.
#include <mutex>

namespace VEL {

std::recursive_mutex& LoadLock();

}  // namespace VEL
