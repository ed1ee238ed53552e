#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/path.h"
#include "platform/rules.h"

namespace platform {

namespace {

EntryKind KindOf(int dirFd, const char* name) {
  struct stat st {};
  if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::kOther;
  if (S_ISDIR(st.st_mode)) return EntryKind::kDirectory;
  if (S_ISREG(st.st_mode)) return EntryKind::kFile;
  if (!S_ISLNK(st.st_mode)) return EntryKind::kOther;
  // A link is a file unless it leads to a directory or to something that
  // would block when opened; a dangling link reads as a missing file.
  if (fstatat(dirFd, name, &st, 0) != 0) return EntryKind::kFile;
  return S_ISREG(st.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(std::string_view directory, std::string_view pattern) {
  std::vector<DirectoryEntry> entries;
  const std::string path = directory.empty() ? std::string(".") : ToSystemPath(directory);
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return entries;
  const int fd = dirfd(dir);
  while (const dirent* e = readdir(dir)) {
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (!MatchesPattern(name, pattern)) continue;
    entries.push_back({name, KindOf(fd, name)});
  }
  closedir(dir);
  SortEntries(&entries);
  return entries;
}

}  // namespace platform
