/*
 * Gives each fuzz input a private directory, in-memory console output, a bound on its token count
 * and a way to compare runs. A target enters the directory first, because the token count may read
 * the included file from there, and leaves it before returning. Captures replace the process-wide
 * stdout and stderr, while failures go to the stream saved at startup.
 */
#include "fuzz_support.h"

#include <sanitizer/allocator_interface.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "compiler/keywords.h"
#include "tokens/token_parser.h"

namespace fuzz {

namespace {

// Standard error as the fuzzer started with it, also while a Capture lives.
FILE* const g_fuzzerError = stderr;

}  // namespace

WorkDirectory::WorkDirectory(const char* prefix) {
  home_ = std::filesystem::current_path().string();
  // mkdtemp overwrites the six X's in place, so it needs a writable, NUL-terminated copy.
  std::string name = std::string(prefix) + ".XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) Fail("cannot make the working directory %s", name.c_str());
  path_ = (std::filesystem::path(home_) / buffer.data()).string();
}

WorkDirectory::~WorkDirectory() {
  std::error_code ignored;
  // Steps out of the directory before deleting it; the error codes keep a failure from throwing
  // out of the destructor.
  std::filesystem::current_path(home_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WorkDirectory::Enter(const Input& input) {
  if (chdir(path_.c_str()) != 0) Fail("cannot enter %s", path_.c_str());
  if (input.hasIncluded) {
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // script reads it.
    std::ofstream(kIncludedName, std::ios::binary | std::ios::trunc)
        .write(input.included.data(), static_cast<std::streamsize>(input.included.size()));
  } else {
    // Otherwise a file left by an earlier input would still be there to include.
    std::remove(kIncludedName);
  }
}

void WorkDirectory::Leave() {
  if (chdir(home_.c_str()) != 0) Fail("cannot return to %s", home_.c_str());
}

std::string WorkDirectory::ReadFile(const char* name) const {
  std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Capture::Capture() : savedOut_(stdout), savedErr_(stderr) {
  // Text buffered so far goes to the real streams before they are swapped out.
  std::fflush(stdout);
  std::fflush(stderr);
  FILE* out = open_memstream(&out_, &outSize_);
  FILE* err = open_memstream(&err_, &errSize_);
  if (out == nullptr || err == nullptr) Fail("cannot capture the console");
  stdout = out;
  stderr = err;
}

Capture::~Capture() {
  End();
  std::free(out_);
  std::free(err_);
}

void Capture::End() {
  if (ended_) return;
  ended_ = true;
  // Closing a memory stream brings its buffer pointer and size up to date, so Out and Err are read
  // after this; the buffers stay allocated until the destructor frees them.
  std::fclose(stdout);
  std::fclose(stderr);
  stdout = savedOut_;
  stderr = savedErr_;
}

namespace {

struct FirstError {};

void StopReading(const char*) {
  throw FirstError{};
}

int g_errors = 0;

void StopAtErrorBudget(const char*) {
  if (++g_errors >= kErrorBudget) throw FirstError{};
}

}  // namespace

bool WithinTokenBudget(std::string_view script, uint32_t flags, bool stopAtError) {
  TokenParser* parser = TokenParser::Create(flags | PARSER_STOP_AT_SOURCE_END);
  parser->SetKeywordTable(kKeywords);
  parser->SetSymbolTable(kSymbols);
  g_errors = 0;
  parser->SetErrorCallback(stopAtError ? StopReading : StopAtErrorBudget);
  parser->PushBuffer(script.data(), static_cast<int32_t>(script.size()));
  bool within = false;
  try {
    // Allows 20001 reads, so a final end of file may follow 20000 other tokens.
    for (int count = 0; count <= kTokenBudget; ++count) {
      Token* t = parser->NextToken(0, 0);
      const bool endOfSource = t->GetType() == TOKEN_END_OF_FILE;
      t->Release();
      // The input has ended once nothing is left on the input stack.
      if (endOfSource && parser->GetFileName() == std::optional<std::string>("")) {
        within = true;
        break;
      }
    }
  } catch (const FirstError&) {
    // The error callback ended the reading early, so the input is short enough.
    within = true;
  }
  // Detached first, so that a report made during release cannot throw FirstError outside the try
  // block.
  parser->SetErrorCallback(nullptr);
  parser->Release();
  return within;
}

size_t HeapInUse() {
  return __sanitizer_get_current_allocated_bytes();
}

uint64_t Digest(uint64_t h, std::string_view text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // The length ends each text, so that no two lists of texts run together.
  for (size_t n = text.size(), i = 0; i < sizeof n; ++i, n >>= 8) {
    // Folds the length low byte first: 300 gives 0x2C, 0x01, then zeros.
    h ^= n & 0xFF;
    h *= 1099511628211ull;
  }
  return h;
}

void Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(g_fuzzerError, format, args);
  va_end(args);
  std::fputc('\n', g_fuzzerError);
  std::fflush(g_fuzzerError);
  std::abort();
}

}  // namespace fuzz
