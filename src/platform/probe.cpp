/*
 * Answers by opening the file; the destructor closes it again.
 */
#include "platform/probe.h"

#include "platform/file.h"

namespace platform {

bool CanOpenForReading(const char* name) {
  ReadOnlyFile file;
  return file.Open(name);
}

}  // namespace platform
