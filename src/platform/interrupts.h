#pragma once
// How the process meets signals and console events.

namespace platform {

// Called once, before anything is opened or written. A write past the
// file-size limit, or to a pipe whose reader has gone, fails as a write
// (which cw reports) instead of ending the process. An interrupt (SIGINT,
// SIGTERM, SIGHUP; on Windows Ctrl+C, Ctrl+Break and the console's close)
// first removes the temporary file of an output being written and gives the
// terminal back the settings that a key wait changed, then ends the process
// as it would have ended it. A signal that was ignored at the start stays
// ignored.
void PrepareSignals();

}  // namespace platform
