#include "platform/console.h"

#include <conio.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace platform {

void WaitForKey() {
  std::fflush(stdout);
  _getch();
}

void DebugOutput(std::string_view text) {
  const std::string copy(text);
  OutputDebugStringA(copy.c_str());
}

bool HoldStandardDescriptors() {
  // Files are opened as handles, which never take the runtime library's
  // descriptor numbers: only the test of standard output is left.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  return out != nullptr && out != INVALID_HANDLE_VALUE;
}

int CompareNoCase(const char* a, const char* b) {
  return _stricmp(a, b);
}

}  // namespace platform
