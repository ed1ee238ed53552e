#include "platform/interrupts.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/interrupt_cleanup.h"

namespace platform {

namespace interrupt_cleanup {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler: each record is written while interrupts are held, and
// its flag is set last and cleared first.
volatile sig_atomic_t g_hasTemporary = 0;
int g_temporaryDirectory = AT_FDCWD;
char g_temporaryName[64];

volatile sig_atomic_t g_hasTerminal = 0;
int g_terminalFd = -1;
termios g_terminalSettings;

sigset_t Interrupts() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kInterrupts) sigaddset(&set, sig);
  return set;
}

}  // namespace

InterruptsHeld::InterruptsHeld() {
  const sigset_t set = Interrupts();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

InterruptsHeld::~InterruptsHeld() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void RecordTemporary(int directoryFd, const char* name) {
  g_hasTemporary = 0;
  const size_t length = std::strlen(name);
  if (length >= sizeof g_temporaryName) return;
  std::memcpy(g_temporaryName, name, length + 1);
  g_temporaryDirectory = directoryFd;
  g_hasTemporary = 1;
}

void ForgetTemporary() {
  g_hasTemporary = 0;
}

void RecordTerminal(int fd, const termios& settings) {
  g_hasTerminal = 0;
  g_terminalFd = fd;
  g_terminalSettings = settings;
  g_hasTerminal = 1;
}

void ForgetTerminal() {
  g_hasTerminal = 0;
}

void Undo() {
  if (g_hasTemporary) unlinkat(g_temporaryDirectory, g_temporaryName, 0);
  if (g_hasTerminal) tcsetattr(g_terminalFd, TCSANOW, &g_terminalSettings);
}

}  // namespace interrupt_cleanup

namespace {

void OnInterrupt(int sig) {
  interrupt_cleanup::Undo();
  // Ended as the signal ends a process that does not catch it: the shell
  // sees 128 plus its number.
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

}  // namespace

void PrepareSignals() {
  // Failed writes are reported, and the run goes on.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int sig : interrupt_cleanup::kInterrupts) sigaddset(&action.sa_mask, sig);
  for (int sig : interrupt_cleanup::kInterrupts) {
    struct sigaction previous {};
    // A run started with the signal ignored (nohup, a background job) keeps it so.
    if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

}  // namespace platform
