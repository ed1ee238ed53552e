// Runs the token parser and its preprocessor alone over the input, with the
// compiler's keyword and punctuation tables and the flags word that the
// input's header picks, reading every token to the end of the input.
//
// Every input is read twice in a row; the second reading must leave no more
// heap in use than the first.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "compiler/keywords.h"
#include "fuzz_input.h"
#include "fuzz_support.h"
#include "tokens/token_parser.h"

namespace {

std::unique_ptr<fuzz::WorkDirectory> g_work;

struct ParserReport {};

bool g_throws = false;
int g_reports = 0;
size_t g_reportBytes = 0;

// A client that goes on after errors gives up after a budget of them.
void CountReport(const char* message) {
  g_reportBytes += std::strlen(message);
  if (g_throws || ++g_reports >= fuzz::kErrorBudget) throw ParserReport{};
}

// Looks at everything a client can ask of a token, then releases it.
void Consume(TokenParser* parser, Token* t) {
  g_reportBytes += std::strlen(t->GetText()) + static_cast<size_t>(parser->GetLine() & 1);
  const int32_t type = t->GetType();
  if (type == TOKEN_INTEGER) g_reportBytes += static_cast<size_t>(t->GetInt() & 1);
  if (type == TOKEN_FLOAT) g_reportBytes += t->GetFloat() > 0 ? 1 : 0;
  t->Release();
}

void ReadOnce(const fuzz::Input& input, uint32_t header) {
  g_throws = (header & fuzz::kClientThrows) != 0;
  g_reports = 0;
  const bool pushesBack = (header & fuzz::kClientPushesBack) != 0;
  TokenParser* parser = TokenParser::Create(header & fuzz::kParserFlagsMask);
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
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
  ReadOnce(input, header);
  const size_t heapAfterFirst = fuzz::HeapInUse();
  ReadOnce(input, header);
  const size_t heapAfterSecond = fuzz::HeapInUse();
  g_work->Leave();
  if (heapAfterSecond > heapAfterFirst) {
    fuzz::Fail("a reading left %zu more bytes of heap in use than the one before it",
               heapAfterSecond - heapAfterFirst);
  }
  return 0;
}
