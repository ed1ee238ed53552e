#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/path.h"

namespace platform {

namespace {

// A regular file opened read-only, or -1 when the name cannot be opened or is
// no regular file.
int OpenRegularFile(const char* path) {
  // A device or a FIFO is not even opened when it can be told by its name;
  // the open is non-blocking all the same, so that one put in the file's place
  // meanwhile does not wait for a writer, and the type is checked again.
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  int fd;
  do {
    fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  // Reads block again. No other status flag that F_SETFL changes was set by
  // the open, so they all stay clear.
  if (fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
  Close();
}

bool ReadOnlyFile::Open(std::string_view name) {
  Close();
  const std::string path = ToSystemPath(name);
  const int fd = OpenRegularFile(path.c_str());
  if (fd < 0) return false;
  fd_ = fd;
  return true;
}

bool ReadOnlyFile::IsOpen() const {
  return fd_ >= 0;
}

bool ReadOnlyFile::Size(uint64_t* size) {
  struct stat info;
  if (fd_ < 0 || fstat(fd_, &info) != 0 || info.st_size < 0) return false;
  *size = static_cast<uint64_t>(info.st_size);
  return true;
}

size_t ReadOnlyFile::Read(void* buffer, size_t count) {
  if (fd_ < 0) return 0;
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t got = read(fd_, out + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

void ReadOnlyFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace platform
