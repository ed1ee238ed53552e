#include "platform/output_file.h"

#include <windows.h>

#include <string>

#include "platform/path.h"

namespace platform {

bool IsRegularFile(std::string_view name) {
  // Opened for no access at all, without following a link.
  HANDLE h = CreateFileA(
      ToSystemPath(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool regular =
      GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
  CloseHandle(h);
  return regular;
}

void IgnoreFileSizeSignal() {
  // The system has no file-size limit signal: a failed write is reported anyway.
}

}  // namespace platform
