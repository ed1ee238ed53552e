/*
 * Checks the path helpers by their results: joining and normalising to a full path, taking the
 * file name, converting separators and comparing without case. The FullPath cases depend on the
 * current directory, so PathTest moves the process to kHere and puts the old directory back
 * afterwards.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"

namespace {

#ifdef _WIN32
// The full paths in the case table are spelled out from this directory, so the two must change
// together.
constexpr const char* kHere = "C:\\Windows\\System32";
#else
constexpr const char* kHere = "/usr/lib";
#endif

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(kHere));
  }
  void TearDown() override { platform::ChangeDirectory(saved_); }

 private:
  std::string saved_;
};

TEST_F(PathTest, FullPathJoinsAndNormalises) {
  const struct {
    const char* name;
    const char* full;
  } cases[] = {
#ifdef _WIN32
      {"out", "C:\\Windows\\System32\\out"},
      {"out\\", "C:\\Windows\\System32\\out\\"},
      {"out/", "C:\\Windows\\System32\\out\\"},
      {"../bin", "C:\\Windows\\bin"},
      {"..\\..\\..\\..", "C:\\"},
      {".", "C:\\Windows\\System32"},
      {"", "C:\\Windows\\System32"},
      {"C:/a/./b//c", "C:\\a\\b\\c"},
      {"\\a\\b\\", "C:\\a\\b\\"},
      {"x/../y/./z", "C:\\Windows\\System32\\y\\z"},
#else
      {"out", "/usr/lib/out"},   {"out\\", "/usr/lib/out/"},
      {"out/", "/usr/lib/out/"}, {"../bin", "/usr/bin"},
      {"..\\..\\..\\..", "/"},   {".", "/usr/lib"},
      {"", "/usr/lib"},          {"/a/./b//c", "/a/b/c"},
      {"\\a\\b\\", "/a/b/"},     {"x/../y/./z", "/usr/lib/y/z"},
#endif
  };
  // Four steps up from a directory two levels deep stop at the root, and a trailing separator
  // survives: out/ keeps one, out gets none.
  for (const auto& c : cases) EXPECT_EQ(platform::FullPath(c.name), c.full) << c.name;
}

TEST(PathRules, SplittingAndSystemNames) {
  EXPECT_EQ(platform::FileNamePart("dir\\sub/a.cw"), "a.cw");
  EXPECT_EQ(platform::FileNamePart("a.cw"), "a.cw");
  EXPECT_EQ(platform::FileNamePart("dir/"), "");
#ifdef _WIN32
  EXPECT_EQ(platform::ToSystemPath("inc\\common.cw"), "inc\\common.cw");
#else
  EXPECT_EQ(platform::ToSystemPath("inc\\common.cw"), "inc/common.cw");
#endif
  EXPECT_TRUE(platform::IsSeparator('\\'));
  EXPECT_TRUE(platform::IsSeparator('/'));
  EXPECT_FALSE(platform::IsSeparator(':'));
}

TEST(PathRules, CompareNoCaseIsAsciiOnly) {
  EXPECT_EQ(platform::CompareNoCase("-ShowOps", "-showops"), 0);
  EXPECT_LT(platform::CompareNoCase("-dir", "-dirx"), 0);
  // 0xC4 and 0xE4 differ by 0x20, as A and a do, yet stay unequal.
  EXPECT_NE(platform::CompareNoCase("\xC4", "\xE4"), 0);
}

}  // namespace
