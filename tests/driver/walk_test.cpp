// The built cw run in a child process on a walk far deeper than a call stack
// would take one frame per level, and than any path the system's calls
// accept. The tree is made and removed one level at a time relative to a
// directory descriptor, as no call here may take the tree's full paths.

#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/run_cw.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using test_support::CwRun;
using test_support::RunCw;

constexpr const char* kScript = "exit\n";
constexpr std::string_view kWrote = "Wrote s.os...\n   Size: 30\n";

// What the deepest walk may add to a walk's peak memory (see AWalkOfAnyDepth).
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakBoundKilobytes = 512 << 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kPeakBoundKilobytes = 512 << 10;
#else
constexpr long kPeakBoundKilobytes = 64 << 10;
#endif
#else
constexpr long kPeakBoundKilobytes = 64 << 10;
#endif

bool WriteAt(int dirFd, const char* name, std::string_view text) {
  const int fd = openat(dirFd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return close(fd) == 0 && written;
}

// The sub-directory name of the directory dirFd, opened; dirFd is closed.
int Descend(int dirFd, const char* name) {
  const int sub = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  close(dirFd);
  return sub;
}

// The size of the file name in the directory dirFd; -1 when there is none.
long long SizeAt(int dirFd, const char* name) {
  struct stat info {};
  return fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
             ? static_cast<long long>(info.st_size)
             : -1;
}

// Lists the directory dirFd: every entry that is no directory is removed,
// *sub is the first sub-directory (empty when there is none) and *more tells
// whether there is another. False when it cannot be listed.
bool ClearFiles(int dirFd, std::string* sub, bool* more) {
  const int listFd = dup(dirFd);
  DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
  if (dir == nullptr) {
    if (listFd >= 0) close(listFd);
    return false;
  }
  sub->clear();
  *more = false;
  while (const dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (fstatat(dirFd, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) {
      unlinkat(dirFd, e->d_name, 0);
    } else if (sub->empty()) {
      *sub = name;
    } else {
      *more = true;
    }
  }
  closedir(dir);
  return true;
}

// Removes the directory and everything under it without ever naming more
// than one level: down into the first sub-directory, each file removed on
// the way, and up through ".." when a directory is empty, listing a parent
// again only when it held another sub-directory.
bool RemoveTree(const fs::path& top) {
  int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // The directories from top down to fd's, each with whether its parent holds another.
  std::vector<std::pair<std::string, bool>> entered;
  std::string sub;
  bool more = false;
  while (fd >= 0 && ClearFiles(fd, &sub, &more)) {
    if (!sub.empty()) {
      fd = Descend(fd, sub.c_str());
      entered.emplace_back(sub, more);
      continue;
    }
    bool others = false;
    while (!others && !entered.empty() && (fd = Descend(fd, "..")) >= 0 &&
           unlinkat(fd, entered.back().first.c_str(), AT_REMOVEDIR) == 0) {
      others = entered.back().second;
      entered.pop_back();
    }
    if (!others) break;
  }
  if (fd >= 0) close(fd);
  return entered.empty() && rmdir(top.c_str()) == 0;
}

// "d/" repeated n times, as "(d/)*n" when n > 2: paths of the chain written
// so that a difference reads.
std::string Abbreviate(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t n = 0;
    while (text.compare(at + 2 * n, 2, "d/") == 0) ++n;
    if (n > 2) {
      out += "(d/)*" + std::to_string(n);
      at += 2 * n;
    } else {
      out += text[at++];
    }
  }
  return out;
}

class WalkTest : public testing::Test {
 protected:
  void TearDown() override {
    std::error_code error;
    if (fs::exists(tree_, error)) {
      EXPECT_TRUE(RemoveTree(tree_)) << "cannot remove " << tree_;
    }
  }

  test_support::TempDir temp_;
  const fs::path tree_ = temp_.path() / "tree";
};

// 100,000 directories, each "d" in the one before: scripts at the top, near
// it, half way, at the bottom, in a sibling "e" half way and in one beside
// the chain's top. Every script is compiled and its object written beside it,
// in walk order: each directory's scripts, then its sub-directories depth
// first, so that the walk climbs 50,000 levels to reach the first "e" and
// 100,000 more to reach the second. What the walk holds grows with the
// depth, not with its square (see the bound).
TEST_F(WalkTest, AWalkOfAnyDepth) {
  constexpr int kDepth = 100000;
  constexpr int kSiblingLevel = kDepth / 2;
  auto scripted = [](int level) { return level <= 2 || level == kSiblingLevel || level == kDepth; };

  ASSERT_EQ(mkdir(tree_.c_str(), 0755), 0);
  int fd = open(tree_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(mkdirat(fd, "e", 0755), 0);
  const int top = openat(fd, "e", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_TRUE(top >= 0 && WriteAt(top, "s.cw", kScript));
  close(top);
  for (int level = 0; level <= kDepth; ++level) {
    if (level > 0) {
      ASSERT_EQ(mkdirat(fd, "d", 0755), 0) << level;
      ASSERT_GE(fd = Descend(fd, "d"), 0) << level;
    }
    if (scripted(level)) {
      ASSERT_TRUE(WriteAt(fd, "s.cw", kScript)) << level;
    }
    if (level == kSiblingLevel) {
      ASSERT_EQ(mkdirat(fd, "e", 0755), 0);
      const int e = openat(fd, "e", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_TRUE(e >= 0 && WriteAt(e, "s.cw", kScript));
      close(e);
    }
  }
  close(fd);

  const std::string root = tree_.string() + "/";
  std::string expected;
  auto script = [&](const std::string& dir) {
    expected += "Processing " + root + dir + "s.cw...\n";
    expected += kWrote;
  };
  std::string chain;
  for (int level = 0; level <= kDepth; ++level) {
    if (scripted(level)) script(chain);
    if (level < kDepth) chain += "d/";
  }
  script(chain.substr(0, 2 * kSiblingLevel) + "e/");
  script("e/");

  // A walk of one level, which holds next to nothing: what both runs had of
  // the test process cancels out.
  const fs::path shallow = temp_.path() / "shallow";
  fs::create_directories(shallow / "d");
  test_support::WriteFile(shallow / "d" / "s.cw", kScript);
  const CwRun small = RunCw(temp_.path(), {"-dir", "1", "shallow"});
  ASSERT_EQ(small.status, 0) << small.out;

  const CwRun run = RunCw(temp_.path(), {"-dir", "1", "tree"});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Abbreviate(run.out), Abbreviate(expected));
  EXPECT_TRUE(run.out == expected);
  // A copy of the path for each level, as a walk that recursed made, is
  // d(d+1) bytes of paths at once, 10 GB. This walk holds some 150 bytes a
  // level (its stack, the one path, the platform layer's way back), 18 MB
  // here: the bound is 64 MB, and 512 MB under AddressSanitizer, whose
  // allocator holds freed blocks back (up to 256 MB by default).
  EXPECT_LT(run.peakKilobytes - small.peakKilobytes, kPeakBoundKilobytes)
      << "peak " << run.peakKilobytes << " KB, of a walk of one level " << small.peakKilobytes
      << " KB";

  // Every object beside its script, and none elsewhere on the way.
  ASSERT_GE(fd = open(tree_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), 0);
  EXPECT_EQ(SizeAt(fd, "e/s.os"), 30);
  for (int level = 0; level <= kDepth; ++level) {
    if (level > 0) {
      ASSERT_GE(fd = Descend(fd, "d"), 0) << level;
    }
    ASSERT_EQ(SizeAt(fd, "s.os"), scripted(level) ? 30 : -1) << level;
    if (level == kSiblingLevel) {
      EXPECT_EQ(SizeAt(fd, "e/s.os"), 30);
    }
  }
  close(fd);
}

}  // namespace

#endif  // _WIN32
