#pragma once
// What an interrupt undoes before the process ends: the temporary file of an
// output being written and the console mode of a key wait. Shared by the
// Windows layer's output files, console and console control handler, which
// runs on a thread of its own.

#include <windows.h>

#include <string>

namespace platform::interrupt_cleanup {

// Keeps the handler out for its lifetime, so that it never sees a temporary
// file that exists but is not recorded, or recorded but already renamed.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

// The temporary file that an interrupt removes; set and cleared while
// interrupts are held.
void RecordTemporary(const std::wstring& name);
void ForgetTemporary();

// The mode that an interrupt gives back to the console input.
void RecordConsoleMode(HANDLE input, DWORD mode);
void ForgetConsoleMode();

// Run by the handler, which then ends the process.
void Undo();

}  // namespace platform::interrupt_cleanup
