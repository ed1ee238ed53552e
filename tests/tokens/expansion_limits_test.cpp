// The preprocessor's bounds on one script: the bytes of the values that it
// expands and of the files that it includes, the number of files included,
// and the records that a run of '#' takes.

#include <optional>
#include <string>
#include <vector>

#include "parser_harness.h"
#include "platform/file.h"

namespace tokens_test {
namespace {

using Tokens = std::vector<std::string>;
using Lines = std::vector<std::string>;

const PreprocessorLimits kDefaults;

std::string LimitReport(const std::string& name, int line) {
  return "Error -- 2, Expansion limit reached - \"" + name + "\" (line " + std::to_string(line) +
         ")";
}

// The name of a level of DoublingDefinitions.
std::string Level(int i) {
  return std::string("A").append(std::to_string(i));
}

// A0 is the leaf (an empty one without a blank); each level's value names
// the level below twice. The name of the top level stands on the line after
// the definitions.
std::string DoublingDefinitions(const std::string& leaf, int levels) {
  std::string text = leaf.empty() ? "#define A0\n" : "#define A0 " + leaf + "\n";
  for (int i = 1; i <= levels; ++i) {
    const std::string below = Level(i - 1);
    text.append("#define ").append(Level(i)).append(" " + below + " " + below + "\n");
  }
  return text + Level(levels) + "\n";
}

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Sets the limits of the parsers made in its scope.
class LimitsScope {
 public:
  explicit LimitsScope(const PreprocessorLimits& limits) { SetPreprocessorLimits(limits); }
  ~LimitsScope() { SetPreprocessorLimits(kDefaults); }
  LimitsScope(const LimitsScope&) = delete;
  LimitsScope& operator=(const LimitsScope&) = delete;
};

class ExpansionLimitsTest : public ParserFixture {
 protected:
  // f0 to fLEVELS in the test's directory, each but the last including the
  // next one on each of its two lines, the last holding the leaf; the script
  // includes f0 and ends in the word end.
  void OpenDoublingIncludes(int levels, const std::string& leaf = "") {
    for (int i = 0; i < levels; ++i) {
      const std::string include = "#include \"" + dir_.Path(FileName(i + 1)) + "\"\n";
      dir_.Write(FileName(i), include + include);
    }
    dir_.Write(FileName(levels), leaf);
    Open("#include \"" + dir_.Path(FileName(0)) + "\"\nend");
  }
  static std::string FileName(int i) { return std::string("f").append(std::to_string(i)) + ".inc"; }

  // Reads with the compiler's kind of callback: the first report ends it.
  Lines ReadToFirstReport() {
    parser_->SetErrorCallback(ThrowError);
    EXPECT_THROW(ReadAll(), ParserFailure);
    return Errors();
  }
};

// The bombs that the limits defuse, at the program's limits: the first
// expansion or include past them is the one reported.
TEST_F(ExpansionLimitsTest, DefinitionBombStopsAtTheByteLimit) {
  // Thirty levels of leaves of 4 KiB: the leaves deliver nearly all the bytes,
  // and one of them is the first past 16 MiB.
  Open(DoublingDefinitions(std::string("a = 1").append(4096, ' '), 30));
  EXPECT_EQ(ReadToFirstReport(), Lines{LimitReport("A0", 33)});
}

TEST_F(ExpansionLimitsTest, IncludeBombStopsAtTheFileLimit) {
  // Files that include the next one twice, 14 deep: f0.inc and the 16,383
  // includes below its first line are all that may be read, 8,192 leaves with
  // them. With a callback that returns, the refused file is not read and the
  // reading goes on after it.
  OpenDoublingIncludes(14, "x");
  Tokens leaves(8192, "id:x");
  leaves.push_back("id:end");
  EXPECT_EQ(ReadAll(), leaves);
  EXPECT_EQ(Errors(), Lines{LimitReport(dir_.Path("f1.inc"), 2)});
}

// The same shapes with the limits lowered, as the fuzz targets lower them:
// the 30 levels whose leaves are "a = 1" or empty end at once.
TEST_F(ExpansionLimitsTest, LoweredLimitsApplyToParsersMadeAfterwards) {
  const LimitsScope lowered(PreprocessorLimits{4096, 4});
  SetUp();
  Open(DoublingDefinitions("a = 1", 30));
  EXPECT_EQ(ReadToFirstReport(), Lines{LimitReport("A0", 33)});
  // The empty leaves deliver nothing; the values above them fill the 4096
  // bytes, and A2 is the first past them.
  SetUp();
  Open(DoublingDefinitions("", 30));
  EXPECT_EQ(ReadToFirstReport(), Lines{LimitReport("A2", 33)});
  // The fifth include is f3.inc's first.
  SetUp();
  OpenDoublingIncludes(24);
  EXPECT_EQ(ReadToFirstReport(), Lines{LimitReport(dir_.Path("f4.inc"), 1)});

  // The bytes of values and of included files count together: a value of
  // 4000 bytes (its leading blank with them) leaves 96 for the file.
  for (const size_t fileSize : {96, 97}) {
    SetUp();
    const std::string inc = dir_.Write("inc.cw", std::string("x").append(fileSize - 1, ' '));
    Open(std::string("#define V ").append(3998, ' ') + "v\nV\n#include \"" + inc + "\" end");
    const Tokens read = ReadAll();
    if (fileSize == 96) {
      EXPECT_EQ(read, (Tokens{"id:v", "id:x", "id:end"}));
      EXPECT_TRUE(Errors().empty());
    } else {
      EXPECT_EQ(read, (Tokens{"id:v", "id:end"}));
      EXPECT_EQ(Errors(), Lines{LimitReport(inc, 3)});
    }
  }
}

// A parser keeps the limits that it was made with.
TEST_F(ExpansionLimitsTest, ParserKeepsItsLimits) {
  const std::string script = std::string("#define L ").append(4095, ' ') + "l\nL end";
  std::optional<LimitsScope> lowered(std::in_place, PreprocessorLimits{4096, 4});
  SetUp();
  lowered.reset();
  EXPECT_EQ(Scan(script), (Tokens{"id:L", "id:end"}));
  EXPECT_EQ(Errors(), Lines{LimitReport("L", 2)});
  SetUp();
  EXPECT_EQ(Scan(script), (Tokens{"id:l", "id:end"}));
  EXPECT_TRUE(Errors().empty());
}

// Up to the byte limit a script reads as without it; one byte past it is
// refused, and with a callback that returns the reading goes on: the refused
// name stands for itself.
TEST_F(ExpansionLimitsTest, ScriptsWithinTheLimitsReadAsBefore) {
  // 2^12 leaves of 4002 bytes and the values above them, and P with the rest
  // of the 16 MiB: then E's empty value still expands, R's blank is past it.
  const std::string leaf = std::string("x").append(4000, ' ');
  size_t delivered = (1 + leaf.size()) << 12;
  for (int i = 1; i <= 12; ++i) {
    delivered += (static_cast<size_t>(1) << (12 - i)) * (2 * Level(i - 1).size() + 2);
  }
  ASSERT_LT(delivered, kDefaults.bytes);
  const std::string pad(kDefaults.bytes - delivered - 2, ' ');
  Open("#define P y" + pad + "\n#define E\n#define R \n" + DoublingDefinitions(leaf, 12) +
       "P E R end\n");
  Tokens leaves(4096, "id:x");
  leaves.insert(leaves.end(), {"id:y", "id:R", "id:end"});
  EXPECT_EQ(ReadAll(), leaves);
  EXPECT_EQ(Errors(), Lines{LimitReport("R", 18)});
}

// The input files are listed once each, however often they are included, in
// the order in which each was first opened.
TEST_F(ExpansionLimitsTest, RepeatedIncludesKeepOneIdentity) {
  const std::string a = dir_.Write("a.cw", "a\n");
  const std::string b = dir_.Write("b.cw", "b\n#include \"" + a + "\"\n");
  const std::string script =
      dir_.Write("script.cw", Repeated("#include \"" + a + "\"\n", 100) + "#include \"" + b +
                                  "\"\n" + "#include \"" + a + "\"\n#include \"" + b + "\"\n");
  parser_->PushFile(script.c_str(), 0);
  EXPECT_EQ(ReadAll().size(), 100u + 5u);
  std::vector<platform::FileIdentity> expected;
  for (const std::string& name : {script, a, b}) {
    platform::ReadOnlyFile file;
    ASSERT_TRUE(file.Open(name));
    expected.push_back(file.Identity());
  }
  EXPECT_EQ(parser_->InputFiles(), expected);
}

// A run of '#', each waiting for its name, takes one record however long it
// is: counted where the innermost '#' meets a name that is no directive's.
TEST_F(ExpansionLimitsTest, RunOfHashesTakesOneRecord) {
  static TokenParser* s_parser = nullptr;
  static std::vector<size_t> s_records;
  struct RunCase {
    std::string before;  // the directives that the run stands in
    size_t records;
  };
  const std::vector<RunCase> cases = {
      {"", 1},
      {"#define ", 2},
      {"#ifdef #ifdef ", 3},
      {"# # #include ", 3},
  };
  for (const RunCase& c : cases) {
    for (const size_t length : {1, 100000}) {
      SCOPED_TRACE(c.before + " and " + std::to_string(length) + " '#'");
      SetUp();
      s_parser = parser_;
      s_records.clear();
      parser_->SetErrorCallback([](const char* message) {
        RecordError(message);
        s_records.push_back(s_parser->PendingDirectiveRecords());
      });
      Scan(c.before + std::string(length, '#') + "5 x");
      ASSERT_FALSE(s_records.empty());
      EXPECT_EQ(s_records.front(), c.records);
      EXPECT_EQ(Errors().front(), "Error -- 13, \"Invalid directive\" (line 1)");
    }
  }
}

}  // namespace
}  // namespace tokens_test
