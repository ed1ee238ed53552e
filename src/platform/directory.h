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

// What an attempt to list or enter a directory met.
enum class DirectoryAccess {
  kOpened,
  kGone,     // no directory by that name (any more): never there, removed, or replaced
  kRefused,  // there, but it may not be entered or read (permissions), or reading it failed
};

// The entries of a directory whose names match pattern: "*.*" matches every
// name, "*.cw" (any "*" followed by a suffix) a name ending in the suffix
// without regard to ASCII case, any other pattern the name itself without
// regard to case. "." and ".." are never listed. Sorted by name compared
// without regard to case, ties in byte order. Empty when the directory
// cannot be read; *access, when given, tells why.
std::vector<DirectoryEntry> ListDirectory(std::string_view directory, std::string_view pattern,
                                          DirectoryAccess* access = nullptr);

// Enters the sub-directory of the current directory that a listing named
// (the name is used as listed), never through a symbolic link. Only that one
// name is resolved, so no limit on the length of a full path applies. When it
// cannot be entered, the current directory stays and the answer tells why.
DirectoryAccess EnterSubdirectory(std::string_view name);

// Goes back to the directory that the innermost EnterSubdirectory not yet
// left came from. False, the current directory unchanged, when there is no
// such directory or it is no longer the parent of the current one (the tree
// was moved meanwhile).
bool LeaveSubdirectory();

}  // namespace platform
