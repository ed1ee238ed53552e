#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/path.h"

namespace platform {

namespace {

// A regular file opened read-only, with its size and identity, or -1 when
// the name cannot be opened or is no regular file.
int OpenRegularFile(const char* path, off_t* size, FileIdentity* identity) {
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
  // The descriptor stays non-blocking: that changes nothing for a regular
  // file, whose reads never wait for a writer.
  *size = info.st_size;
  *identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  return fd;
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
  Close();
}

bool ReadOnlyFile::Open(std::string_view name) {
  Close();
  const std::string path = ToSystemPath(name);
  off_t size = 0;
  const int fd = OpenRegularFile(path.c_str(), &size, &identity_);
  if (fd < 0) return false;
  fd_ = fd;
  size_ = size;
  return true;
}

bool ReadOnlyFile::IsOpen() const {
  return fd_ >= 0;
}

bool ReadOnlyFile::Size(uint64_t* size) {
  if (fd_ < 0 || size_ < 0) return false;
  *size = static_cast<uint64_t>(size_);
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
