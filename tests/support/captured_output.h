#pragma once
// What the code under test prints to standard output or error in the test's
// own process. The stream's descriptor is pointed at a temporary file from
// construction until Finish (or the object's end), then given back, so an
// assertion that leaves the test early never leaves the stream captured.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <stdexcept>
#include <string>

#include "support/test_support.h"

namespace test_support {

class CapturedOutput {
 public:
  // stream: stdout or stderr.
  explicit CapturedOutput(std::FILE* stream = stdout) : stream_(stream) {
    std::fflush(stream_);
#ifdef _WIN32
    fd_ = _fileno(stream_);
    // Text mode, as a standard stream has: the runtime writes LF as CR LF.
    const int file =
        _open(file_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _S_IREAD | _S_IWRITE);
    saved_ = file < 0 ? -1 : _dup(fd_);
    const bool redirected = saved_ >= 0 && _dup2(file, fd_) == 0;
    if (file >= 0) _close(file);
#else
    fd_ = fileno(stream_);
    const int file = open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    saved_ = file < 0 ? -1 : fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    const bool redirected = saved_ >= 0 && dup2(file, fd_) >= 0;
    if (file >= 0) close(file);
#endif
    if (!redirected) {
      CloseSaved();
      throw std::runtime_error("cannot capture descriptor " + std::to_string(fd_));
    }
  }
  ~CapturedOutput() {
    Restore();
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Gives the stream back and answers everything written to it meanwhile,
  // each line ending in LF as it was printed.
  std::string Finish() {
    Restore();
    std::string text = ReadFile(file_);
#ifdef _WIN32
    std::string printed;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') printed += text[i];
    }
    text = printed;
#endif
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stream_);
#ifdef _WIN32
    _dup2(saved_, fd_);
#else
    dup2(saved_, fd_);
#endif
    CloseSaved();
  }
  void CloseSaved() {
    if (saved_ < 0) return;
#ifdef _WIN32
    _close(saved_);
#else
    close(saved_);
#endif
    saved_ = -1;
  }

  TempDir dir_;  // outlives the descriptors: the file is closed before it goes
  std::string file_ = dir_.Path("output");
  std::FILE* stream_;
  int fd_ = -1;
  int saved_ = -1;  // the stream's own descriptor while it is captured
};

}  // namespace test_support
