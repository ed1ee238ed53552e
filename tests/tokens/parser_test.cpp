// The token parser object: error lines, release, given-back tokens, the
// input stack and the operations for other clients.

#include <cstring>
#include <filesystem>

#include "parser_harness.h"

namespace tokens_test {
namespace {

using Tokens = std::vector<std::string>;
using Lines = std::vector<std::string>;

// Runs scripts, borrowed texts and given-back tokens through a real parser and compares the token
// descriptions, error messages and line numbers with exact expected values. The fixture makes the
// parser before a test and releases it afterwards. Messages gather in the shared Errors() list,
// which SetUp clears, so a test that calls SetUp again starts with a new parser and no old
// messages. Two callbacks feed that list: RecordError lets the parser carry on, while ThrowError
// unwinds the call that reported. A test that calls Release itself first sets parser_ to null, or
// TearDown would release the same parser again.
class TokenParserTest : public ParserFixture {};

TEST_F(TokenParserTest, ErrorLines) {
  parser_->Error(ERROR_EXPECTED_CHAR);
  parser_->Error(40);
  parser_->ErrorWithDetail(ERROR_INCLUDE_FILE_NOT_FOUND, "inc\\a.cw");
  // The row with id -1 ends the table, yet its text is used: an id with no row of its own, such as
  // 41, is reported with "End of the table".
  const ErrorEntry user[] = {{"Custom message", 40}, {"End of the table", -1}};
  parser_->SetUserErrorTable(user);
  parser_->Error(40);
  parser_->Error(41);
  parser_->Error(ERROR_TABLE_END);
  parser_->Error(ERROR_NO_ERROR);
  // Before the user table is set, id 40 has an empty message; afterwards it has the custom one. Id
  // 0 keeps its built-in text even with a user table. No source is open, so the line is 0
  // throughout.
  EXPECT_EQ(Errors(), (Lines{
                          "Error -- 10, \"Expected char\" (line 0)",
                          "Error -- 40, \"\" (line 0)",
                          "Error -- 14, Include file not found - \"inc\\a.cw\" (line 0)",
                          "Error -- 40, \"Custom message\" (line 0)",
                          "Error -- 41, \"End of the table\" (line 0)",
                          "Error -- 17, \"End of the table\" (line 0)",
                          "Error -- 0, \"No Error\" (line 0)",
                      }));
}

TEST_F(TokenParserTest, ErrorLinesAreCutTo127Characters) {
  const std::string name(300, 'n');
  parser_->ErrorWithDetail(ERROR_INCLUDE_FILE_NOT_FOUND, name.c_str());
  const std::string longMessage(200, 'm');
  // The row holds a bare pointer into longMessage, so that string has to outlive the Error call
  // below.
  const ErrorEntry user[] = {{longMessage.c_str(), 50}, {"", -1}};
  parser_->SetUserErrorTable(user);
  parser_->Error(50);
  ASSERT_EQ(Errors().size(), 2u);
  const std::string detailPrefix = "Error -- 14, Include file not found - \"";
  // The limit covers the whole line, prefix included. The prefix takes 39 characters, which leaves
  // 88 of the 300 n's; the closing quote and the line number are cut off.
  EXPECT_EQ(Errors()[0], detailPrefix + name.substr(0, 127 - detailPrefix.size()));
  // Here the text up to the opening quote takes 14 characters, so 113 of the 200 m's remain.
  EXPECT_EQ(Errors()[1], "Error -- 50, \"" + longMessage.substr(0, 127 - 14));
}

TEST_F(TokenParserTest, WithoutCallbackErrorsAreSilent) {
  parser_->SetErrorCallback(nullptr);
  Open("'ab' #endif #bad x");
  // The malformed literal still yields its text as an identifier, and x, after the bad directives
  // on the same line, is not delivered.
  EXPECT_EQ(ReadAll(), (Tokens{"id:ab"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TokenParserTest, PushFileOfAMissingFile) {
  EXPECT_FALSE(parser_->PushFile("missing\\file.cw", 0));
  EXPECT_EQ(Errors(), Lines{"Error -- 14, Include file not found - \"missing\\file.cw\" (line 0)"});
  EXPECT_EQ(parser_->GetLine(), 0);
  Open("a\nb");
  EXPECT_EQ(Next(), "id:a");
  EXPECT_FALSE(parser_->PushFile("missing.cw", 0));
  // The line is already 2 although only a was returned: the line feed behind it has been read.
  EXPECT_EQ(Errors().back(), "Error -- 14, Include file not found - \"missing.cw\" (line 2)");
  // The current source stays on top.
  EXPECT_EQ(parser_->GetFileName(), dir_.Path("script.cw"));
  EXPECT_EQ(Next(), "id:b");
}

TEST_F(TokenParserTest, ReleaseReportsEachOpenFrameWithLine0) {
  // A is not defined, so x is skipped, but the conditionals nested in the skipped part still open
  // frames. That makes three reports at release.
  Open("#ifdef A\n#ifndef B\n#ifdef C\nx");
  EXPECT_EQ(ReadAll(), Tokens{});
  ReleaseParser();
  EXPECT_EQ(Errors(), Lines(3, "Error -- 15, \"Unmatched directive\" (line 0)"));
}

// The compiler's callback throws: the release still frees everything (the
// sanitizer build checks for leaks) and lets the first report through.
TEST_F(TokenParserTest, ReleaseWithAThrowingCallback) {
  Open("#ifdef A\n#ifdef B\nx y\nz");
  Token* held = parser_->NextToken(0, 0);
  EXPECT_EQ(held->GetType(), TOKEN_END_OF_FILE);
  parser_->PushBack(IntegerToken::Create(5), false, nullptr);
  parser_->PushBack(IdentifierToken::Create("name"), false, "prefix ");
  parser_->UngetChar('c');
  // Set only now, so that the set-up above runs with the recording callback and the release is the
  // first call that can throw.
  parser_->SetErrorCallback(ThrowError);
  TokenParser* p = parser_;
  parser_ = nullptr;
  EXPECT_THROW(p->Release(), ParserFailure);
  // Two frames are open but one report arrives, because the first throw ends the reporting.
  EXPECT_EQ(Errors(), Lines{"Error -- 15, \"Unmatched directive\" (line 0)"});
  // The token is the caller's own reference and stays valid after the parser is gone.
  held->Release();
}

TEST_F(TokenParserTest, ReleaseAfterAnErrorThrewMidScan) {
  // Each source raises an error with tokens, frames and sources in flight.
  const std::string self = dir_.Path("deep.cw");
  // The file includes itself, so its nesting can end only in an error. Its balanced #ifdef and
  // #endif leave no frame open at any level.
  dir_.Write("deep.cw", "#ifdef X\n#endif\n#include \"" + self + "\"\n");
  const std::vector<std::string> sources = {
      "#ifndef A\n#include \"missing.cw\"",
      "#include \"" + self + "\"",
      "#ifndef A\n#define wait 1",
      "#ifndef A\n#bad",
      "#ifndef A\n#define Q 'xy'\nQ",
      "#ifndef A\n" + std::string(200, 'w'),
      "#ifndef A\n\"" + std::string(600, 's') + "\"",
      "#endif",
  };
  // Most of these sources open a frame with #ifndef A before they fail, so the release has
  // something to report as well.
  for (const std::string& source : sources) {
    SetUp();
    parser_->SetErrorCallback(ThrowError);
    Open(source);
    bool threw = false;
    try {
      ReadAll();
    } catch (const ParserFailure&) {
      threw = true;
    }
    EXPECT_TRUE(threw) << source;
    TokenParser* p = parser_;
    parser_ = nullptr;
    // With a frame still open the release reports it and throws again; with none it returns
    // normally. Both outcomes are accepted here.
    try {
      p->Release();
    } catch (const ParserFailure&) {
    }
  }
  // The flags word is restored when an error unwinds a call.
  SetUp();
  parser_->SetErrorCallback(ThrowError);
  Open("'xy'");
  EXPECT_THROW(parser_->NextToken(PARSER_RETURN_SPACES, 0), ParserFailure);
  // The spaces flag was passed for that one call, so the word has to read 0 again even though the
  // call ended by throwing.
  EXPECT_EQ(parser_->GetFlags(), 0u);
}

TEST_F(TokenParserTest, ThrowingCallbackWhileBuildingTables) {
  parser_->SetErrorCallback(ThrowError);
  // "+" stands under two ids, which is reported while the table is being set.
  const KeywordEntry twice[] = {{"+", 150}, {"+", 151}, {"-", 152}, {nullptr, -1}};
  EXPECT_THROW(parser_->SetSymbolTable(twice), ParserFailure);
  Open("'xy' 255 x");
  EXPECT_THROW(parser_->ReadColor(), ParserFailure);
  EXPECT_THROW(parser_->ReadColor(), ParserFailure);
}

TEST_F(TokenParserTest, GivenBackTokens) {
  struct PushCase {
    // Functions rather than tokens, because a token handed to PushBack is not released by the
    // test; a case makes its tokens when it runs.
    Token* (*first)();
    Token* (*second)();
    Tokens tokens;
  };
  auto five = [] { return IntegerToken::Create(5); };
  auto x = [] { return IdentifierToken::Create("x"); };
  const PushCase cases[] = {
      {five, x, {"int:5", "id:x", "id:tail"}},
      {x, five, {"int:5", "id:x", "id:tail"}},
  };
  for (const PushCase& c : cases) {
    SetUp();
    // The leading space keeps the given-back x apart from the file's text; without it the two
    // would be read as one word, xtail.
    Open(" tail");
    parser_->PushBack(c.first(), false, nullptr);
    parser_->PushBack(c.second(), false, nullptr);
    // The integer comes first in both orders: it is kept as a token, while the identifier goes
    // back as text to be scanned.
    EXPECT_EQ(ReadAll(), c.tokens);
    ReleaseParser();
  }

  // A keyword is read again from its text: an equal token, made anew.
  SetUp();
  Open("wait 5");
  Token* wait = parser_->NextToken(0, 0);
  parser_->PushBack(wait, false, nullptr);
  Token* again = parser_->NextToken(0, 0);
  EXPECT_EQ(again->GetType(), KW_WAIT);
  EXPECT_STREQ(again->GetText(), "wait");
  again->Release();
  EXPECT_EQ(ReadAll(), Tokens{"int:5"});
  ReleaseParser();

  // A given-back word is looked up again, also as a definition.
  SetUp();
  Open("#define X 7\nz");
  EXPECT_EQ(Next(), "id:z");
  parser_->PushBack(IdentifierToken::Create("X"), false, nullptr);
  EXPECT_EQ(ReadAll(), Tokens{"int:7"});
  ReleaseParser();

  // A prefix is read before the token's text; a token of type -1 to 6 comes first.
  SetUp();
  Open(" tail");
  parser_->PushBack(IdentifierToken::Create("x"), false, "wait ");
  parser_->PushBack(StringToken::Create("s"), false, "move ");
  // The string is kept as a token and so comes first. Its prefix was pushed last and lies above
  // "wait x", which lies above " tail".
  EXPECT_EQ(ReadAll(), (Tokens{"str:s", "KW_MOVE:move", "KW_WAIT:wait", "id:x", "id:tail"}));
}

TEST_F(TokenParserTest, GivenBackAsComment) {
  Open("a b\nc");
  Token* a = parser_->NextToken(0, 0);
  // The comment runs to the end of the line, so it takes in the unread " b" of the file as well.
  parser_->PushBack(a, true, "pre");
  Token* comment = parser_->NextToken(PARSER_RETURN_COMMENTS, 0);
  EXPECT_EQ(Describe(comment), "comment:* pre a b");
  comment->Release();
  EXPECT_EQ(ReadAll(), Tokens{"id:c"});
  ReleaseParser();

  SetUp();
  Open("a b\nc");
  parser_->PushBack(parser_->NextToken(0, 0), true, nullptr);
  // Without the comments flag the whole first line disappears, given-back token included.
  EXPECT_EQ(ReadAll(), Tokens{"id:c"});
}

TEST_F(TokenParserTest, LinesOfTextThatIsNoFileOfItsOwn) {
  Open("\n\nx y\n");
  EXPECT_EQ(Next(), "id:x");
  EXPECT_EQ(parser_->GetLine(), 3);
  // A given-back word, a prefix and a given-back character tell the line of
  // the text beneath them.
  parser_->PushBack(IdentifierToken::Create("x"), false, "p ");
  EXPECT_EQ(parser_->GetLine(), 3);
  EXPECT_EQ(Next(), "id:p");
  EXPECT_EQ(parser_->GetLine(), 3);
  EXPECT_EQ(Next(), "id:x");
  EXPECT_EQ(parser_->GetLine(), 3);
  EXPECT_EQ(Next(), "id:y");
  // Reading y also took the line feed behind it, hence 4.
  EXPECT_EQ(parser_->GetLine(), 4);
  ReleaseParser();

  // A borrowed text counts its own lines.
  SetUp();
  Open("\n\nz");
  Next();
  const char text[] = "a\nb";
  // The length is given without the terminating null: three bytes for a, the line feed and b.
  parser_->PushBuffer(text, 3);
  EXPECT_EQ(parser_->GetLine(), 1);
  EXPECT_EQ(Next(), "id:a");
  EXPECT_EQ(parser_->GetLine(), 2);
}

TEST_F(TokenParserTest, InputStack) {
  EXPECT_EQ(parser_->GetLine(), 0);
  Open("xy\r\nz");
  EXPECT_EQ(parser_->GetLine(), 1);
  char c = 0;
  ASSERT_TRUE(parser_->ReadChar(&c));
  EXPECT_EQ(c, 'x');
  // Given back one after another, read back last first.
  parser_->UngetChar('a');
  parser_->UngetChar('b');
  std::string read;
  while (parser_->ReadChar(&c)) read += c;
  // x was consumed, so the two given-back characters come before the y: b, a, y.
  EXPECT_EQ(read, "bay\r\nz");
  EXPECT_EQ(parser_->GetLine(), 0);
  ReleaseParser();

  SetUp();
  Open("ab\ncd");
  ASSERT_TRUE(parser_->ReadChar(&c));
  ASSERT_TRUE(parser_->ReadChar(&c));
  ASSERT_TRUE(parser_->ReadChar(&c));
  EXPECT_EQ(c, '\n');
  EXPECT_EQ(parser_->GetLine(), 2);
  parser_->UngetChar(c);
  // Giving back a line feed does not turn the line count back.
  EXPECT_EQ(parser_->GetLine(), 2);
  EXPECT_TRUE(parser_->SkipLine());
  EXPECT_FALSE(parser_->SkipLine());
}

TEST_F(TokenParserTest, FileIsReadWholeAtPushAndChunksDeliverTheSameBytes) {
  const std::string path = dir_.Write("ten.cw", "0123456789");
  // Chunk 0 loads the file in one piece. The others cover an uneven split (4, 4, 2), an exact fit,
  // a chunk larger than the file and single bytes.
  for (uint32_t chunk : {0u, 4u, 10u, 64u, 1u}) {
    SetUp();
    ASSERT_TRUE(parser_->PushFile(path.c_str(), chunk));
    EXPECT_EQ(parser_->TotalRemaining(), 10u);
    std::string read;
    char c;
    while (parser_->ReadChar(&c)) read += c;
    EXPECT_EQ(read, "0123456789") << "chunk " << chunk;
    ReleaseParser();
  }
  // With chunk 0 the whole file is in memory once pushed.
  SetUp();
  const std::string changing = dir_.Write("changing.cw", "abc def");
  ASSERT_TRUE(parser_->PushFile(changing.c_str(), 0));
  std::filesystem::resize_file(changing, 0);
  dir_.Write("changing.cw", "zzz");
  EXPECT_EQ(ReadAll(), (Tokens{"id:abc", "id:def"}));
  ReleaseParser();
  // An empty file is no error.
  SetUp();
  ASSERT_TRUE(parser_->PushFile(dir_.Write("empty.cw", "").c_str(), 0));
  EXPECT_EQ(ReadAll(), Tokens{});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TokenParserTest, AFileOf4GiBHasNoBuffer) {
  const std::string path = dir_.Write("huge.cw", "");
  std::error_code error;
  // The size is 4,294,967,296 bytes, one more than an unsigned 32-bit number can hold. Where the
  // file system refuses such a file, the test is skipped.
  std::filesystem::resize_file(path, 4ull << 30, error);
  if (error) GTEST_SKIP() << "no sparse file here";
  EXPECT_FALSE(parser_->PushFile(path.c_str(), 0));
  EXPECT_EQ(Errors(), Lines{"Error -- 2, \"Buffer creation failed\" (line 0)"});
  EXPECT_EQ(parser_->GetLine(), 0);
}

TEST_F(TokenParserTest, StopAtSourceEnd) {
  Open("#define X 1\nX 2");
  const char text[] = "a";
  parser_->PushBuffer(text, 1);
  parser_->PushBack(IdentifierToken::Create("b"), false, nullptr);
  // Through a given-back text and a definition's value, not through a file
  // or a borrowed text.
  EXPECT_EQ(ReadAll(PARSER_STOP_AT_SOURCE_END), (Tokens{"id:ba"}));
  // An end-of-file token under this flag means only that one source ended. The next call goes on
  // with the file beneath the borrowed text.
  EXPECT_EQ(ReadAll(PARSER_STOP_AT_SOURCE_END), (Tokens{"int:1", "int:2"}));
  EXPECT_EQ(ReadAll(PARSER_STOP_AT_SOURCE_END), Tokens{});
}

TEST_F(TokenParserTest, OperationsForOtherClients) {
  EXPECT_STREQ(parser_->GetKeywordName(KW_WAIT, nullptr), "wait");
  // Two rows share this id, and the text of the first one is the answer.
  EXPECT_STREQ(parser_->GetKeywordName(KW_SKINS, nullptr), "skin");
  EXPECT_STREQ(parser_->GetKeywordName(SYM_MINUS, kSymbols), "-");
  EXPECT_EQ(parser_->GetKeywordName(119, nullptr), nullptr);
  // With no source open the name is empty, which differs from the nullopt that a borrowed text
  // gives.
  EXPECT_EQ(parser_->GetFileName(), std::string());

  const KeywordEntry other[] = {{"wait", 300}, {"foo", 301}, {nullptr, -1}};
  Open("foo foo wait wait 255 128 0 1 2 3 4 x");
  Token* t = parser_->NextTokenWithTable(other, 0, 0);
  EXPECT_EQ(Describe(t), "301:foo");
  t->Release();
  // The other table held for that single call, so the second foo is a plain identifier again.
  EXPECT_EQ(Next(), "id:foo");
  {
    KeywordTableScope scope(parser_, other);
    EXPECT_EQ(Next(), "300:wait");
  }
  EXPECT_EQ(Next(), "KW_WAIT:wait");
  // The first number fills the low byte: 255 + 128 * 256 + 0 * 65536 = 33023, which is 0x80FF.
  EXPECT_EQ(parser_->ReadColor(), 0x80FFu);
  EXPECT_TRUE(parser_->CheckNextToken(TOKEN_INTEGER));
  EXPECT_FALSE(parser_->CheckNextToken(TOKEN_STRING));
  parser_->SkipToTokenType(TOKEN_IDENTIFIER);
  EXPECT_EQ(Next(), "id:x");
  // Reads at least one token, and gives the end of file back.
  parser_->SkipToTokenType(TOKEN_END_OF_FILE);
  parser_->SkipToTokenType(TOKEN_STRING);
  EXPECT_EQ(Next(), "EOF");
  ReleaseParser();

  SetUp();
  Open("255 x 0");
  // The x is consumed and reading stops there, so the 0 is still left for the next call.
  EXPECT_EQ(parser_->ReadColor(), 0u);
  EXPECT_EQ(Errors(), Lines{"Error -- 7, \"Expected integer\" (line 1)"});
  EXPECT_EQ(Next(), "int:0");
}

TEST_F(TokenParserTest, SkipToEndOfFileAndFileNames) {
  Open("x y");
  const char text[] = "p q r";
  parser_->PushBuffer(text, 5);
  // Counts all open sources: 3 bytes of the file and 5 of the borrowed text.
  EXPECT_EQ(parser_->TotalRemaining(), 8u);
  EXPECT_EQ(parser_->GetFileName(), std::nullopt);
  EXPECT_EQ(Next(), "id:p");
  parser_->PushBack(IntegerToken::Create(9), false, nullptr);
  parser_->SkipToEndOfFile();
  // The rest of the borrowed text is gone; the given-back token stays.
  EXPECT_EQ(Next(), "int:9");
  EXPECT_EQ(parser_->GetFileName(), dir_.Path("script.cw"));
  parser_->UngetChar(' ');
  EXPECT_EQ(parser_->GetFileName(), dir_.Path("script.cw"));
  EXPECT_EQ(ReadAll(), (Tokens{"id:x", "id:y"}));
}

}  // namespace
}  // namespace tokens_test
