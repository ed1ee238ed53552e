// Statement handlers, operators and functions are asked only about the token
// types they declare: each registered one answers MATCH_NONE for every other
// type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/expressions.h"
#include "compiler/keywords.h"
#include "compiler/statements/builtins.h"
#include "tokens/token.h"

namespace {

// Checks every handler of the list against every type a token can have: end
// of file, the scanner's own, the keyword and symbol ids, and some beyond
// them.
template <typename Handler>
void CheckDeclaredTypes(const std::vector<std::unique_ptr<Handler>>& list, const char* kind) {
  EXPECT_FALSE(list.empty()) << kind;
  int32_t highest = TOKEN_WHITESPACE;
  for (const KeywordEntry* row = kKeywords; row->id != -1; ++row)
    highest = std::max(highest, row->id);
  for (const KeywordEntry* row = kSymbols; row->id != -1; ++row)
    highest = std::max(highest, row->id);
  int handlers = 0;
  for (const auto& handler : list) {
    ++handlers;
    std::vector<int32_t> declared;
    handler->AddMatchTypes(&declared);
    EXPECT_FALSE(declared.empty());
    for (int32_t type = TOKEN_END_OF_FILE; type <= highest + 50; ++type) {
      Token* token = SymbolToken::Create(type, "x");
      const int32_t r = handler->Matches(token);
      token->Release();
      const bool isDeclared = std::find(declared.begin(), declared.end(), type) != declared.end();
      EXPECT_EQ(r != MATCH_NONE, isDeclared) << kind << " " << handlers << ", type " << type;
    }
  }
}

TEST(HandlerMatchTypes, EveryHandlerMatchesOnlyTheTypesItDeclares) {
  CheckDeclaredTypes(g_compiler.StatementHandlers(), "handler");
  CheckDeclaredTypes(g_compiler.Operators(), "operator");
  CheckDeclaredTypes(g_compiler.Functions(), "function");
}

}  // namespace
