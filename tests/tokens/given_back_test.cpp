// Given-back words: a word token that the parser made comes back without its
// text being scanned again. Two parsers read the same script with the same
// calls; one gives back the tokens it got, the other equal tokens made anew
// behind an empty prefix, which it always reads again from their text. The
// second reads the file in chunks of a few bytes as well, so that it takes
// every character one by one where the first takes runs from its buffer.
// Every token, line and error of the two must agree.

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

// An equal token of the same class, as the compiler could have made it.
Token* CopyOf(Token* t) {
  const int32_t type = t->GetType();
  if (type == TOKEN_IDENTIFIER) return IdentifierToken::Create(t->GetText());
  if (type == TOKEN_WHITESPACE) return WhitespaceToken::Create(t->GetText());
  return SymbolToken::Create(type, t->GetText());
}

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
  Pair(const std::string& path, uint32_t chunkB, const KeywordEntry* symbols) {
    g_errorsA.clear();
    g_errorsB.clear();
    a_ = Make(RecordA, symbols);
    b_ = Make(RecordB, symbols);
    a_->PushFile(path.c_str(), 0);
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
      if (tb->GetType() > TOKEN_FLOAT) {
        Token* copy = CopyOf(tb);
        tb->Release();
        tb = copy;
      }
      // The empty prefix is read first, so the word is always read from its
      // text.
      b_->PushBack(tb, false, "");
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

TEST(GivenBackWords, SameTokensLinesAndErrorsAsReadingTheTextAgain) {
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
  };
  for (size_t s = 0; s < scripts.size(); ++s) {
    std::string name = "s";
    name += std::to_string(s);
    name += ".cw";
    const std::string path = dir.Write(name, scripts[s]);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      std::string where = "script ";
      where += std::to_string(s);
      where += ", seed ";
      where += std::to_string(seed);
      where += ", chunk ";
      where += std::to_string(seed % 4);
      SCOPED_TRACE(where);
      Random random{seed};
      std::vector<std::string> trace;
      Pair pair(path, seed % 4, (seed / 4) % 2 == 0 ? kSymbols : kLongerSymbols);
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
