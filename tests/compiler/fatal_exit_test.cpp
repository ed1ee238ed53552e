// The program ends the process at a fatal report through the hook it sets,
// so that nothing unwinds through the compiler's frames. Wherever the error is
// found, the hook is called once, with status 1, after the report is printed.

#include <gtest/gtest.h>

#include <string>

#include "compiler/compiler.h"
#include "objcode/code_buffer.h"
#include "support/captured_output.h"

namespace {

// Stands for the end of the process: the test's way back out of the compile.
struct HookCalled {
  int status;
};

int g_calls = 0;

void RecordingHook(int status) {
  ++g_calls;
  throw HookCalled{status};
}

TEST(FatalExitHook, EveryFatalReportEndsInTheHookAfterItIsPrinted) {
  const struct {
    const char* where;
    const char* script;
    const char* report;  // the end of the console text
  } cases[] = {
      {"while parsing", "global int a\nfrob\na = 1\n",
       "ERROR\n   Line 3:\n   Unknown identifier 'frob'\n\n"},
      {"at the end of input", "global entity e\nmove entity e to",
       "ERROR\n   Line 0:\n   Expecting value after 'move entity # to/by''\n"},
      {"while the code is generated", "goto nowhere\n",
       "ERROR\n   Line 0:\n   Unknown label 'nowhere'\n"},
      {"at the reset", "#define SPOT\n#ifdef SPOT\nexit\n",
       "ERROR\n   Line 0:\n   Error -- 15, \"Unmatched directive\" (line 0)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    g_calls = 0;
    int status = -1;
    SetFatalExitHook(RecordingHook);
    test_support::CapturedOutput captured;
    try {
      g_compiler.CompileBuffer(c.script);
      g_codeBuffer.WriteObject();
      g_compiler.Reset();
      g_codeBuffer.Reset();
    } catch (const HookCalled& h) {
      status = h.status;
    } catch (const FatalError&) {
      ADD_FAILURE() << "FatalError thrown past the hook";
    }
    const std::string console = captured.Finish();
    SetFatalExitHook(nullptr);
    try {
      g_compiler.Reset();
    } catch (const FatalError&) {
    }
    g_codeBuffer.Reset();

    EXPECT_EQ(status, 1);
    EXPECT_EQ(g_calls, 1);
    const std::string report = c.report;
    ASSERT_GE(console.size(), report.size()) << console;
    EXPECT_EQ(console.substr(console.size() - report.size()), report);
  }
}

}  // namespace
