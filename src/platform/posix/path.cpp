/*
 * Asks the system for the current directory and builds full paths from it as text, so the name
 * need not exist.
 */
#include "platform/path.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/rules.h"

namespace platform {

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return std::string();
    // ERANGE means the path did not fit, so the buffer doubles: 256, 512, 1024.
    buffer.resize(buffer.size() * 2);
  }
}

bool ChangeDirectory(std::string_view name) {
  return chdir(ToSystemPath(name).c_str()) == 0;
}

std::string FullPath(std::string_view name) {
  std::string joined;
  if (!name.empty() && IsSeparator(name.front())) {
    joined = std::string(name);
  } else {
    std::string cwd = CurrentDirectory();
    if (cwd.empty()) return std::string();
    joined = cwd;
    joined += kPathSeparator;
    joined += name;
  }
  // Taken from name, because joined ends in a separator when name is empty.
  const bool trailing = !name.empty() && IsSeparator(name.back());
  return NormalisePath(joined, trailing);
}

}  // namespace platform
