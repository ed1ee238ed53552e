#include "platform/console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/interrupt_cleanup.h"
#include "platform/rules.h"

namespace platform {

void WaitForKey() {
  std::fflush(stdout);
  termios saved{};
  const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    // An interrupt during the wait gives the terminal its settings back too.
    interrupt_cleanup::RecordTerminal(STDIN_FILENO, saved);
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  char c;
  while (read(STDIN_FILENO, &c, 1) < 0) {
    // retry on interruption; end of input or an error returns
    if (errno != EINTR) break;
  }
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    interrupt_cleanup::ForgetTerminal();
  }
}

void DebugOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool HoldStandardDescriptors() {
  bool outputOpen = true;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) outputOpen = false;
    // Every lower number is open by now, so the open takes this one.
    // Read-only: every write to it fails, so a closed standard output still
    // counts as one that cannot be written.
    if (open("/dev/null", O_RDONLY | O_NOCTTY) < 0) open("/", O_RDONLY | O_DIRECTORY);
  }
  return outputOpen;
}

int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // Compared as unsigned, so bytes from 0x80 up come after ASCII.
    const int ca = static_cast<unsigned char>(FoldCase(*a));
    const int cb = static_cast<unsigned char>(FoldCase(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

}  // namespace platform
