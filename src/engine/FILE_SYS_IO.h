#pragma once
// Descriptor helpers the file functions share (not for use outside the engine's file code).
#include <cstddef>

namespace VEL::fileio {

// Writes all size bytes, retrying short writes and interruptions; false on an error.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace VEL::fileio
