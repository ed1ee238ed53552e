/*
 * Drives ReplacementFile through Create, Write and Commit in a fresh temporary directory and
 * judges it by what the file system holds afterwards. WriteWhole runs the full sequence for the
 * plain cases, while tests that look at the state between the steps hold the object themselves and
 * let its scope end. Names lists a directory, so comparing its result with an exact list shows a
 * missing target and a leftover temporary file alike. The cases on FIFOs, links and permission
 * bits are built for POSIX only.
 */
#include "platform/output_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file.h"
#include "support/private_devices.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::OutputMode;
using platform::OutputResult;
using platform::ReplacementFile;

class ReplacementFileTest : public ::testing::Test {
 protected:
  // The names in a directory, sorted.
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    // The iterator gives entries in no specified order, so the sort below is what lets tests
    // compare whole lists and index into them.
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Creates, writes in two pieces and commits.
  static OutputResult WriteWhole(const fs::path& target, const std::string& bytes,
                                 OutputMode mode = OutputMode::kBinary) {
    ReplacementFile file;
    if (!file.Create(target.string(), mode)) return OutputResult::kNotCreated;
    // An odd size puts the extra byte in the second piece: 17 bytes go as 8 and 9, "new" as 1 and
    // 2. The join must not show in the result.
    file.Write(bytes.data(), bytes.size() / 2);
    file.Write(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
    return file.Commit();
  }

  // Must stay declared before dir_, which is initialised from it.
  test_support::TempDir temp_;
  const fs::path& dir_ = temp_.path();
};

TEST_F(ReplacementFileTest, NewFileIsWholeAndNothingElseStays) {
  // The length is explicit because the text holds zero bytes: without it the string would end
  // after the first byte. The 17 counts the literal's closing zero too. The LF, CR LF and 0x1a
  // bytes would show any text translation in binary mode.
  const std::string bytes("\x03\0\0\0line\nnext\r\n\x1a", 17);
  ASSERT_EQ(WriteWhole(dir_ / "a.os", bytes), OutputResult::kWritten);
  EXPECT_EQ(test_support::ReadFile(dir_ / "a.os"), bytes);

  ASSERT_EQ(WriteWhole(dir_ / "r.txt", "a\nb\n", OutputMode::kText), OutputResult::kWritten);
#ifdef _WIN32
  EXPECT_EQ(test_support::ReadFile(dir_ / "r.txt"), "a\r\nb\r\n");
#else
  EXPECT_EQ(test_support::ReadFile(dir_ / "r.txt"), "a\nb\n");
  struct stat info {};
  ASSERT_EQ(stat((dir_ / "a.os").c_str(), &info), 0);
  // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the expected mode is 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
#endif
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"a.os", "r.txt"}));
}

// Until it is committed the bytes are in a file of their own beside the
// target, whose name a walk never takes for a script or an object; a file not
// committed is removed and the target stays as it was.
TEST_F(ReplacementFileTest, UncommittedBytesNeverReachTheTarget) {
  test_support::WriteFile(dir_ / "a.os", "old bytes");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.Create((dir_ / "a.os").string(), OutputMode::kBinary));
    file.Write("new bytes", 9);
    // Read after Write but before Commit, so a target opened and truncated early would fail here.
    EXPECT_EQ(test_support::ReadFile(dir_ / "a.os"), "old bytes");
    const std::vector<std::string> names = Names(dir_);
    ASSERT_EQ(names.size(), 2u);
    // '.' sorts before 'a', so the temporary file comes first. The size check above must stay an
    // ASSERT, as it guards both indexes.
    const std::string& temporary = names[0];
    EXPECT_EQ(names[1], "a.os");
    EXPECT_TRUE(temporary.starts_with(".cw-") && temporary.ends_with(".tmp")) << temporary;
    // The file is still open here, so the bytes must have reached it by the time Write returned,
    // not wait in a buffer for Commit.
    EXPECT_EQ(test_support::ReadFile(dir_ / temporary), "new bytes");
  }
  EXPECT_EQ(test_support::ReadFile(dir_ / "a.os"), "old bytes");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"a.os"}));

  {
    // The same with no earlier target and nothing written: giving up must not leave an empty b.os.
    ReplacementFile file;
    ASSERT_TRUE(file.Create((dir_ / "b.os").string(), OutputMode::kBinary));
  }
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"a.os"}));
}

TEST_F(ReplacementFileTest, ReplacesAnExistingFile) {
  // Longer than its replacement, so that writing over it in place without truncating would leave a
  // visible tail.
  test_support::WriteFile(dir_ / "a.os", "an old object, longer than the new");
  ASSERT_EQ(WriteWhole(dir_ / "a.os", "new"), OutputResult::kWritten);
  EXPECT_EQ(test_support::ReadFile(dir_ / "a.os"), "new");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"a.os"}));
}

TEST_F(ReplacementFileTest, NothingIsMadeWhereNoFileCanBe) {
  fs::create_directory(dir_ / "dir.os");
  // Makes the directory non-empty, so the listing at the end shows that its contents were left
  // alone too.
  test_support::WriteFile(dir_ / "dir.os" / "keep", "k");
  const std::string names[] = {
      (dir_ / "missing" / "a.os").string(),
      (dir_ / "dir.os").string(),
      (dir_ / "dir.os").string() + "/",
      "",
#ifdef _WIN32
      "NUL",
      (dir_ / "NUL").string(),
#endif
  };
  for (const std::string& name : names) {
    ReplacementFile file;
    EXPECT_FALSE(file.Create(name, OutputMode::kBinary)) << name;
  }
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"dir.os"}));
  EXPECT_EQ(Names(dir_ / "dir.os"), (std::vector<std::string>{"keep"}));
  // Create must not make the missing parent directory on its way to failing.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// The script and the files it included are never replaced, under whatever
// name the output reaches them.
TEST_F(ReplacementFileTest, NeverReplacesAnInput) {
  test_support::WriteFile(dir_ / "s.cw", "exit\n");
  test_support::WriteFile(dir_ / "other.cw", "exit\n");
  platform::ReadOnlyFile script;
  ASSERT_TRUE(script.Open((dir_ / "s.cw").string()));
  // Inputs are handed over as identities taken from the open file, not as names, which is how the
  // other names below can be recognised as the same file.
  const platform::FileIdentity inputs[] = {script.Identity()};
  std::vector<fs::path> names = {dir_ / "s.cw"};
#ifndef _WIN32
  fs::create_symlink("s.cw", dir_ / "link.os");
  // A hard link has no target to resolve: it is an equal name of the same file, so comparing
  // resolved paths would not catch it.
  fs::create_hard_link(dir_ / "s.cw", dir_ / "hard.os");
  names.push_back(dir_ / "link.os");
  names.push_back(dir_ / "hard.os");
#endif
  for (const fs::path& name : names) {
    ReplacementFile file;
    EXPECT_FALSE(file.Create(name.string(), OutputMode::kBinary, inputs)) << name;
  }
  EXPECT_EQ(test_support::ReadFile(dir_ / "s.cw"), "exit\n");

  ReplacementFile other;
  // The same inputs list is passed, but this file is not in it, so Create must succeed: the
  // refusals above come from the match and not from having a list.
  ASSERT_TRUE(other.Create((dir_ / "other.cw").string(), OutputMode::kBinary, inputs));
  other.Write("x", 1);
  EXPECT_EQ(other.Commit(), OutputResult::kWritten);
  EXPECT_EQ(test_support::ReadFile(dir_ / "other.cw"), "x");
}

#ifndef _WIN32

// Neither opened (a FIFO would wait for a reader) nor replaced, also behind
// a link.
TEST_F(ReplacementFileTest, WhatIsNoRegularFileIsLeftAlone) {
  ASSERT_EQ(mkfifo((dir_ / "fifo.os").c_str(), 0600), 0);
  ASSERT_TRUE(MakeSocket((dir_ / "sock.os").string()));
  // Making a device node needs privilege, so this case joins the list only where it worked.
  const bool device = MakeNullDevice((dir_ / "null.os").string());
  fs::create_symlink("fifo.os", dir_ / "linkfifo.os");
  fs::create_directory(dir_ / "sub");
  fs::create_directory_symlink("sub", dir_ / "linkdir.os");
  // The two links name each other, so following them never reaches a file and Create has to give
  // up.
  fs::create_symlink("loop2.os", dir_ / "loop1.os");
  fs::create_symlink("loop1.os", dir_ / "loop2.os");
  std::vector<std::string> names = {"fifo.os",    "sock.os",  "linkfifo.os",
                                    "linkdir.os", "loop1.os", "sub"};
  if (device) names.push_back("null.os");
  const std::vector<std::string> before = Names(dir_);
  for (const std::string& name : names) {
    ReplacementFile file;
    EXPECT_FALSE(file.Create((dir_ / name).string(), OutputMode::kBinary)) << name;
  }
  EXPECT_EQ(Names(dir_), before);
  // The listing compares names only; a regular file put in place of the FIFO would pass it, so the
  // types are checked as well.
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.os"));
  EXPECT_TRUE(fs::is_socket(dir_ / "sock.os"));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(dir_ / "null.os"));
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "linkfifo.os"));
}

// A link is written through: the file at the end of the chain is replaced,
// by a temporary file made in that file's own directory, and every link
// stays. A dangling link makes the file that it names.
TEST_F(ReplacementFileTest, LinksAreFollowedToTheFileTheyName) {
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b" / "c");
  test_support::WriteFile(dir_ / "b" / "c" / "target.os", "old");
  // Each relative target counts from the directory holding its link: a/link.os leads to b/step.os,
  // and that to b/c/target.os. Resolving the second step from a would look for a/c/target.os and
  // miss.
  fs::create_symlink("../b/step.os", dir_ / "a" / "link.os");
  fs::create_symlink("c/target.os", dir_ / "b" / "step.os");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.Create((dir_ / "a" / "link.os").string(), OutputMode::kBinary));
    EXPECT_EQ(Names(dir_ / "a"), (std::vector<std::string>{"link.os"}));
    EXPECT_EQ(Names(dir_ / "b"), (std::vector<std::string>{"c", "step.os"}));
    EXPECT_EQ(Names(dir_ / "b" / "c").size(), 2u);  // the target and its temporary file
    file.Write("new", 3);
    EXPECT_EQ(file.Commit(), OutputResult::kWritten);
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "a" / "link.os"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "b" / "step.os"));
  EXPECT_EQ(test_support::ReadFile(dir_ / "b" / "c" / "target.os"), "new");
  EXPECT_EQ(Names(dir_ / "b" / "c"), (std::vector<std::string>{"target.os"}));

  // This target is an absolute path, unlike the relative ones above, and made.os does not exist
  // yet.
  fs::create_symlink(dir_ / "b" / "made.os", dir_ / "a" / "dangling.os");
  ASSERT_EQ(WriteWhole(dir_ / "a" / "dangling.os", "made"), OutputResult::kWritten);
  EXPECT_TRUE(fs::is_symlink(dir_ / "a" / "dangling.os"));
  EXPECT_EQ(test_support::ReadFile(dir_ / "b" / "made.os"), "made");
}

// The new file has the permission bits of the one it replaces, also those
// that the umask would take away; a reader of the old file keeps its bytes.
TEST_F(ReplacementFileTest, KeepsThePermissionBitsOfTheFileItReplaces) {
  // Every mode keeps read and write for the owner, so the next round can rewrite a.os and open it.
  // Under a umask of 022, 0666 would come out as 0644 if the bits were left to file creation.
  for (const mode_t mode : {0600, 0640, 0666, 0755, 0704}) {
    // The trace prints the mode in decimal: 0640 shows as 416.
    SCOPED_TRACE(mode);
    test_support::WriteFile(dir_ / "a.os", "old");
    ASSERT_EQ(chmod((dir_ / "a.os").c_str(), mode), 0);
    // Opened before the replacement, so the descriptor stays on the old file; had a.os been
    // rewritten in place, the read below would give "new".
    const int old = open((dir_ / "a.os").c_str(), O_RDONLY);
    ASSERT_GE(old, 0);
    ASSERT_EQ(WriteWhole(dir_ / "a.os", "new"), OutputResult::kWritten);
    struct stat info {};
    ASSERT_EQ(stat((dir_ / "a.os").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    // One byte more than is read, so the zero at the end closes the string for the comparison.
    char bytes[4] = {};
    EXPECT_EQ(read(old, bytes, 3), 3);
    close(old);
    EXPECT_STREQ(bytes, "old");
    EXPECT_EQ(test_support::ReadFile(dir_ / "a.os"), "new");
  }
}
#endif

}  // namespace
