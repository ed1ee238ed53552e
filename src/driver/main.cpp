#include <cstdio>
#include <cstdlib>

#include "compiler/compiler.h"
#include "driver/driver.h"
#include "platform/output_file.h"

namespace {

// A compile error ends the process at its report, without unwinding through
// the compiler's frames: on x86-64 Windows an exception that a debugger saw
// first (cw run under a debugger for its -debug texts) does not reach the
// frame that catches it intact.
[[noreturn]] void EndRun(int status) {
  std::fflush(stdout);
  std::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails and is reported like a full disk.
  platform::IgnoreFileSizeSignal();
  SetFatalExitHook(EndRun);
  return RunDriver(argc, argv);
}
