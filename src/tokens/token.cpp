/*
 * Defines the token free lists and the non-inline parts of the token classes. A token passes from
 * Create through its class's Init to the user, and Release sends it back to its list or, once the
 * pools are closed, destroys it. Word-like tokens copy their text in Init, while integer and float
 * tokens keep a number and build text only in GetText.
 */
#include "tokens/token.h"

#include <cstdio>
#include <string>

// Constant initialization makes the lists usable even from constructors of other globals.
constinit TokenPool g_tokenPool;
constinit TokenPool g_charTokenPool;
constinit TokenPool g_integerTokenPool;
constinit TokenPool g_floatTokenPool;
constinit TokenPool g_stringTokenPool;
constinit TokenPool g_whitespaceTokenPool;
constinit TokenPool g_unknownTokenPool;
constinit TokenPool g_symbolTokenPool;
constinit TokenPool g_identifierTokenPool;
constinit TokenPool g_commentTokenPool;

TokenPool::~TokenPool() {
  // The flag is shared, so the first pool destroyed closes all of them.
  closed_ = true;
  Free();
}

void TokenPool::Free() {
  // One by one: a long list must not be destroyed by recursion.
  while (head_) head_ = std::move(head_->next_);
}

Token::~Token() {
  while (next_) next_ = std::move(next_->next_);
}

void Token::Release() {
  // Must come before Recycle, which deletes the token once the pools are closed.
  FreeText();
  Recycle();
}

int32_t Token::GetType() {
  return TOKEN_END_OF_FILE;
}
int32_t Token::GetInt() {
  return 0;
}
const char* Token::GetText() {
  return text_.c_str();
}
float Token::GetFloat() {
  return 0.0f;
}

void Token::Recycle() {
  g_tokenPool.Push(this);
}

Token* Token::CreateEndOfFile() {
  Token* token = g_tokenPool.Pop();
  if (token == nullptr) token = new Token();
  // A reused token still carries its old word stamp, since Release clears only the text.
  token->Reset();
  return token;
}

void Token::FreePool() {
  if (!TokenPool::IsClosed()) g_tokenPool.Free();
}

// CharToken

void CharToken::Init(char c) {
  Reset();
  const char* escape = nullptr;
  switch (static_cast<unsigned char>(c)) {
    case 0:
      escape = "\\0";
      break;
    case 7:
      escape = "\\a";
      break;
    case 8:
      escape = "\\b";
      break;
    case 9:
      escape = "\\t";
      break;
    case 10:
      escape = "\\n";
      break;
    case 11:
      escape = "\\v";
      break;
    case 12:
      escape = "\\f";
      break;
    case 13:
      escape = "\\r";
      break;
    case '\'':
      escape = "\\'";
      break;
    case '?':
      escape = "\\?";
      break;
    case '\\':
      escape = "\\\\";
      break;
    default:
      break;
  }
  if (escape != nullptr) {
    // A newline is stored as a backslash and an n, so GetTextLength gives 2.
    text_ = escape;
  } else {
    text_.assign(1, c);
  }
}

// StringToken

void StringToken::Init(const char* text) {
  Reset();
  SetText(text);
}

// IntegerToken

const char* IntegerToken::GetText() {
  // Until this runs GetTextLength is 0; for value 42 it is 2 afterwards.
  text_ = std::to_string(value_);
  return text_.c_str();
}

void IntegerToken::Init(int32_t value) {
  Reset();
  value_ = value;
}

// FloatToken

const char* FloatToken::GetText() {
  char buffer[64];
  // Six significant digits at most: 1234567 becomes 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value_));
  text_ = buffer;
  return text_.c_str();
}

void FloatToken::Init(float value) {
  Reset();
  value_ = value;
}

// IdentifierToken

void IdentifierToken::Init(const char* text) {
  Reset();
  SetText(text);
}

// CommentToken

void CommentToken::Init(const char* text) {
  Reset();
  SetText(text);
}

// WhitespaceToken

void WhitespaceToken::Init(const char* text) {
  Reset();
  SetText(text);
}

// SymbolToken

void SymbolToken::Init(int32_t id, const char* text) {
  Reset();
  // GetType returns this id.
  id_ = id;
  SetText(text);
}

// UnknownToken

void UnknownToken::Init(const char* text) {
  Reset();
  SetText(text);
}
