// Runs every golden case: a directory under CW_GOLDEN_CASES that holds a `cmd`
// file. Its other files are copied into a fresh temporary directory, cw runs
// there with the arguments of `cmd` and empty standard input, and its output,
// exit status and produced files are compared with the case's expectations.
//
//   cmd        the arguments after cw, one line, separated by blanks ($TMP is
//              replaced by the temporary directory's absolute path)
//   stdout     standard output after the banner line and the empty line
//   stderr     standard error (empty when the file is absent)
//   status     the exit status (0 when absent)
//   expected/  <rel>.os.hex for every produced <rel>.os (hex pairs, '#'
//              comments); any other file is compared byte for byte
//   tags       words that say where a case runs: "posix" for a case that
//              needs what only POSIX has (symbolic links, FIFOs, devices,
//              file-size limits); it is skipped on Windows
//   stdout.windows  standard output on Windows, compared exactly there
//   modes      POSIX: "PATH MODE" lines, MODE in octal, applied in order to the
//              copied inputs (and undone after the run), so that permissions
//              count: cw then runs as the unprivileged user of
//              CwOptions::unprivileged, to whom the runner, when it is root,
//              first gives the whole temporary directory. Such a case is
//              skipped where no unprivileged run can be made; tag it "posix".
//
// On Windows cw runs under a small debugger, which takes what cw sends to the
// debugger output (standard error on POSIX) and compares it with `stderr`.
// Text there ends its lines with CR LF (standard output and error, and
// animlist.txt); every LF must come as CR LF and is compared as LF. Printed
// paths use '\': unless `stdout.windows` pins them, standard output is
// compared with every '\' read as '/'.
//
// A directory may also hold a table of error cases, `errors.table`: one line
// per case, "NAME LINE MESSAGE" ('#' lines are comments, "\n" in MESSAGE is a
// line feed). NAME.cw beside the table is copied in as e.cw and cw runs on it
// alone; it must print "Processing e.cw..." and the error report of LINE and
// MESSAGE, exit with status 1 and write no file.

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/run_cw.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const char* const kCaseFiles[] = {"cmd",  "stdout",         "stderr",   "status",
                                  "tags", "stdout.windows", "expected", "modes"};

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

using test_support::HostPath;

const fs::path& CasesRoot() {
  static const fs::path root = HostPath(CW_GOLDEN_CASES);
  return root;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  return test_support::TryReadFile(p);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One case: a directory of its own, or a row of an error table.
struct Case {
  fs::path rel;  // the case's name below the cases directory
  // A row of errors.table: the script beside the table, line and message.
  fs::path script;
  int line = 0;
  std::string message;

  std::string problem;  // why the row cannot be read

  bool IsTableRow() const { return !script.empty(); }
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.rel.generic_string();
}

// The rows of one errors.table; a malformed row is a case that fails.
void ReadErrorTable(const fs::path& root, const fs::path& table, std::vector<Case>* cases) {
  std::istringstream lines(ReadFile(table).value_or(""));
  std::string text;
  const fs::path dir = table.parent_path();
  while (std::getline(lines, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    Case c;
    std::string name;
    if (!(words >> name >> c.line)) c.problem = table.string() + ": cannot read row '" + text + "'";
    words >> std::ws;
    std::getline(words, c.message);
    c.message = ReplaceAll(c.message, "\\n", "\n");
    c.rel = fs::relative(dir / name, root);
    c.script = dir / (name + ".cw");
    cases->push_back(c);
  }
}

std::vector<Case> FindCases() {
  std::vector<Case> cases;
  const fs::path& root = CasesRoot();
  if (!fs::is_directory(root)) return cases;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (!it->is_directory()) continue;
    if (fs::is_regular_file(it->path() / "cmd")) {
      Case c;
      c.rel = fs::relative(it->path(), root);
      cases.push_back(c);
      it.disable_recursion_pending();  // a case's sub-directories are its inputs
    } else if (fs::is_regular_file(it->path() / "errors.table")) {
      ReadErrorTable(root, it->path() / "errors.table", &cases);
    }
  }
  std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.rel < b.rel; });
  return cases;
}

std::string TestName(const fs::path& rel) {
  std::string name = rel.generic_string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// A line as it reads in a diff: tabs, CRs and other control bytes escaped.
std::string Visible(const std::string& line) {
  std::string out;
  for (unsigned char c : line) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "\\ (no newline at end)");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Line diff by longest common subsequence: "-" expected only, "+" actual only.
std::string Diff(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = SplitLines(expected);
  const std::vector<std::string> b = SplitLines(actual);
  std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::string out = "--- expected\n+++ actual\n";
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      out += "  " + Visible(a[i++]) + "\n";
      ++j;
    } else if (j < b.size() && (i == a.size() || lcs[i][j + 1] >= lcs[i + 1][j])) {
      out += "+ " + Visible(b[j++]) + "\n";
    } else {
      out += "- " + Visible(a[i++]) + "\n";
    }
  }
  return out;
}

std::string Hex(const std::string& bytes) {
  if (bytes.empty()) return "(no bytes)\n";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 16) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04zx: ", i);
    out += buf;
    for (size_t k = i; k < bytes.size() && k < i + 16; ++k) {
      std::snprintf(buf, sizeof buf, "%02x ", static_cast<unsigned char>(bytes[k]));
      out += buf;
    }
    out.back() = '\n';
  }
  return out;
}

// The bytes of a .hex file; false with a message on a malformed token.
bool ParseHex(const std::string& text, std::string* bytes, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      const bool hex = std::all_of(word.begin(), word.end(),
                                   [](unsigned char c) { return std::isxdigit(c) != 0; });
      if (!hex || word.size() % 2 != 0) {
        *error = "line " + std::to_string(lineNo) + ": '" + word + "' is not hex pairs";
        return false;
      }
      for (size_t k = 0; k < word.size(); k += 2) {
        bytes->push_back(static_cast<char>(std::stoi(word.substr(k, 2), nullptr, 16)));
      }
    }
  }
  return true;
}

std::vector<std::string> SplitArgs(const std::string& line) {
  std::vector<std::string> args;
  std::istringstream words(line);
  std::string word;
  while (words >> word) args.push_back(word);
  return args;
}

// The case's tags, one word each.
std::set<std::string> ReadTags(const fs::path& caseDir) {
  std::set<std::string> tags;
  std::istringstream words(ReadFile(caseDir / "tags").value_or(""));
  std::string word;
  while (words >> word) tags.insert(word);
  return tags;
}

// Text as written on Windows, read back with LF line ends; false when a line
// ends in a bare LF.
bool FromWindowsText(std::string* text) {
  std::string out;
  for (size_t i = 0; i < text->size(); ++i) {
    const char c = (*text)[i];
    if (c == '\n') {
      if (out.empty() || out.back() != '\r') return false;
      out.back() = '\n';
    } else {
      out += c;
    }
  }
  *text = out;
  return true;
}

std::string Slashes(std::string text) {
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

class GoldenTest : public testing::TestWithParam<Case> {
 protected:
  // Removed with everything in it when the case ends.
  test_support::TempDir workDir_;
  const fs::path& work_ = workDir_.path();  // the run's current directory: the inputs
};

#ifndef _WIN32
// The permission bits that a case's `modes` file gives its inputs, in order.
std::vector<std::pair<fs::path, fs::perms>> ReadModes(const Case& c) {
  std::vector<std::pair<fs::path, fs::perms>> modes;
  if (c.IsTableRow()) return modes;
  std::istringstream words(ReadFile(CasesRoot() / c.rel / "modes").value_or(""));
  std::string rel, mode;
  while (words >> rel >> mode)
    modes.emplace_back(rel, static_cast<fs::perms>(std::stoul(mode, nullptr, 8)));
  return modes;
}

// Every file and directory under root, root too, given to the user that an
// unprivileged run runs as; nothing to give when the runner is not root.
bool GiveToUnprivilegedUser(const fs::path& root) {
  if (getuid() != 0) return true;
  const uid_t user = test_support::UnprivilegedUser();
  bool given = lchown(root.c_str(), user, user) == 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    given = lchown(e.path().c_str(), user, user) == 0 && given;
  return given;
}
#endif

void CopyInputs(const fs::path& from, const fs::path& to) {
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (std::find(std::begin(kCaseFiles), std::end(kCaseFiles), name) != std::end(kCaseFiles)) {
      continue;
    }
    fs::copy(e.path(), to / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

// Every regular file under root, as paths relative to it.
std::set<fs::path> FilesUnder(const fs::path& root) {
  std::set<fs::path> files;
  if (!fs::is_directory(root)) return files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && !e.is_symlink()) files.insert(fs::relative(e.path(), root));
  }
  return files;
}

// What a case expects of its run.
struct Expectations {
  std::vector<std::string> args;
  std::string out;  // after the banner and the empty line
  std::string err;
  std::optional<std::string> windowsOut;  // stdout on Windows, when the case pins it
  int status = 0;
  fs::path files;  // expected/ of a directory case; empty: no file may be produced
};

Expectations DirectoryCase(const fs::path& caseDir, const fs::path& work) {
  const std::string tmp = work.string();
  CopyInputs(caseDir, work);
  Expectations e;
  std::string cmd = ReadFile(caseDir / "cmd").value_or("");
  cmd = cmd.substr(0, cmd.find('\n'));
  e.args = SplitArgs(ReplaceAll(cmd, "$TMP", tmp));
  e.out = ReplaceAll(ReadFile(caseDir / "stdout").value_or(""), "$TMP", tmp);
  e.err = ReplaceAll(ReadFile(caseDir / "stderr").value_or(""), "$TMP", tmp);
  if (std::optional<std::string> w = ReadFile(caseDir / "stdout.windows"))
    e.windowsOut = ReplaceAll(*w, "$TMP", tmp);
  if (std::optional<std::string> s = ReadFile(caseDir / "status")) e.status = std::atoi(s->c_str());
  e.files = caseDir / "expected";
  return e;
}

Expectations TableCase(const Case& c, const fs::path& work) {
  fs::copy_file(c.script, work / "e.cw");
  Expectations e;
  e.args = {"e.cw"};
  e.out =
      "Processing e.cw...\nERROR\n   Line " + std::to_string(c.line) + ":\n   " + c.message + "\n";
  e.status = 1;
  return e;
}

TEST_P(GoldenTest, Run) {
  const Case& c = GetParam();
  ASSERT_TRUE(c.problem.empty()) << c.problem;
  // A table's tags are those of its directory.
  if (kWindows &&
      ReadTags(c.IsTableRow() ? c.script.parent_path() : CasesRoot() / c.rel).count("posix"))
    GTEST_SKIP() << "a case for POSIX only";
  const std::string tmp = work_.string();
  const Expectations expect =
      c.IsTableRow() ? TableCase(c, work_) : DirectoryCase(CasesRoot() / c.rel, work_);

  const std::set<fs::path> inputs = FilesUnder(work_);
#ifdef _WIN32
  const test_support::CwRun run = test_support::RunCw(work_, expect.args);
#else
  test_support::CwOptions options;
  const std::vector<std::pair<fs::path, fs::perms>> modes = ReadModes(c);
  std::vector<fs::perms> copied;
  if (!modes.empty()) {
    options.unprivileged = true;
    ASSERT_TRUE(GiveToUnprivilegedUser(work_)) << "cannot give " << work_ << " away";
    for (const auto& [rel, mode] : modes) {
      copied.push_back(fs::symlink_status(work_ / rel).permissions());
      fs::permissions(work_ / rel, mode);
    }
  }
  const test_support::CwRun run = test_support::RunCw(work_, expect.args, options);
  for (size_t k = modes.size(); k-- > 0;) fs::permissions(work_ / modes[k].first, copied[k]);
  if (options.unprivileged && run.status == test_support::kSetupFailed)
    GTEST_SKIP() << "cannot run without privileges here";
#endif
  ASSERT_TRUE(run.failure.empty()) << run.failure;
#ifdef _WIN32
  EXPECT_EQ(run.signal, 0) << "cw ran too long";
#else
  EXPECT_EQ(run.signal, 0) << "cw was killed by signal " << run.signal
                           << (run.signal == SIGALRM ? " (it ran too long)" : "");
#endif

  std::string out = run.raw;
  std::string err = run.err;
  if (kWindows) {
    EXPECT_TRUE(FromWindowsText(&out)) << "stdout has a line without CR LF:\n" << Diff("", out);
    EXPECT_TRUE(FromWindowsText(&err)) << "stderr has a line without CR LF:\n" << Diff("", err);
  }

  // The banner line and the empty line after it.
  const size_t bannerEnd = out.find('\n');
  const std::string banner = out.substr(0, bannerEnd);
  static const std::regex kBanner(
      R"(Cuewright Compiler V1\.0  \((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
      R"([ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\))");
  const bool bannerOk = bannerEnd != std::string::npos && std::regex_match(banner, kBanner) &&
                        out.compare(bannerEnd + 1, 1, "\n") == 0;
  EXPECT_TRUE(bannerOk) << "no banner line followed by an empty line; stdout:\n"
                        << Diff("", run.raw);
  if (bannerOk) out.erase(0, bannerEnd + 2);

  std::string expectedOut = expect.out;
  if (kWindows && expect.windowsOut) {
    expectedOut = *expect.windowsOut;
  } else if (kWindows) {
    expectedOut = Slashes(expectedOut);
    out = Slashes(out);
  }
  EXPECT_TRUE(out == expectedOut) << "stdout differs ($TMP = " << tmp << "):\n"
                                  << Diff(expectedOut, out);
  if (kWindows) {
    // The debugger output stands where POSIX has standard error.
    EXPECT_TRUE(run.debug == expect.err) << "debugger output differs:\n"
                                         << Diff(expect.err, run.debug);
    EXPECT_TRUE(err.empty()) << "stderr is not empty:\n" << Diff("", err);
  } else {
    EXPECT_TRUE(err == expect.err) << "stderr differs:\n" << Diff(expect.err, err);
  }
  if (run.signal == 0) {
    EXPECT_EQ(run.status, expect.status) << "exit status";
  }

  // Produced object files against expected/<rel>.os.hex, other expected files byte for byte.
  const fs::path& expectedDir = expect.files;
  std::set<fs::path> objects;
  for (const fs::path& rel : FilesUnder(work_)) {
    if (rel.extension() == ".os") objects.insert(rel);
  }
  for (const fs::path& rel : FilesUnder(expectedDir)) {
    const std::string relText = rel.generic_string();
    const std::string want = ReadFile(expectedDir / rel).value_or("");
    if (relText.size() > 7 && relText.ends_with(".os.hex")) {
      const fs::path object = relText.substr(0, relText.size() - 4);
      std::string bytes, error;
      if (!ParseHex(want, &bytes, &error)) {
        ADD_FAILURE() << "expected/" << relText << ": " << error;
        objects.erase(object);
        continue;
      }
      const std::optional<std::string> got = ReadFile(work_ / object);
      if (!got || !objects.count(object)) {
        ADD_FAILURE() << object.generic_string() << " was expected and not produced";
        continue;
      }
      objects.erase(object);
      if (*got != bytes) {
        size_t at = 0;
        while (at < got->size() && at < bytes.size() && (*got)[at] == bytes[at]) ++at;
        ADD_FAILURE() << object.generic_string() << " differs at byte " << at << " (expected "
                      << bytes.size() << " bytes, produced " << got->size() << ")\nexpected:\n"
                      << Hex(bytes) << "produced:\n"
                      << Hex(*got);
      }
      continue;
    }
    std::optional<std::string> got = ReadFile(work_ / rel);
    std::string expected = want;
    if (got && kWindows && rel.filename() == "animlist.txt") {
      // A text file with the short names of the scripts in it.
      EXPECT_TRUE(FromWindowsText(&*got)) << relText << " has a line without CR LF";
      got = Slashes(*got);
      expected = Slashes(expected);
    }
    if (!got) {
      ADD_FAILURE() << relText << " was expected and not produced";
    } else if (*got != expected) {
      ADD_FAILURE() << relText << " differs:\n" << Diff(expected, *got);
    }
  }
  for (const fs::path& object : objects) {
    ADD_FAILURE() << object.generic_string() << " was produced and not expected; its bytes:\n"
                  << Hex(ReadFile(work_ / object).value_or(""));
  }
  // A report is compared like an object: one that no expected file names fails.
  for (const fs::path& rel : FilesUnder(work_)) {
    if (rel.filename() != "animlist.txt" || fs::exists(expectedDir / rel) || inputs.count(rel) != 0)
      continue;
    ADD_FAILURE() << rel.generic_string() << " was produced and not expected:\n"
                  << Diff("", ReadFile(work_ / rel).value_or(""));
  }
}

INSTANTIATE_TEST_SUITE_P(golden, GoldenTest, testing::ValuesIn(FindCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                           return TestName(param.param.rel);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenTest);

}  // namespace
