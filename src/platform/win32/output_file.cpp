#include "platform/output_file.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/interrupt_cleanup.h"
#include "platform/path.h"
#include "platform/rules.h"

namespace platform {

namespace {

// Temporary names tried before the directory counts as one where no file can
// be made (each taken only by a file left behind by a killed run).
constexpr int kMaxNameAttempts = 100;

// A name longer than this, with the temporary name beside it, is given to
// the system in its long form.
constexpr size_t kShortName = MAX_PATH - 40;
// Attempts at a step that another process holds up for a moment (a second
// run that examines or replaces the same file), and the longest pause
// between two.
constexpr int kMaxBusyAttempts = 40;
constexpr DWORD kMaxBusyPause = 50;

unsigned long g_temporaryCount = 0;  // temporary names this process has made

using interrupt_cleanup::InterruptsHeld;

// Runs attempt (its error, ERROR_SUCCESS when done) again while it fails
// because another process holds the file for a moment; false when it still
// fails.
template <typename Attempt>
bool UnlessBusy(Attempt attempt) {
  DWORD pause = 1;
  for (int n = 1;; ++n) {
    const DWORD error = attempt();
    if (error == ERROR_SUCCESS) return true;
    if (n == kMaxBusyAttempts || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
      return false;
    Sleep(pause);
    pause = pause * 2 > kMaxBusyPause ? kMaxBusyPause : pause * 2;
  }
}

// A long name in the form that no limit on a path's length applies to: full,
// and marked so that the system takes it as it stands.
std::wstring LongForm(const std::wstring& name) {
  if (name.size() < kShortName || name.rfind(L"\\\\?\\", 0) == 0) return name;
  std::vector<wchar_t> buffer(name.size() + MAX_PATH);
  for (;;) {
    const DWORD n =
        GetFullPathNameW(name.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (n == 0) return name;
    if (n < buffer.size()) {
      const std::wstring full(buffer.data(), n);
      if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
      return L"\\\\?\\" + full;
    }
    buffer.resize(n + 1);
  }
}

// The name in UTF-16 from the code page of the narrow calls, as they convert
// it themselves; empty when it does not convert.
std::wstring Wide(std::string_view name) {
  if (name.empty()) return std::wstring();
  const int n =
      MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), n);
  return wide;
}

// The name of the file that the open handle stands for, after every link;
// empty when the system cannot tell it.
std::wstring FinalName(HANDLE h) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return std::wstring();
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(n + 1);
  }
}

// What the existing name leads to: false when it is no regular file on disk,
// or one that must not be replaced (an input, a read-only file). *path
// becomes the final file's name when the name is a link.
bool ReplaceableFile(std::wstring* path, DWORD attributes, std::span<const FileIdentity> inputs) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // Opened for no access at all, through any link; a file that another run is
  // replacing at this moment may refuse an open for a while.
  HANDLE h = INVALID_HANDLE_VALUE;
  UnlessBusy([&] {
    h = CreateFileW(path->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return h != INVALID_HANDLE_VALUE ? ERROR_SUCCESS : GetLastError();
  });
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  bool replaceable =
      GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
  if (replaceable) {
    const FileIdentity identity{
        info.dwVolumeSerialNumber,
        (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    for (const FileIdentity& input : inputs) {
      if (input == identity) replaceable = false;
    }
  }
  if (replaceable && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    *path = FinalName(h);
    replaceable = !path->empty();
  }
  CloseHandle(h);
  return replaceable;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
  Discard();
}

void ReplacementFile::Discard() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
  if (!temporary_.empty()) {
    const InterruptsHeld held;
    DeleteFileW(temporary_.c_str());
    interrupt_cleanup::ForgetTemporary();
  }
  temporary_.clear();
}

bool ReplacementFile::Create(std::string_view target, OutputMode mode,
                             std::span<const FileIdentity> inputs) {
  Discard();
  mode_ = mode;
  failed_ = false;
  if (target.empty() || IsSeparator(target.back())) return false;
  std::wstring path = LongForm(Wide(ToSystemPath(target)));
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Only a name that is not there yet is made; any other failure (no such
    // directory, a device name) is one where nothing can be made.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  } else if (!ReplaceableFile(&path, attributes, inputs)) {
    return false;
  }

  const size_t separator = path.find_last_of(L"\\/");
  const std::wstring directory =
      separator == std::wstring::npos ? L"" : path.substr(0, separator + 1);
  for (int attempt = 0; handle_ == nullptr; ++attempt) {
    if (attempt == kMaxNameAttempts) return false;
    std::wstring name =
        directory + Wide(TemporaryName("", GetCurrentProcessId(), g_temporaryCount++));
    const InterruptsHeld held;
    // Delete shared, so that an interrupt can remove it while it is open.
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      handle_ = h;
      temporary_ = std::move(name);
      interrupt_cleanup::RecordTemporary(temporary_);
    } else if (GetLastError() != ERROR_FILE_EXISTS) {
      return false;
    }
  }
  final_ = std::move(path);
  return true;
}

void ReplacementFile::Write(const void* data, size_t size) {
  if (handle_ == nullptr) failed_ = true;
  if (failed_) return;
  const char* bytes = static_cast<const char*>(data);
  std::string text;
  if (mode_ == OutputMode::kText) {
    // As the runtime library's text mode writes it.
    text.reserve(size + size / 16);
    for (size_t i = 0; i < size; ++i) {
      if (bytes[i] == '\n') text += '\r';
      text += bytes[i];
    }
    bytes = text.data();
    size = text.size();
  }
  while (!failed_ && size > 0) {
    const DWORD ask = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD done = 0;
    if (!WriteFile(handle_, bytes, ask, &done, nullptr) || done == 0) {
      failed_ = true;
    } else {
      bytes += done;
      size -= done;
    }
  }
}

OutputResult ReplacementFile::Commit() {
  if (handle_ == nullptr) {
    Discard();
    return OutputResult::kNotCreated;
  }
  const bool closed = CloseHandle(handle_) != 0;
  handle_ = nullptr;
  if (failed_ || !closed) {
    Discard();
    return OutputResult::kNotWritten;
  }
  // The wide form of MoveFileExA, which converts its names to it itself. A
  // target that another run holds open for a moment to examine it cannot be
  // replaced until it lets go.
  const bool moved = UnlessBusy([&] {
    const InterruptsHeld held;
    if (!MoveFileExW(temporary_.c_str(), final_.c_str(), MOVEFILE_REPLACE_EXISTING))
      return GetLastError();
    interrupt_cleanup::ForgetTemporary();
    temporary_.clear();
    return static_cast<DWORD>(ERROR_SUCCESS);
  });
  if (!moved) {
    Discard();
    return OutputResult::kNotCreated;
  }
  return OutputResult::kWritten;
}

}  // namespace platform
