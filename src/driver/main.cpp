#include <cstdio>

#include "compiler/compiler.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
  try {
    return RunDriver(argc, argv);
  } catch (const FatalError& e) {
    // The report is already printed; nothing may follow it.
    std::fflush(stdout);
    return e.status;
  }
}
