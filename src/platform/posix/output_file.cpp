#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/path.h"
#include "platform/rules.h"

namespace platform {

namespace {

// Links followed from a target before it counts as a loop, as the system's
// own limit.
constexpr int kMaxLinks = 40;
// Temporary names tried before the directory counts as one where no file can
// be made (each taken only by a file left behind by a killed run).
constexpr int kMaxNameAttempts = 100;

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
std::string ReadLink(const std::string& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

// An existing file that an open for writing would refuse is not replaced
// either: renaming over it would pass over its write protection. Its own
// owner's bits decide without a further call.
bool MayWrite(const std::string& path, const struct stat& info) {
  if (EffectiveUser() == 0) return true;
  if (info.st_uid == EffectiveUser()) return (info.st_mode & S_IWUSR) != 0;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

ReplacementFile::~ReplacementFile() {
  Discard();
}

void ReplacementFile::Discard() {
  // A file without a name goes with its descriptor.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  anonymous_ = false;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool ReplacementFile::Create(std::string_view target, OutputMode mode,
                             std::span<const FileIdentity> inputs) {
  Discard();
  (void)mode;  // text and binary are the same bytes here
  failed_ = false;
  // The file that the name leads to: each link of a chain replaced by what it
  // names, relative to the link's own directory. The target is examined
  // without being opened, so nothing here waits for a reader.
  std::string path = ToSystemPath(target);
  if (path.empty() || path.back() == '/') return false;
  struct stat info {};
  bool exists = false;
  for (int links = 0;; ++links) {
    if (lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return false;
      break;  // a new file, also where a dangling link points
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      break;
    }
    const std::string link = ReadLink(path);
    if (links == kMaxLinks || link.empty()) return false;
    if (link.front() == '/') {
      path = link;
    } else {
      path.resize(path.size() - FileNamePart(path).size());
      path += link;
    }
  }
  mode_t permissions = 0666;
  replacing_ = exists;
  if (exists) {
    if (!S_ISREG(info.st_mode)) return false;
    const FileIdentity identity{static_cast<uint64_t>(info.st_dev),
                                static_cast<uint64_t>(info.st_ino)};
    for (const FileIdentity& input : inputs) {
      if (input == identity) return false;
    }
    if (!MayWrite(path, info)) return false;
    permissions = info.st_mode & 0777;
  }

#ifdef O_TMPFILE
  // A target that does not exist yet gets a file without a name, which its
  // name is given to once it is complete: that costs the file system far
  // less than a rename, and a killed run leaves nothing at all behind.
  if (!exists && CanNameAnonymousFiles()) {
    const std::string directory = path.substr(0, path.size() - FileNamePart(path).size());
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      anonymous_ = true;
      final_ = std::move(path);
      return true;
    }
    // The file system makes no such files: a temporary file by name.
  }
#endif
  for (int attempt = 0; fd_ < 0; ++attempt) {
    if (attempt == kMaxNameAttempts) return false;
    std::string name =
        TemporaryName(path, static_cast<unsigned long>(ProcessId()), g_temporaryCount++);
    // A name of its own: an existing file, link or FIFO of that name is never
    // opened.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = std::move(name);
    } else if (errno != EEXIST && errno != EINTR) {
      return false;
    }
  }
  // The umask narrows the bits that the new file was created with.
  if (exists && (permissions & ~ProcessUmask()) != permissions) fchmod(fd_, permissions);
  final_ = std::move(path);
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
  if (anonymous_) {
    // Named while it is open, the only way such a file can be. A file of the
    // target's name made meanwhile by another process is not replaced.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const bool named = !failed_ && linkat(AT_FDCWD, self.c_str(), AT_FDCWD, final_.c_str(),
                                          AT_SYMLINK_FOLLOW) == 0;
    // A close that reports a failed write takes the new name away again: the
    // target did not exist before.
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (named && !closed) unlink(final_.c_str());
    Discard();
    if (failed_ || !closed) return OutputResult::kNotWritten;
    return named ? OutputResult::kWritten : OutputResult::kNotCreated;
  }
  // The descriptor is released whatever close answers.
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (failed_ || !closed) {
    Discard();
    return OutputResult::kNotWritten;
  }
#ifdef RENAME_EXCHANGE
  if (replacing_ && ExchangeAndRemoveOld()) return OutputResult::kWritten;
#endif
  if (rename(temporary_.c_str(), final_.c_str()) != 0) {
    Discard();
    return OutputResult::kNotCreated;
  }
  temporary_.clear();
  return OutputResult::kWritten;
}

#ifdef RENAME_EXCHANGE
bool ReplacementFile::ExchangeAndRemoveOld() {
  // Renaming over a file makes ext4 allocate and start writing the new file's
  // blocks at once, which costs several times the rest of the write; trading
  // the two names and then removing the old file does not. A kill between the
  // two steps leaves the old file under the temporary name.
  if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, final_.c_str(), RENAME_EXCHANGE) != 0)
    return false;  // no such call on this file system, or the target went: a rename then
  if (unlink(temporary_.c_str()) != 0 && errno == EISDIR) {
    // A directory took the target's place meanwhile: it is put back.
    renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, final_.c_str(), RENAME_EXCHANGE);
    return false;
  }
  temporary_.clear();
  return true;
}
#endif

}  // namespace platform
