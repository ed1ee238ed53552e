/*
 * Supplies the defaults a handler inherits: match one token id, never match a block end, and mark
 * code as started on parsing; only Parse also accepts the token.
 */
#include "compiler/statement.h"

#include "compiler/compiler.h"
#include "tokens/token.h"

int32_t Statement::Matches(Token* t) {
  return t->GetType() == tokenId_ ? MATCH_OK : MATCH_NONE;
}

int32_t Statement::MatchesBlockEnd(Token*) {
  return MATCH_NONE;
}

void Statement::Parse(Token* t) {
  if (g_compiler.IsCodeStarted() == 0) g_compiler.SetCodeStarted(1);
  g_compiler.AcceptToken(t);
}

void Statement::ParseBlockEnd(Token*) {
  if (g_compiler.IsCodeStarted() == 0) g_compiler.SetCodeStarted(1);
}
