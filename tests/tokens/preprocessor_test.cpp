// Directives, skipping, definitions and includes.

#include <string>

#include "parser_harness.h"
#include "support/small_stack.h"

namespace tokens_test {
namespace {

using Tokens = std::vector<std::string>;
using Lines = std::vector<std::string>;

class PreprocessorTest : public ParserFixture {};

struct Case {
  const char* source;
  Tokens tokens;
  Lines errors;  // while reading, before the release
};

constexpr const char* kUnmatched = "Error -- 15, \"Unmatched directive\" (line 0)";

TEST_F(PreprocessorTest, DirectivesGiveTokens) {
  const std::vector<Case> cases = {
      // Conditional blocks; #else is optional.
      {"#define X\n#ifdef X\na\n#else\nb\n#endif\nc", {"id:a", "id:c"}, {}},
      {"#ifdef X\na\n#else\nb\n#endif\nc", {"id:b", "id:c"}, {}},
      {"#ifndef X\na\n#else\nb\n#endif", {"id:a"}, {}},
      {"#define X\n#ifndef X\na\n#else\nb\n#endif", {"id:b"}, {}},
      {"#ifdef X\na\n#endif b", {"id:b"}, {}},
      // A block inside a skipped one is skipped whole, its #else included.
      {"#define A\n#ifdef B\n#ifdef A\nx\n#else\ny\n#endif\nz\n#else\nw\n#endif\nv",
       {"id:w", "id:v"},
       {}},
      {"#define A\n#ifdef A\n#ifdef B\nx\n#else\ny\n#endif\nz\n#endif", {"id:y", "id:z"}, {}},
      // A second #else changes nothing.
      {"#ifdef X\na\n#else\nb\n#else\nc\n#endif", {"id:b", "id:c"}, {}},
      // Definitions.
      {"#define X 5\nX", {"int:5"}, {}},
      {"#define X 5\n#undefine X\nX", {"id:X"}, {}},
      {"#undefine X\nX", {"id:X"}, {}},
      {"#define X 1\n#define X 2\nX", {"int:1"}, {}},
      {"#define X 5\n#ifdef X\nyes\n#endif", {"id:yes"}, {}},
      {"#define X\nX a", {"id:a"}, {}},
      {"#define X\n#ifdef X\nyes\n#endif", {"id:yes"}, {}},
      {"#define X   \na X b", {"id:a", "id:b"}, {}},
      {"#define A A\nA", {"id:A"}, {}},
      {"#define A B\n#define B A\nA B", {"id:A", "id:B"}, {}},
      {"#define A B C\n#define C A\nA", {"id:B", "id:A"}, {}},
      {"#define A 1 A 2\nA", {"int:1", "id:A", "int:2"}, {}},
      {"#define W wait\nW 5", {"KW_WAIT:wait", "int:5"}, {}},
      {"#define X 5\r\nX", {"int:5"}, {}},
      {"#define F 5\nF.5", {"float:5.5"}, {}},
      {"#define X 5 // note\nX y\nz", {"int:5", "id:z"}, {}},
      {"#define E\n#define D E\n#define C D\nC x", {"id:x"}, {}},
      {"#define N -\nN5", {"id:N5"}, {}},
      {"#define N -\nN 5", {"SYM_MINUS:-", "int:5"}, {}},
      // The name is taken as written; a keyword is no name.
      {"#define X Y\n#define X 1\nX", {"id:Y"}, {}},
      {"#define wait 1\nx", {"id:x"}, {"Error -- 8, \"Expected identifier\" (line 1)"}},
      {"#ifdef 5 x\ny", {"id:y"}, {"Error -- 8, \"Expected identifier\" (line 1)"}},
      {"#undefine \"s\" x\ny", {"id:y"}, {"Error -- 8, \"Expected identifier\" (line 1)"}},
      {"#define", {}, {"Error -- 8, \"Expected identifier\" (line 0)"}},
      // Blanks and line ends may stand between '#' and the name.
      {"# define X 1\nX", {"int:1"}, {}},
      {"#\ndefine X 1\nX", {"int:1"}, {}},
      {"#define D define\n#D X 7\nX", {"int:7"}, {}},
      // Names are case-sensitive and only the seven exist.
      {"#Define X 1\nX", {"id:X"}, {"Error -- 13, \"Invalid directive\" (line 1)"}},
      {"#undef X\ny", {"id:y"}, {"Error -- 13, \"Invalid directive\" (line 1)"}},
      {"#5 x\ny", {"id:y"}, {"Error -- 13, \"Invalid directive\" (line 1)"}},
      {"#\"s\" x\ny", {"id:y"}, {"Error -- 13, \"Invalid directive\" (line 1)"}},
      {"a #", {"id:a"}, {}},
      // Unmatched #else and #endif.
      {"a\n#endif b", {"id:a", "id:b"}, {"Error -- 15, \"Unmatched directive\" (line 2)"}},
      // #else ended at its line feed: the parser already counts the next line.
      {"\n\n#else\nb", {"id:b"}, {"Error -- 15, \"Unmatched directive\" (line 4)"}},
      // Skipped text is still scanned: its errors are raised.
      {"#ifdef N\n'ab'\n#endif\nx",
       {"id:x"},
       {"Error -- 10, \"Expected char\" (line 2)", "Error -- 10, \"Expected char\" (line 3)"}},
      // A directive may stand anywhere between tokens, also in a value.
      {"a #define X 3\nX", {"id:a", "int:3"}, {}},
      {"#define U #undefine V\n#define V 1\nU V", {"id:V"}, {}},
      {"#include 5 x\ny", {"id:y"}, {"Error -- 14, \"Include file not found\" (line 1)"}},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(Scan(c.source), c.tokens) << "source: " << c.source;
    EXPECT_EQ(Errors(), c.errors) << "source: " << c.source;
    ReleaseParser();
  }
}

TEST_F(PreprocessorTest, OpenFramesAreReportedAtRelease) {
  struct ReleaseCase {
    const char* source;
    Tokens tokens;
    size_t frames;
  };
  const std::vector<ReleaseCase> cases = {
      {"#define X\n#ifdef X\na\nb", {"id:a", "id:b"}, 1},
      {"#ifdef X\n#ifdef Y\na", {}, 2},
      {"#ifndef X\n#ifdef X\n#else\n#endif\n#ifdef X\n#endif\na", {"id:a"}, 1},
      // An unmatched quote in a skipped #define value opens a string that
      // runs on past the #endif, so the frame never closes.
      {"#ifdef N\n#define Q \"\n#endif\nx\"\ny", {}, 1},
  };
  for (const ReleaseCase& c : cases) {
    SetUp();
    EXPECT_EQ(Scan(c.source), c.tokens) << "source: " << c.source;
    EXPECT_TRUE(Errors().empty());
    ReleaseParser();
    EXPECT_EQ(Errors(), Lines(c.frames, kUnmatched)) << "source: " << c.source;
  }
}

// The end of file comes through a skipped region, a new token every time.
TEST_F(PreprocessorTest, EndOfFileInsideSkippedRegion) {
  Open("#ifdef X\na b c");
  Token* first = parser_->NextToken(0, 0);
  EXPECT_EQ(first->GetType(), TOKEN_END_OF_FILE);
  Token* second = parser_->NextToken(0, 0);
  EXPECT_EQ(second->GetType(), TOKEN_END_OF_FILE);
  EXPECT_NE(first, second);
  first->Release();
  second->Release();
}

TEST_F(PreprocessorTest, ErrorsInsideAnExpansionReportTheLineBelow) {
  // A definition's value has no line of its own: the line where it is used.
  EXPECT_EQ(Scan("#define Q 'ab'\n\n\nQ x"), (Tokens{"id:ab", "id:x"}));
  EXPECT_EQ(Errors(), (Lines{"Error -- 10, \"Expected char\" (line 4)",
                             "Error -- 10, \"Expected char\" (line 4)"}));
  ReleaseParser();

  SetUp();
  Open("#define X 5\n\n\nX y");
  int32_t line = -1;
  EXPECT_EQ(Next(&line), "int:5");
  EXPECT_EQ(line, 4);
}

TEST_F(PreprocessorTest, IncludesJoinWithoutSeparatorAndCountTheirOwnLines) {
  const std::string inc = dir_.Write("inc.cw", "x\n\n'y");
  Open("a\n#include \"" + inc + "\"'\nb");
  int32_t line = -1;
  EXPECT_EQ(Next(&line), "id:a");
  EXPECT_EQ(Next(&line), "id:x");
  EXPECT_EQ(line, 2);
  // 'y in the included file is closed by the quote after the directive.
  EXPECT_EQ(Next(&line), "char:y");
  EXPECT_EQ(line, 2);
  EXPECT_EQ(Next(&line), "id:b");
  ReleaseParser();

  // A word at the end of an included file runs on after the argument.
  SetUp();
  const std::string tail = dir_.Write("tail.cw", "wa");
  Open("#include \"" + tail + "\"it 5");
  EXPECT_EQ(ReadAll(), (Tokens{"KW_WAIT:wait", "int:5"}));

  // The included file's own line count, and the including file's after it.
  SetUp();
  const std::string bad = dir_.Write("bad.cw", "\n\n#define wait 1\n");
  Open("\n#include \"" + bad + "\"\n\n#define for 2\nx");
  EXPECT_EQ(ReadAll(), (Tokens{"id:x"}));
  EXPECT_EQ(Errors(), (Lines{"Error -- 8, \"Expected identifier\" (line 3)",
                             "Error -- 8, \"Expected identifier\" (line 4)"}));
}

TEST_F(PreprocessorTest, IncludeByDefinitionAndDefinitionsFromIncludes) {
  const std::string inc = dir_.Write("defs.cw", "#define SPEED 40\n");
  EXPECT_EQ(Scan("#define INC \"" + inc + "\"\n#include INC\nSPEED"), Tokens{"int:40"});
  EXPECT_TRUE(Errors().empty());
  ReleaseParser();

  // A value on the last line of an included file runs on into the including file.
  SetUp();
  const std::string last = dir_.Write("last.cw", "#define T 1");
  EXPECT_EQ(Scan("#include \"" + last + "\" 2\nT"), (Tokens{"int:1", "int:2"}));
  ReleaseParser();

  // Backslashes of the name are separators for the file system.
  SetUp();
  std::string windows = dir_.Write("sub/w.cw", "win");
  windows[windows.rfind('/')] = '\\';
  EXPECT_EQ(Scan("#include \"" + windows + "\""), Tokens{"id:win"});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreprocessorTest, IncludeFailures) {
  Open("\n#include \"no/such/file.cw\"\nx");
  EXPECT_EQ(ReadAll(), Tokens{"id:x"});
  EXPECT_EQ(Errors(), Lines{"Error -- 14, Include file not found - \"no/such/file.cw\" (line 2)"});
  ReleaseParser();

  // A directory fails like a missing file.
  SetUp();
  const std::string directory = dir_.Path("");
  Open("#include \"" + directory + "\"");
  EXPECT_EQ(ReadAll(), Tokens{});
  EXPECT_EQ(Errors(),
            Lines{"Error -- 14, Include file not found - \"" + directory + "\" (line 1)"});
}

TEST_F(PreprocessorTest, IncludeNestingStopsAt200Files) {
  // The file includes itself: 200 files on the stack, the script counting.
  const std::string self = dir_.Path("self.cw");
  dir_.Write("self.cw", "a\n#include \"" + self + "\"\n");
  parser_->PushFile(self.c_str(), 0);
  const Tokens tokens = ReadAll();
  EXPECT_EQ(tokens, Tokens(200, "id:a"));
  // The report's line is cut to 127 characters, which a long temporary path passes.
  const std::string report = "Error -- 14, Include nesting too deep - \"" + self + "\" (line 2)";
  EXPECT_EQ(Errors(), Lines{report.substr(0, 127)});
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A directive begun while another reads its name or argument passes its
// result outward, however many nest: a '#' whose name is the next '#' gives
// the end of the input to the one before it. The reading needs no stack
// that grows with the depth.
TEST_F(PreprocessorTest, DirectivesNestWithoutLimitInASmallStack) {
  const std::string inc = dir_.Write("inc.cw", "x");
  enum class Count { kNone, kOnce, kEachOuter, kEachFrame };
  struct DeepCase {
    std::string before;
    std::string prefix;     // repeated as deep as the case nests
    std::string arguments;  // repeated as well: one for each directive
    std::string tail;
    Tokens tokens;
    Count count;  // of error: once, for each directive but the innermost, or
                  // for each frame left open at the release
    std::string error;
  };
  const std::string kExpected8 = "Error -- 8, \"Expected identifier\" (line 0)";
  const std::vector<DeepCase> cases = {
      {"", "#", "", "", {}, Count::kNone, ""},
      {"", "# ", "", "", {}, Count::kNone, ""},
      {"", "#\n", "", "", {}, Count::kNone, ""},
      // The innermost defines X; the name of the next is X's value.
      {"",
       "#",
       "",
       "define X 1\n\nX",
       {},
       Count::kOnce,
       "Error -- 13, \"Invalid directive\" (line 0)"},
      // The name arguments, innermost first, each open a frame.
      {"#define A\n", "#ifdef ", "A ", "z", {"id:z"}, Count::kEachFrame, kUnmatched},
      // Each #define but the innermost reads the end of the input.
      {"", "#define ", "", "X", {}, Count::kEachOuter, kExpected8},
      {"", "#undefine ", "", "X", {}, Count::kEachOuter, kExpected8},
      // The innermost includes the file; the argument of the next is its x.
      {"",
       "#include ",
       "",
       "\"" + inc + "\"",
       {},
       Count::kEachOuter,
       "Error -- 14, \"Include file not found\" (line 0)"},
  };
  for (const DeepCase& c : cases) {
    for (const int depth : {5, 100000}) {
      SCOPED_TRACE(c.before + "(" + c.prefix + ") x " + std::to_string(depth));
      SetUp();
      Open(c.before + Repeated(c.prefix, depth) + Repeated(c.arguments, depth) + c.tail);
      test_support::RunWithSmallStack(256 * 1024, [&] {
        EXPECT_EQ(ReadAll(), c.tokens);
        ReleaseParser();
      });
      const size_t count = c.count == Count::kNone        ? 0
                           : c.count == Count::kOnce      ? 1
                           : c.count == Count::kEachOuter ? static_cast<size_t>(depth - 1)
                                                          : static_cast<size_t>(depth);
      ASSERT_EQ(Errors().size(), count);
      for (const std::string& error : Errors()) EXPECT_EQ(error, c.error);
    }
  }
}

// A report that throws inside nested directives leaves the parser reading
// as before them: names expand again.
TEST_F(PreprocessorTest, ThrownReportInsideNestedDirectives) {
  parser_->SetErrorCallback(ThrowError);
  Open("#define A 7\n#define #define #define 5\nA");
  EXPECT_THROW(parser_->NextToken(0, 0), ParserFailure);
  EXPECT_EQ(ReadAll(), (Tokens{"int:7"}));
}

}  // namespace
}  // namespace tokens_test
