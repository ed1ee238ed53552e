#pragma once

namespace platform {

// True when the name opens for reading as a regular file (or a symbolic link
// to one); anything else fails without blocking, as ReadOnlyFile::Open does.
bool CanOpenForReading(const char* name);

}  // namespace platform
