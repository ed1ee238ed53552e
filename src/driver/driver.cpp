#include "driver/driver.h"

#include <cstdio>
#include <cstring>

#include "animreport/anim_list.h"
#include "compiler/compiler.h"
#include "driver/level_scripts.h"
#include "objcode/code_buffer.h"
#include "options/options.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/path.h"

namespace {

constexpr const char* kScriptExtension = ".cw";
constexpr const char* kObjectExtension = ".os";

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
      g_codeBuffer.SaveObject(name.c_str());
      if (showOps) g_codeBuffer.ShowOps();
    }
  }
  // Every script, compiled or rejected, leaves a fresh compiler and buffer.
  g_compiler.Reset();
  g_codeBuffer.Reset();
  return true;
}

namespace {

// Walks the current directory, whose full name is directory (ending in a
// separator). Scripts are opened and sub-directories entered by their own
// names, so no limit on the length of a full path skips any; printed paths
// are the full ones. Answers how many levels below directory the walk ended
// (it changes back only to reach the next sibling), or -1 when it could not
// come back to directory and so had to stop.
int WalkCurrentDirectory(const std::string& directory, bool recurse, bool showOps) {
  for (const platform::DirectoryEntry& e : platform::ListDirectory("", "*.cw")) {
    if (e.kind == platform::EntryKind::kFile)
      ProcessFile(directory + e.name, std::string(), showOps, e.name);
  }
  if (!recurse) return 0;
  int below = 0;
  for (const platform::DirectoryEntry& e : platform::ListDirectory("", "*.*")) {
    if (e.kind != platform::EntryKind::kDirectory || e.name == "." || e.name == "..") continue;
    for (; below > 0; --below) {
      if (!platform::LeaveSubdirectory()) return -1;
    }
    if (!platform::EnterSubdirectory(e.name)) continue;
    const int depth =
        WalkCurrentDirectory(directory + e.name + platform::kPathSeparator, recurse, showOps);
    if (depth < 0) return -1;
    below = depth + 1;
  }
  return below;
}

}  // namespace

void ProcessDirectory(const std::string& directory, bool recurse, bool showOps) {
  // Object files without an output directory land beside their scripts, so a
  // directory that cannot be entered is processed as empty.
  if (!platform::ChangeDirectory(directory)) return;
  WalkCurrentDirectory(directory, recurse, showOps);
}

int RunDriver(int argc, const char* const argv[]) {
  std::printf("Cuewright Compiler V1.0  (%s %s)\n", __DATE__, __TIME__);
  std::printf("\n");

  CommandLine line = ParseCommandLine(argc, argv);
  if (line.scriptName.empty()) {
    PrintUsage();
    return 0;
  }
  if (g_listAnims) g_animList.BuildTable();
  if (g_dirMode) {
    std::string& dir = line.scriptName;
    if (!platform::IsSeparator(dir.back())) dir += platform::kPathSeparator;
    // The walk changes the current directory, so a relative name would no
    // longer find the scripts nor the report's place.
    const std::string full = platform::FullPath(dir);
    if (!full.empty()) dir = full;
    g_animList.SetDirectory(dir.c_str());
    ProcessDirectory(dir, g_recurse, line.showOps);
  } else {
    ProcessFile(line.scriptName, line.outName, line.showOps);
  }
  if (g_listAnims) g_animList.WriteReport();
  if (g_keyPress) platform::WaitForKey();
  return 0;
}
