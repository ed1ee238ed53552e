#pragma once
// What an interrupt undoes before the process ends: the temporary file of an
// output being written and the terminal settings (on Windows the console
// mode) of a key wait. Shared by the layer's output files, console and
// interrupt handler; used nowhere outside the layer.

#ifdef _WIN32
#include <windows.h>

#include <string>
#else
#include <termios.h>

#include <csignal>
#endif

namespace platform::interrupt_cleanup {

// Holds interrupts back for its lifetime (on Windows it keeps out the console
// control handler, which runs on a thread of its own), so that the handler
// never sees a temporary file that exists but is not recorded, or recorded
// but already renamed.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

#ifndef _WIN32
 private:
  sigset_t previous_;
#endif
};

// The temporary file that an interrupt removes; recorded and forgotten while
// interrupts are held.
#ifdef _WIN32
void RecordTemporary(const std::wstring& name);
#else
// name in the directory of directoryFd (or AT_FDCWD). A name longer than the
// record holds is not recorded; no temporary name is.
void RecordTemporary(int directoryFd, const char* name);
#endif
void ForgetTemporary();

// The settings that an interrupt gives back to the terminal (console input).
#ifdef _WIN32
void RecordTerminal(HANDLE input, DWORD mode);
#else
void RecordTerminal(int fd, const termios& settings);
#endif
void ForgetTerminal();

// Run by the handler before it ends the process: on POSIX only calls that
// are safe in a signal handler.
void Undo();

}  // namespace platform::interrupt_cleanup
