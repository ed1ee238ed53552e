#include "driver/driver.h"

#include <string>
#include <vector>

#include "driver/level_scripts.h"
#include "driver/options.h"
#include "gtest/gtest.h"

namespace {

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

class DriverCommandLine : public testing::TestWithParam<ArgsCase> {
 protected:
  void SetUp() override { ClearFlags(); }
  void TearDown() override { ClearFlags(); }
};

TEST_P(DriverCommandLine, Parses) {
  const ArgsCase& c = GetParam();
  std::vector<const char*> argv = {"cw"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.showOps, c.showOps);
  EXPECT_EQ(line.outName, c.outName);
  EXPECT_EQ(line.scriptName, c.scriptName);
  EXPECT_EQ(g_dirMode, c.dirMode);
  EXPECT_EQ(g_recurse, c.recurse);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverCommandLine,
    testing::Values(
        ArgsCase{{}, false, "", "", false, false},
        ArgsCase{{"-dir", "1"}, false, "", "", true, true},
        ArgsCase{{"-dir", "scripts"}, false, "", "", true, false},  // the name is the value
        ArgsCase{{"-dir"}, false, "", "", true, false},
        ArgsCase{{"-DIR", "1x", "s"}, false, "", "s", true, true},  // no extension in dir mode
        ArgsCase{{"a.txt", "-dir", "0"}, false, "", "a.cw", true, false},
        ArgsCase{{"-output"}, false, "", "", false, false},
        ArgsCase{{"-output", "-dir"}, false, "-dir", "", false, false},
        ArgsCase{{"-Output", "o/b", "-SHOWOPS", "a"}, true, "o/b", "a.cw", false, false},
        ArgsCase{{"a", "b.x"}, false, "", "b.cw", false, false},  // the last name counts
        ArgsCase{{"-showop"}, false, "", "-showop.cw", false, false}));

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
  EXPECT_TRUE(IsLevelScript(std::string(kLevelScripts[kLevelScriptCount - 2]) + ".bak"));
  EXPECT_FALSE(IsLevelScript("/w/levels/Precache.cw"));
  EXPECT_FALSE(IsLevelScript("/w/levels/precache.c"));
  EXPECT_FALSE(IsLevelScript(""));
}

}  // namespace
