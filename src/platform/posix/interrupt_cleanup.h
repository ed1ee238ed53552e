#pragma once
// What an interrupt undoes before the process ends: the temporary file of an
// output being written and the terminal settings of a key wait. Shared by the
// POSIX layer's output files, console and signal handler.

#include <termios.h>

#include <csignal>

namespace platform::interrupt_cleanup {

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime, so that the handler
// never sees a temporary file that exists but is not recorded, or recorded but
// already renamed.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The temporary file that an interrupt removes: name in the directory of
// directoryFd (or AT_FDCWD). Set and cleared while interrupts are held.
// False, nothing recorded, when the name is longer than the record holds
// (no temporary name is).
bool RecordTemporary(int directoryFd, const char* name);
void ForgetTemporary();

// The settings that an interrupt gives back to the terminal of fd.
void RecordTerminal(int fd, const termios& settings);
void ForgetTerminal();

// Run by the signal handler: only calls that are safe there.
void Undo();

}  // namespace platform::interrupt_cleanup
