// Compiles the input as a script, as the command line does one script, with
// the options that the input's first byte picks: compile, generate the object
// (kept in memory), list it, write the animation report, reset. A fatal
// error ends that compile only.
//
// Every input is compiled twice in a row: the second compile must print and
// generate exactly what the first did, and must leave no more heap in use.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "animreport/anim_list.h"
#include "compiler/compiler.h"
#include "fuzz_input.h"
#include "fuzz_support.h"
#include "objcode/code_buffer.h"
#include "options/options.h"
#include "tokens/token_parser.h"

namespace {

std::unique_ptr<fuzz::WorkDirectory> g_work;

struct Result {
  uint64_t digest = fuzz::kDigestStart;
  std::string object;  // kept only when asked for
  std::string console;
  std::string debug;
};

void CompileOnce(const fuzz::Input& input, uint8_t options, bool keep, Result* result) {
  g_debug = (options & fuzz::kOptionDebug) != 0;
  g_listAnims = (options & fuzz::kOptionListAnims) != 0;
  g_noCompile = (options & fuzz::kOptionNoCompile) != 0;
  const bool showOps = (options & fuzz::kOptionShowOps) != 0;
  g_keyPress = false;  // never read standard input
  if (g_listAnims) {
    // One report of one script per compile: no record outlives it.
    g_animList.BuildTable();
    g_animList.BeginScript("fuzz.cw");
  }

  std::string object;
  std::string report;
  {
    fuzz::Capture capture;
    bool failed = false;
    try {
      g_compiler.CompileBuffer(input.script);
      if (!g_noCompile) {
        g_codeBuffer.WriteObject();
        object.assign(reinterpret_cast<const char*>(g_codeBuffer.GetData()),
                      static_cast<size_t>(g_codeBuffer.GetSize()));
        if (showOps) g_codeBuffer.ShowOps();
      }
    } catch (const FatalError&) {
      failed = true;
    }
    try {
      g_compiler.Reset();
      g_codeBuffer.Reset();
    } catch (const FatalError&) {
      failed = true;
    }
    if (g_listAnims && !failed) {
      g_animList.WriteReport();
      report = g_work->ReadFile("animlist.txt");
    }
    capture.End();
    result->digest = fuzz::Digest(result->digest, object);
    result->digest = fuzz::Digest(result->digest, report);
    result->digest = fuzz::Digest(result->digest, capture.Out());
    result->digest = fuzz::Digest(result->digest, capture.Err());
    if (keep) {
      result->object = object;
      result->console = capture.Out();
      result->debug = capture.Err();
    }
  }
}

void ShowDifference(const char* what, const std::string& first, const std::string& second) {
  if (first == second) return;
  size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  std::fprintf(stderr,
               "%s differs at byte %zu (%zu and %zu bytes):\n--- first\n%s\n--- second\n%s\n", what,
               at, first.size(), second.size(), first.c_str(), second.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetPreprocessorLimits(fuzz::kFuzzLimits);
  // The compiler made its parser before the limits were lowered.
  g_compiler.Reset();
  g_work = std::make_unique<fuzz::WorkDirectory>("fuzz_compile");
  std::atexit([] { g_work.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::SplitInput(data, size, fuzz::kCompileHeader);
  if (input.header.size() < fuzz::kCompileHeader) return 0;
  // The bits above the four options are not read.
  const uint8_t options = static_cast<uint8_t>(input.header[0]) & 0xF;

  g_work->Enter(input);
  if (!fuzz::WithinTokenBudget(input.script, 0, true)) {
    g_work->Leave();
    return -1;
  }
  Result first;
  CompileOnce(input, options, false, &first);
  const size_t heapAfterFirst = fuzz::HeapInUse();
  Result second;
  CompileOnce(input, options, false, &second);
  const size_t heapAfterSecond = fuzz::HeapInUse();

  if (second.digest != first.digest) {
    Result a, b;
    CompileOnce(input, options, true, &a);
    CompileOnce(input, options, true, &b);
    g_work->Leave();
    ShowDifference("object", a.object, b.object);
    ShowDifference("console", a.console, b.console);
    ShowDifference("debug output", a.debug, b.debug);
    fuzz::Fail("a second compile of the same input gave another result");
  }
  if (heapAfterSecond > heapAfterFirst) {
    g_work->Leave();
    fuzz::Fail("a compile left %zu more bytes of heap in use than the one before it",
               heapAfterSecond - heapAfterFirst);
  }
  g_work->Leave();
  return 0;
}
