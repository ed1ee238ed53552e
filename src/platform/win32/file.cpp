/*
 * Reads a disk file through a system handle, where a null handle_ means closed for every method.
 * Open also notes the file's volume and index in identity_, the same form in which ReplaceableFile
 * compares a target with the inputs. Size and Read share the handle's file position.
 */
#include "platform/file.h"

#include <windows.h>

#include <string>

#include "platform/path.h"

namespace platform {

ReadOnlyFile::~ReadOnlyFile() {
  Close();
}

bool ReadOnlyFile::Open(std::string_view name) {
  Close();
  const std::string path = ToSystemPath(name);
  SECURITY_ATTRIBUTES security{};
  security.nLength = sizeof security;
  security.lpSecurityDescriptor = nullptr;
  security.bInheritHandle = FALSE;
  // Delete is not shared: while this handle is open, others may read and write the file but not
  // delete or rename it.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // A device name (NUL, CON, a pipe) opens too: only a file on disk is a script.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return false;
  }
  handle_ = h;
  BY_HANDLE_FILE_INFORMATION info{};
  identity_ = {};
  if (GetFileInformationByHandle(h, &info)) {
    identity_ = {info.dwVolumeSerialNumber,
                 (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  }
  return true;
}

bool ReadOnlyFile::IsOpen() const {
  return handle_ != nullptr;
}

bool ReadOnlyFile::Size(uint64_t* size) {
  if (handle_ == nullptr) return false;
  auto seek = [this](LONG low, LONG high, DWORD method, uint64_t* at) {
    LONG h = high;
    const DWORD l = SetFilePointer(handle_, low, &h, method);
    // 0xFFFFFFFF is also a valid low half of a large position, so the last error decides.
    if (l == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
    *at = (static_cast<uint64_t>(static_cast<DWORD>(h)) << 32) | l;
    return true;
  };
  uint64_t position = 0;
  uint64_t end = 0;
  if (!seek(0, 0, FILE_CURRENT, &position) || !seek(0, 0, FILE_END, &end)) return false;
  uint64_t back = 0;
  // The position goes back in two halves, or the next Read would start at the end: 0x180000000 is
  // passed as high 1 and low 0x80000000, whose sign does not matter when a high half is given.
  if (!seek(static_cast<LONG>(position & 0xFFFFFFFFu), static_cast<LONG>(position >> 32),
            FILE_BEGIN, &back)) {
    return false;
  }
  *size = end;
  return true;
}

size_t ReadOnlyFile::Read(void* buffer, size_t count) {
  if (handle_ == nullptr) return 0;
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const size_t left = count - done;
    // ReadFile counts in 32 bits, so a 3 GiB request takes at least three calls.
    const DWORD ask = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD got = 0;
    // End of file and a failed read both stop here, with the bytes so far counted.
    if (!ReadFile(handle_, out + done, ask, &got, nullptr) || got == 0) break;
    done += got;
  }
  return done;
}

void ReadOnlyFile::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

}  // namespace platform
