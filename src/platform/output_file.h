#pragma once
// File-system queries for the files that cw writes.

#include <string_view>

namespace platform {

// True when the name is itself a regular file (a symbolic link, a directory
// or a device is not).
bool IsRegularFile(std::string_view name);

// Makes a write past the process's file-size limit fail as a write error
// (which cw reports) instead of ending the process: the signal that the
// system sends for it is ignored. Called once, before anything is written.
void IgnoreFileSizeSignal();

}  // namespace platform
