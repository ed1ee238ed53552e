#include "driver/driver.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "animreport/anim_list.h"
#include "compiler/compiler.h"
#include "driver/level_scripts.h"
#include "objcode/code_buffer.h"
#include "options/options.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/interrupts.h"
#include "platform/output_file.h"
#include "platform/path.h"

namespace {

constexpr const char* kScriptExtension = ".cw";
constexpr const char* kObjectExtension = ".os";

// An output of the run (an object, the report) could not be made, or a
// directory of the walk could not be opened: the run goes on and fails at
// its end.
bool g_outputLost = false;
// Standard output was closed when the run started.
bool g_outputClosed = false;

bool IsOption(const char* arg, const char* option) {
  return platform::CompareNoCase(arg, option) == 0;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (IsOption(arg, "-showops")) {
      line.showOps = true;
    } else if (IsOption(arg, "-output")) {
      if (i + 1 < argc) line.outName = argv[++i];
    } else if (IsOption(arg, "-keypress")) {
      g_keyPress = true;
    } else if (IsOption(arg, "-debug")) {
      g_debug = true;
    } else if (IsOption(arg, "-listanims")) {
      g_listAnims = true;
    } else if (IsOption(arg, "-nocompile")) {
      g_noCompile = true;
    } else if (IsOption(arg, "-dir")) {
      g_dirMode = true;
      if (i + 1 < argc) g_recurse = argv[++i][0] == '1';
    } else {
      line.scriptName = g_dirMode ? std::string(arg) : ReplaceExtension(arg, kScriptExtension);
    }
  }
  return line;
}

std::string ReplaceExtension(std::string_view name, std::string_view ext) {
  const std::string_view fileName = platform::FileNamePart(name);
  const size_t dot = fileName.rfind('.');
  std::string out(name.substr(
      0, dot == std::string_view::npos ? name.size() : name.size() - fileName.size() + dot));
  out += ext;
  return out;
}

void PrintUsage() {
  std::printf("cw [-output <name>]\n");
  std::printf("   [-showops]\n");
  std::printf("   [-debug]\n");
  std::printf("   [-keypress]\n");
  std::printf("   [-listanims]\t(generates animlist.txt)\n");
  std::printf("   [-nocompile]\t(doesn't output a .os file)\n");
  std::printf("   [-dir <1/0>]\t(uses script file as directory. 1 means recurse, 0 doesn't)\n");
  std::printf("   <script file>\n");
}

bool IsLevelScript(std::string_view path) {
  for (const char* name : kLevelScripts) {
    if (path.find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool ProcessFile(const std::string& path, const std::string& objectName, bool showOps,
                 const std::string& openName) {
  bool saved = true;
  if (g_listAnims && IsLevelScript(path)) {
    std::printf("Rejecting %s...\n", path.c_str());
  } else {
    g_animList.BeginScript(path.c_str());
    std::printf("Processing %s...\n", path.c_str());
    g_compiler.CompileFile(path.c_str(), openName.empty() ? nullptr : openName.c_str());
    const std::string name =
        objectName.empty() ? ReplaceExtension(path, kObjectExtension) : objectName;
    if (!g_noCompile) {
      g_codeBuffer.WriteObject();
      saved = g_codeBuffer.SaveObject(name.c_str(), &g_compiler.InputFiles());
      if (showOps) g_codeBuffer.ShowOps();
    }
  }
  // Every script, compiled or rejected, leaves a fresh compiler and buffer.
  g_compiler.Reset();
  g_codeBuffer.Reset();
  if (!saved) g_outputLost = true;
  return saved;
}

namespace {

using platform::DirectoryAccess;

// A directory that the walk has entered and not yet left.
struct WalkLevel {
  std::vector<std::string> subdirectories;  // listing order
  size_t next = 0;                          // the first not yet walked
  size_t nameLength = 0;                    // its full name: the walk's path cut to this length
};

// Compiles the scripts of the current directory, whose full name is path,
// and with recurse keeps its sub-directories in *level. Scripts are opened by
// their own names, so no limit on the length of a full path skips any;
// printed paths are the full ones. False when the directory cannot be listed.
bool VisitCurrentDirectory(const std::string& path, bool recurse, bool showOps, WalkLevel* level) {
  DirectoryAccess access = DirectoryAccess::kOpened;
  for (const platform::DirectoryEntry& e : platform::ListDirectory("", "*.cw", &access)) {
    if (e.kind == platform::EntryKind::kFile)
      ProcessFile(path + e.name, std::string(), showOps, e.name);
  }
  if (access != DirectoryAccess::kOpened) return false;
  if (!recurse) return true;
  for (platform::DirectoryEntry& e : platform::ListDirectory("", "*.*", &access)) {
    if (e.kind == platform::EntryKind::kDirectory)
      level->subdirectories.push_back(std::move(e.name));
  }
  return access == DirectoryAccess::kOpened;
}

// A directory of the walk that is there but cannot be entered or listed is
// passed over, and the run fails at its end.
void ReportClosedDirectory(const std::string& path) {
  std::printf("Could not open %s\n", path.c_str());
  g_outputLost = true;
}

}  // namespace

bool ProcessDirectory(const std::string& directory, bool recurse, bool showOps) {
  // Object files without an output directory land beside their scripts, so
  // the walk starts inside the directory.
  if (!platform::ChangeDirectory(directory))
    g_compiler.Error("Could not open %s\n", directory.c_str());
  // The walk's place is this stack, one level for each directory entered and
  // not yet left, and one path, the full name of the current directory: what
  // it holds grows with the depth, and the call stack not at all.
  std::string path = directory;
  std::vector<WalkLevel> levels(1);
  levels[0].nameLength = path.size();
  if (!VisitCurrentDirectory(path, recurse, showOps, &levels[0]))
    g_compiler.Error("Could not open %s\n", directory.c_str());
  for (;;) {
    // The innermost directory with a sub-directory still to walk. Those
    // inside it are done; the walk leaves them only now, to reach the next
    // sibling, so that it ends in the last directory walked.
    size_t holder = levels.size();
    while (holder > 0 && levels[holder - 1].next == levels[holder - 1].subdirectories.size())
      --holder;
    if (holder == 0) return true;
    while (levels.size() > holder) {
      if (!platform::LeaveSubdirectory()) {
        path.resize(levels[levels.size() - 2].nameLength);
        std::printf("Could not return to %s\n", path.c_str());
        return false;
      }
      levels.pop_back();
      path.resize(levels.back().nameLength);
    }
    WalkLevel& level = levels.back();
    const std::string name = std::move(level.subdirectories[level.next++]);
    const DirectoryAccess entered = platform::EnterSubdirectory(name);
    if (entered == DirectoryAccess::kGone) continue;  // removed or replaced meanwhile
    if (entered == DirectoryAccess::kRefused) {
      ReportClosedDirectory(path + name + platform::kPathSeparator);
      continue;
    }
    path += name;
    path += platform::kPathSeparator;
    WalkLevel sub;
    sub.nameLength = path.size();
    if (!VisitCurrentDirectory(path, recurse, showOps, &sub)) ReportClosedDirectory(path);
    levels.push_back(std::move(sub));
  }
}

int RunDriver(int argc, const char* const argv[]) {
  std::printf("Cuewright Compiler V1.0  (%s %s)\n", __DATE__, __TIME__);
  std::printf("\n");

  CommandLine line = ParseCommandLine(argc, argv);
  if (line.scriptName.empty()) {
    PrintUsage();
    return 0;
  }
  g_outputLost = false;
  if (g_listAnims) g_animList.BuildTable();
  bool walked = true;
  if (g_dirMode) {
    std::string& dir = line.scriptName;
    if (!platform::IsSeparator(dir.back())) dir += platform::kPathSeparator;
    // The walk changes the current directory, so a relative name would no
    // longer find the scripts nor the report's place.
    const std::string full = platform::FullPath(dir);
    if (!full.empty()) dir = full;
    g_animList.SetDirectory(dir.c_str());
    walked = ProcessDirectory(dir, g_recurse, line.showOps);
  } else {
    ProcessFile(line.scriptName, line.outName, line.showOps);
  }
  // A walk that stopped short has no whole report to give.
  if (g_listAnims && walked && g_animList.WriteReport() < 0) g_outputLost = true;
  if (g_keyPress) platform::WaitForKey();
  return walked && !g_outputLost ? 0 : 1;
}

void StartRun() {
  platform::PrepareSignals();
  g_outputClosed = !platform::HoldStandardDescriptors();
}

int ReportOutOfMemory() {
  std::fflush(stdout);
  std::fputs("Out of memory\n", stderr);
  std::fflush(stderr);
  if (g_keyPress) platform::WaitForKey();
  return 1;
}

int FinishRun(int status) {
  const bool flushed = std::fflush(stdout) == 0;
  if (!flushed || std::ferror(stdout) || g_outputClosed) {
    std::fputs("Could not write standard output\n", stderr);
    std::fflush(stderr);
    status = 1;
  }
  return status;
}
