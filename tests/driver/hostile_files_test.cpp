// The built cw run on what real machines hold and a repository cannot: FIFOs,
// sockets and device nodes in place of scripts, a file-size limit, a tree
// deeper than the system's path limit. Each case runs cw in a temporary
// directory of its own, in a child process, and checks its output, status and
// files.

#ifndef _WIN32

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/private_devices.h"
#include "support/run_cw.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using test_support::CwOptions;
using test_support::CwRun;
using test_support::RunCw;
using test_support::WriteFile;

class HostileFilesTest : public testing::Test {
 protected:
  void TearDown() override {
    // rm handles trees whose paths pass the system's limit, which the
    // directory's own removal may not.
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/rm", "rm", "-rf", "--", dir_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int wstatus = 0;
    if (pid > 0) waitpid(pid, &wstatus, 0);
  }

  test_support::TempDir temp_;
  const fs::path& dir_ = temp_.path();
};

// Only a regular file is read: anything else fails as a missing file does, at
// once, as the script ("Could not open") and as an include (error 14).
TEST_F(HostileFilesTest, OnlyRegularFilesAreRead) {
  ASSERT_EQ(mkfifo((dir_ / "fifo.cw").c_str(), 0600), 0);
  ASSERT_TRUE(MakeSocket((dir_ / "sock.cw").string()));
  fs::create_directory(dir_ / "dir.cw");
  // A private node of the null device: opening it would succeed.
  const bool device = MakeNullDevice((dir_ / "null.cw").string());
  fs::create_symlink("fifo.cw", dir_ / "linkfifo.cw");
  WriteFile(dir_ / "plain.cw", "exit\n");
  fs::create_symlink("plain.cw", dir_ / "linkplain.cw");

  for (const char* name : {"fifo.cw", "sock.cw", "dir.cw", "null.cw", "linkfifo.cw"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "null.cw" && !device) continue;
    const CwRun script = RunCw(dir_, {name});
    EXPECT_EQ(script.signal, 0);
    EXPECT_EQ(script.status, 1);
    EXPECT_EQ(script.out, std::string("Processing ") + name +
                              "...\nERROR\n   Line 0:\n   Could not open " + name + "\n\n");

    WriteFile(dir_ / "inc.cw", std::string("exit\n#include \"") + name + "\"\nexit\n");
    const CwRun include = RunCw(dir_, {"inc.cw"});
    EXPECT_EQ(include.signal, 0);
    EXPECT_EQ(include.status, 1);
    EXPECT_EQ(include.out, std::string("Processing inc.cw...\nERROR\n   Line 2:\n   Error -- 14, "
                                       "Include file not found - \"") +
                               name + "\" (line 2)\n");
  }

  // A link to a regular file is one.
  WriteFile(dir_ / "inc.cw", "#include \"linkplain.cw\"\n");
  const CwRun linked = RunCw(dir_, {"linkplain.cw"});
  EXPECT_EQ(linked.status, 0);
  EXPECT_EQ(linked.out, "Processing linkplain.cw...\nWrote linkplain.os...\n   Size: 30\n");
  const CwRun included = RunCw(dir_, {"inc.cw"});
  EXPECT_EQ(included.status, 0);
  EXPECT_EQ(included.out, "Processing inc.cw...\nWrote inc.os...\n   Size: 30\n");
}

// A walk passes over FIFOs, sockets and devices that match "*.cw" without a
// word, and compiles the scripts around them.
TEST_F(HostileFilesTest, WalkPassesOverWhatIsNoFile) {
  fs::create_directory(dir_ / "tree");
  WriteFile(dir_ / "tree" / "a.cw", "exit\n");
  ASSERT_EQ(mkfifo((dir_ / "tree" / "b_fifo.cw").c_str(), 0600), 0);
  ASSERT_TRUE(MakeSocket((dir_ / "tree" / "c_sock.cw").string()));
  MakeNullDevice((dir_ / "tree" / "d_null.cw").string());  // passed over when it can be made
  WriteFile(dir_ / "tree" / "e.cw", "exit\n");

  const CwRun run = RunCw(dir_, {"-dir", "0", "tree"});
  const std::string tree = dir_.string() + "/tree/";
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Processing " + tree + "a.cw...\nWrote a.os...\n   Size: 30\nProcessing " +
                         tree + "e.cw...\nWrote e.os...\n   Size: 30\n");
}

// A write past the file-size limit fails like any failed write: reported,
// the partial file removed, the run going on, and failing at its end.
TEST_F(HostileFilesTest, WritesPastTheFileSizeLimitFailAndTheRunGoesOn) {
  struct Case {
    rlim_t limit;
    bool objectsFit;  // the 30-byte objects, but not animlist.txt
  };
  for (const Case& c : {Case{16, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.limit);
    fs::remove_all(dir_ / "tree");
    fs::create_directory(dir_ / "tree");
    WriteFile(dir_ / "tree" / "a.cw", "exit\n");
    WriteFile(dir_ / "tree" / "b.cw", "exit\n");

    CwOptions options;
    options.fileSizeLimit = c.limit;
    const CwRun run = RunCw(dir_, {"-listanims", "-dir", "0", "tree"}, options);
    const std::string tree = dir_.string() + "/tree/";
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    std::string expected;
    for (const char* name : {"a", "b"}) {
      expected += "Processing " + tree + name + ".cw...\n";
      expected += c.objectsFit ? std::string("Wrote ") + name + ".os...\n   Size: 30\n"
                               : std::string("Could not write ") + name + ".os\n";
      EXPECT_EQ(fs::exists(dir_ / "tree" / (std::string(name) + ".os")), c.objectsFit) << name;
    }
    expected += "Could not write " + tree + "animlist.txt\n";
    EXPECT_EQ(run.out, expected);
    // No partial file stays, under any name.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "tree")) {
      ++files;
      EXPECT_TRUE(e.path().extension() == ".cw" || e.path().extension() == ".os") << e.path();
    }
    EXPECT_EQ(files, c.objectsFit ? 4u : 2u);
  }
}

// A device in an output's place is neither written to nor replaced.
TEST_F(HostileFilesTest, ADeviceAsOutputIsLeftAlone) {
  if (!MakeFullDevice((dir_ / "full").string()) ||
      !MakeFullDevice((dir_ / "animlist.txt").string())) {
    GTEST_SKIP() << "no private device node";
  }
  WriteFile(dir_ / "e.cw", "exit\n");
  const CwRun run = RunCw(dir_, {"-listanims", "-output", "full", "e.cw"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Processing e.cw...\nCould not create full\nCould not create animlist.txt\n");
  EXPECT_TRUE(fs::is_character_file(dir_ / "full"));
  EXPECT_TRUE(fs::is_character_file(dir_ / "animlist.txt"));
}

// A tree far deeper than the system's path limit: every script is compiled,
// its object lands beside it, and the printed paths are the full ones.
TEST_F(HostileFilesTest, DeepTreeLosesNoScript) {
  constexpr int kLevels = 60;
  const std::string name(100, 'd');
  int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  std::string full = dir_.string() + "/";
  std::string expected;
  for (int level = 0; level < kLevels; ++level) {
    ASSERT_EQ(mkdirat(fd, name.c_str(), 0700), 0) << level;
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    ASSERT_GE(fd = sub, 0) << level;
    full += name + "/";
    const int script = openat(fd, "s.cw", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(script, 0);
    ASSERT_EQ(write(script, "exit\n", 5), 5);
    close(script);
    expected += "Processing " + full + "s.cw...\nWrote s.os...\n   Size: 30\n";
  }
  close(fd);
  ASSERT_GT(full.size(), 4096u);

  const CwRun run = RunCw(dir_, {"-dir", "1", "."});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0);
  size_t processed = 0;
  for (size_t at = run.out.find("Processing "); at != std::string::npos;
       at = run.out.find("Processing ", at + 1)) {
    ++processed;
  }
  EXPECT_TRUE(run.out == expected) << processed << " of " << kLevels << " scripts processed";

  // Every object beside its script, and nowhere else.
  fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  EXPECT_NE(faccessat(fd, "s.os", F_OK, 0), 0);
  for (int level = 0; level < kLevels; ++level) {
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    ASSERT_GE(fd = sub, 0) << level;
    struct stat info {};
    EXPECT_EQ(fstatat(fd, "s.os", &info, 0), 0) << level;
    EXPECT_EQ(info.st_size, 30) << level;
  }
  close(fd);
}

}  // namespace

#endif  // _WIN32
