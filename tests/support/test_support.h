#pragma once
// Helpers shared by the unit tests: a private temporary directory and file
// reading. Header only, so every test executable can use it.

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

namespace test_support {

// A fresh directory of its own under the system's temporary directory,
// removed with everything in it when the object goes. Its name is random, so
// tests that run at the same time never share one.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / ("cw-test-" + std::to_string(random()) + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(path_, error)) break;
      if (error)
        throw std::filesystem::filesystem_error("cannot make a temporary directory", error);
    }
    // The name as the programs under test see it, without symbolic links.
    path_ = std::filesystem::canonical(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  // Writes the file (and its directories) and answers its path.
  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// Writes the bytes as the whole file.
inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The whole file as bytes; nullopt when it cannot be read.
inline std::optional<std::string> TryReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
  return TryReadFile(file).value_or("");
}

// A script of n wait statements: 7 bytes of object code each.
inline std::string Waits(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "wait " + std::to_string(i % 10) + " seconds\n";
  return text;
}

// The prefix, the number and the suffix, appended one to the other
// ("s" + std::to_string(i) draws a false warning of GCC 12).
inline std::string Numbered(const char* prefix, int n, const char* suffix = "") {
  std::string name = prefix;
  name += std::to_string(n);
  name += suffix;
  return name;
}

}  // namespace test_support
