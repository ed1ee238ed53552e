// Animation usage report: counting and the text of animlist.txt.

#include "animreport/anim_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "animreport/animation_names.h"
#include "options/options.h"
#include "support/captured_output.h"
#include "support/private_devices.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The report's bytes; a text file on Windows, where each line must end in
// CR LF, comes back with LF alone.
std::string ReadReport(const fs::path& file) {
  std::string bytes = test_support::ReadFile(file);
#ifdef _WIN32
  std::string lf;
  for (char c : bytes) {
    // The carriage return was appended on the turn before, so it is taken off again here: "a", CR,
    // LF leaves "a", LF. A failed expectation does not stop the loop, so the removal tests for it
    // again, and back() is not called on an empty string.
    if (c == '\n') {
      EXPECT_TRUE(!lf.empty() && lf.back() == '\r') << "a line without CR LF in " << file;
      if (!lf.empty() && lf.back() == '\r') lf.pop_back();
    }
    lf += c;
  }
  bytes = lf;
#endif
  return bytes;
}

// getline drops each LF and adds no empty line after the last one, so a full report gives 330
// lines: the heading, an empty line and 328 rows. Row n is then lines[2 + n].
std::vector<std::string> ReadLines(const fs::path& file) {
  std::istringstream in(ReadReport(file));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Gives each test a temporary directory and a list of its own that reports into it, so neither
// counts nor files carry over between tests.
class AnimListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slash belongs to the directory name: the expected messages join dirName_ and
    // "animlist.txt" with nothing between them.
    dirName_ = dir_.string() + "/";
    list_.SetDirectory(dirName_.c_str());
  }
  // g_keyPress is global, so a value left set would add the prompt to what later tests see
  // printed.
  void TearDown() override { g_keyPress = false; }

  // Writes the report and returns what it printed.
  std::string Write(int32_t expectedResult = 1) {
    test_support::CapturedOutput captured;
    const int32_t result = list_.WriteReport();
    std::string printed = captured.Finish();
    EXPECT_EQ(result, expectedResult);  // reported once the stream is back
    return printed;
  }
  fs::path Report() const { return dir_ / "animlist.txt"; }

  // The order of these members matters: dir_ refers to the path inside temp_, so temp_ has to be
  // constructed first.
  test_support::TempDir temp_;
  const fs::path& dir_ = temp_.path();
  std::string dirName_;
  AnimList list_;
};

TEST_F(AnimListTest, ReportOverTwoScripts) {
  list_.BeginScript("dir/one.cw");
  // The result is the new count of that animation in the script begun last, not its total.
  // Animation 5 therefore answers 1 again under the second script, although its total is then 2.
  EXPECT_EQ(list_.AddReference(0), 1);
  EXPECT_EQ(list_.AddReference(0), 2);
  EXPECT_EQ(list_.AddReference(5), 1);
  list_.BeginScript("x\\y\\two.cw");
  EXPECT_EQ(list_.AddReference(5), 1);
  EXPECT_EQ(list_.AddReference(327), 1);

  EXPECT_EQ(Write(), "Wrote " + dirName_ + "animlist.txt\n");

  // The second path loses its leading "x\", and the first has only one separator and stays whole.
  // The empty line after the heading comes from the second line feed.
  std::string expected = "Animation\tTotal References\tdir/one.cw\ty\\two.cw\n\n";
  for (int n = 0; n < 328; ++n) {
    // Only animations 0, 5 and 327 have counts. Animation 5 is in both scripts, so its row reads
    // total 2, then 1 and 1.
    const int one = n == 0 ? 2 : n == 5 ? 1 : 0;
    const int two = n == 5 || n == 327 ? 1 : 0;
    expected += std::string(kAnimationNames[n]) + "\t" + std::to_string(one + two) + "\t" +
                std::to_string(one) + "\t" + std::to_string(two) + "\n";
  }
  EXPECT_EQ(ReadReport(Report()), expected);

  const std::vector<std::string> lines = ReadLines(Report());
  ASSERT_EQ(lines.size(), 330u);
  EXPECT_EQ(lines[2], "IDLE\t2\t2\t0");
  // Animation 3 has an empty name but keeps its row, which starts with the tab; leaving it out
  // would shift every later number.
  EXPECT_EQ(lines[2 + 3], "\t0\t0\t0");
  EXPECT_EQ(lines[2 + 5], "RUN\t2\t1\t1");
  EXPECT_EQ(lines[2 + 327], std::string(kAnimationNames[327]) + "\t1\t0\t1");
}

TEST_F(AnimListTest, NoScriptsGiveRowsOfNameAndZeroTotal) {
  EXPECT_EQ(Write(), "Wrote " + dirName_ + "animlist.txt\n");
  const std::vector<std::string> lines = ReadLines(Report());
  ASSERT_EQ(lines.size(), 330u);
  EXPECT_EQ(lines[0], "Animation\tTotal References");
  EXPECT_EQ(lines[1], "");
  for (int n = 0; n < 328; ++n) {
    EXPECT_EQ(lines[2 + n], std::string(kAnimationNames[n]) + "\t0") << n;
  }
  // These are the numbers with empty names, so the total is all that follows the tab.
  for (int n : {3, 4, 16, 18, 28, 135}) EXPECT_EQ(lines[2 + n], "\t0") << n;
}

// The short name is the path's own text from its second-to-last separator on:
// no separator is rewritten.
TEST_F(AnimListTest, ShortNameIsTheLastTwoComponentsAsTyped) {
  struct Case {
    const char* path;
    const char* shortName;
  };
  // A path with a single separator is kept whole, except where that separator comes first: "\a.cw"
  // gives "a.cw". Both kinds of slash count as separators, also when mixed in one path.
  const Case cases[] = {
      {"dir\\sub\\a.cw", "sub\\a.cw"},
      {"dir\\a.cw", "dir\\a.cw"},
      {"a.cw", "a.cw"},
      {"\\a.cw", "a.cw"},
      {"dir/sub/a.cw", "sub/a.cw"},
      {"dir/a.cw", "dir/a.cw"},
      {"/a.cw", "a.cw"},
      {"/root/dir/sub/a.cw", "sub/a.cw"},
      {"dir/sub\\a.cw", "sub\\a.cw"},
      {"dir\\sub/a.cw", "sub/a.cw"},
      {"c:\\work\\lvl\\a.cw", "lvl\\a.cw"},
  };
  for (const Case& c : cases) {
    // A new list for each case keeps the heading to one script column. The report file is the same
    // each time and is replaced by the next case.
    AnimList list;
    list.SetDirectory(dirName_.c_str());
    list.BeginScript(c.path);
    test_support::CapturedOutput quiet;
    const int32_t result = list.WriteReport();
    quiet.Finish();
    ASSERT_EQ(result, 1);
    EXPECT_EQ(ReadLines(Report()).at(0), std::string("Animation\tTotal References\t") + c.shortName)
        << c.path;
  }
}

TEST_F(AnimListTest, LongPathsAreNotCut) {
  const std::string parent(200, 'p');
  // The path has 509 characters and its short name 208, so a cut at a fixed length in either would
  // show in the heading.
  list_.BeginScript((std::string(300, 'd') + "/" + parent + "/long.cw").c_str());
  EXPECT_EQ(list_.AddReference(1), 1);

  // A report directory of more than 260 characters.
  const fs::path deep = dir_ / std::string(200, 'a') / std::string(200, 'b');
  // Two names of 200 characters pass 260 together, while each alone stays under the 255 that
  // common file systems allow for one name.
  fs::create_directories(deep);
  const std::string deepName = deep.string() + "/";
  list_.SetDirectory(deepName.c_str());

  EXPECT_EQ(Write(), "Wrote " + deepName + "animlist.txt\n");
  const std::vector<std::string> lines = ReadLines(deep / "animlist.txt");
  ASSERT_EQ(lines.size(), 330u);
  EXPECT_EQ(lines[0], "Animation\tTotal References\t" + parent + "/long.cw");
  EXPECT_EQ(lines[2 + 1], "STAND\t1\t1");
}

TEST_F(AnimListTest, CountsAndTotals) {
  list_.BeginScript("a.cw");
  // Beginning b.cw makes it the script that counts go to. a.cw has no references but still gets
  // its column, which is why row 7 ends in 0 and 2.
  list_.BeginScript("b.cw");
  EXPECT_EQ(list_.AddReference(7), 1);
  EXPECT_EQ(list_.AddReference(7), 2);
  AnimEntry* entry = list_.GetEntry(7);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetTotal(), 2);

  // The values just outside 0 to 327 and the two ends of int: each is refused with -1 or null
  // rather than used as an index.
  for (int32_t n : {-1, 328, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(list_.IsValid(n)) << n;
    EXPECT_EQ(list_.AddReference(n), -1) << n;
    EXPECT_EQ(list_.GetEntry(n), nullptr) << n;
  }
  EXPECT_TRUE(list_.IsValid(0));
  EXPECT_TRUE(list_.IsValid(327));
  int32_t total = 0;
  for (int32_t n = 0; n < list_.GetEntryCount(); ++n) total += list_.GetEntry(n)->GetTotal();
  // Still 2, from the two references to animation 7: the refused numbers added nothing to any
  // entry.
  EXPECT_EQ(total, 2);

  Write();
  const std::vector<std::string> lines = ReadLines(Report());
  ASSERT_EQ(lines.size(), 330u);
  EXPECT_EQ(lines[0], "Animation\tTotal References\ta.cw\tb.cw");
  EXPECT_EQ(lines[2 + 7], std::string(kAnimationNames[7]) + "\t2\t0\t2");
}

TEST_F(AnimListTest, BuildTableDropsScriptsAndCounts) {
  ASSERT_EQ(list_.GetEntryCount(), 328);
  list_.BeginScript("a.cw");
  list_.AddReference(2);
  // Rebuilding has to drop the script as well as the count, or the heading would still have a
  // column for a.cw.
  list_.BuildTable();
  ASSERT_EQ(list_.GetEntryCount(), 328);
  for (int32_t n = 0; n < 328; ++n) {
    EXPECT_STREQ(list_.GetEntry(n)->GetName(), kAnimationNames[n]);
    EXPECT_EQ(list_.GetEntry(n)->GetTotal(), 0);
  }
  Write();
  EXPECT_EQ(ReadLines(Report()).at(0), "Animation\tTotal References");

  // Unlike BuildTable, Clear leaves no entries, so even number 0 is out of range and is refused.
  list_.Clear();
  EXPECT_EQ(list_.GetEntryCount(), 0);
  EXPECT_EQ(list_.AddReference(0), -1);
}

TEST_F(AnimListTest, EntryAndRecordDefaults) {
  AnimEntry unnamed(nullptr);
  EXPECT_STREQ(unnamed.GetName(), "NULL");
  // A name of 40 characters is cut to its first 32, and GetName still returns a terminated string.
  AnimEntry longName(std::string(40, 'N').c_str());
  EXPECT_EQ(std::string(longName.GetName()), std::string(32, 'N'));

  ScriptRecord record(nullptr);
  EXPECT_EQ(record.path, "NULL");
  ScriptRecord other("b.cw");
  EXPECT_EQ(unnamed.GetCount(&record), 0);
  // Counts are kept for each record. The reference to other comes between the two to record, so
  // the answer 2 shows that the earlier count is found again and no new one is started.
  EXPECT_EQ(unnamed.AddReference(&record), 1);
  EXPECT_EQ(unnamed.AddReference(&other), 1);
  EXPECT_EQ(unnamed.AddReference(&record), 2);
  EXPECT_EQ(unnamed.GetCount(&record), 2);
  EXPECT_EQ(unnamed.GetTotal(), 3);
  unnamed.ClearReferences();
  EXPECT_EQ(unnamed.GetTotal(), 0);
  EXPECT_EQ(unnamed.GetCount(&record), 0);
}

TEST_F(AnimListTest, KeyPressAddsThePrompt) {
  g_keyPress = true;
  // The prompt follows the usual message after an empty line.
  EXPECT_EQ(Write(), "Wrote " + dirName_ + "animlist.txt\n\n-- press a key --\n");
}

TEST_F(AnimListTest, ReportIntoCurrentDirectoryWithoutDirectory) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  list_.SetDirectory(nullptr);
  const std::string printed = Write();
  // The current directory belongs to the whole process. It is put back before the checks, so that
  // a failure cannot leave later tests in the temporary directory.
  fs::current_path(previous);
  EXPECT_EQ(printed, "Wrote animlist.txt\n");
  EXPECT_TRUE(fs::exists(Report()));
}

// A report that cannot be made is said, and nothing is left in its place.
TEST_F(AnimListTest, ReportThatCannotBeMadeIsSaid) {
  const std::string missing = dirName_ + "missing/";
  list_.SetDirectory(missing.c_str());
  EXPECT_EQ(Write(-1), "Could not create " + missing + "animlist.txt\n");
  // The missing directory must not be created on the way to the failure.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  // A directory in the report's place is kept as it is.
  fs::create_directory(Report());
  // The unnamed stream closes at the end of the statement, so the file is on disk before the
  // report is tried. Its survival shows that the directory was not emptied.
  std::ofstream(Report() / "keep").put('k');
  list_.SetDirectory(dirName_.c_str());
  EXPECT_EQ(Write(-1), "Could not create " + dirName_ + "animlist.txt\n");
  EXPECT_TRUE(fs::exists(Report() / "keep"));
}

// A device in the report's place is neither written to nor replaced.
TEST_F(AnimListTest, ADeviceInTheReportsPlaceIsLeftAlone) {
  // Making a device node can be refused, in which case there is nothing to test.
  if (!MakeFullDevice(Report().string())) GTEST_SKIP() << "no private device node";
  list_.BeginScript("a.cw");
  EXPECT_EQ(Write(-1), "Could not create " + dirName_ + "animlist.txt\n");
  EXPECT_TRUE(fs::is_character_file(Report()));
}

// A report of many scripts, written in pieces, replaces an earlier one whole.
TEST_F(AnimListTest, ALargeReportReplacesTheOldOne) {
  // The old file is 1 MiB and the new report about a third of that, so a tail left from the old
  // one would appear as an additional line.
  std::ofstream(Report(), std::ios::binary) << std::string(1 << 20, 'x');
  std::string header = "Animation\tTotal References";
  for (int i = 0; i < 500; ++i) {
    const std::string path = "dir/s" + std::to_string(i) + ".cw";
    list_.BeginScript(path.c_str());
    list_.AddReference(i % 328);
    header += "\tdir/s" + std::to_string(i) + ".cw";
  }
  EXPECT_EQ(Write(), "Wrote " + dirName_ + "animlist.txt\n");
  const std::vector<std::string> lines = ReadLines(Report());
  ASSERT_EQ(lines.size(), 330u);
  EXPECT_EQ(lines[0], header);
  for (int n = 0; n < 328; ++n) {
    // The 500 scripts wrap round the 328 animations, so numbers 0 to 171 are referenced twice.
    // Animation 171 is used by scripts 171 and 499, animation 172 by script 172 alone.
    std::string row = std::string(kAnimationNames[n]) + "\t" + (n < 500 - 328 ? "2" : "1");
    for (int i = 0; i < 500; ++i) row += i % 328 == n ? "\t1" : "\t0";
    ASSERT_EQ(lines[2 + n], row) << n;
  }
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
  // The report is the only file left, with no working file beside it.
  EXPECT_EQ(files, 1u);
}

TEST(AnimListGlobal, BuiltBeforeMain) {
  // Nothing here builds the table first: the global list must have filled itself during static
  // initialization.
  EXPECT_EQ(g_animList.GetEntryCount(), 328);
}

}  // namespace
