#include "platform/directory.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/path.h"
#include "platform/rules.h"

namespace platform {

namespace {

constexpr DWORD kDirectoryAttribute = 0x10;

EntryKind KindOf(const WIN32_FIND_DATAA& found) {
  // A link or junction is never entered, so no walk can loop.
  if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    return (found.dwFileAttributes & kDirectoryAttribute) ? EntryKind::kOther : EntryKind::kFile;
  }
  return (found.dwFileAttributes & kDirectoryAttribute) ? EntryKind::kDirectory : EntryKind::kFile;
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(std::string_view directory, std::string_view pattern) {
  std::vector<DirectoryEntry> entries;
  std::string search = ToSystemPath(directory);
  if (!search.empty() && !IsSeparator(search.back())) search += kPathSeparator;
  search += pattern;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(search.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const char* name = found.cFileName;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    // The system's own matching also takes short names and other quirks into
    // account; the layer's rule decides alone.
    if (!MatchesPattern(name, pattern)) continue;
    entries.push_back({name, KindOf(found)});
  } while (FindNextFileA(find, &found));
  FindClose(find);
  SortEntries(&entries);
  return entries;
}

}  // namespace platform
