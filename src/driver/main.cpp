#include <new>

#include "compiler/compiler.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
  StartRun();
  int status = 1;
  try {
    status = RunDriver(argc, argv);
  } catch (const FatalError& e) {
    // The report is already printed; nothing of the run may follow it.
    status = e.status;
  } catch (const std::bad_alloc&) {
    status = ReportOutOfMemory();
  }
  return FinishRun(status);
}
