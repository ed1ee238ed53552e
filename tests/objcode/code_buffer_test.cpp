/*
 * Checks the global g_codeBuffer from single writes up to the object file on disk. Tests write
 * bytes or hand over variables and code items, then compare the whole image, the version word
 * included, with bytes spelled out by hand. Small fake items stand in for real statements, so the
 * order of the code and resolve passes shows in a log and in patched jump targets. The save tests
 * work in a temporary current directory and check both the printed report and the file. The
 * buffer, its output directory and the current directory outlive a single test, so the fixtures
 * set them up and put them back around each one.
 */
#include "objcode/code_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/variable.h"
#include "objcode/opcodes.h"
#include "platform/file.h"
#include "platform/path.h"
#include "support/captured_output.h"
#include "support/private_devices.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Writes "/" in an expected text as the native separator.
std::string Native(std::string text) {
  for (char& c : text) {
    if (c == '/') c = platform::kPathSeparator;
  }
  return text;
}

// A copy of everything up to GetSize(), not GetPosition(): after a patch the position stands
// inside the image, and the bytes behind it must still be compared.
Bytes Image() {
  const uint8_t* d = g_codeBuffer.GetData();
  return Bytes(d, d + g_codeBuffer.GetSize());
}

// The four bytes that Reset leaves at the start of every image, which is why the first write in a
// test lands at position 4.
const Bytes kVersion = {0x03, 0x00, 0x00, 0x00};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Resets on both sides: before, so that nothing from another test is in the image; after, so that
// variables and items the test handed over are freed with it.
class CodeBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { g_codeBuffer.Reset(); }
  void TearDown() override { g_codeBuffer.Reset(); }
};

TEST_F(CodeBufferTest, ResetKeepsOnlyTheVersionWordAndFreesWhatItOwns) {
  // Reports its own destruction through a flag in the test's frame. The flag must outlive the
  // item, which holds here because the Reset below destroys the item while the test still runs.
  struct Probe : CodeItem {
    explicit Probe(bool* gone) : gone_(gone) {}
    ~Probe() override { *gone_ = true; }
    void GenerateCode() override {}
    void Resolve() override {}
    bool* gone_;
  };
  EXPECT_EQ(Image(), kVersion);
  EXPECT_EQ(g_codeBuffer.GetPosition(), 4);

  bool gone = false;
  g_codeBuffer.AddStatement(std::make_unique<Probe>(&gone));
  g_codeBuffer.AddVariable(std::make_unique<Variable>(TYPE_INT, "a", VAR_GLOBAL));
  g_codeBuffer.SetOutputDirectory("/tmp");
  g_codeBuffer.WriteString("abc");
  g_codeBuffer.Reset();

  EXPECT_TRUE(gone);
  EXPECT_EQ(Image(), kVersion);
  EXPECT_EQ(g_codeBuffer.GetPosition(), 4);
  EXPECT_EQ(g_codeBuffer.GetOutputDirectory(), "");
  g_codeBuffer.WriteObject();  // the lists are empty: nothing is written
  EXPECT_EQ(Image(), kVersion);
}

// Each writer returns where its first byte went, so the results give the sizes: the byte at 4
// moves the next write to 5, each int or float adds 4, "ab" takes 3 with its terminator (21 to
// 24), and the empty string is a lone zero byte at 24. 1.0f is 0x3F800000, hence 00 00 80 3F.
TEST_F(CodeBufferTest, WritersLayOutLittleEndianBytesAndReturnTheirFirstPosition) {
  EXPECT_EQ(g_codeBuffer.WriteByte(0xAB), 4);
  EXPECT_EQ(g_codeBuffer.WriteInt(0x12345678u), 5);
  EXPECT_EQ(g_codeBuffer.WriteInt(static_cast<uint32_t>(-2)), 9);
  EXPECT_EQ(g_codeBuffer.WriteFloat(1.0f), 13);
  EXPECT_EQ(g_codeBuffer.WriteFloat(-2.5f), 17);
  EXPECT_EQ(g_codeBuffer.WriteString("ab"), 21);
  EXPECT_EQ(g_codeBuffer.WriteString(""), 24);
  EXPECT_EQ(Image(),
            Concat({kVersion, {0xAB, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                               0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0, 'a',  'b',  0x00, 0x00}}));
  EXPECT_EQ(g_codeBuffer.GetPosition(), 25);
}

TEST_F(CodeBufferTest, PatchingBelowSizeOverwritesAndKeepsSize) {
  // The int takes 4 to 7 and the exit byte 8, so the size is 9. Going back to 4 and writing 28
  // (0x1C) leaves the position at 8 while the size stays 9.
  const int32_t placeholder = g_codeBuffer.WriteInt(0);
  g_codeBuffer.WriteByte(CODE_EXIT);
  g_codeBuffer.SetPosition(placeholder);
  g_codeBuffer.WriteInt(28);
  EXPECT_EQ(g_codeBuffer.GetPosition(), 8);
  EXPECT_EQ(g_codeBuffer.GetSize(), 9);
  EXPECT_EQ(Image(), Concat({kVersion, {0x1C, 0x00, 0x00, 0x00, CODE_EXIT}}));
}

TEST_F(CodeBufferTest, WriteThatWouldPassTheCapacityIsFatal) {
  // A fill level and a write that needs one byte more than is left: 1 with none left, 4 with 3
  // left, and 3 ("ab" and its terminator) with 2 left.
  struct Case {
    int32_t start;
    void (*write)();
  };
  const Case cases[] = {
      {CodeBuffer::kCapacity, [] { g_codeBuffer.WriteByte(1); }},
      {CodeBuffer::kCapacity - 3, [] { g_codeBuffer.WriteInt(1); }},
      {CodeBuffer::kCapacity - 2, [] { g_codeBuffer.WriteString("ab"); }},
  };
  for (const Case& c : cases) {
    g_codeBuffer.Reset();
    while (g_codeBuffer.GetSize() < c.start) g_codeBuffer.WriteByte(0x55);
    test_support::CapturedOutput captured;
    EXPECT_THROW(c.write(), FatalError);
    const std::string out = captured.Finish();
    EXPECT_NE(out.find("   Object code exceeds 32768 bytes\n"), std::string::npos) << out;
    // An upper bound and not the start value, as the leading bytes of a longer write may have gone
    // in before the one that did not fit.
    EXPECT_LE(g_codeBuffer.GetSize(), CodeBuffer::kCapacity);
  }
  // The last byte of the array itself is writable.
  g_codeBuffer.Reset();
  while (g_codeBuffer.GetSize() < CodeBuffer::kCapacity - 1) g_codeBuffer.WriteByte(0);
  EXPECT_EQ(g_codeBuffer.WriteByte(7), CodeBuffer::kCapacity - 1);
  EXPECT_EQ(g_codeBuffer.GetSize(), CodeBuffer::kCapacity);
}

TEST_F(CodeBufferTest, AWriteTheErrorCallbackReturnsFromIsDropped) {
  static std::vector<std::string> reports;
  const CodeBuffer::ErrorCallback previous =
      CodeBuffer::SetErrorCallback([](const char* message) { reports.push_back(message); });
  while (g_codeBuffer.GetSize() < CodeBuffer::kCapacity) g_codeBuffer.WriteByte(0x55);
  // The buffer is full, so none of the four bytes fits. Each one is reported and dropped on its
  // own, which gives four equal messages below.
  g_codeBuffer.WriteInt(7);
  // The callback is set for the whole class, not for this test, so the earlier one goes back
  // before the checks.
  CodeBuffer::SetErrorCallback(previous);
  EXPECT_EQ(reports, std::vector<std::string>(4, "Object code exceeds 32768 bytes"));
  EXPECT_EQ(g_codeBuffer.GetSize(), CodeBuffer::kCapacity);
  EXPECT_EQ(g_codeBuffer.GetData()[CodeBuffer::kCapacity - 1], 0x55);
}

// Code items that log their passes: an operation, a label that takes its
// position in the code pass, and a jump that patches its placeholder.
std::vector<std::string> g_log;

// Logs both passes but writes in the code pass only, so the log tells whether a resolve ran before
// the last item had written its code.
struct FakeOp : CodeItem {
  explicit FakeOp(uint8_t code) : code_(code) {}
  void GenerateCode() override {
    g_log.push_back("code " + std::to_string(code_));
    g_codeBuffer.WriteByte(code_);
  }
  void Resolve() override { g_log.push_back("resolve " + std::to_string(code_)); }
  uint8_t code_;
};

// Writes no bytes: its position is that of whatever the next item writes. It stays at -1 until the
// code pass reaches it, so a jump may read it only in the resolve pass.
struct FakeLabel : CodeItem {
  void GenerateCode() override { position_ = g_codeBuffer.GetPosition(); }
  void Resolve() override {}
  int32_t position_ = -1;
};

// Writes the opcode and a four-byte placeholder, since the position of a label further on is not
// known yet. Resolve goes back to the placeholder and overwrites it; it does not return the
// position to the end, so nothing may be appended after it without a SetPosition.
struct FakeJump : CodeItem {
  explicit FakeJump(const FakeLabel* target) : target_(target) {}
  void GenerateCode() override {
    g_codeBuffer.WriteByte(CODE_GOTO);
    placeholder_ = g_codeBuffer.WriteInt(0xFFFFFFFFu);
  }
  void Resolve() override {
    g_log.push_back("patch");
    g_codeBuffer.SetPosition(placeholder_);
    g_codeBuffer.WriteInt(static_cast<uint32_t>(target_->position_));
  }
  const FakeLabel* target_;
  int32_t placeholder_ = -1;
};

TEST_F(CodeBufferTest, WriteObjectRunsDeclarationCodeAndResolvePassesInOrder) {
  g_log.clear();
  g_codeBuffer.WriteByte(CODE_FIELD);  // stands for the field records written before

  auto a = std::make_unique<Variable>(TYPE_INT, "a", VAR_GLOBAL);
  a->SetValue(std::make_unique<IntConstant>(5));
  auto b = std::make_unique<Variable>(TYPE_FLOAT, "b", VAR_LOCAL);
  b->SetIndex(1);
  g_codeBuffer.AddVariable(std::move(a));
  g_codeBuffer.AddVariable(std::move(b));

  auto top = std::make_unique<FakeLabel>();
  auto end = std::make_unique<FakeLabel>();
  // Taken before the labels are moved into the buffer, which owns them from then on. The pointers
  // stay good for the jumps until the buffer is reset.
  const FakeLabel* topLabel = top.get();
  const FakeLabel* endLabel = end.get();
  g_codeBuffer.AddStatement(std::move(top));
  g_codeBuffer.AddStatement(std::make_unique<FakeOp>(CODE_SUSPEND));
  g_codeBuffer.AddStatement(std::make_unique<FakeJump>(endLabel));  // forward
  g_codeBuffer.AddStatement(std::make_unique<FakeJump>(topLabel));  // backward
  g_codeBuffer.AddStatement(std::move(end));
  g_codeBuffer.AddStatement(std::make_unique<FakeOp>(CODE_EXIT));
  g_codeBuffer.WriteObject();

  // "a" takes 12 bytes and ends with its value 5; "b" has no value and takes 8, ending with its
  // index 1. With the version word and the field byte that makes 4 + 1 + 20 = 25, where the code
  // begins.
  const Bytes declarations = {0x01, 'a',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00,
                              0x00, 0x00, 0x02, 'b',  0x00, 0x01, 0x01, 0x00, 0x00, 0x00};
  // The code starts at 25 (label top); label end stands at 36, before the exit.
  const Bytes code = {CODE_SUSPEND, CODE_GOTO, 36, 0, 0, 0, CODE_GOTO, 25, 0, 0, 0, CODE_EXIT};
  EXPECT_EQ(Image(), Concat({kVersion, {CODE_FIELD}, declarations, code}));
  EXPECT_EQ(g_codeBuffer.GetSize(), 37);
  // Both code entries come before the first resolve entry, and each pass follows the order in
  // which the statements were added. Labels log nothing.
  EXPECT_EQ(g_log, (std::vector<std::string>{"code 21", "code 20", "resolve 21", "patch", "patch",
                                             "resolve 20"}));
}

// Runs each test inside its own temporary directory with a five-byte image, the version word and
// an exit, which is the "Size: 5" in the expected reports.
class CodeBufferSaveTest : public CodeBufferTest {
 protected:
  void SetUp() override {
    CodeBufferTest::SetUp();
    fs::create_directories(dir_ / "out");
    oldCwd_ = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(dir_.string()));
    // Must follow the base SetUp, whose Reset would drop this byte.
    g_codeBuffer.WriteByte(CODE_EXIT);
  }
  void TearDown() override {
    // Leaves the temporary directory before temp_ is destroyed; some systems refuse to remove a
    // directory that is current.
    platform::ChangeDirectory(oldCwd_);
    CodeBufferTest::TearDown();
  }
  // Saves and returns what SaveObject printed; *ok gets its result.
  std::string Save(const char* outName, bool* ok) {
    test_support::CapturedOutput captured;
    *ok = g_codeBuffer.SaveObject(outName);
    return captured.Finish();
  }
  static Bytes FileBytes(const fs::path& p) {
    const std::string bytes = test_support::ReadFile(p);
    return Bytes(bytes.begin(), bytes.end());
  }

  test_support::TempDir temp_;
  // Refers into temp_ and so must be declared after it: members are initialised in the order of
  // their declaration.
  const fs::path& dir_ = temp_.path();
  std::string oldCwd_;
};

TEST_F(CodeBufferSaveTest, WritesTheImageUnderTheFileNamePartAlone) {
  const std::string root = platform::FullPath(dir_.string());
  struct Case {
    const char* directive;  // nullptr: no output directive
    const char* outName;
    std::string expectedPath;  // as printed
    fs::path file;
  };
  // Both '/' and '\' end a directory part of the output name, on every system. A directive that
  // already ends in a separator still gets another one, so "out/" and "d.os" print as "out//d.os".
  const Case cases[] = {
      {nullptr, "elsewhere/deeper/a.os", "a.os", dir_ / "a.os"},
      {nullptr, "..\\up\\b.os", "b.os", dir_ / "b.os"},
      {"out", "/somewhere/c.os", root + Native("/out/c.os"), dir_ / "out" / "c.os"},
      {"out/", "d.os", root + Native("/out//d.os"), dir_ / "out" / "d.os"},
      {"out\\", "e.os", root + Native("/out//e.os"), dir_ / "out" / "e.os"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outName);
    // Also clears the output directory of the row before, so a row without a directive would write
    // to the current directory.
    g_codeBuffer.Reset();
    g_codeBuffer.WriteByte(CODE_EXIT);
    if (c.directive != nullptr) g_codeBuffer.SetOutputDirectory(c.directive);
    bool ok = false;
    EXPECT_EQ(Save(c.outName, &ok), "Wrote " + c.expectedPath + "...\n   Size: 5\n");
    EXPECT_TRUE(ok);
    EXPECT_EQ(FileBytes(c.file), Concat({kVersion, {CODE_EXIT}}));
  }
}

TEST_F(CodeBufferSaveTest, AnObjectReplacesTheFileUnderItsNameWhateverItsLength) {
  // Whatever was there before, the file is the image alone.
  const Bytes image = Concat({kVersion, {CODE_EXIT}});
  // Empty, shorter than the five-byte image, exactly as long, and longer. The last would keep its
  // tail if the file were overwritten without being cut.
  const std::string before[] = {"", "abc", "12345", "a much longer object of an earlier run"};
  for (const std::string& old : before) {
    SCOPED_TRACE(old);
    std::ofstream(dir_ / "a.os", std::ios::binary) << old;
    bool ok = false;
    EXPECT_EQ(Save("a.os", &ok), "Wrote a.os...\n   Size: 5\n");
    EXPECT_TRUE(ok);
    EXPECT_EQ(FileBytes(dir_ / "a.os"), image);
  }
#ifndef _WIN32
  // A link is written through, never replaced.
  std::ofstream(dir_ / "target", std::ios::binary) << "a much longer object of an earlier run";
  fs::create_symlink(dir_ / "target", dir_ / "b.os");
  bool ok = false;
  EXPECT_EQ(Save("b.os", &ok), "Wrote b.os...\n   Size: 5\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "b.os"));
  EXPECT_EQ(FileBytes(dir_ / "target"), image);
#endif
}

TEST_F(CodeBufferSaveTest, OutputDirectoryIsFixedWhenTheDirectiveIsRead) {
  g_codeBuffer.SetOutputDirectory("out");
  const std::string expected = platform::FullPath(dir_.string()) + Native("/out/");
  // The directive was read one level up. Were "out" resolved only on saving, the object would now
  // go to out/out.
  ASSERT_TRUE(platform::ChangeDirectory("out"));
  EXPECT_EQ(g_codeBuffer.GetOutputDirectory(), expected);
  bool ok = false;
  EXPECT_EQ(Save("x.os", &ok), "Wrote " + expected + "x.os...\n   Size: 5\n");
  EXPECT_TRUE(fs::exists(dir_ / "out" / "x.os"));
  EXPECT_FALSE(fs::exists(dir_ / "out" / "out"));
}

TEST_F(CodeBufferSaveTest, FailuresAreReportedAndTheRunGoesOn) {
  g_codeBuffer.SetOutputDirectory("missing");
  // Starts as true, so that the false checked below can only come from SaveObject.
  bool ok = true;
  EXPECT_EQ(Save("a.os", &ok),
            "Could not create " + platform::FullPath(dir_.string()) + Native("/missing/a.os\n"));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  // No output replaces the script that it was compiled from.
  const std::string script = (dir_ / "s.cw").string();
  std::ofstream(script, std::ios::binary) << "exit\n";
  platform::ReadOnlyFile input;
  ASSERT_TRUE(input.Open(script));
  const std::vector<platform::FileIdentity> inputs = {input.Identity()};
  // Replaces the "missing" directory with one that exists, so the refusal below comes from the
  // match with the open input and not from a bad path.
  g_codeBuffer.SetOutputDirectory(dir_.string().c_str());
  ok = true;
  test_support::CapturedOutput captured;
  ok = g_codeBuffer.SaveObject("s.cw", &inputs);
  EXPECT_EQ(captured.Finish(),
            "Could not create " + platform::FullPath(dir_.string()) + Native("/s.cw\n"));
  EXPECT_FALSE(ok);
  EXPECT_EQ(test_support::ReadFile(script), "exit\n");

  // A device is neither opened nor replaced.
  if (!MakeFullDevice((dir_ / "full").string())) GTEST_SKIP() << "no private device node";
  ok = true;
  // The plain "/" needs no Native here, as a device node is made on Linux only and other systems
  // have skipped by now.
  EXPECT_EQ(Save("full", &ok), "Could not create " + platform::FullPath(dir_.string()) + "/full\n");
  EXPECT_FALSE(ok);
  EXPECT_TRUE(fs::is_character_file(dir_ / "full"));
}

}  // namespace
