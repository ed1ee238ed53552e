// Two builds of one tree at once: each run writes every object whole and
// reports no loss, also for an object that the other run made while this
// one was writing it.

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "support/run_cw.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using test_support::CwRun;
using test_support::ReadFile;
using test_support::RunCw;
using test_support::WriteFile;

TEST(ConcurrentRunsTest, TwoWalksOfOneTreeLoseNothing) {
  constexpr int kScripts = 100;
  constexpr int kTrials = 10;
  const test_support::TempDir temp;
  const fs::path tree = temp.path() / "tree";
  fs::create_directories(tree);
  std::vector<std::string> objects;
  for (int i = 0; i < kScripts; ++i) {
    std::string script;
    for (int k = 0; k <= i % 7; ++k) script += "wait " + std::to_string(i) + " seconds\n";
    WriteFile(tree / test_support::Numbered("s", i, ".cw"), script);
    objects.push_back(test_support::Numbered("s", i, ".os"));
  }
  const std::vector<std::string> args = {"-dir", "0", "tree"};
  const CwRun reference = RunCw(temp.path(), args);
  ASSERT_EQ(reference.status, 0) << reference.out;
  std::map<std::string, std::string> expected;
  for (const std::string& object : objects) expected[object] = ReadFile(tree / object);

  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    // Half the objects absent, so that both runs make the same new files.
    for (size_t i = 0; i < objects.size(); i += 2) fs::remove(tree / objects[i]);
    CwRun runs[2];
    std::thread other([&] { runs[1] = RunCw(temp.path(), args); });
    runs[0] = RunCw(temp.path(), args);
    other.join();
    for (const CwRun& run : runs) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out.find("Could not"), std::string::npos) << run.out;
    }
    for (const std::string& object : objects) {
      EXPECT_EQ(ReadFile(tree / object), expected[object]) << object;
    }
    std::vector<std::string> strangers;
    for (const auto& e : fs::directory_iterator(tree)) {
      const std::string name = e.path().filename().string();
      if (!name.ends_with(".cw") && !expected.count(name)) strangers.push_back(name);
    }
    EXPECT_EQ(strangers, std::vector<std::string>{});
  }
}

}  // namespace
