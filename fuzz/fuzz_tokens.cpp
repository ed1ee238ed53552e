// Runs the token parser and its preprocessor alone over the input, with the
// compiler's keyword and punctuation tables and the flags word that the
// input's header picks, reading every token to the end of the input.
//
// Every input is read twice in a row; the second reading must leave no more
// heap in use than the first. A third reading with the parser's fast path
// off must see every token, line and error as the first did.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "compiler/keywords.h"
#include "fuzz_input.h"
#include "fuzz_support.h"
#include "tokens/token_parser.h"

namespace {

std::unique_ptr<fuzz::WorkDirectory> g_work;

struct ParserReport {};

bool g_throws = false;
int g_reports = 0;
// Of everything the reading saw, in order.
uint64_t g_digest = fuzz::kDigestStart;

// A client that goes on after errors gives up after a budget of them.
void CountReport(const char* message) {
  g_digest = fuzz::Digest(g_digest, message);
  if (g_throws || ++g_reports >= fuzz::kErrorBudget) throw ParserReport{};
}

// Looks at everything a client can ask of a token, then releases it.
void Consume(TokenParser* parser, Token* t) {
  const float value = t->GetFloat();
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int32_t numbers[] = {t->GetType(), parser->GetLine(), t->GetInt(),
                             static_cast<int32_t>(bits)};
  g_digest = fuzz::Digest(g_digest, t->GetText());
  g_digest = fuzz::Digest(g_digest,
                          std::string_view(reinterpret_cast<const char*>(numbers), sizeof numbers));
  t->Release();
}

// The digest of the reading.
uint64_t ReadOnce(const fuzz::Input& input, uint32_t header, bool fastPath) {
  g_throws = (header & fuzz::kClientThrows) != 0;
  g_reports = 0;
  g_digest = fuzz::kDigestStart;
  const bool pushesBack = (header & fuzz::kClientPushesBack) != 0;
  TokenParser* parser = TokenParser::Create(header & fuzz::kParserFlagsMask);
  parser->SetFastPath(fastPath);
  parser->SetErrorCallback(CountReport);
  parser->SetKeywordTable(kKeywords);
  parser->SetSymbolTable(kSymbols);
  try {
    parser->PushBuffer(input.script.data(), static_cast<int32_t>(input.script.size()));
    // A word given back is read again with its definition expanded again:
    // a definition whose value ends in its own name gives a new copy of the
    // value each time, so the giving back stops after a while, and so does
    // the reading.
    for (int count = 0; count < 2 * fuzz::kTokenBudget; ++count) {
      Token* t = parser->NextToken(0, 0);
      if (pushesBack && count < fuzz::kTokenBudget && t->GetType() != TOKEN_END_OF_FILE) {
        parser->PushBack(t, false, nullptr);
        t = parser->NextToken(0, 0);
      }
      const bool end = t->GetType() == TOKEN_END_OF_FILE;
      Consume(parser, t);
      if (end) break;
    }
  } catch (const ParserReport&) {
  }
  try {
    parser->Release();
  } catch (const ParserReport&) {
  }
  return g_digest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetPreprocessorLimits(fuzz::kFuzzLimits);
  g_work = std::make_unique<fuzz::WorkDirectory>("fuzz_tokens");
  std::atexit([] { g_work.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::SplitInput(data, size, fuzz::kTokensHeader);
  if (input.header.size() < fuzz::kTokensHeader) return 0;
  uint32_t header = 0;
  for (size_t i = 0; i < fuzz::kTokensHeader; ++i)
    header |= static_cast<uint32_t>(static_cast<uint8_t>(input.header[i])) << (8 * i);

  g_work->Enter(input);
  if (!fuzz::WithinTokenBudget(input.script, header & fuzz::kParserFlagsMask,
                               (header & fuzz::kClientThrows) != 0)) {
    g_work->Leave();
    return -1;
  }
  const uint64_t fast = ReadOnce(input, header, true);
  const size_t heapAfterFirst = fuzz::HeapInUse();
  ReadOnce(input, header, true);
  const size_t heapAfterSecond = fuzz::HeapInUse();
  const uint64_t reference = ReadOnce(input, header, false);
  g_work->Leave();
  if (heapAfterSecond > heapAfterFirst) {
    fuzz::Fail("a reading left %zu more bytes of heap in use than the one before it",
               heapAfterSecond - heapAfterFirst);
  }
  if (fast != reference) fuzz::Fail("the fast path read otherwise than the reference path");
  return 0;
}
