#include "platform/directory.h"

#include <direct.h>
#include <windows.h>

#include <cerrno>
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

// Where each directory entered by EnterSubdirectory was entered from,
// innermost last: the volume and the file index of the directory.
struct DirectoryId {
  DWORD volume;
  DWORD indexHigh;
  DWORD indexLow;
};
std::vector<DirectoryId> g_enteredFrom;

bool IdentityOf(const char* name, DirectoryId* id) {
  HANDLE h = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (ok) *id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return ok;
}

// Why a directory could not be opened, from the system's error. A file in a
// directory's place reads as an invalid name or as no directory.
DirectoryAccess AccessAfter(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_NAME:
      return DirectoryAccess::kGone;
    default:
      return DirectoryAccess::kRefused;
  }
}

}  // namespace

DirectoryAccess EnterSubdirectory(std::string_view name) {
  const std::string entry(name);
  const DWORD attributes = GetFileAttributesA(entry.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return AccessAfter(GetLastError());
  // Never through a link or junction.
  if (!(attributes & kDirectoryAttribute) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return DirectoryAccess::kGone;
  DirectoryId here{};
  if (!IdentityOf(".", &here)) return DirectoryAccess::kRefused;
  if (_chdir(entry.c_str()) != 0)
    return errno == ENOENT ? DirectoryAccess::kGone : DirectoryAccess::kRefused;
  g_enteredFrom.push_back(here);
  return DirectoryAccess::kOpened;
}

bool LeaveSubdirectory() {
  if (g_enteredFrom.empty()) return false;
  const DirectoryId from = g_enteredFrom.back();
  DirectoryId parent{};
  if (!IdentityOf("..", &parent) || parent.volume != from.volume ||
      parent.indexHigh != from.indexHigh || parent.indexLow != from.indexLow || _chdir("..") != 0) {
    return false;
  }
  g_enteredFrom.pop_back();
  return true;
}

std::vector<DirectoryEntry> ListDirectory(std::string_view directory, std::string_view pattern,
                                          DirectoryAccess* access) {
  std::vector<DirectoryEntry> entries;
  std::string search = ToSystemPath(directory);
  if (!search.empty() && !IsSeparator(search.back())) search += kPathSeparator;
  search += pattern;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(search.c_str(), &found);
  DirectoryAccess result = DirectoryAccess::kOpened;
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const char* name = found.cFileName;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      // The system's own matching also takes short names and other quirks into
      // account; the layer's rule decides alone.
      if (!MatchesPattern(name, pattern)) continue;
      entries.push_back({name, KindOf(found)});
    } while (FindNextFileA(find, &found));
    const DWORD error = GetLastError();
    FindClose(find);
    // A listing cut short is no listing: the caller would miss names silently.
    if (error != ERROR_NO_MORE_FILES) {
      result = AccessAfter(error);
      entries.clear();
    }
  } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    // ERROR_FILE_NOT_FOUND: the directory is there, and no name matches.
    result = AccessAfter(error);
  }
  if (access != nullptr) *access = result;
  SortEntries(&entries);
  return entries;
}

}  // namespace platform
