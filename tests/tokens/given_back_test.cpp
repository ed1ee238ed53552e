// The fast path against the reference path. Two parsers read the same script
// with the same calls and give back the same tokens: the first takes what it
// can by the fast path (whole tokens from the file's buffer, given-back words
// handed out again without their text being read), the second has the fast
// path off and reads every character one at a time. Each reads the file
// whole or in chunks of a few bytes, so that tokens meet the end of the
// buffer anywhere. Every token, line and error of the two must agree.

#include <cstdint>
#include <string>
#include <vector>

#include "parser_harness.h"

namespace tokens_test {
namespace {

std::vector<std::string> g_errorsA;
std::vector<std::string> g_errorsB;
void RecordA(const char* message) {
  g_errorsA.push_back(message);
}
void RecordB(const char* message) {
  g_errorsB.push_back(message);
}

const KeywordEntry kOtherKeywords[] = {{"wait", 500}, {"x", 501}, {"ab", 502}, {"", -1}};

// Symbols of up to three characters, and some whose start is none.
const KeywordEntry kLongerSymbols[] = {
    {"=", 600},  {"==", 601}, {"<", 602}, {"<=", 603}, {"<<=", 604}, {"!=", 605}, {"+", 606},
    {"+=", 607}, {"*", 608},  {",", 609}, {"->", 610}, {">>>", 611}, {"(", 612},  {"", -1}};

// A small deterministic generator.
struct Random {
  uint32_t state;
  uint32_t Next(uint32_t bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % bound;
  }
};

class Pair {
 public:
  Pair(const std::string& path, uint32_t chunkA, uint32_t chunkB, const KeywordEntry* symbols) {
    g_errorsA.clear();
    g_errorsB.clear();
    a_ = Make(RecordA, symbols);
    b_ = Make(RecordB, symbols);
    b_->SetFastPath(false);
    a_->PushFile(path.c_str(), chunkA);
    b_->PushFile(path.c_str(), chunkB);
  }
  ~Pair() {
    for (Token* t : heldA_) t->Release();
    for (Token* t : heldB_) t->Release();
    a_->Release();
    b_->Release();
  }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;

  // One step of the same calls on both; false at the end of the script.
  bool Step(Random* random, std::vector<std::string>* trace) {
    if (!heldA_.empty() && random->Next(3) != 0) {
      // Give back the token taken last (or, now and then, an earlier one).
      size_t index = heldA_.size() - 1;
      if (index > 0 && random->Next(4) == 0) index = random->Next(static_cast<uint32_t>(index));
      Token* ta = heldA_[index];
      Token* tb = heldB_[index];
      heldA_.erase(heldA_.begin() + static_cast<std::ptrdiff_t>(index));
      heldB_.erase(heldB_.begin() + static_cast<std::ptrdiff_t>(index));
      a_->PushBack(ta, false, nullptr);
      b_->PushBack(tb, false, nullptr);
      trace->push_back("back");
      EXPECT_EQ(a_->GetLine(), b_->GetLine());
      return true;
    }
    static const uint32_t kFlags[] = {0,
                                      0,
                                      0,
                                      PARSER_DASH_NOT_WORD_CHAR,
                                      PARSER_NO_KEYWORDS,
                                      PARSER_UNDERSCORE_NOT_WORD_CHAR,
                                      PARSER_KEYWORDS_IGNORE_CASE,
                                      PARSER_DIGIT_WORDS_AS_IDENTIFIERS};
    const uint32_t set = kFlags[random->Next(8)];
    const bool otherTable = random->Next(6) == 0;
    Token* ta = otherTable ? a_->NextTokenWithTable(kOtherKeywords, set, 0) : a_->NextToken(set, 0);
    Token* tb = otherTable ? b_->NextTokenWithTable(kOtherKeywords, set, 0) : b_->NextToken(set, 0);
    const std::string da = Describe(ta);
    trace->push_back(da);
    EXPECT_EQ(da, Describe(tb)) << Trace(*trace);
    EXPECT_EQ(a_->GetLine(), b_->GetLine()) << Trace(*trace);
    const bool end = ta->GetType() == TOKEN_END_OF_FILE;
    if (end || heldA_.size() > 6 || random->Next(5) == 0) {
      // Taken for good.
      ta->Release();
      tb->Release();
    } else {
      heldA_.push_back(ta);
      heldB_.push_back(tb);
    }
    return !end;
  }

  static std::string Trace(const std::vector<std::string>& trace) {
    std::string out;
    for (const std::string& s : trace) out += s + " ";
    return out;
  }

 private:
  static TokenParser* Make(TokenParser::ErrorCallback callback, const KeywordEntry* symbols) {
    TokenParser* p = TokenParser::Create(0);
    p->SetErrorCallback(callback);
    p->SetKeywordTable(kKeywords);
    p->SetSymbolTable(symbols);
    return p;
  }

  TokenParser* a_;
  TokenParser* b_;
  std::vector<Token*> heldA_;
  std::vector<Token*> heldB_;
};

TEST(FastPath, SameTokensLinesAndErrorsAsTheReferencePath) {
  TempDir dir;
  // An included file that ends inside a word, so the word after the
  // directive joins it.
  const std::string inc = dir.Write("inc.cw", "wait ab");
  const std::string long126(126, 'q');
  const std::vector<std::string> scripts = {
      "x y z\nwait 5 move a-b c_d _e\n",
      "a\n#define a 5\nb a\n#undefine a\na b\n",
      "#define D ab\nD cd D\n#define ab wait\nD ab x\n",
      "#include \"" + inc + "\"cd x\n#include \"" + inc + "\"\n",
      "a-b -c d-5 e--f WAIT Wait x1 _ __ -_x\n",
      "w" + long126 + " " + long126 + "x y " + long126 + "xy\n",
      "#ifdef Q\nskipped words\n#else\nkept words\n#endif\nlast",
      "x\n\n\ny\r\nz\n// comment\nq /* block\n */ r",
      "ab ab ab x x wait wait\n#define x ab\nx ab x",
      "tail",
      "",
      "s \"str\\\"ing\" \"a\\nb\"x 'c' '\\n' 1.5 -2 0x1F 12ab x.y -.5 a//c\n\"open",
      "word\nword2 \t\r\n  word3\n\n#define W5 5\nW5\nab\n",
      "a==b<=c<<=d<<e!=f!g+=h++i->j-k>>>l>>m=\n=(x,y)*<\n<<\n!",
      // Numbers the fast path takes and those it leaves.
      "12 034 0x1f 0X 0x 0xg 5.5 7. .5 12ab 3x 0y 00x1 2147483648 99999999999 1-2 x-1 9\n",
      "a=1,b=(2)+3*4/5<6>7!8[9]0.x 1\n2\r\n3\t4",
      // Line ends and other blanks after words that are given back, and
      // bytes that begin no token.
      std::string("exit\nendif\n else\nendwhile\n\na\nb\n\nc\r\nd\te\x01f\0g\x80h\xffi\n", 44),
      // The longest words and one too long, at a line end and at the end.
      std::string(126, 'w') + "\n" + std::string(127, 'v') + " x\n" + std::string(128, 'u') +
          " y " + std::string(127, 'z'),
      // Definitions that words name: empty, a keyword, a number, a string,
      // their own name.
      "#define E\n#define W wait\n#define N 5\nE W N E x E\n#define S \"s\"\nS S\n#define R R\nR "
      "R\n",
      // Symbols before line ends: a word given back before them is
      // followed by a line feed that no read has counted yet.
      "a b+\nc d=\ne f(\ng h,\ni j)\n\nk l*\r\nm n/\no",
      // Strings.
      "\"plain\" \"with\nline\" \"esc\\\\aped\" \"\" \"x\"y \"" + std::string(511, 's') + "\" \"" +
          std::string(512, 't') + "\" z\n",
  };
  for (size_t s = 0; s < scripts.size(); ++s) {
    std::string name = "s";
    name += std::to_string(s);
    name += ".cw";
    const std::string path = dir.Write(name, scripts[s]);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      static const uint32_t kChunks[] = {0, 1, 2, 3, 5, 8, 16, 64};
      const uint32_t chunkA = kChunks[seed % 8];
      const uint32_t chunkB = (seed / 8) % 2 == 0 ? 0 : 3;
      std::string where = "script ";
      where += std::to_string(s);
      where += ", seed ";
      where += std::to_string(seed);
      where += ", chunks ";
      where += std::to_string(chunkA) + " and " + std::to_string(chunkB);
      SCOPED_TRACE(where);
      Random random{seed};
      std::vector<std::string> trace;
      Pair pair(path, chunkA, chunkB, (seed / 4) % 2 == 0 ? kSymbols : kLongerSymbols);
      for (int step = 0; step < 2000 && pair.Step(&random, &trace); ++step) {
      }
      EXPECT_EQ(g_errorsA, g_errorsB) << Pair::Trace(trace);
      if (testing::Test::HasFailure()) return;
    }
  }
}

// The cases the comparison above must cover, each shown once.
class GivenBackCases : public ParserFixture {};

TEST_F(GivenBackCases, DefinitionsJoinsAndTables) {
  // A definition made after the word was read expands it when it is read again.
  Open("a\n#define a 5\nb c");
  Token* a = parser_->NextToken(0, 0);
  EXPECT_EQ(Next(), "id:b");
  parser_->PushBack(a, false, nullptr);
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"int:5", "id:c"}));

  // Two words given back one after the other read again as one.
  SetUp();
  Open("x y z");
  Token* x = parser_->NextToken(0, 0);
  Token* y = parser_->NextToken(0, 0);
  parser_->PushBack(y, false, nullptr);
  parser_->PushBack(x, false, nullptr);
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"id:xy", "id:z"}));

  // A word given back before a line feed that no read has counted yet: read
  // again, the line feed after it is counted.
  for (const bool fast : {true, false}) {
    SetUp();
    parser_->SetFastPath(fast);
    Open("a b+\nc");
    Token* first = parser_->NextToken(0, 0);
    EXPECT_EQ(Next(), "id:b");
    int32_t line = 0;
    EXPECT_EQ(Next(&line), "SYM_PLUS:+");
    EXPECT_EQ(line, 1);
    parser_->PushBack(first, false, nullptr);
    EXPECT_EQ(parser_->GetLine(), 1);
    EXPECT_EQ(Next(&line), "id:a");
    EXPECT_EQ(line, 2);
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"id:c"}));
  }

  // The same token object comes back when nothing changed; a keyword table
  // swapped for the call makes a new one.
  SetUp();
  Open("wait x");
  Token* wait = parser_->NextToken(0, 0);
  parser_->PushBack(wait, false, nullptr);
  Token* again = parser_->NextToken(0, 0);
  EXPECT_EQ(again, wait);
  EXPECT_EQ(again->GetType(), KW_WAIT);
  parser_->PushBack(again, false, nullptr);
  Token* other = parser_->NextTokenWithTable(kOtherKeywords, 0, 0);
  EXPECT_EQ(other->GetType(), 500);
  parser_->PushBack(other, false, nullptr);
  Token* plain = parser_->NextToken(PARSER_NO_KEYWORDS, 0);
  EXPECT_EQ(Describe(plain), "id:wait");
  plain->Release();
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"id:x"}));
}

}  // namespace
}  // namespace tokens_test
