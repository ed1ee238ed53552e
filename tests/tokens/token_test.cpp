// Token classes and their free lists.

#include "tokens/token.h"

#include <gtest/gtest.h>

#include <string>

#include "tokens/token_parser.h"

namespace {

// Empties every free list, as a parser's release does.
void FreeAllPools() {
  TokenParser* parser = TokenParser::Create(0);
  parser->Release();
}

TEST(TokenTest, ReuseIsLastReleasedFirstAndPerClass) {
  // Starting with empty lists matters here: a token left by an earlier test could otherwise be
  // handed out and upset the pointer comparisons.
  FreeAllPools();
  Token* a = IdentifierToken::Create("a");
  Token* b = IdentifierToken::Create("b");
  a->Release();
  b->Release();
  Token* s = StringToken::Create("s");
  s->Release();
  // Releasing a string token does not feed the identifier list.
  Token* first = IdentifierToken::Create("x");
  Token* second = IdentifierToken::Create("y");
  // The identifier list held two tokens, b on top of a, and both are now taken. This third request
  // finds it empty, while s still waits on the string list and must not be used.
  Token* third = IdentifierToken::Create("z");
  EXPECT_EQ(first, b);
  EXPECT_EQ(second, a);
  EXPECT_NE(third, s);
  EXPECT_STREQ(first->GetText(), "x");
  // While b waited on the list it was linked to a, so reuse has to clear that link as well as
  // replace the text.
  EXPECT_EQ(first->GetNext(), nullptr);
  Token* string = StringToken::Create("t");
  EXPECT_EQ(string, s);
  for (Token* t : {first, second, third, string}) t->Release();
  FreeAllPools();
}

TEST(TokenTest, EndOfFileToken) {
  FreeAllPools();
  Token* eof = Token::CreateEndOfFile();
  EXPECT_EQ(eof->GetType(), TOKEN_END_OF_FILE);
  EXPECT_STREQ(eof->GetText(), "");
  EXPECT_EQ(eof->GetInt(), 0);
  EXPECT_EQ(eof->GetFloat(), 0.0f);
  Token* other = Token::CreateEndOfFile();
  // Both tokens are held at this point, so they must be distinct objects.
  EXPECT_NE(eof, other);
  eof->Release();
  // This call takes eof off the list again, so the release that follows pairs with this creation
  // and not with the first one.
  EXPECT_EQ(Token::CreateEndOfFile(), eof);
  eof->Release();
  other->Release();
  FreeAllPools();
}

TEST(TokenTest, CharTokenTexts) {
  struct CharCase {
    char c;
    const char* text;
  };
  const CharCase cases[] = {
      {'\0', "\\0"},  {'\a', "\\a"}, {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"},
      {'\v', "\\v"},  {'\f', "\\f"}, {'\r', "\\r"}, {'\'', "\\'"}, {'?', "\\?"},
      {'\\', "\\\\"}, {' ', " "},    {'a', "a"},    {'"', "\""},   {'\xe9', "\xe9"},
  };
  for (const CharCase& c : cases) {
    Token* t = CharToken::Create(c.c);
    EXPECT_EQ(t->GetType(), TOKEN_CHAR);
    // The character is printed as a number on failure because several cases are control
    // characters.
    EXPECT_STREQ(t->GetText(), c.text) << static_cast<int>(c.c);
    EXPECT_EQ(t->GetInt(), 0);
    t->Release();
  }
}

TEST(TokenTest, NumberTokens) {
  Token* big = IntegerToken::Create(2147483647);
  EXPECT_STREQ(big->GetText(), "2147483647");
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating that
  // literal would not be an int expression.
  Token* small = IntegerToken::Create(-2147483647 - 1);
  EXPECT_STREQ(small->GetText(), "-2147483648");
  EXPECT_EQ(small->GetInt(), -2147483647 - 1);
  Token* three = IntegerToken::Create(3);
  EXPECT_EQ(three->GetFloat(), 3.0f);
  // Asking twice must give the same text; the std::string copies make this compare contents, not
  // pointers.
  EXPECT_EQ(std::string(three->GetText()), std::string(three->GetText()));

  // A float answers 0 to GetInt, whatever its value.
  Token* f = FloatToken::Create(3.0f);
  EXPECT_EQ(f->GetType(), TOKEN_FLOAT);
  EXPECT_EQ(f->GetInt(), 0);
  EXPECT_EQ(f->GetFloat(), 3.0f);
  EXPECT_STREQ(f->GetText(), "3");
  // The expected texts carry at most six significant digits without trailing zeros, so 0.049999997
  // rounds to 0.05, and large or small exponents switch to the e form.
  const struct {
    float value;
    const char* text;
  } floats[] = {{0.5f, "0.5"},    {2.0f, "2"},       {0.1f, "0.1"},
                {1e10f, "1e+10"}, {-0.25f, "-0.25"}, {0.049999997f, "0.05"},
                {1e-5f, "1e-05"}};
  for (const auto& c : floats) {
    Token* t = FloatToken::Create(c.value);
    EXPECT_STREQ(t->GetText(), c.text);
    t->Release();
  }
  for (Token* t : {big, small, three, f}) t->Release();
}

TEST(TokenTest, SymbolAndTextTokens) {
  Token* keyword = SymbolToken::Create(29, "Wait");
  EXPECT_EQ(keyword->GetType(), 29);
  EXPECT_STREQ(keyword->GetText(), "Wait");
  Token* eol = SymbolToken::Create(TOKEN_END_OF_LINE, "-EOLN-");
  EXPECT_EQ(eol->GetType(), TOKEN_END_OF_LINE);
  Token* texts[] = {StringToken::Create(""), CommentToken::Create("c"),
                    WhitespaceToken::Create(" "), UnknownToken::Create(";"),
                    IdentifierToken::Create(nullptr)};
  // Entries must stay in the same order as texts, since the loop pairs them by index.
  const int32_t types[] = {TOKEN_STRING, TOKEN_COMMENT, TOKEN_WHITESPACE, TOKEN_UNKNOWN,
                           TOKEN_IDENTIFIER};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(texts[i]->GetType(), types[i]);
    // This matters most for the last entry, created from a null pointer: its text must still be a
    // readable string.
    EXPECT_NE(texts[i]->GetText(), nullptr);
    EXPECT_EQ(texts[i]->GetInt(), 0);
    EXPECT_EQ(texts[i]->GetFloat(), 0.0f);
    texts[i]->Release();
  }
  keyword->Release();
  eol->Release();
}

// A token may outlive its parser: it goes onto its list and waits there.
TEST(TokenTest, TokenReleasedAfterItsParser) {
  FreeAllPools();
  TokenParser* parser = TokenParser::Create(0);
  const char text[] = "name";
  // The length 4 leaves out the terminating null of the array.
  parser->PushBuffer(text, 4);
  Token* t = parser->NextToken(0, 0);
  // The release empties the free lists, but t is still held and so is on none of them; its text
  // must stay readable.
  parser->Release();
  EXPECT_STREQ(t->GetText(), "name");
  t->Release();
  Token* again = IdentifierToken::Create("again");
  EXPECT_EQ(again, t);
  again->Release();
  FreeAllPools();
}

}  // namespace
