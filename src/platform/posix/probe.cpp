/*
 * Tests a name by opening it, then refuses a directory, because a read-only open succeeds on one
 * too.
 */
#include "platform/probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/path.h"

namespace platform {

bool CanOpenForReading(const char* name) {
  const int fd = open(ToSystemPath(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool ok = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  close(fd);
  return ok;
}

}  // namespace platform
