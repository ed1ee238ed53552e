#include <cstdlib>
#include <new>

#include "compiler/compiler.h"
#include "driver/driver.h"

namespace {

// A compile error ends the process at its report, without unwinding through
// the compiler's frames: on x86-64 Windows an exception that a debugger saw
// first (cw run under a debugger for its -debug texts) does not reach the
// frame that catches it intact.
[[noreturn]] void EndRun(int status) {
  std::exit(FinishRun(status));
}

}  // namespace

int main(int argc, char** argv) {
  StartRun();
  SetFatalExitHook(EndRun);
  int status = 1;
  try {
    status = RunDriver(argc, argv);
  } catch (const std::bad_alloc&) {
    status = ReportOutOfMemory();
  }
  return FinishRun(status);
}
