/*
 * Checks how the driver reads its command line, replaces a file extension and recognises level
 * scripts by their path. ParseCommandLine gives its result in two places, the returned CommandLine
 * and the global option flags, so the tests that call it look at both and clear the flags before
 * and after. The extension and level script checks depend only on their arguments and the script
 * list.
 */
#include "driver/driver.h"

#include <string>
#include <vector>

#include "driver/level_scripts.h"
#include "gtest/gtest.h"
#include "options/options.h"

namespace {

// The flags are shared by the whole process, so one left set would carry over into the next row or
// test.
void ClearFlags() {
  g_keyPress = g_debug = g_listAnims = g_noCompile = g_dirMode = g_recurse = false;
}

struct ArgsCase {
  std::vector<const char*> args;  // after the command name
  bool showOps;
  const char* outName;
  const char* scriptName;
  bool dirMode;
  bool recurse;
};

TEST(DriverCommandLine, Table) {
  // The argument after -dir is always taken as its value: "1" and "1x" turn recursion on,
  // "scripts" and "0" do not. In the same way -output takes "-dir" as a name, while the unknown
  // "-showop" becomes a script name.
  const ArgsCase cases[] = {
      {{}, false, "", "", false, false},
      {{"-dir", "1"}, false, "", "", true, true},
      {{"-dir", "scripts"}, false, "", "", true, false},  // the name is the value
      {{"-dir"}, false, "", "", true, false},
      {{"-DIR", "1x", "s"}, false, "", "s", true, true},  // no extension in dir mode
      {{"a.txt", "-dir", "0"}, false, "", "a.cw", true, false},
      {{"-output"}, false, "", "", false, false},
      {{"-output", "-dir"}, false, "-dir", "", false, false},
      {{"-Output", "o/b", "-SHOWOPS", "a"}, true, "o/b", "a.cw", false, false},
      {{"a", "b.x"}, false, "", "b.cw", false, false},  // the last name counts
      {{"-showop"}, false, "", "-showop.cw", false, false},
  };
  for (const ArgsCase& c : cases) {
    ClearFlags();
    std::vector<const char*> argv = {"cw"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string text;
    for (const char* a : argv) text += std::string(a) + " ";
    SCOPED_TRACE(text);
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.showOps, c.showOps);
    EXPECT_EQ(line.outName, c.outName);
    EXPECT_EQ(line.scriptName, c.scriptName);
    EXPECT_EQ(g_dirMode, c.dirMode);
    EXPECT_EQ(g_recurse, c.recurse);
  }
  ClearFlags();
}

TEST(DriverCommandLineFlags, EveryOptionInAnyCase) {
  ClearFlags();
  const char* argv[] = {"cw", "-KEYPRESS", "-Debug", "-listAnims", "-noCompile", "x"};
  const CommandLine line = ParseCommandLine(6, argv);
  EXPECT_TRUE(g_keyPress && g_debug && g_listAnims && g_noCompile);
  EXPECT_FALSE(g_dirMode || g_recurse || line.showOps);
  EXPECT_EQ(line.scriptName, "x.cw");
  ClearFlags();
}

TEST(DriverExtension, ReplacesAtLastDotOfFileName) {
  struct Row {
    const char* name;
    const char* ext;
    const char* result;
  };
  // A dot in a directory does not count, so "v1.2/intro" gains ".cw" instead of being cut at "v1";
  // both kinds of slash end the directory part.
  const Row rows[] = {
      {"a.txt", ".cw", "a.cw"},
      {"a", ".cw", "a.cw"},
      {"a.b.cw", ".cw", "a.b.cw"},
      {"a.b.cw", ".os", "a.b.os"},
      {"../x", ".cw", "../x.cw"},
      {"v1.2/intro", ".cw", "v1.2/intro.cw"},
      {"v1.2\\intro", ".cw", "v1.2\\intro.cw"},
      {"/w/dir.d/c.CW", ".os", "/w/dir.d/c.os"},
      {"", ".cw", ".cw"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ReplaceExtension(r.name, r.ext), r.result) << r.name << " + " << r.ext;
  }
}

TEST(DriverLevelScripts, SubstringWithCase) {
  EXPECT_TRUE(IsLevelScript("/w/levels/precache.cw"));
  EXPECT_TRUE(IsLevelScript(std::string("x/") + kLevelScripts[0]));
  // The entry before "precache.cw" is the last level file; text after the name does not prevent a
  // match.
  EXPECT_TRUE(IsLevelScript(std::string(kLevelScripts[kLevelScriptCount - 2]) + ".bak"));
  EXPECT_FALSE(IsLevelScript("/w/levels/Precache.cw"));
  EXPECT_FALSE(IsLevelScript("/w/levels/precache.c"));
  EXPECT_FALSE(IsLevelScript(""));
}

}  // namespace
