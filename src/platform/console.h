#pragma once
// Console services of the operating-system layer.

#include <string_view>

namespace platform {

// Waits for one key without echo; returns at once at the end of input.
void WaitForKey();

// The debugger output channel: standard error, unbuffered.
void DebugOutput(std::string_view text);

// Keeps descriptors 0 to 2 open from the start of the run, so that no file it
// opens takes the number of a closed standard descriptor: a closed one is
// held by a descriptor that takes no bytes. False when standard output was
// closed.
bool HoldStandardDescriptors();

// Case-insensitive comparison of ASCII letters; <0, 0 or >0 like strcmp.
int CompareNoCase(const char* a, const char* b);

}  // namespace platform
