#pragma once
// Reading script files: opened read-only, read as raw bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// What tells one file from another, whatever names lead to it: the device and
// inode on POSIX, the volume serial number and file index on Windows. All
// zeros: not known (it matches no file).
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens the file (each '\' of the name taken as '/' on POSIX). False when
  // it cannot be opened or names anything but a regular file (a symbolic link
  // to one is one); a FIFO or a device is refused without waiting.
  bool Open(std::string_view name);
  bool IsOpen() const;
  // The size in bytes when it was opened; false when it cannot be read.
  bool Size(uint64_t* size);
  // Reads up to count bytes; answers the bytes read (fewer only at the end of
  // the file or on a read error).
  size_t Read(void* buffer, size_t count);
  void Close();
  // The identity of the file last opened, taken at its opening.
  FileIdentity Identity() const { return identity_; }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // the file's HANDLE while it is open
#else
  int fd_ = -1;
  int64_t size_ = -1;  // taken when the file was checked at its opening
#endif
  FileIdentity identity_;
};

}  // namespace platform
