#pragma once
// Rules of the operating-system layer that are the same on every system:
// used by both implementations, never outside the layer.

#include <string>
#include <string_view>
#include <vector>

#include "platform/directory.h"

namespace platform {

// ASCII case folding: 'A' to 'Z' become 'a' to 'z', every other byte stays.
char FoldCase(char c);

// True when name matches pattern as ListDirectory describes it.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The listing order: names compared without regard to ASCII case, ties in
// byte order.
void SortEntries(std::vector<DirectoryEntry>* entries);

// An absolute name with "." components and repeated separators dropped, ".."
// resolved textually and native separators; a trailing separator is kept when
// trailing is set.
std::string NormalisePath(std::string_view absolute, bool trailing);

// The name of the n-th temporary file that process pid makes for the file
// named target: ".cw-PID-N.tmp" in the target's directory. Short whatever the
// target's name, and never ending in ".cw" or ".os", so that no walk takes it
// for a script or an object.
std::string TemporaryName(std::string_view target, unsigned long pid, unsigned long n);

}  // namespace platform
