// A script that ends inside open blocks: every open level meets the end of
// input and appends its own exit; the missing block end shows only when the
// jumps are resolved. No object file is written then, so the bytes are
// checked here, in the code buffer.

#include <gtest/gtest.h>

#include <string>

#include "compiler/compiler.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "support/captured_output.h"
#include "support/test_support.h"

namespace {

class OpenBlockTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    g_compiler.Reset();
    g_codeBuffer.Reset();
  }

  void Compile(const std::string& text) {
    g_compiler.CompileFile(dir_.Write("open_block.cw", text).c_str());
  }

  test_support::TempDir dir_;
};

TEST_F(OpenBlockTest, EachOpenLevelAppendsAnExitAndTheResolvePassFails) {
  Compile("if 1 = 1\nwhile 1 = 1\n");
  test_support::CapturedOutput captured;
  EXPECT_THROW(g_codeBuffer.WriteObject(), FatalError);
  const std::string report = captured.Finish();
  // The if comes first in code order; its label is the first number drawn.
  EXPECT_EQ(report, "ERROR\n   Line 0:\n   Unknown label '!IF0\n'\n");

  // Version and the x, y, z records (28), if and while (18 each: two pushes
  // and CODE_IF), then the exits of the while, the if and the top level.
  ASSERT_EQ(g_codeBuffer.GetSize(), 28 + 18 + 18 + 3);
  const uint8_t* data = g_codeBuffer.GetData();
  EXPECT_EQ(data[28 + 12], CODE_IF);
  EXPECT_EQ(data[46 + 12], CODE_IF);
  for (int i = 64; i < 67; ++i) EXPECT_EQ(data[i], CODE_EXIT) << i;
}

}  // namespace
