#pragma once
// The command-line driver: options, usage text, level-script filter and the
// processing of one script or of a directory tree.

#include <string>
#include <string_view>

// What main keeps of the command line besides the option flags.
struct CommandLine {
  bool showOps = false;
  std::string outName;     // the -output name; only its file-name part is used
  std::string scriptName;  // the script file, or with -dir the directory
};

// Reads the arguments after the command name into the option flags of
// options.h and the returned values. The last non-option argument is the
// script name; unless -dir came before it, it gets the script extension.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

// The extension starts at the last '.' of the file-name part and is replaced
// by ext; a file-name part without '.' gets ext appended.
std::string ReplaceExtension(std::string_view name, std::string_view ext);

void PrintUsage();

// True when the path contains one of the level-script names (case matters).
bool IsLevelScript(std::string_view path);

// Filter, compile, name, generate, save, list and reset for one script. An
// empty object name means the script's path with the object extension. The
// path is the name printed and reported; a non-empty openName is the name by
// which the file is opened from the current directory instead. False when
// its object could not be made (the run goes on, and fails at its end).
bool ProcessFile(const std::string& path, const std::string& objectName, bool showOps,
                 const std::string& openName = std::string());

// Every script of the directory (whose name ends in a separator), then, with
// recurse, every sub-directory depth first, each in listing order, entered
// relative to its parent by its own name, so no limit on the length of a full
// path applies, nor any on the depth. The directory itself must be one that
// can be entered and listed (otherwise the fatal report "Could not open"). A
// sub-directory that is there but cannot be entered or listed is passed
// over with "Could not open" and its full name, and the run fails at its end;
// one that is gone when the walk reaches it is passed over silently. Leaves
// the current directory at the last directory walked. False when the walk
// could not return to a directory it had come from and so stopped ("Could
// not return to" with that directory's name).
bool ProcessDirectory(const std::string& directory, bool recurse, bool showOps);

// The whole run after the arguments are known: banner, options, usage or
// processing, report, key wait. Returns the exit status: 1 also when an
// output could not be made; a compile error leaves through Compiler::Error
// (the program's fatal exit hook, or else the FatalError that it throws).
int RunDriver(int argc, const char* const argv[]);

// Before anything is opened or printed: a write past the file-size limit or
// to a gone reader fails as a write, an interrupt cleans up before it ends
// the process, and the standard descriptors are held.
void StartRun();
// Out of memory, wherever it happened: ends the run as a fatal error does,
// with "Out of memory" on standard error. Answers the exit status.
int ReportOutOfMemory();
// The end of every run, also one that a fatal error ends: the output printed
// so far is flushed; when any of it could not be written, "Could not write
// standard output" on standard error and status 1. Answers the exit status.
int FinishRun(int status);
