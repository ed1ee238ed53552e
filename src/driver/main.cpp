#include <cstdio>

#include "compiler/compiler.h"
#include "driver/driver.h"
#include "platform/output_file.h"

int main(int argc, char** argv) {
  // A write past the file-size limit fails and is reported like a full disk.
  platform::IgnoreFileSizeSignal();
  try {
    return RunDriver(argc, argv);
  } catch (const FatalError& e) {
    // The report is already printed; nothing may follow it.
    std::fflush(stdout);
    return e.status;
  }
}
