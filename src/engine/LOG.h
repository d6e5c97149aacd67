#pragma once
// The program's one log stream: each line goes to standard output as written, then a newline.
#include <string_view>

namespace VEL {

// Writes text and a newline, flushed, safe to call from either thread.
void Log(std::string_view text);
// Writes text as it is, without a newline (for lines built in pieces).
void LogRaw(std::string_view text);

}  // namespace VEL
