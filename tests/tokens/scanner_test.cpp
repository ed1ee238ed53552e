// The scanner with flags 0 and the language's tables: source text -> tokens.

#include <cstring>

#include "parser_harness.h"

namespace tokens_test {
namespace {

using Tokens = std::vector<std::string>;

struct ScanCase {
  const char* source;
  Tokens tokens;
};

class ScannerTest : public ParserFixture {};

TEST_F(ScannerTest, SourceTextGivesTokens) {
  const std::vector<ScanCase> cases = {
      // The '-' and '.' rules.
      {"-5", {"int:-5"}},
      {"5-3", {"int:5", "int:-3"}},
      {"5 - 3", {"int:5", "SYM_MINUS:-", "int:3"}},
      {"a -5", {"id:a", "int:-5"}},
      {"a-5 a-b wait-", {"id:a-5", "id:a-b", "id:wait-"}},
      {"- 5", {"SYM_MINUS:-", "int:5"}},
      {"-x", {"SYM_MINUS:-", "id:x"}},
      {"-5.25", {"float:-5.25"}},
      {"5.", {"float:5"}},
      {"5.x", {"float:5", "id:x"}},
      {".5", {"float:0.5"}},
      {"-.5", {"float:-0.5"}},
      {"a.b", {"id:a", "SYM_DOT:.", "id:b"}},
      {"a.5", {"id:a", "float:0.5"}},
      {"1.2.3", {"float:1.2", "float:0.3"}},
      {"-.x", {"SYM_MINUS:-", "SYM_DOT:.", "id:x"}},
      {".", {"SYM_DOT:."}},
      {"-", {"SYM_MINUS:-"}},
      {"/", {"SYM_SLASH:/"}},
      {"-.", {"SYM_MINUS:-", "SYM_DOT:."}},
      // Integers: leading zero, hex, 32-bit wrap.
      {"017", {"int:17"}},
      {"0", {"int:0"}},
      {"0x", {"int:0"}},
      {"0x1F -0x10 0XfF", {"int:31", "int:-16", "int:255"}},
      {"0xg", {"int:0", "id:g"}},
      {"0x123456789", {"int:591751049"}},
      {"2147483647", {"int:2147483647"}},
      {"2147483648", {"int:-2147483648"}},
      {"-2147483648", {"int:-2147483648"}},
      {"4294967296", {"int:0"}},
      {"4294967297", {"int:1"}},
      {"1e5", {"int:1", "id:e5"}},
      {"1.5e3", {"float:1.5", "id:e3"}},
      // Words and keywords (case-sensitive), digits inside words.
      {"wait 5;", {"KW_WAIT:wait", "int:5"}},
      {"else endif Else WAIT", {"KW_ELSE:else", "KW_ENDIF:endif", "id:Else", "id:WAIT"}},
      {"_x x_1 x2y", {"id:_x", "id:x_1", "id:x2y"}},
      {"skins skin", {"KW_SKIN:skins", "KW_SKIN:skin"}},
      // Every symbol is one character; others are dropped silently.
      {"=(),[].+-*/<>!",
       {"SYM_ASSIGN:=", "SYM_OPEN_PAREN:(", "SYM_CLOSE_PAREN:)", "SYM_COMMA:,",
        "SYM_OPEN_BRACKET:[", "SYM_CLOSE_BRACKET:]", "SYM_DOT:.", "SYM_PLUS:+", "SYM_MINUS:-",
        "SYM_STAR:*", "SYM_SLASH:/", "SYM_LESS:<", "SYM_GREATER:>", "SYM_BANG:!"}},
      {"<=", {"SYM_LESS:<", "SYM_ASSIGN:="}},
      {"a;b:c{d}e$f%g&h|i?j@k^l~m`n\\o\x7fp\x80q\xffr",
       {"id:a", "id:b", "id:c", "id:d", "id:e", "id:f", "id:g", "id:h", "id:i", "id:j", "id:k",
        "id:l", "id:m", "id:n", "id:o", "id:p", "id:q", "id:r"}},
      // Control bytes up to 0x20 separate tokens; bytes from 0x80 are no letters.
      {"a\tb\rc\x01"
       "d\ve\ff",
       {"id:a", "id:b", "id:c", "id:d", "id:e", "id:f"}},
      {"x\xe9y", {"id:x", "id:y"}},
      // Strings and escapes.
      {"\"hello world\"", {"str:hello world"}},
      {"\"a\\nb\"", {"str:a\nb"}},
      {"\"\\t\\a\\b\\f\\v\\r\\?\\'\\\\\"", {"str:\t\a\b\f\v\r?'\\"}},
      {"\"ab\\0cd\" x", {"str:ab", "id:x"}},
      {"\"\\q\"", {"str:\\q"}},
      {"\"end\\\" x \"y\"", {"str:end\\", "id:x", "str:y"}},
      {"\"two\nlines\"", {"str:two\nlines"}},
      {"\"// not /* a comment\"", {"str:// not /* a comment"}},
      {"\"unterminated", {}},
      {"\"\\", {}},
      // Character literals.
      {"'a'", {"char:a"}},
      {"'\\n' '\\0' ' ' '\\\\' '''", {"char:\\n", "char:\\0", "char: ", "char:\\\\", "char:\\'"}},
      {"'\\''", {"char:\\'"}},
      {"'?' '\\?'", {"char:\\?", "char:\\?"}},
      // Comments.
      {"a // comment \"x\nb", {"id:a", "id:b"}},
      {"a // at the end", {"id:a"}},
      {"a /* x\n y */ b", {"id:a", "id:b"}},
      {"a /* x **/ b /***/ c", {"id:a", "id:b", "id:c"}},
      {"a /* /* */ b */", {"id:a", "id:b", "SYM_STAR:*", "SYM_SLASH:/"}},
      {"a /* never closed", {"id:a"}},
      {"a / b", {"id:a", "SYM_SLASH:/", "id:b"}},
      {"a/*", {"id:a"}},
      // CR LF line ends.
      {"wait 5\r\nmove\r\n", {"KW_WAIT:wait", "int:5", "KW_MOVE:move"}},
  };
  for (const ScanCase& c : cases) {
    SetUp();
    EXPECT_EQ(Scan(c.source), c.tokens) << "source: " << c.source;
    EXPECT_TRUE(Errors().empty()) << "source: " << c.source << " error: " << Errors().front();
    ReleaseParser();
  }
}

TEST_F(ScannerTest, FloatsComeFromTheSinglePrecisionDigitLoop) {
  struct FloatCase {
    const char* source;
    float value;
  };
  const FloatCase cases[] = {
      {"0.05", 0.049999997f}, {"3.14159", 3.1415896f}, {"0.1", 0.1f},
      {"0.5", 0.5f},          {"12.34", 12.34f},       {"-.5", -0.5f},
      {"5.", 5.0f},           {"-5.25", -5.25f},       {"2147483648.5", -2147483648.0f + 0.5f},
  };
  for (const FloatCase& c : cases) {
    SetUp();
    Open(c.source);
    Token* t = parser_->NextToken(0, 0);
    ASSERT_EQ(t->GetType(), TOKEN_FLOAT) << c.source;
    const float got = t->GetFloat();
    EXPECT_EQ(std::memcmp(&got, &c.value, sizeof got), 0)
        << c.source << " gave " << got << " wanted " << c.value;
    t->Release();
    ReleaseParser();
  }
  // The nearest single-precision value of 0.05 is another one.
  EXPECT_NE(0.049999997f, 0.05f);
}

// The 511-character string and the 127-character word are the longest.
TEST_F(ScannerTest, LengthLimits) {
  const std::string word127(127, 'w');
  EXPECT_EQ(Scan(word127), Tokens{"id:" + word127});
  ReleaseParser();

  SetUp();
  const std::string string511(511, 's');
  EXPECT_EQ(Scan("\"" + string511 + "\""), Tokens{"str:" + string511});
  EXPECT_TRUE(Errors().empty());
  ReleaseParser();

  // The 128th word character raises error 6; scanning goes on after it.
  SetUp();
  EXPECT_EQ(Scan(std::string(128, 'w') + "+x"), (Tokens{"SYM_PLUS:+", "id:x"}));
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Error -- 6, \"Identifier length exceeded\" (line 1)"}));
  ReleaseParser();

  SetUp();
  EXPECT_EQ(Scan(std::string(130, 'w')), Tokens{"id:ww"});
  EXPECT_EQ(Errors().size(), 1u);
  ReleaseParser();

  // The 512th string character raises error 5; the rest is read as text.
  SetUp();
  std::string source = "\"";
  source.append(511, 's');
  source += "ab c\"";
  EXPECT_EQ(Scan(source), (Tokens{"id:b", "id:c"}));
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Error -- 5, \"String length exceeded\" (line 1)"}));
}

struct ErrorCase {
  const char* source;
  Tokens tokens;
  std::vector<std::string> errors;
};

constexpr const char* kChar10Line0 = "Error -- 10, \"Expected char\" (line 0)";
constexpr const char* kChar10Line1 = "Error -- 10, \"Expected char\" (line 1)";

TEST_F(ScannerTest, MalformedTextReportsItsLine) {
  const std::vector<ErrorCase> cases = {
      // Without the closing quote both characters are read again, in order.
      {"'ab' x", {"id:ab", "id:x"}, {kChar10Line1, kChar10Line1}},
      {"\n''x'", {"char:x"}, {"Error -- 10, \"Expected char\" (line 2)"}},
      {"'\\\"' x \"", {"str:' x "}, {kChar10Line1}},
      {"'", {}, {"Error -- 10, \"Expected char\" (line 0)"}},
      {"\n\n'a", {}, {"Error -- 10, \"Expected char\" (line 0)"}},
      // A literal that ends at a line feed: the parser already counts the next line.
      {"'a\n'", {"id:a"}, {"Error -- 10, \"Expected char\" (line 2)", kChar10Line0}},
      {"'a\r\n'", {"id:a"}, {kChar10Line1, kChar10Line0}},
      // A string spanning lines keeps the count going.
      {"\"a\nb\nc\" 'xy'",
       {"str:a\nb\nc", "id:xy"},
       {"Error -- 10, \"Expected char\" (line 3)", kChar10Line0}},
  };
  for (const ErrorCase& c : cases) {
    SetUp();
    EXPECT_EQ(Scan(c.source), c.tokens) << "source: " << c.source;
    EXPECT_EQ(Errors(), c.errors) << "source: " << c.source;
    ReleaseParser();
  }
}

TEST_F(ScannerTest, LineAfterATokenEndingAtALineFeed) {
  Open("wait 5\nmove\r\nx\n\n\ny");
  int32_t line = -1;
  EXPECT_EQ(parser_->GetLine(), 1);
  EXPECT_EQ(Next(&line), "KW_WAIT:wait");
  EXPECT_EQ(line, 1);
  // 5 ended at the line feed, which was given back: already line 2.
  EXPECT_EQ(Next(&line), "int:5");
  EXPECT_EQ(line, 2);
  // With a CR LF end the carriage return is given back: still the token's line.
  EXPECT_EQ(Next(&line), "KW_MOVE:move");
  EXPECT_EQ(line, 2);
  EXPECT_EQ(Next(&line), "id:x");
  EXPECT_EQ(line, 4);
  // y ends at the end of the input: the stack is empty, line 0, and every
  // further call gives a new end-of-file token.
  EXPECT_EQ(Next(&line), "id:y");
  EXPECT_EQ(line, 0);
  EXPECT_EQ(Next(&line), "EOF");
  EXPECT_EQ(line, 0);
  EXPECT_EQ(Next(), "EOF");
}

// Every flag of the flags word, briefly, with the language's tables.
TEST_F(ScannerTest, FlagsWord) {
  struct FlagCase {
    uint32_t flags;
    const char* source;
    Tokens tokens;
  };
  const std::vector<FlagCase> cases = {
      {PARSER_HASH_NOT_DIRECTIVE, "a #define X\nb", {"id:a", "id:b"}},
      {PARSER_HASH_NOT_DIRECTIVE | PARSER_HASH_AS_SYMBOL, "a#b", {"id:a", "id:b"}},
      {PARSER_RETURN_END_OF_LINE, "a\nb", {"id:a", "eol:-EOLN-", "id:b"}},
      {PARSER_RETURN_UNKNOWN, "a;b", {"id:a", "unknown:;", "id:b"}},
      {PARSER_RETURN_UNKNOWN | PARSER_UNKNOWN_RUNS,
       ";:$ x;%\tx;;",
       {"unknown:;:$", "id:x", "unknown:;%", "id:x", "unknown:;;"}},
      {PARSER_RETURN_UNKNOWN | PARSER_UNKNOWN_RUNS | PARSER_RETURN_END_OF_LINE,
       ";;\nx",
       {"unknown:;;", "eol:-EOLN-", "id:x"}},
      {PARSER_NO_SYMBOLS, "a+b", {"id:a", "id:b"}},
      {PARSER_DIGIT_STARTS_WORD, "12ab 34 5.5", {"id:12ab", "int:34", "float:5.5"}},
      {PARSER_NO_KEYWORDS, "wait", {"id:wait"}},
      {PARSER_KEYWORDS_IGNORE_CASE, "WaIt", {"KW_WAIT:WaIt"}},
      {PARSER_UNDERSCORE_NOT_WORD_CHAR, "a_b _c", {"id:a", "id:b", "id:c"}},
      {PARSER_DASH_NOT_WORD_CHAR, "a-b", {"id:a", "SYM_MINUS:-", "id:b"}},
      {PARSER_RETURN_COMMENTS,
       "a //  line one  \n/*  block\n text  */b",
       {"id:a", "comment:line one", "comment:block\n text", "id:b"}},
      {PARSER_RETURN_COMMENTS, "//\nx", {"comment:", "id:x"}},
      {PARSER_RETURN_COMMENTS, "/* open", {"comment:open"}},
      {PARSER_RETURN_SPACES, "a  b", {"id:a", "space: ", "space: ", "id:b"}},
      {PARSER_DIGIT_WORDS_AS_IDENTIFIERS, "12 1a", {"id:12", "id:1a"}},
      {PARSER_RETURN_LINE_COMMENTS_ONLY | PARSER_RETURN_COMMENTS,
       "// kept\n/* dropped */x",
       {"comment:kept", "id:x"}},
      {PARSER_RAW_ESCAPES, "\"a\\nb\" '\\''", {"str:a\\nb", "char:\\\\"}},
  };
  for (const FlagCase& c : cases) {
    SetUp();
    EXPECT_EQ(Scan(c.source, c.flags), c.tokens) << "flags " << c.flags << ": " << c.source;
    ReleaseParser();
  }
}

TEST_F(ScannerTest, FlagsApplyToOneCallOnly) {
  Open("// one\n// two\nx");
  parser_->SetFlags(0);
  Token* t = parser_->NextToken(PARSER_RETURN_COMMENTS, 0);
  EXPECT_EQ(Describe(t), "comment:one");
  t->Release();
  EXPECT_EQ(parser_->GetFlags(), 0u);
  EXPECT_EQ(Next(), "id:x");
  ReleaseParser();

  SetUp();
  Open("wait wait");
  parser_->SetFlags(PARSER_NO_KEYWORDS);
  t = parser_->NextToken(0, PARSER_NO_KEYWORDS);
  EXPECT_EQ(Describe(t), "KW_WAIT:wait");
  t->Release();
  EXPECT_EQ(Next(), "id:wait");
  EXPECT_EQ(parser_->GetFlags(), static_cast<uint32_t>(PARSER_NO_KEYWORDS));
}

TEST_F(ScannerTest, LongLineCommentIsCutWithError5) {
  Open("//" + std::string(600, 'c') + "\nx");
  Token* t = parser_->NextToken(PARSER_RETURN_COMMENTS, 0);
  EXPECT_EQ(t->GetText(), std::string(511, 'c'));
  t->Release();
  // Raised once the line end has been read.
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Error -- 5, \"String length exceeded\" (line 2)"}));
  EXPECT_EQ(Next(), "id:x");
  ReleaseParser();

  SetUp();
  Open("/*" + std::string(200, 'c') + "*/x");
  EXPECT_EQ(ReadAll(PARSER_RETURN_COMMENTS), Tokens{"id:x"});
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Error -- 6, \"Identifier length exceeded\" (line 1)"}));
}

TEST_F(ScannerTest, PunctuationTrieLongestMatchAndBackOff) {
  const KeywordEntry symbols[] = {
      {"<", 140}, {"<=", 141}, {"<<=", 142}, {"->", 143}, {nullptr, -1},
  };
  parser_->SetSymbolTable(symbols);
  EXPECT_EQ(Scan("<<= <= << < <<x -> -- -"), (Tokens{"142:<<=", "141:<=", "140:<", "140:<", "140:<",
                                                     "140:<", "140:<", "id:x", "143:->"}));
  // "-" begins only "->": each of the last three is dropped with error 3.
  EXPECT_EQ(Errors().size(), 3u);
  ReleaseParser();
  // A symbol whose first character is no symbol: error 3 on back-off.
  SetUp();
  parser_->SetSymbolTable(symbols);
  Open("-x");
  EXPECT_EQ(Next(), "id:x");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Error -- 3, \"Unrecognized symbol\" (line 1)"}));
}

TEST_F(ScannerTest, PunctuationInputEndingInsideAMatch) {
  const KeywordEntry symbols[] = {{"<", 140}, {"<=", 141}, {nullptr, -1}};
  parser_->SetSymbolTable(symbols);
  EXPECT_EQ(Scan("<"), Tokens{"140:<"});
}

TEST_F(ScannerTest, SymbolTables) {
  // A text listed twice: error 4 once, the later id wins.
  const KeywordEntry twice[] = {{"+", 150}, {"-", 151}, {"+", 152}, {nullptr, -1}};
  parser_->SetSymbolTable(twice);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Error -- 4, \"Duplicate symbol\" (line 0)"}));
  EXPECT_EQ(Scan("+ *"), Tokens{"152:+"});
  ReleaseParser();
  // '#' as punctuation when the table lists it.
  SetUp();
  const KeywordEntry hash[] = {{"#", 160}, {nullptr, -1}};
  parser_->SetSymbolTable(hash);
  EXPECT_EQ(Scan("a#b", PARSER_HASH_NOT_DIRECTIVE | PARSER_HASH_AS_SYMBOL),
            (Tokens{"id:a", "160:#", "id:b"}));
  ReleaseParser();
  // No table: no punctuation at all.
  SetUp();
  parser_->SetSymbolTable(nullptr);
  EXPECT_EQ(Scan("a + b"), (Tokens{"id:a", "id:b"}));
  ReleaseParser();
  // No keyword table: every word is an identifier.
  SetUp();
  EXPECT_EQ(parser_->SetKeywordTable(nullptr), kKeywords);
  EXPECT_EQ(parser_->SetKeywordTable(nullptr), nullptr);
  EXPECT_EQ(Scan("wait"), Tokens{"id:wait"});
}

}  // namespace
}  // namespace tokens_test
