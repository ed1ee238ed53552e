#pragma once
// Console services of the operating-system layer.

#include <string_view>

namespace platform {

// Waits for one key without echo; returns at once at the end of input.
void WaitForKey();

// The debugger output channel: standard error, unbuffered.
void DebugOutput(std::string_view text);

// Case-insensitive comparison of ASCII letters; <0, 0 or >0 like strcmp.
int CompareNoCase(const char* a, const char* b);

}  // namespace platform
