#pragma once
// Reading script files: opened read-only, read as raw bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens the file (each '\' of the name taken as '/'). False when it cannot
  // be opened or names anything but a regular file (a symbolic link to one
  // is one); a FIFO or a device is refused without waiting.
  bool Open(std::string_view name);
  bool IsOpen() const { return fd_ >= 0; }
  // The size in bytes; false when it cannot be read.
  bool Size(uint64_t* size);
  // Reads up to count bytes; answers the bytes read (fewer only at the end of
  // the file or on a read error).
  size_t Read(void* buffer, size_t count);
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace platform
