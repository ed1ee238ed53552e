// One process, many scripts: after a script that fails, in whatever way, the
// next script compiles to exactly what a fresh process gives it (object
// bytes, -debug texts, listing).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "compiler/compiler.h"
#include "objcode/code_buffer.h"
#include "options/options.h"
#include "support/captured_output.h"
#include "support/test_support.h"

namespace {

struct ScriptRun {
  bool failed = false;  // the compile, the code generation or the reset reported
  std::string object;   // the generated image, when generation completed
  std::string console;  // reports and the listing
  std::string debug;    // the -debug texts
};

// One script as the driver takes it, the object kept in memory: compile
// (from memory, or from the file when a path is given), generate, list, then
// reset the compiler and the code buffer. A report of the compiler's reset
// skips the buffer's reset, as it does in the driver.
ScriptRun RunScript(const std::string& script, const char* path = nullptr) {
  ScriptRun run;
  if (path != nullptr) std::ofstream(path, std::ios::binary) << script;
  test_support::CapturedOutput console;
  test_support::CapturedOutput debug(stderr);
  try {
    if (path != nullptr) {
      g_compiler.CompileFile(path);
    } else {
      g_compiler.CompileBuffer(script);
    }
    g_codeBuffer.WriteObject();
    run.object.assign(reinterpret_cast<const char*>(g_codeBuffer.GetData()),
                      static_cast<size_t>(g_codeBuffer.GetSize()));
    g_codeBuffer.ShowOps();
  } catch (const FatalError&) {
    run.failed = true;
  }
  try {
    g_compiler.Reset();
    g_codeBuffer.Reset();
  } catch (const FatalError&) {
    run.failed = true;
  }
  run.console = console.Finish();
  run.debug = debug.Finish();
  return run;
}

// Uses the names, the field, the label and the definitions of the failing
// scripts below, in every part of the language that keeps state.
const char kClean[] =
    "field int health\n"
    "global entity guard\n"
    "local int tries = 0\n"
    "#ifdef SPOT\n"
    "global int wrong\n"
    "#endif\n"
    "label top\n"
    "tries += 1\n"
    "if tries < 3\n"
    "  goto top\n"
    "endif\n"
    "while guard.health < 1\n"
    "  wait 1 seconds\n"
    "endwhile\n"
    "guard = find entity with targetname \"guard\"\n"
    "print \"done\" centered\n";

struct FailingCase {
  const char* name;
  const char* script;
  const char* report;  // the end of the console text
};

const FailingCase kFailing[] = {
    // In the middle of the script and of a statement, inside an open #ifdef
    // and an open block, with a field, variables and a label declared.
    {"while parsing",
     "field int health\nglobal entity guard\nlocal int tries = 2\n#define SPOT\n"
     "label top\nif tries < 3\n#ifdef SPOT\nmove entity guard to tries\nexit\n",
     "ERROR\n   Line 9:\n   Expecting vector type\n"},
    // The same, cut short by the end of the input.
    {"at the end of input",
     "field int health\nglobal entity guard\nlocal int tries = 2\n#define SPOT\n"
     "label top\nif tries < 3\n#ifdef SPOT\nmove entity guard to",
     "ERROR\n   Line 0:\n   Expecting value after 'move entity # to/by''\n"},
    // Parsed whole; its jump finds no label while the code is generated.
    {"while the code is generated", "global int tries\nlabel top\ntries = 1\ngoto nowhere\n",
     "ERROR\n   Line 0:\n   Unknown label 'nowhere'\n"},
    // Compiled and generated; the reset reports the #ifdef left open.
    {"open #ifdef at the reset",
     "field int health\nglobal int tries\nlabel top\n#define SPOT\n#ifdef SPOT\ntries = 4\n",
     "ERROR\n   Line 0:\n   Error -- 15, \"Unmatched directive\" (line 0)\n"},
};

class ReuseTest : public ::testing::Test {
 protected:
  void SetUp() override { g_debug = true; }
  void TearDown() override { g_debug = false; }
};

TEST_F(ReuseTest, AScriptAfterAFailedOneCompilesAsInAFreshRun) {
  const ScriptRun fresh = RunScript(kClean);
  ASSERT_FALSE(fresh.failed) << fresh.console;
  ASSERT_FALSE(fresh.object.empty());
#ifndef _WIN32
  // The first statement's text leads the -debug texts. On Windows they go to
  // the debugger alone; the objects, compared below, carry them all the same.
  ASSERT_EQ(fresh.debug.rfind("field ", 0), 0u) << fresh.debug;
#endif

  for (const FailingCase& c : kFailing) {
    SCOPED_TRACE(c.name);
    const ScriptRun failing = RunScript(c.script);
    EXPECT_TRUE(failing.failed);
    const std::string report = c.report;
    ASSERT_GE(failing.console.size(), report.size()) << failing.console;
    // One report only, at the end of what the script printed.
    EXPECT_EQ(failing.console.substr(failing.console.size() - report.size()), report);
    EXPECT_EQ(failing.console.find("ERROR"), failing.console.size() - report.size());

    const ScriptRun next = RunScript(kClean);
    EXPECT_FALSE(next.failed) << next.console;
    EXPECT_EQ(next.object, fresh.object);
    EXPECT_EQ(next.debug, fresh.debug);
    EXPECT_EQ(next.console, fresh.console);
  }

  // The command line's way, from the file, gives the same.
  const test_support::TempDir dir;
  const ScriptRun file = RunScript(kClean, dir.Path("clean.cw").c_str());
  EXPECT_FALSE(file.failed) << file.console;
  EXPECT_EQ(file.object, fresh.object);
  EXPECT_EQ(file.debug, fresh.debug);
  EXPECT_EQ(file.console, fresh.console);
}

}  // namespace
