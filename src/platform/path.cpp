/*
 * Splits names at either separator, and rewrites them for the file system on POSIX alone.
 */
#include "platform/path.h"

namespace platform {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

std::string ToSystemPath(std::string_view name) {
  std::string out(name);
#ifndef _WIN32
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
#endif
  return out;
}

std::string_view FileNamePart(std::string_view name) {
  for (size_t i = name.size(); i > 0; --i) {
    // For "a/b.cw" this stops at i = 2 and gives "b.cw".
    if (IsSeparator(name[i - 1])) return name.substr(i);
  }
  return name;
}

}  // namespace platform
