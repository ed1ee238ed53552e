// The built cw run in a child process as a shell runs it: into a pipe whose
// reader goes away, ended by an interrupt, waiting for a key on a terminal.
// Nothing is lost that the run could still write, nothing is left behind,
// and the terminal gets its settings back.

#ifdef _WIN32

#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "support/run_cw.h"
#include "support/test_support.h"

namespace {

// A write to a pipe whose reader has gone fails (ERROR_NO_DATA): the run
// writes every output and then fails its status.
TEST(GoneReaderTest, TheRunWritesEveryOutputAndFails) {
  const test_support::TempDir temp;
  test_support::WriteFile(temp.path() / "a.cw", "exit\n");
  const test_support::CwRun reference = test_support::RunCw(temp.path(), {"a.cw"});
  ASSERT_EQ(reference.status, 0);
  const std::string object = test_support::ReadFile(temp.path() / "a.os");
  std::filesystem::remove(temp.path() / "a.os");
  test_support::CwOptions options;
  options.goneReader = true;
  const test_support::CwRun run =
      test_support::RunCw(temp.path(), {"-showops", "-listanims", "a.cw"}, options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Could not write standard output\r\n");
  EXPECT_EQ(test_support::ReadFile(temp.path() / "a.os"), object);
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "animlist.txt"));
}

}  // namespace

#else

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "support/run_cw.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using test_support::CwOptions;
using test_support::CwProcess;
using test_support::CwRun;
using test_support::Numbered;
using test_support::ReadFile;
using test_support::RunCw;
using test_support::Waits;
using test_support::WriteFile;

// Every file under the tree and its bytes, by its path in the tree.
std::map<std::string, std::string> Files(const fs::path& tree) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(tree)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), tree).string()] = ReadFile(e.path());
  }
  return files;
}

std::string Tail(const std::string& text) {
  return text.substr(text.size() - std::min<size_t>(text.size(), 200));
}

class InterruptsTest : public testing::Test {
 protected:
  // Scripts in two directories, each with an object of several pages.
  void MakeTree(int scripts) {
    for (int i = 0; i < scripts; ++i) {
      WriteFile(tree_ / Numbered("d", i % 2, "") / Numbered("s", i, ".cw"),
                Waits(600 + 100 * (i % 5)));
    }
  }

  test_support::TempDir temp_;
  const fs::path& dir_ = temp_.path();
  const fs::path tree_ = dir_ / "tree";
  void SetUp() override {
    fs::create_directories(tree_ / "d0");
    fs::create_directories(tree_ / "d1");
  }
};

// A reader that goes, before cw writes or in the middle of a walk whose
// listing fills the pipe, ends no run: every object and the report are
// written as without the pipe, and only the status and standard error tell.
// Standard error that cannot be written changes nothing.
TEST_F(InterruptsTest, AGoneReaderLosesNothing) {
  MakeTree(120);
  const std::vector<std::string> args = {"-showops", "-listanims", "-debug", "-dir", "1", "tree"};
  const CwRun reference = RunCw(dir_, args);
  ASSERT_EQ(reference.status, 0) << reference.out;
  ASSERT_GT(reference.raw.size(), 1u << 20) << "the listing must fill the pipe many times";
  const std::map<std::string, std::string> outputs = Files(tree_);
  ASSERT_EQ(outputs.size(), 241u);  // scripts, objects and the report

  struct Case {
    const char* name;
    int stream;       // whose reader goes: 1 standard output, 2 standard error
    bool midway;      // after the walk has begun, else at once
    int status;       // cw's exit status
    const char* err;  // standard error, when its reader stays
  };
  const Case cases[] = {
      {"output at once", 1, false, 1, "Could not write standard output\n"},
      {"output midway", 1, true, 1, "Could not write standard output\n"},
      {"errors at once", 2, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, bytes] : outputs) {
      if (!name.ends_with(".cw")) fs::remove(tree_ / name);
    }
    CwProcess cw(dir_, args);
    if (c.midway) {
      ASSERT_TRUE(cw.ReadUntil("Processing " + tree_.string() + "/d1/"));
    }
    cw.CloseReader(c.stream);
    const CwRun run = cw.Finish();
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, c.status);
    // Compared whole, shown by their ends: each is megabytes long.
    if (c.stream == 1) {
      // The -debug texts, then the loss.
      EXPECT_TRUE(run.err == reference.err + c.err)
          << "standard error ends in ..." << Tail(run.err);
    } else {
      EXPECT_TRUE(run.raw == reference.raw) << "standard output ends in ..." << Tail(run.raw);
    }
    EXPECT_TRUE(Files(tree_) == outputs) << "an output differs from the run without the pipe";
  }
}

// An interrupt at any moment of a walk over existing objects leaves each
// object old and whole or new and whole, and no temporary file beside them;
// the run ends as the signal ends a process.
TEST_F(InterruptsTest, AnInterruptLeavesNothingBehind) {
  constexpr int kScripts = 40;
  MakeTree(kScripts);
  const std::vector<std::string> args = {"-dir", "1", "tree"};
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunCw(dir_, args).status, 0);
  const auto runTime = std::chrono::steady_clock::now() - start;
  std::map<std::string, std::string> fresh = Files(tree_);
  std::map<std::string, std::string> old = fresh;
  for (auto& [name, bytes] : old) {
    if (name.ends_with(".os")) std::reverse(bytes.begin(), bytes.end());
  }

  std::mt19937 random(41);
  const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(runTime);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    int interrupted = 0;
    for (int trial = 0; trial < 12; ++trial) {
      SCOPED_TRACE(trial);
      for (const auto& [name, bytes] : old) WriteFile(tree_ / name, bytes);
      CwProcess cw(dir_, args);
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::uniform_int_distribution<int64_t>(0, limit.count())(random)));
      cw.Signal(sig);
      const CwRun run = cw.Finish();
      if (run.signal != 0) {
        EXPECT_EQ(run.signal, sig);
        ++interrupted;
      } else {
        EXPECT_EQ(run.status, 0);
      }
      const std::map<std::string, std::string> now = Files(tree_);
      for (const auto& [name, bytes] : now) {
        ASSERT_TRUE(fresh.count(name)) << name << " was left behind";
        EXPECT_TRUE(bytes == fresh[name] || bytes == old[name]) << name << " is cut or mixed";
      }
      EXPECT_EQ(now.size(), fresh.size());
    }
    EXPECT_GT(interrupted, 0) << "no run was interrupted before its end";
  }
}

// The key wait turns echo and line editing off; a key, or Ctrl+C at the
// wait, gives the terminal back as it found it.
TEST_F(InterruptsTest, TheKeyWaitGivesTheTerminalBack) {
  WriteFile(dir_ / "a.cw", "exit\n");
  for (const bool interrupt : {false, true}) {
    SCOPED_TRACE(interrupt ? "Ctrl+C" : "a key");
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string name = ptsname(master);
    const int slave = open(name.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    ASSERT_TRUE(before.c_lflag & ICANON);

    CwOptions options;
    options.terminal = name;
    CwProcess cw(dir_, {"-keypress", "a.cw"}, options);
    ASSERT_TRUE(cw.ReadUntil("Wrote a.os...\n   Size: 30\n"));
    // Waiting: echo goes off (bounded by the runner's own limit on a run).
    termios during{};
    for (;;) {
      ASSERT_EQ(tcgetattr(slave, &during), 0);
      if ((during.c_lflag & ECHO) == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const char key = interrupt ? static_cast<char>(during.c_cc[VINTR]) : 'k';
    ASSERT_EQ(write(master, &key, 1), 1);
    const CwRun run = cw.Finish();
    if (interrupt) {
      EXPECT_EQ(run.signal, SIGINT);
    } else {
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.status, 0);
    }
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
    close(slave);
    close(master);
  }
}

}  // namespace

#endif  // _WIN32
