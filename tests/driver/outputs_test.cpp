// The built cw run in a child process on what its outputs meet: things that
// are no regular file in an output's place, an output that names an input,
// permissions, a kill at any moment, a walk whose directory moves, too little
// memory and a standard output that takes nothing. Every output is whole or
// absent, and every loss shows in the exit status.

#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "support/private_devices.h"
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

mode_t Mode(const fs::path& p) {
  struct stat info {};
  return stat(p.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Names in a directory that are neither of the given ones nor a temporary
// file of cw's (".cw-*.tmp", which no walk takes for a script or an object).
std::vector<std::string> Strangers(const fs::path& dir, const std::vector<std::string>& known) {
  std::vector<std::string> strangers;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    if (name.starts_with(".cw-") && name.ends_with(".tmp")) continue;
    strangers.push_back(name);
  }
  return strangers;
}

// Removes what the directory descriptor holds, entry by entry relative to it,
// so that no path grows with the depth; closes it.
void EmptyAndClose(int fd) {
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) {
    if (unlinkat(fd, name.c_str(), 0) == 0) continue;
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (sub >= 0) EmptyAndClose(sub);
    unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
  closedir(dir);
}

// Built with AddressSanitizer, as cw then is too: its runtime reads /proc as
// the program starts and holds memory of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class OutputsTest : public testing::Test {
 protected:
  test_support::TempDir temp_;
  const fs::path& dir_ = temp_.path();
};

// Neither opened (a FIFO would hang the run in its open) nor replaced: for
// the object and for the report, and the run fails.
TEST_F(OutputsTest, WhatIsNoRegularFileStaysInTheOutputsPlace) {
  struct Kind {
    const char* name;
    bool (*make)(const fs::path&);
    bool (*is)(const fs::path&);
  };
  const Kind kinds[] = {
      {"fifo", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"socket", [](const fs::path& p) { return MakeSocket(p.string()); },
       [](const fs::path& p) { return fs::is_socket(p); }},
      {"device", [](const fs::path& p) { return MakeNullDevice(p.string()); },
       [](const fs::path& p) { return fs::is_character_file(p); }},
      {"directory",
       [](const fs::path& p) {
         return fs::create_directory(p) && (WriteFile(p / "keep", "k"), true);
       },
       [](const fs::path& p) { return ReadFile(p / "keep") == "k"; }},
      {"link to a fifo",
       [](const fs::path& p) {
         return mkfifo((p.string() + ".fifo").c_str(), 0600) == 0 &&
                symlink((p.filename().string() + ".fifo").c_str(), p.c_str()) == 0;
       },
       [](const fs::path& p) { return fs::is_symlink(p) && fs::is_fifo(p); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const fs::path work = dir_ / "work";
    fs::remove_all(work);
    fs::create_directory(work);
    WriteFile(work / "s.cw", "exit\n");
    if (!kind.make(work / "s.os") || !kind.make(work / "animlist.txt")) {
      ASSERT_STREQ(kind.name, "device") << "cannot make one";
      continue;  // no private device node here
    }
    const CwRun run = RunCw(work, {"-listanims", "s.cw"});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Processing s.cw...\nCould not create s.os\nCould not create animlist.txt\n");
    EXPECT_TRUE(kind.is(work / "s.os"));
    EXPECT_TRUE(kind.is(work / "animlist.txt"));
    EXPECT_EQ(Strangers(work, {"s.cw", "s.os", "animlist.txt", "s.os.fifo", "animlist.txt.fifo"}),
              std::vector<std::string>{});
  }
}

// The script and its includes are never replaced, whatever name the object
// reaches them by; any other name is written.
TEST_F(OutputsTest, AnObjectNeverReplacesAnInput) {
  WriteFile(dir_ / "s.cw", "#include \"inc.cw\"\nexit\n");
  WriteFile(dir_ / "inc.cw", "exit\n");
  fs::create_hard_link(dir_ / "inc.cw", dir_ / "hard.os");
  fs::create_symlink("s.cw", dir_ / "link.os");
  for (const char* name : {"s.cw", "inc.cw", "hard.os", "link.os"}) {
    SCOPED_TRACE(name);
    const CwRun run = RunCw(dir_, {"-output", name, "s.cw"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, std::string("Processing s.cw...\nCould not create ") + name + "\n");
    EXPECT_EQ(ReadFile(dir_ / "s.cw"), "#include \"inc.cw\"\nexit\n");
    EXPECT_EQ(ReadFile(dir_ / "inc.cw"), "exit\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.os"));
  }
  const CwRun run = RunCw(dir_, {"s.cw"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Processing s.cw...\nWrote s.os...\n   Size: 31\n");
}

// A new object gets 0666 less the umask; one that replaces a file keeps that
// file's bits, also those the umask would take away.
// Both ways of making a new target: a file without a name where the system
// can name one later, a temporary file by name where it cannot.
TEST_F(OutputsTest, PermissionBitsOfTheUmaskOrOfTheReplacedFile) {
  for (const bool withoutProc : {false, true}) {
    if (withoutProc && kSanitized) continue;  // its runtime needs /proc
    SCOPED_TRACE(withoutProc ? "by temporary names alone" : "as the system allows");
    for (const char* name : {"a", "b", "c"}) {
      WriteFile(dir_ / (std::string(name) + ".cw"), "exit\n");
      fs::remove(dir_ / (std::string(name) + ".os"));
    }
    WriteFile(dir_ / "b.os", "old");
    WriteFile(dir_ / "c.os", "old");
    ASSERT_EQ(chmod((dir_ / "b.os").c_str(), 0754), 0);
    ASSERT_EQ(chmod((dir_ / "c.os").c_str(), 0666), 0);
    CwOptions options;
    options.umask = 077;
    options.withoutProc = withoutProc;
    const CwRun run = RunCw(dir_, {"-dir", "0", "."}, options);
    if (withoutProc && run.status == test_support::kSetupFailed) {
      GTEST_SKIP() << "no mount namespace of its own for cw here";
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Mode(dir_ / "a.os"), 0600u);
    EXPECT_EQ(Mode(dir_ / "b.os"), 0754u);
    EXPECT_EQ(Mode(dir_ / "c.os"), 0666u);
    for (const char* name : {"a", "b", "c"}) {
      EXPECT_EQ(ReadFile(dir_ / (std::string(name) + ".os")).size(), 30u) << name;
    }
    EXPECT_EQ(Strangers(dir_, {"a.cw", "b.cw", "c.cw", "a.os", "b.os", "c.os"}),
              std::vector<std::string>{});
  }
}

// Run without privileges: a write-protected object is not replaced, and an
// object behind a link is made in the directory of the file the link names
// (its own directory need not be writable).
TEST_F(OutputsTest, WriteProtectionAndTheLinksDirectory) {
  const fs::path open = dir_ / "open";
  const fs::path closed = dir_ / "closed";
  fs::create_directory(open);
  fs::create_directory(closed);
  WriteFile(open / "p.cw", "exit\n");
  WriteFile(open / "p.os", "protected");
  ASSERT_EQ(chmod((open / "p.os").c_str(), 0444), 0);
  WriteFile(closed / "l.cw", "exit\n");
  WriteFile(closed / "n.cw", "exit\n");
  WriteFile(open / "target.os", "old");
  fs::create_symlink("../open/target.os", closed / "l.os");
  const uid_t user = test_support::UnprivilegedUser();
  for (const fs::path& p : {open, open / "p.os", open / "target.os"}) {
    ASSERT_EQ(lchown(p.c_str(), user, static_cast<gid_t>(-1)), 0) << p;
  }
  ASSERT_EQ(chmod(closed.c_str(), 0555), 0);

  CwOptions options;
  options.unprivileged = true;
  const CwRun run = RunCw(dir_, {"-dir", "1", "."}, options);
  ASSERT_NE(run.status, test_support::kSetupFailed) << "cannot run without privileges";
  chmod(closed.c_str(), 0755);
  EXPECT_EQ(run.status, 1);
  const std::string root = dir_.string() + "/";
  EXPECT_EQ(run.out, "Processing " + root + "closed/l.cw...\nWrote l.os...\n   Size: 30\n" +
                         "Processing " + root + "closed/n.cw...\nCould not create n.os\n" +
                         "Processing " + root + "open/p.cw...\nCould not create p.os\n");
  EXPECT_EQ(ReadFile(open / "p.os"), "protected");
  EXPECT_TRUE(fs::is_symlink(closed / "l.os"));
  EXPECT_EQ(ReadFile(open / "target.os").size(), 30u);
  EXPECT_EQ(Strangers(open, {"p.cw", "p.os", "target.os"}), std::vector<std::string>{});
  EXPECT_EQ(Strangers(closed, {"l.cw", "n.cw", "l.os"}), std::vector<std::string>{});
}

// Killed at any moment, a run leaves every object old and whole or new and
// whole, and at most temporary files beside them: over old objects of the
// same size as the new ones (a mix of both would pass for one), and over
// none (a cut one would).
TEST_F(OutputsTest, AKilledRunLeavesEveryObjectOldOrNew) {
  constexpr int kDirectories = 3;
  constexpr int kScripts = 12;  // in each directory
  // Trials for each kind of tree: as many as about a second and a half of
  // runs allows (a slower build, as the sanitizers', makes fewer), within
  // these bounds.
  constexpr int kMinTrials = 8;
  constexpr int kMaxTrials = 40;
  const fs::path tree = dir_ / "tree";
  std::vector<fs::path> objects;
  for (int d = 0; d < kDirectories; ++d) {
    const fs::path sub = tree / Numbered("d", d);
    fs::create_directories(sub);
    for (int i = 0; i < kScripts; ++i) {
      // Objects of 4 to 11 KB, each over several pages.
      WriteFile(sub / Numbered("s", i, ".cw"), Waits(600 + 150 * ((d + i) % 8)));
      objects.push_back(sub / Numbered("s", i, ".os"));
    }
  }
  const std::vector<std::string> args = {"-dir", "1", "tree"};

  // The new objects, from a whole run, and how long such a run takes.
  const auto start = std::chrono::steady_clock::now();
  const CwRun whole = RunCw(dir_, args);
  const auto runTime = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(whole.status, 0) << whole.out;
  std::vector<std::string> fresh;
  std::vector<std::string> old;
  for (const fs::path& object : objects) {
    fresh.push_back(ReadFile(object));
    ASSERT_GT(fresh.back().size(), 4096u) << object;
    old.push_back(fresh.back());
    for (char& c : old.back()) c = static_cast<char>(~c);
  }

  std::mt19937 random(14);
  const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(runTime * 11 / 10);
  const int trials = std::clamp(static_cast<int>(std::chrono::milliseconds(1500) / runTime),
                                kMinTrials, kMaxTrials);
  for (const bool withOld : {true, false}) {
    SCOPED_TRACE(withOld ? "over old objects" : "over none");
    int killed = 0;
    for (int trial = 0; trial < trials; ++trial) {
      SCOPED_TRACE(trial);
      for (int d = 0; d < kDirectories; ++d) {
        for (const auto& e : fs::directory_iterator(tree / Numbered("d", d))) {
          if (e.path().extension() != ".cw") fs::remove(e.path());
        }
      }
      if (withOld) {
        for (size_t k = 0; k < objects.size(); ++k) WriteFile(objects[k], old[k]);
      }
      {
        CwProcess cw(dir_, args);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int64_t>(0, limit.count())(random)));
        cw.Kill();
        killed += cw.Finish().signal != 0 ? 1 : 0;
      }
      for (size_t k = 0; k < objects.size(); ++k) {
        const std::optional<std::string> bytes = test_support::TryReadFile(objects[k]);
        if (!bytes) {
          EXPECT_FALSE(withOld) << objects[k] << " is gone";
        } else {
          EXPECT_TRUE(*bytes == fresh[k] || (withOld && *bytes == old[k]))
              << objects[k] << " is neither old nor new (" << bytes->size() << " bytes)";
        }
      }
      for (int d = 0; d < kDirectories; ++d) {
        std::vector<std::string> known;
        for (int i = 0; i < kScripts; ++i) {
          known.push_back(Numbered("s", i, ".cw"));
          known.push_back(Numbered("s", i, ".os"));
        }
        EXPECT_EQ(Strangers(tree / Numbered("d", d), known), std::vector<std::string>{});
      }
    }
    EXPECT_GT(killed, 0) << "no run was killed before its end";
  }
}

// A walk whose directory is moved away while it is inside stops when it
// cannot come back: no later script, no report, exit status 1. A directory
// that disappears before the walk reaches it is passed over. The walk is held
// inside the directory by the listing of its script, which fills the pipe of
// standard output until the test reads on.
TEST_F(OutputsTest, AWalkThatCannotReturnStops) {
  for (const bool moved : {true, false}) {
    SCOPED_TRACE(moved ? "moved" : "removed");
    const fs::path tree = dir_ / "tree";
    fs::remove_all(tree);
    fs::remove_all(dir_ / "a");
    fs::create_directories(tree / "a");
    fs::create_directories(tree / "b");
    fs::create_directories(tree / "c");
    WriteFile(tree / "a" / "big.cw", Waits(4000));  // a listing of some 300 KB
    WriteFile(tree / "b" / "b.cw", "exit\n");
    WriteFile(tree / "c" / "c.cw", "exit\n");
    const std::string root = tree.string() + "/";

    CwProcess cw(dir_, {"-showops", "-listanims", "-dir", "1", "tree"});
    ASSERT_TRUE(cw.ReadUntil("Processing " + root + "a/big.cw...\n")) << cw.OutputSoFar();
    if (moved) {
      fs::rename(tree / "a", dir_ / "a");
    } else {
      fs::remove_all(tree / "b");
    }
    const CwRun run = cw.Finish();
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.out.find("Processing " + root + "b/b.cw"), std::string::npos);
    if (moved) {
      EXPECT_EQ(run.status, 1);
      EXPECT_TRUE(run.out.ends_with("Could not return to " + root + "\n")) << run.out;
      EXPECT_EQ(run.out.find("Processing " + root + "c/c.cw"), std::string::npos);
      EXPECT_FALSE(fs::exists(tree / "animlist.txt"));
      EXPECT_TRUE(fs::exists(dir_ / "a" / "big.os"));
    } else {
      EXPECT_EQ(run.status, 0);
      EXPECT_NE(run.out.find("Processing " + root + "c/c.cw"), std::string::npos);
      EXPECT_TRUE(run.out.ends_with("Wrote " + root + "animlist.txt\n"));
    }
  }
}

// Out of memory ends the run like a fatal error: what was printed before is
// flushed, the message goes to standard error, and nothing of the script is
// written.
TEST_F(OutputsTest, OutOfMemoryEndsTheRunAfterWhatWasPrinted) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own memory passes any limit";
  WriteFile(dir_ / "a.cw", "exit\n");
  std::string declarations;
  for (int i = 0; i < 300000; ++i) declarations += "global int v" + std::to_string(i) + "\n";
  WriteFile(dir_ / "z.cw", declarations);  // 5.6 MB, whose names need far more than the limit
  CwOptions options;
  options.addressSpaceLimit = 24 << 20;
  const CwRun run = RunCw(dir_, {"-dir", "0", "."}, options);
  const std::string root = dir_.string() + "/";
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Processing " + root + "a.cw...\nWrote a.os...\n   Size: 30\nProcessing " +
                         root + "z.cw...\n");
  EXPECT_EQ(run.err, "Out of memory\n");
  EXPECT_EQ(Strangers(dir_, {"a.cw", "a.os", "z.cw"}), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir_ / "z.os"));
}

// An output directory deep in a tree, whose full name is longer than any
// path the system takes in one call, gets its object as the directory beside
// the script would.
TEST_F(OutputsTest, AnOutputDirectoryAtAnyDepth) {
  // deep/ then 30 levels of 200 characters, made relative to each other.
  std::vector<std::string> names = {"deep"};
  names.insert(names.end(), 30, std::string(200, 'd'));
  std::string full = dir_.string();
  int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (const std::string& name : names) {
    ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = sub;
    ASSERT_GE(fd, 0);
    full += "/" + name;
  }
  ASSERT_GT(full.size(), 6000u);
  ASSERT_EQ(mkdirat(fd, "out", 0755), 0);
  for (const auto& [name, text] :
       {std::pair{"a.cw", "output \"out\"\nexit\n"}, std::pair{"b.cw", "exit\n"}}) {
    const int script = openat(fd, name, O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(write(script, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
    close(script);
  }

  const CwRun run = RunCw(dir_, {"-dir", "1", "deep"});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out == "Processing " + full + "/a.cw...\nWrote " + full + "/out/a.os...\n" +
                             "   Size: 30\nProcessing " + full + "/b.cw...\nWrote b.os...\n" +
                             "   Size: 30\n")
      << run.out.substr(run.out.size() - std::min<size_t>(run.out.size(), 300));
  struct stat info {};
  EXPECT_EQ(fstatat(fd, "out/a.os", &info, 0), 0);
  EXPECT_EQ(info.st_size, 30);
  EXPECT_EQ(fstatat(fd, "b.os", &info, 0), 0);
  close(fd);
  // Too long for the temporary directory's own removal.
  const int deep = openat(AT_FDCWD, (dir_ / "deep").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(deep, 0);
  EmptyAndClose(deep);
}

// Standard output that takes nothing fails the run; a closed one is never
// taken by a file of the run, whose object stays exactly its bytes.
TEST_F(OutputsTest, StandardOutputThatCannotBeWrittenFailsTheRun) {
  WriteFile(dir_ / "a.cw", "exit\n");
  const CwRun reference = RunCw(dir_, {"a.cw"});
  ASSERT_EQ(reference.status, 0);
  const std::string object = ReadFile(dir_ / "a.os");
  ASSERT_EQ(object.size(), 30u);

  const bool device = MakeFullDevice((dir_ / "full").string());
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "full");
    if (!closed && !device) continue;  // no private device node here
    fs::remove(dir_ / "a.os");
    CwOptions options;
    options.closeStdout = closed;
    if (!closed) options.stdoutFile = (dir_ / "full").string();
    const CwRun run = RunCw(dir_, {"-listanims", "a.cw"}, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Could not write standard output\n");
    EXPECT_EQ(ReadFile(dir_ / "a.os"), object);
    EXPECT_EQ(ReadFile(dir_ / "animlist.txt").substr(0, 26), "Animation\tTotal References");
  }
}

}  // namespace

#endif  // _WIN32
