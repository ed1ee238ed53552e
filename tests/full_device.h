#pragma once
// A private node of the device that fails every write for lack of space, made
// inside a test's own directory: no shared node under /dev is ever written.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

// False where such a node cannot be made (no privilege, another system); the
// caller skips its test then.
inline bool MakeFullDevice(const std::string& path) {
#ifdef __linux__
  return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
#else
  (void)path;
  return false;
#endif
}
