#pragma once
// The files that cw writes (objects, animlist.txt): each is written whole or
// not at all.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace platform {

enum class OutputMode {
  kBinary,  // the bytes as given
  kText,    // each '\n' written as CR LF on Windows
};

enum class OutputResult {
  kWritten,
  kNotCreated,  // nothing was made: the target is as it was
  kNotWritten,  // the bytes could not all be written: the target is as it was
};

// A file that replaces its target only once it is complete. The bytes go to
// a new temporary file in the directory where the target lands (for a
// symbolic link, that of the file the chain of links names), which is closed
// and then renamed over the target (on Linux, a target that does not exist
// yet is given to a file without a name instead, and an existing one trades
// names with the temporary file, which then goes); a process killed meanwhile
// leaves the target whole and at most the temporary file, whose name never
// ends in ".cw" or ".os"; an interrupt removes it (see PrepareSignals). A
// target that another process makes meanwhile is replaced as an existing one
// is. The new file keeps the permission bits of the file that it replaces (a
// new one gets 0666 less the umask). Names of any length are written: no
// limit of the system on a full path applies. Whatever is not committed is
// removed, also when the object is destroyed during an unwinding.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary file for target (each '\' taken as '/' on POSIX).
  // False, nothing made, when the target exists and is not a regular file
  // after following links (a FIFO, a device, a socket, a directory: none is
  // opened), is one of inputs, may not be written by this process, or when
  // no file can be made in its directory.
  bool Create(std::string_view target, OutputMode mode, std::span<const FileIdentity> inputs = {});
  // Appends bytes; a failure is kept for Commit.
  void Write(const void* data, size_t size);
  // Closes the temporary file and renames it over the target. kNotWritten
  // when a write or the close failed, kNotCreated when the rename failed; the
  // temporary file is removed then.
  OutputResult Commit();

 private:
  void Discard();

  bool failed_ = false;
#ifdef _WIN32
  // Names in UTF-16, so that no limit of the system's narrow calls on a
  // name's length applies.
  std::wstring temporary_;  // the temporary file's name while it exists
  std::wstring final_;      // the name it is renamed to
  OutputMode mode_ = OutputMode::kBinary;
  void* handle_ = nullptr;  // the temporary file's HANDLE while it is open
#else
  // Names within the directory of the file that the target leads to, which
  // directory_ holds open (-1: the current directory).
  int directory_ = -1;
  std::string temporary_;  // the temporary file's name while it has one
  std::string final_;      // the name it takes
  int fd_ = -1;
  bool anonymous_ = false;  // the file has no name until it is committed
  bool replacing_ = false;  // the target exists
  int Directory() const;    // as the system's calls take it
  // The directory and name of path, relative to the directory now open.
  bool MoveTo(std::string_view path);
  bool Prepare(const std::string& path, std::span<const FileIdentity> inputs);
  OutputResult CommitAnonymous();
  // Puts the closed temporary file in the target's place.
  OutputResult Replace();
  // Trades the temporary name and the target's, then removes the old file;
  // false, nothing changed, where that cannot be done.
  bool ExchangeAndRemoveOld();
#endif
};

}  // namespace platform
