// The built cw run on what real machines hold and a repository cannot: FIFOs,
// sockets and device nodes in place of scripts, a file-size limit, a tree
// deeper than the system's path limit. Each case runs cw in a temporary
// directory of its own, in a child process, and checks its output, status and
// files.

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/private_devices.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A run that takes longer is killed, so that a hang fails its case.
constexpr unsigned kRunLimitSeconds = 120;

struct CwRun {
  std::string out;  // standard output after the banner line and the empty line
  std::string err;
  int status = -1;  // -1 when ended by a signal
  int signal = 0;
};

// Runs cw with args in dir and empty standard input; fileSizeLimit, when not
// 0, is the child's limit on the size of the files it writes. Output goes
// through pipes, which the limit does not apply to.
CwRun RunCw(const fs::path& dir, const std::vector<std::string>& args, rlim_t fileSizeLimit = 0) {
  std::vector<std::string> argStrings = {CW_EXECUTABLE};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int in[2], out[2], err[2];
  CwRun run;
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0 ||
        chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (fileSizeLimit != 0) {
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    alarm(kRunLimitSeconds);
    execv(argv[0], argv.data());
    _exit(127);
  }
  for (int fd : {in[0], in[1], out[1], err[1]}) close(fd);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) run.signal = WTERMSIG(wstatus);
  // The banner line and the empty line after it.
  const size_t bannerEnd = run.out.find("\n\n");
  if (bannerEnd != std::string::npos) run.out.erase(0, bannerEnd + 2);
  return run;
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

bool MakeSocket(const fs::path& p) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = p.string();
  if (name.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool made = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);  // the name stays
  return made;
}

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
  ASSERT_TRUE(MakeSocket(dir_ / "sock.cw"));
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
  ASSERT_TRUE(MakeSocket(dir_ / "tree" / "c_sock.cw"));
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
// the partial file removed, the run going on with exit status 0.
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

    const CwRun run = RunCw(dir_, {"-listanims", "-dir", "0", "tree"}, c.limit);
    const std::string tree = dir_.string() + "/tree/";
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0);
    std::string expected;
    for (const char* name : {"a", "b"}) {
      expected += "Processing " + tree + name + ".cw...\n";
      expected += c.objectsFit ? std::string("Wrote ") + name + ".os...\n   Size: 30\n"
                               : std::string("Could not write ") + name + ".os\n";
      EXPECT_EQ(fs::exists(dir_ / "tree" / (std::string(name) + ".os")), c.objectsFit) << name;
    }
    expected += "Could not write " + tree + "animlist.txt\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_FALSE(fs::exists(dir_ / "tree" / "animlist.txt"));
  }
}

// An output that opens but takes no byte is reported; a device in its place
// is never removed.
TEST_F(HostileFilesTest, AFullDeviceAsOutputIsReportedAndKept) {
  if (!MakeFullDevice((dir_ / "full").string()) ||
      !MakeFullDevice((dir_ / "animlist.txt").string())) {
    GTEST_SKIP() << "no private device node";
  }
  WriteFile(dir_ / "e.cw", "exit\n");
  const CwRun run = RunCw(dir_, {"-listanims", "-output", "full", "e.cw"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Processing e.cw...\nCould not write full\nCould not write animlist.txt\n");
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
