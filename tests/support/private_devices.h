#pragma once
// Private device nodes, made inside a test's own directory: no shared node
// under /dev is ever opened for writing. False where such a node cannot be
// made (no privilege, another system); the caller skips its case then.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

// The device that fails every write for lack of space.
inline bool MakeFullDevice(const std::string& path) {
#ifdef __linux__
  return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
#else
  (void)path;
  return false;
#endif
}

// The device that reads as empty and takes every write.
inline bool MakeNullDevice(const std::string& path) {
#ifdef __linux__
  return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
#else
  (void)path;
  return false;
#endif
}
