#pragma once
// File-system queries for the files that cw writes.

#include <string_view>

namespace platform {

// True when the name is itself a regular file (a symbolic link, a directory
// or a device is not).
bool IsRegularFile(std::string_view name);

}  // namespace platform
