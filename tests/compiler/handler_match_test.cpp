// Statement handlers are asked only about the token types they declare: each
// registered handler answers MATCH_NONE for every other type, and the first
// handler to answer for a type is one that declares it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "tokens/token.h"

namespace {

TEST(HandlerMatchTypes, EveryHandlerMatchesOnlyTheTypesItDeclares) {
  // Every type a token can have: end of file, the scanner's own, the
  // keyword and symbol ids, and some beyond them.
  int32_t highest = TOKEN_WHITESPACE;
  for (const KeywordEntry* row = kKeywords; row->id != -1; ++row)
    highest = std::max(highest, row->id);
  for (const KeywordEntry* row = kSymbols; row->id != -1; ++row)
    highest = std::max(highest, row->id);
  int handlers = 0;
  for (const auto& handler : g_compiler.StatementHandlers()) {
    ++handlers;
    std::vector<int32_t> declared;
    handler->AddMatchTypes(&declared);
    EXPECT_FALSE(declared.empty());
    for (int32_t type = TOKEN_END_OF_FILE; type <= highest + 50; ++type) {
      Token* token = SymbolToken::Create(type, "x");
      const int32_t r = handler->Matches(token);
      token->Release();
      const bool isDeclared = std::find(declared.begin(), declared.end(), type) != declared.end();
      EXPECT_EQ(r != MATCH_NONE, isDeclared) << "handler " << handlers << ", type " << type;
    }
  }
  EXPECT_EQ(handlers, 35);
}

}  // namespace
