#include "platform/console.h"

#include <conio.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/interrupt_cleanup.h"

namespace platform {

void WaitForKey() {
  std::fflush(stdout);
  // The wait reads the console raw; Ctrl+Break or the console's close during
  // it gives the console its mode back before the process ends.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  const bool console = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
  if (console) interrupt_cleanup::RecordTerminal(input, mode);
  _getch();
  if (console) interrupt_cleanup::ForgetTerminal();
}

void DebugOutput(std::string_view text) {
  // The system call needs a terminating zero, which a string_view may lack.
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
