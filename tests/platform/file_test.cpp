/*
 * Checks ReadOnlyFile and CanOpenForReading on real files in a randomly named directory that SetUp
 * makes and TearDown deletes. One test writes known bytes and reads them back in two pieces. The
 * other tries names that must be refused, and expects both ways of opening to agree.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/probe.h"

namespace {

namespace fs = std::filesystem;

class ReadOnlyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("cw_platform_" + std::to_string(std::random_device()()));
    fs::create_directories(dir_ / "sub.cw");
  }
  void TearDown() override {
    // The error_code overload reports a failed delete here instead of throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

TEST_F(ReadOnlyFileTest, ReadsRawBytesWithTheirSize) {
  // Line ends, a CR alone and an end-of-file mark of text mode stay as they are.
  const std::string bytes("a\r\nb\x1a\nc\r\0d", 10);
  // Binary mode keeps the stream from changing the line ends on Windows.
  std::ofstream(dir_ / "s.cw", std::ios::binary) << bytes;
  const std::string name = (dir_ / "s.cw").string();

  platform::ReadOnlyFile file;
  ASSERT_TRUE(file.Open(name));
  EXPECT_TRUE(file.IsOpen());
  uint64_t size = 0;
  ASSERT_TRUE(file.Size(&size));
  EXPECT_EQ(size, bytes.size());
  std::string got(16, '?');
  EXPECT_EQ(file.Read(got.data(), 4), 4u);
  // Asks for 12 with 10 - 4 = 6 bytes left, so the short count marks the end.
  EXPECT_EQ(file.Read(got.data() + 4, 12), 6u);  // the size leaves the position alone
  got.resize(10);
  EXPECT_EQ(got, bytes);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(platform::CanOpenForReading(name.c_str()));
}

TEST_F(ReadOnlyFileTest, OnlyARegularFileOpens) {
  const std::string names[] = {
      (dir_ / "missing.cw").string(),
      (dir_ / "sub.cw").string(),
      dir_.string(),
#ifdef _WIN32
      // Device names, which the system opens anywhere.
      "NUL",
      "nul.cw",
      "CON",
      (dir_ / "NUL").string(),
      "\\\\.\\NUL",
#endif
  };
  for (const std::string& name : names) {
    platform::ReadOnlyFile file;
    EXPECT_FALSE(file.Open(name)) << name;
    EXPECT_FALSE(file.IsOpen()) << name;
    EXPECT_FALSE(platform::CanOpenForReading(name.c_str())) << name;
  }
}

}  // namespace
