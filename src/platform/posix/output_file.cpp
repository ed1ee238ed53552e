#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/interrupt_cleanup.h"
#include "platform/path.h"
#include "platform/rules.h"

namespace platform {

namespace {

using interrupt_cleanup::InterruptsHeld;

// Links followed from a target before it counts as a loop, as the system's
// own limit.
constexpr int kMaxLinks = 40;
// Temporary names tried before the directory counts as one where no file can
// be made (each taken only by a file left behind by a killed run).
constexpr int kMaxNameAttempts = 100;
// The longest name handed to one call: a longer directory name is opened a
// part at a time.
constexpr size_t kMaxCallName = PATH_MAX - 1;

#ifdef O_PATH
constexpr int kDirectoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

unsigned long g_temporaryCount = 0;  // temporary names this process has made

pid_t ProcessId() {
  static const pid_t pid = getpid();
  return pid;
}

uid_t EffectiveUser() {
  static const uid_t uid = geteuid();
  return uid;
}

// Read once, the first time a file is replaced: the system has no call that
// reads it without setting it.
mode_t ProcessUmask() {
  static const mode_t mask = [] {
    const mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return mask;
}

// Whether a file made without a name can be given one: through
// /proc/self/fd, which a system without /proc mounted lacks. Asked once.
bool CanNameAnonymousFiles() {
  static const bool can = access("/proc/self/fd", X_OK) == 0;
  return can;
}

// The text of the link; empty when it cannot be read.
std::string ReadLink(int directory, const std::string& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlinkat(directory, link.c_str(), buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

// A descriptor of the directory named relative to base, however long the
// name: one that the system would refuse as too long is opened a part at a
// time, each part ending at a separator. -1 when it cannot be opened.
int OpenDirectory(int base, const std::string& name) {
  if (name.size() <= kMaxCallName) return openat(base, name.c_str(), kDirectoryFlags);
  int at = base;
  int owned = -1;
  for (size_t start = 0; start < name.size();) {
    size_t end = name.size();
    if (end - start > kMaxCallName) {
      const size_t separator = name.rfind('/', start + kMaxCallName - 1);
      if (separator == std::string::npos || separator < start) {
        if (owned >= 0) close(owned);
        errno = ENAMETOOLONG;
        return -1;
      }
      end = separator + 1;
    }
    const int fd = openat(at, name.substr(start, end - start).c_str(), kDirectoryFlags);
    if (owned >= 0) close(owned);
    if (fd < 0) return -1;
    at = owned = fd;
    start = end;
  }
  return owned;
}

// An existing file that an open for writing would refuse is not replaced
// either: renaming over it would pass over its write protection. Its own
// owner's bits decide without a further call.
bool MayWrite(int directory, const std::string& name, const struct stat& info) {
  if (EffectiveUser() == 0) return true;
  if (info.st_uid == EffectiveUser()) return (info.st_mode & S_IWUSR) != 0;
  return faccessat(directory, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// A regular file that may be replaced: no input of the run, not protected.
bool Replaceable(int directory, const std::string& name, const struct stat& info,
                 std::span<const FileIdentity> inputs) {
  if (!S_ISREG(info.st_mode)) return false;
  const FileIdentity identity{static_cast<uint64_t>(info.st_dev),
                              static_cast<uint64_t>(info.st_ino)};
  for (const FileIdentity& input : inputs) {
    if (input == identity) return false;
  }
  return MayWrite(directory, name, info);
}

// The first temporary name in the directory that make (0, or an errno) can
// give a file, recorded for an interrupt to remove together with making it.
template <typename Make>
std::optional<std::string> TakeTemporaryName(int directory, Make make) {
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    std::string name =
        TemporaryName("", static_cast<unsigned long>(ProcessId()), g_temporaryCount++);
    const InterruptsHeld held;
    const int error = make(name);
    if (error == 0) {
      interrupt_cleanup::RecordTemporary(directory, name.c_str());
      return name;
    }
    if (error != EEXIST && error != EINTR) break;
  }
  return std::nullopt;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
  Discard();
}

int ReplacementFile::Directory() const {
  return directory_ >= 0 ? directory_ : AT_FDCWD;
}

void ReplacementFile::Discard() {
  // A file without a name goes with its descriptor.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  anonymous_ = false;
  if (!temporary_.empty()) {
    const InterruptsHeld held;
    unlinkat(Directory(), temporary_.c_str(), 0);
    interrupt_cleanup::ForgetTemporary();
  }
  temporary_.clear();
  if (directory_ >= 0) close(directory_);
  directory_ = -1;
}

bool ReplacementFile::MoveTo(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  if (name.empty()) return false;
  if (name.size() < path.size()) {
    // The directory is opened relative to the one the name stood in.
    const int fd =
        OpenDirectory(Directory(), std::string(path.substr(0, path.size() - name.size())));
    if (fd < 0) return false;
    if (directory_ >= 0) close(directory_);
    directory_ = fd;
  }
  final_ = std::string(name);
  return true;
}

bool ReplacementFile::Create(std::string_view target, OutputMode mode,
                             std::span<const FileIdentity> inputs) {
  Discard();
  (void)mode;  // text and binary are the same bytes here
  failed_ = false;
  if (!Prepare(ToSystemPath(target), inputs)) {
    Discard();
    return false;
  }
  return true;
}

bool ReplacementFile::Prepare(const std::string& path, std::span<const FileIdentity> inputs) {
  // The file that the name leads to: each link of a chain replaced by what it
  // names, relative to the link's own directory. The target is examined
  // without being opened, so nothing here waits for a reader.
  if (!MoveTo(path)) return false;
  struct stat info {};
  bool exists = false;
  for (int links = 0;; ++links) {
    if (fstatat(Directory(), final_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return false;
      break;  // a new file, also where a dangling link points
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      break;
    }
    const std::string link = ReadLink(Directory(), final_);
    if (links == kMaxLinks || link.empty() || !MoveTo(link)) return false;
  }
  replacing_ = exists;
  if (exists && !Replaceable(Directory(), final_, info, inputs)) return false;

#ifdef O_TMPFILE
  // A target that does not exist yet gets a file without a name, which its
  // name is given to once it is complete: that costs the file system far
  // less than a rename, and a killed run leaves nothing at all behind.
  if (!exists && CanNameAnonymousFiles()) {
    fd_ = openat(Directory(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      anonymous_ = true;
      return true;
    }
    // The file system makes no such files: a temporary file by name.
  }
#endif
  const mode_t permissions = exists ? info.st_mode & 0777 : 0666;
  const std::optional<std::string> name = TakeTemporaryName(Directory(), [&](const std::string& n) {
    // A name of its own: an existing file, link or FIFO of that name is never
    // opened.
    fd_ = openat(Directory(), n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    return fd_ >= 0 ? 0 : errno;
  });
  if (!name) return false;
  temporary_ = *name;
  // The umask narrows the bits that the new file was created with, which are
  // those of the file it replaces; a new target keeps the umask's.
  if (exists && (permissions & ~ProcessUmask()) != permissions) fchmod(fd_, permissions);
  return true;
}

void ReplacementFile::Write(const void* data, size_t size) {
  if (fd_ < 0) failed_ = true;
  const char* bytes = static_cast<const char*>(data);
  while (!failed_ && size > 0) {
    const ssize_t n = write(fd_, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
    } else {
      bytes += n;
      size -= static_cast<size_t>(n);
    }
  }
}

OutputResult ReplacementFile::Commit() {
  if (fd_ < 0) {
    Discard();
    return OutputResult::kNotCreated;
  }
  if (anonymous_) return CommitAnonymous();
  // The descriptor is released whatever close answers.
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (failed_ || !closed) {
    Discard();
    return OutputResult::kNotWritten;
  }
  return Replace();
}

OutputResult ReplacementFile::CommitAnonymous() {
  if (failed_) {
    Discard();
    return OutputResult::kNotWritten;
  }
  // Named while it is open, the only way such a file can be.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (linkat(AT_FDCWD, self.c_str(), Directory(), final_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    if (errno != EEXIST) {
      Discard();
      return OutputResult::kNotCreated;
    }
    // Another process made the target meanwhile: it is replaced as a target
    // that existed is, by a file of a temporary name.
    struct stat info {};
    if (fstatat(Directory(), final_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !Replaceable(Directory(), final_, info, {})) {
      Discard();
      return OutputResult::kNotCreated;
    }
    const std::optional<std::string> name =
        TakeTemporaryName(Directory(), [&](const std::string& n) {
          return linkat(AT_FDCWD, self.c_str(), Directory(), n.c_str(), AT_SYMLINK_FOLLOW) == 0
                     ? 0
                     : errno;
        });
    if (!name) {
      Discard();
      return OutputResult::kNotCreated;
    }
    temporary_ = *name;
    anonymous_ = false;
    replacing_ = true;
    fchmod(fd_, info.st_mode & 0777);
    return Commit();
  }
  // A close that reports a failed write takes the new name away again: the
  // target did not exist before.
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (!closed) unlinkat(Directory(), final_.c_str(), 0);
  Discard();
  return closed ? OutputResult::kWritten : OutputResult::kNotWritten;
}

OutputResult ReplacementFile::Replace() {
#ifdef RENAME_EXCHANGE
  if (replacing_ && ExchangeAndRemoveOld()) {
    Discard();
    return OutputResult::kWritten;
  }
#endif
  {
    const InterruptsHeld held;
    if (renameat(Directory(), temporary_.c_str(), Directory(), final_.c_str()) != 0) {
      Discard();
      return OutputResult::kNotCreated;
    }
    interrupt_cleanup::ForgetTemporary();
    temporary_.clear();
  }
  Discard();
  return OutputResult::kWritten;
}

#ifdef RENAME_EXCHANGE
bool ReplacementFile::ExchangeAndRemoveOld() {
  // Renaming over a file makes ext4 allocate and start writing the new file's
  // blocks at once, which costs several times the rest of the write; trading
  // the two names and then removing the old file does not. Interrupts wait
  // until both steps are done; a kill between them leaves the old file under
  // the temporary name.
  const InterruptsHeld held;
  const int at = Directory();
  if (renameat2(at, temporary_.c_str(), at, final_.c_str(), RENAME_EXCHANGE) != 0)
    return false;  // no such call on this file system, or the target went: a rename then
  if (unlinkat(at, temporary_.c_str(), 0) != 0 && errno == EISDIR) {
    // A directory took the target's place meanwhile: it is put back.
    renameat2(at, temporary_.c_str(), at, final_.c_str(), RENAME_EXCHANGE);
    return false;
  }
  interrupt_cleanup::ForgetTemporary();
  temporary_.clear();
  return true;
}
#endif

}  // namespace platform
