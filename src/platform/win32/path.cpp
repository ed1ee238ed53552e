/*
 * Takes the current directory and full paths from the system, enlarging the buffer until the
 * answer fits.
 */
#include "platform/path.h"

#include <direct.h>
#include <windows.h>

#include <vector>

namespace platform {

std::string CurrentDirectory() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (n == 0) return std::string();
    // When the text fits, n is its length without the terminating zero; otherwise it is the size
    // needed, which is larger than the buffer.
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(n + 1);
  }
}

bool ChangeDirectory(std::string_view name) {
  return _chdir(ToSystemPath(name).c_str()) == 0;
}

std::string FullPath(std::string_view name) {
  // An empty name becomes ".", so it yields the current directory.
  const std::string path = ToSystemPath(name.empty() ? std::string_view(".") : name);
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    char* filePart = nullptr;
    const DWORD n =
        GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), &filePart);
    if (n == 0) return std::string();
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(n + 1);
  }
}

}  // namespace platform
