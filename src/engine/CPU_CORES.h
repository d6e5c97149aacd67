#pragma once
// How many cores the process may run on.

namespace VEL {

// The cores of the process's affinity mask (taskset and container limits count), at least 1; the
// cores the system has when the mask cannot be read.
int UsableCores();

}  // namespace VEL
