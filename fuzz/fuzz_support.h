#pragma once
// What both fuzz targets need around one input: a working directory of their
// own, the included file, console text kept in memory, and the heap in use.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "tokens/token_parser.h"

namespace fuzz {

// A directory made under the current one when the target starts and removed
// when it ends. Every input runs with it as the current directory, so that
// nothing an input does reaches files elsewhere; between inputs the current
// directory is the one the fuzzer was started in (its corpus and artifacts).
class WorkDirectory {
 public:
  explicit WorkDirectory(const char* prefix);
  ~WorkDirectory();
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  // Enters the directory and writes (or removes) the included file.
  void Enter(const Input& input);
  void Leave();
  // The text of a file in the directory; empty when there is none.
  std::string ReadFile(const char* name) const;

 private:
  std::string path_;
  std::string home_;
};

// Standard output and standard error, in memory while it lives. The fuzzer's
// own reports do not pass through them.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Ends the capture; the texts stay valid until destruction.
  void End();
  std::string_view Out() const { return {out_, outSize_}; }
  std::string_view Err() const { return {err_, errSize_}; }

 private:
  FILE* savedOut_;
  FILE* savedErr_;
  char* out_ = nullptr;
  size_t outSize_ = 0;
  char* err_ = nullptr;
  size_t errSize_ = 0;
  bool ended_ = false;
};

// The preprocessor's limits in both targets, set as each starts: far below
// the program's, so that a definition made of definitions or a file that
// includes itself soon meets the refusal, "Expansion limit reached".
inline constexpr PreprocessorLimits kFuzzLimits{4096, 8};

// Whether the script, read by a token parser with these flags, the
// compiler's tables and the included file at hand, ends within kTokenBudget
// tokens, the end of every file read counting as one; with stopAtError the
// reading ends at the first error, as the compiler's does. Inputs past it
// are passed over rather than timed out.
inline constexpr int kTokenBudget = 20000;
// Without stopAtError the reading gives up after this many errors, as a client
// that goes on after errors does: each include or expansion refused past the
// limits is a report of its own.
inline constexpr int kErrorBudget = 100;
bool WithinTokenBudget(std::string_view script, uint32_t flags, bool stopAtError);

// Bytes of heap that the program holds right now.
size_t HeapInUse();

// FNV-1a, folded over several texts.
uint64_t Digest(uint64_t h, std::string_view text);
inline constexpr uint64_t kDigestStart = 14695981039346656037ull;

// Prints the message on the fuzzer's standard error and aborts: the input
// is then kept as a crash.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace fuzz
