// Writes the fuzzers' dictionary and seed corpora:
//
//   cw_fuzz_seeds LIST CASES DICT COMPILE_SEEDS TOKEN_SEEDS
//
// LIST names one script per line (the golden cases' scripts, under CASES).
// DICT gets every keyword, punctuation symbol and directive of the language,
// the directive that reads the included file, and the byte that starts it.
// Each seed directory is emptied and gets one input per script (scripts
// larger than kMaxSeed are left out); a fuzz_compile seed takes the options of
// its case's command line.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "fuzz_input.h"
#include "tokens/token_parser.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxSeed = 64 * 1024;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

// A dictionary entry: printable ASCII as it is, '"' and '\' escaped, other
// bytes as \xHH.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

std::string Dictionary() {
  std::vector<std::string> words;
  for (const KeywordEntry* row = kKeywords; row->id != -1; ++row) words.push_back(row->text);
  for (const KeywordEntry* row = kSymbols; row->id != -1; ++row) words.push_back(row->text);
  for (const KeywordEntry* row = kDirectives; row->id != -1; ++row)
    words.push_back(std::string("#") + row->text);
  words.push_back(std::string("#include \"") + fuzz::kIncludedName + "\"\n");
  words.push_back(std::string(1, '\0'));
  std::set<std::string> seen;
  std::string out;
  for (const std::string& w : words) {
    if (seen.insert(w).second) out += Quote(w) + "\n";
  }
  return out;
}

// The options of the case's command line, when the script has one.
uint8_t CaseOptions(const fs::path& script) {
  const fs::path cmd = script.parent_path() / "cmd";
  if (!fs::is_regular_file(cmd)) return 0;
  std::istringstream args(ReadFile(cmd));
  uint8_t options = 0;
  for (std::string arg; args >> arg;) {
    if (arg == "-debug") options |= fuzz::kOptionDebug;
    if (arg == "-showops") options |= fuzz::kOptionShowOps;
    if (arg == "-listanims") options |= fuzz::kOptionListAnims;
    if (arg == "-nocompile") options |= fuzz::kOptionNoCompile;
  }
  return options;
}

void EmptyDirectory(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s LIST CASES DICT COMPILE_SEEDS TOKEN_SEEDS\n", argv[0]);
    return 2;
  }
  const fs::path cases = argv[2];
  const fs::path compileSeeds = argv[4];
  const fs::path tokenSeeds = argv[5];
  try {
    WriteFile(argv[3], Dictionary());
    EmptyDirectory(compileSeeds);
    EmptyDirectory(tokenSeeds);
    std::istringstream list(ReadFile(argv[1]));
    size_t written = 0;
    for (std::string line; std::getline(list, line);) {
      if (line.empty()) continue;
      const fs::path script = line;
      if (!fs::is_regular_file(fs::symlink_status(script))) continue;
      const std::string text = ReadFile(script);
      if (text.size() > kMaxSeed) continue;
      std::string name = fs::relative(script, cases).generic_string();
      for (char& c : name) {
        if (c == '/') c = '_';
      }
      WriteFile(compileSeeds / name, std::string(1, static_cast<char>(CaseOptions(script))) + text);
      // Flags 0 as the compiler reads, every token given back once.
      const uint32_t header = fuzz::kClientPushesBack;
      std::string tokens;
      for (size_t i = 0; i < fuzz::kTokensHeader; ++i)
        tokens += static_cast<char>((header >> (8 * i)) & 0xFF);
      WriteFile(tokenSeeds / name, tokens + text);
      ++written;
    }
    std::printf("%zu seeds of each target\n", written);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
