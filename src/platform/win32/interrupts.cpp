#include "platform/interrupts.h"

#include <windows.h>

#include <string>

#include "platform/interrupt_cleanup.h"

namespace platform {

namespace interrupt_cleanup {

namespace {

struct Section {
  Section() { InitializeCriticalSection(&section); }
  CRITICAL_SECTION section;
};

// Made at its first use, however the globals' constructors are ordered.
CRITICAL_SECTION& Lock() {
  static Section lock;
  return lock.section;
}

std::wstring g_temporary;  // empty: none
HANDLE g_consoleInput = nullptr;
DWORD g_consoleMode = 0;

}  // namespace

InterruptsHeld::InterruptsHeld() {
  EnterCriticalSection(&Lock());
}

InterruptsHeld::~InterruptsHeld() {
  LeaveCriticalSection(&Lock());
}

void RecordTemporary(const std::wstring& name) {
  g_temporary = name;
}

void ForgetTemporary() {
  g_temporary.clear();
}

void RecordTerminal(HANDLE input, DWORD mode) {
  const InterruptsHeld held;
  g_consoleInput = input;
  g_consoleMode = mode;
}

void ForgetTerminal() {
  const InterruptsHeld held;
  g_consoleInput = nullptr;
}

void Undo() {
  // Never left: the process ends with the lock held, so no output is begun
  // or renamed meanwhile.
  EnterCriticalSection(&Lock());
  // The file is open for writing, with delete shared: it goes when the
  // process's handles close.
  if (!g_temporary.empty()) DeleteFileW(g_temporary.c_str());
  if (g_consoleInput != nullptr) SetConsoleMode(g_consoleInput, g_consoleMode);
}

}  // namespace interrupt_cleanup

namespace {

BOOL WINAPI OnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      interrupt_cleanup::Undo();
      // As the system's own handler ends the process, but without running
      // the runtime library's exit, which the interrupted thread may hold.
      TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void PrepareSignals() {
  // The system has no file-size limit signal, and a write to a pipe whose
  // reader has gone fails as a write: only interrupts need a handler.
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

}  // namespace platform
