#include "platform/directory.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "gtest/gtest.h"
#include "options/options.h"
#include "platform/path.h"
#include "support/captured_output.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using platform::DirectoryAccess;
using platform::EntryKind;

namespace {

class DirectoryTest : public testing::Test {
 protected:
  void SetUp() override { cwd_ = fs::current_path(); }
  void TearDown() override {
    fs::current_path(cwd_);  // the walk never changes back
    g_noCompile = g_recurse = false;
  }
  void Touch(const fs::path& rel) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel).flush();
  }

  // A directory that is not there, or is a file, is gone; an empty one (in
  // which the system's search finds no name) is opened.
  void ExpectGoneAndEmpty() {
    for (const char* name : {"missing", "notes.txt"}) {
      DirectoryAccess access = DirectoryAccess::kOpened;
      EXPECT_TRUE(platform::ListDirectory((root_ / name).string(), "*.*", &access).empty());
      EXPECT_EQ(access, DirectoryAccess::kGone) << name;
    }
    fs::create_directory(root_ / "empty");
    DirectoryAccess access = DirectoryAccess::kGone;
    EXPECT_TRUE(platform::ListDirectory((root_ / "empty").string(), "*.cw", &access).empty());
    EXPECT_EQ(access, DirectoryAccess::kOpened);
  }

  test_support::TempDir dir_;
  const fs::path& root_ = dir_.path();
  fs::path cwd_;
};

std::string Describe(const std::vector<platform::DirectoryEntry>& entries) {
  std::string out;
  for (const auto& e : entries) {
    out += e.name;
    out += e.kind == EntryKind::kFile ? ":f " : e.kind == EntryKind::kDirectory ? ":d " : ":o ";
  }
  return out;
}

#ifndef _WIN32
TEST_F(DirectoryTest, ListingSortsMatchesAndClassifies) {
  for (const char* f : {"b.cw", "B.cw", "A.cw", "c.CW", "a.cwx", "notes.txt"}) Touch(f);
  fs::create_directory(root_ / "sub");
  fs::create_directory(root_ / "dir.cw");
  fs::create_symlink("b.cw", root_ / "link.cw");
  fs::create_directory_symlink("sub", root_ / "linkdir.cw");
  fs::create_symlink("nowhere", root_ / "gone.cw");
  ASSERT_EQ(mkfifo((root_ / "pipe.cw").c_str(), 0600), 0);  // opening it would block

  EXPECT_EQ(Describe(platform::ListDirectory(root_.string() + "/", "*.cw")),
            "A.cw:f B.cw:f b.cw:f c.CW:f dir.cw:d gone.cw:f link.cw:f linkdir.cw:o pipe.cw:o ");
  EXPECT_EQ(Describe(platform::ListDirectory(root_.string(), "*.*")),
            "A.cw:f a.cwx:f B.cw:f b.cw:f c.CW:f dir.cw:d gone.cw:f link.cw:f linkdir.cw:o "
            "notes.txt:f pipe.cw:o sub:d ");
  ExpectGoneAndEmpty();
}

TEST_F(DirectoryTest, WalkSkipsLinksToDirectories) {
  Touch("a.cw");
  Touch("sub/b.cw");
  Touch("sub/deeper/c.cw");
  fs::create_directory_symlink(root_, root_ / "loop");
  fs::create_directory_symlink("..", root_ / "sub/up");
  fs::create_directory_symlink(".", root_ / "sub/deeper/self.cw");

  g_noCompile = true;  // read and compile, write nothing
  const std::string dir = root_.string() + platform::kPathSeparator;
  test_support::CapturedOutput captured;
  ProcessDirectory(dir, true, false);
  const std::string out = captured.Finish();
  EXPECT_EQ(out, "Processing " + dir + "a.cw...\nProcessing " + dir + "sub/b.cw...\nProcessing " +
                     dir + "sub/deeper/c.cw...\n");
  EXPECT_EQ(fs::current_path(), root_ / "sub/deeper");  // the last directory walked
}
#else
// Names that differ only in case cannot both exist here, links and pipes are
// not made by the tests: the order and the classes are those of POSIX.
TEST_F(DirectoryTest, ListingSortsMatchesAndClassifies) {
  for (const char* f : {"b2.cw", "B1.cw", "A.cw", "c.CW", "a.cwx", "notes.txt"}) Touch(f);
  fs::create_directory(root_ / "sub");
  fs::create_directory(root_ / "dir.cw");

  EXPECT_EQ(Describe(platform::ListDirectory(root_.string() + "\\", "*.cw")),
            "A.cw:f B1.cw:f b2.cw:f c.CW:f dir.cw:d ");
  EXPECT_EQ(Describe(platform::ListDirectory(root_.string(), "*.*")),
            "A.cw:f a.cwx:f B1.cw:f b2.cw:f c.CW:f dir.cw:d notes.txt:f sub:d ");
  ExpectGoneAndEmpty();
}

TEST_F(DirectoryTest, WalkTakesScriptsBeforeSubDirectories) {
  Touch("b.cw");
  Touch("a/z.cw");
  Touch("a/deeper/c.cw");
  Touch("c.cw");

  g_noCompile = true;  // read and compile, write nothing
  const std::string dir = root_.string() + platform::kPathSeparator;
  test_support::CapturedOutput captured;
  ProcessDirectory(dir, true, false);
  const std::string out = captured.Finish();
  EXPECT_EQ(out, "Processing " + dir + "b.cw...\nProcessing " + dir + "c.cw...\nProcessing " + dir +
                     "a\\z.cw...\nProcessing " + dir + "a\\deeper\\c.cw...\n");
  EXPECT_EQ(fs::current_path(), root_ / "a" / "deeper");  // the last directory walked
}
#endif

// A walk enters a directory by its name alone, never through a link, and
// comes back only to the directory it came from. What is no directory (any
// more) is gone, not refused: the walk passes it over without a word.
TEST_F(DirectoryTest, EnterAndLeaveSubdirectories) {
  Touch("a/b/f.cw");
  fs::create_directory(root_ / "elsewhere");
  fs::current_path(root_);
#ifndef _WIN32
  fs::create_directory_symlink("a", root_ / "link");
  EXPECT_EQ(platform::EnterSubdirectory("link"), DirectoryAccess::kGone);
#endif
  EXPECT_EQ(platform::EnterSubdirectory("missing"), DirectoryAccess::kGone);
  EXPECT_EQ(platform::EnterSubdirectory("a/b/f.cw"), DirectoryAccess::kGone);
  EXPECT_EQ(fs::current_path(), root_);

  ASSERT_EQ(platform::EnterSubdirectory("a"), DirectoryAccess::kOpened);
  ASSERT_EQ(platform::EnterSubdirectory("b"), DirectoryAccess::kOpened);
  EXPECT_EQ(fs::current_path(), root_ / "a/b");
  EXPECT_TRUE(platform::LeaveSubdirectory());
  EXPECT_EQ(fs::current_path(), root_ / "a");

  // Moved meanwhile: its parent is no longer the directory it was entered from
  // (Windows moves no directory that is a process's current one).
  ASSERT_EQ(platform::EnterSubdirectory("b"), DirectoryAccess::kOpened);
#ifndef _WIN32
  fs::rename(root_ / "a/b", root_ / "elsewhere/b");
  EXPECT_FALSE(platform::LeaveSubdirectory());
  EXPECT_EQ(fs::current_path(), root_ / "elsewhere/b");
#else
  EXPECT_TRUE(platform::LeaveSubdirectory());
  EXPECT_TRUE(platform::LeaveSubdirectory());
  EXPECT_EQ(fs::current_path(), root_);
#endif
}

}  // namespace
