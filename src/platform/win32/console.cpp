/*
 * Reads a key without waiting for Enter and sends diagnostics to the debugger.
 */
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
  // The system call needs a terminating zero, which a string_view may lack.
  const std::string copy(text);
  OutputDebugStringA(copy.c_str());
}

int CompareNoCase(const char* a, const char* b) {
  return _stricmp(a, b);
}

}  // namespace platform
