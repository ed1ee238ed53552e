#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/path.h"
#include "platform/rules.h"

namespace platform {

namespace {

// type is the entry's own type as the listing gave it (a link not followed);
// only a link, or an entry the listing could not type, is examined.
EntryKind KindOf(int dirFd, const char* name, unsigned char type) {
  struct stat st {};
  switch (type) {
    case DT_DIR:
      return EntryKind::kDirectory;
    case DT_REG:
      return EntryKind::kFile;
    case DT_LNK:
      break;
    case DT_UNKNOWN:
      if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::kOther;
      if (S_ISDIR(st.st_mode)) return EntryKind::kDirectory;
      if (S_ISREG(st.st_mode)) return EntryKind::kFile;
      if (!S_ISLNK(st.st_mode)) return EntryKind::kOther;
      break;
    default:
      return EntryKind::kOther;
  }
  // A link is a file unless it leads to a directory or to something that
  // would block when opened; a dangling link reads as a missing file.
  if (fstatat(dirFd, name, &st, 0) != 0) return EntryKind::kFile;
  return S_ISREG(st.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

// Where each directory entered by EnterSubdirectory was entered from,
// innermost last.
struct DirectoryId {
  dev_t device;
  ino_t inode;
};
std::vector<DirectoryId> g_enteredFrom;

// A descriptor that fchdir accepts, for a directory that need not be readable.
int OpenForChdir(const char* name, int extraFlags) {
#ifdef O_PATH
  const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | extraFlags;
#else
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | extraFlags;
#endif
  int fd;
  do {
    fd = open(name, flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Why a directory could not be opened, from the error of the call that failed.
DirectoryAccess AccessAfter(int error) {
  // A name that leads to no directory, or only through a link, which the walk
  // never follows (O_NOFOLLOW).
  if (error == ENOENT || error == ENOTDIR || error == ELOOP) return DirectoryAccess::kGone;
  return DirectoryAccess::kRefused;
}

}  // namespace

DirectoryAccess EnterSubdirectory(std::string_view name) {
  struct stat here {};
  if (stat(".", &here) != 0) return AccessAfter(errno);
  const std::string entry(name);
  const int fd = OpenForChdir(entry.c_str(), O_NOFOLLOW);
  if (fd < 0) return AccessAfter(errno);
  const bool entered = fchdir(fd) == 0;
  const int error = errno;
  close(fd);
  if (!entered) return AccessAfter(error);
  g_enteredFrom.push_back({here.st_dev, here.st_ino});
  return DirectoryAccess::kOpened;
}

bool LeaveSubdirectory() {
  if (g_enteredFrom.empty()) return false;
  const DirectoryId from = g_enteredFrom.back();
  const int fd = OpenForChdir("..", 0);
  if (fd < 0) return false;
  struct stat parent {};
  const bool left = fstat(fd, &parent) == 0 && parent.st_dev == from.device &&
                    parent.st_ino == from.inode && fchdir(fd) == 0;
  close(fd);
  if (left) g_enteredFrom.pop_back();
  return left;
}

std::vector<DirectoryEntry> ListDirectory(std::string_view directory, std::string_view pattern,
                                          DirectoryAccess* access) {
  std::vector<DirectoryEntry> entries;
  DirectoryAccess result = DirectoryAccess::kOpened;
  const std::string path = directory.empty() ? std::string(".") : ToSystemPath(directory);
  if (DIR* dir = opendir(path.c_str())) {
    const int fd = dirfd(dir);
    for (;;) {
      errno = 0;
      const dirent* e = readdir(dir);
      if (e == nullptr) break;
      const char* name = e->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (!MatchesPattern(name, pattern)) continue;
      entries.push_back({name, KindOf(fd, name, e->d_type)});
    }
    // A listing cut short is no listing: the caller would miss names silently.
    if (errno != 0) {
      result = AccessAfter(errno);
      entries.clear();
    }
    closedir(dir);
  } else {
    result = AccessAfter(errno);
  }
  if (access != nullptr) *access = result;
  SortEntries(&entries);
  return entries;
}

}  // namespace platform
