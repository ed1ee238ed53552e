#pragma once
// Private device nodes and sockets, made inside a test's own directory: no
// shared node under /dev is ever opened for writing. False where such a node
// cannot be made (no privilege, another system); the caller skips its case
// then.

#ifdef __linux__
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>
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

#ifndef _WIN32
// A socket's name in the file system; the socket itself is closed at once.
inline bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool made = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);  // the name stays
  return made;
}
#endif
