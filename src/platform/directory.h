#pragma once
// Directory listing for the directory walk.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class EntryKind {
  kFile,       // a regular file, or a symbolic link that does not lead to a directory
  kDirectory,  // a directory itself; a symbolic link to one is kOther, so no walk can loop
  kOther,      // a link to a directory, a device, a pipe, a socket: neither read nor entered
};

struct DirectoryEntry {
  std::string name;
  EntryKind kind;
};

// The entries of a directory whose names match pattern: "*.*" matches every
// name, "*.cw" (any "*" followed by a suffix) a name ending in the suffix
// without regard to ASCII case, any other pattern the name itself without
// regard to case. "." and ".." are never listed. Sorted by name compared
// without regard to case, ties in byte order. Empty when the directory
// cannot be read.
std::vector<DirectoryEntry> ListDirectory(std::string_view directory, std::string_view pattern);

}  // namespace platform
