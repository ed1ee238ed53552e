#pragma once

namespace platform {

// True when the name opens for reading as a file (a directory does not).
bool CanOpenForReading(const char* name);

}  // namespace platform
