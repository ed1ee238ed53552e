/*
 * Looks at the name itself without following a link, and turns the system's file-size signal into
 * an ordinary write error.
 */
#include "platform/output_file.h"

#include <sys/stat.h>

#include <csignal>
#include <string>

#include "platform/path.h"

namespace platform {

bool IsRegularFile(std::string_view name) {
  struct stat st;
  if (lstat(ToSystemPath(name).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode);
}

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
