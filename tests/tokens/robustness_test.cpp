// Generated and garbage inputs: the parser must end on every one of them,
// with a callback that returns and with one that throws, and read each the
// same with its fast path as without it (every token, line and error).

#include <cstdint>

#include "parser_harness.h"

namespace tokens_test {
namespace {

// The whole sequence follows from the seed, so a failing generated input comes back the same on
// every run.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    // Unsigned arithmetic wraps modulo 2^32, as the recurrence needs. The low bits of such a state
    // repeat after few steps, so Next drops eight of them and gives 24-bit values.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // n must not be 0; the result runs from 0 to n - 1.
  uint32_t Below(uint32_t n) { return Next() % n; }

 private:
  uint32_t state_;
};

std::string RandomBytes(Random* r, size_t size) {
  std::string s;
  for (size_t i = 0; i < size; ++i) s += static_cast<char>(r->Below(256));
  return s;
}

// Pieces that drive the scanner and the preprocessor into their corners. The
// file includes itself once at most: twice would nest 2^200 times.
std::string Soup(Random* r, size_t pieces, const std::string& self) {
  bool included = false;
  static const char* const kPieces[] = {
      "#define ", "#ifdef ", "#ifndef ", "#else", "#endif", "#undefine ", "#include ", "#",    "# ",
      "A",        "B",       "C ",       "wait",  "else",   "\"",         "'",         "\\",   "/*",
      "*/",       "//",      "\n",       "\r\n",  " ",      "-",          ".",         "0x",   "5",
      "1.5",      "-.",      "'a'",      "\"s\"", "<",      "=",          ";",         "\x80", "\0",
      "A A",      "B A",     "\xff",     "x-",    "_",      "\t",
  };
  std::string s;
  for (size_t i = 0; i < pieces; ++i) {
    // One more than the table holds: the pick past its last index stands for the self-include.
    const uint32_t pick = r->Below(sizeof kPieces / sizeof kPieces[0] + 1);
    if (pick == sizeof kPieces / sizeof kPieces[0]) {
      // A later pick of the include adds nothing, so the text can hold fewer pieces than asked
      // for.
      if (!included) s += "#include \"" + self + "\"\n";
      included = true;
    } else if (std::string(kPieces[pick]).empty()) {
      // Read as a C string the "\0" piece is empty, and appending it would add nothing; the NUL
      // byte goes in as a character.
      s += '\0';
    } else {
      s += kPieces[pick];
    }
  }
  return s;
}

class RobustnessTest : public ParserFixture {
 protected:
  // Reads the file to its end with both kinds of callback, with and without
  // the fast path; the two readings of each must agree.
  void ReadToEnd(const std::string& path, uint32_t flags = 0) {
    for (bool throwing : {false, true}) {
      const std::vector<std::string> fast = Read(path, flags, throwing, true);
      EXPECT_EQ(fast, Read(path, flags, throwing, false)) << path << ", flags " << flags;
    }
  }

  // Every token with the line after it, then the errors.
  std::vector<std::string> Read(const std::string& path, uint32_t flags, bool throwing,
                                bool fastPath) {
    // Read leaves parser_ null, so each call sets up its own parser.
    SetUp();
    parser_->SetErrorCallback(throwing ? ThrowError : RecordError);
    parser_->SetFastPath(fastPath);
    parser_->PushFile(path.c_str(), 0);
    std::vector<std::string> trace;
    try {
      int tokens = 0;
      for (;;) {
        Token* t = parser_->NextToken(flags, 0);
        const bool end = t->GetType() == TOKEN_END_OF_FILE;
        // Tokens 1, 4, 7 and so on, counted from 0, are pushed back and read again, with the
        // second argument false at 1, true at 4, false at 7. The end token is never pushed back.
        if (tokens % 3 == 1 && !end) {
          parser_->PushBack(t, tokens % 2 == 0, nullptr);
          t = parser_->NextToken(flags, 0);
        }
        trace.push_back(Describe(t) + "@" + std::to_string(parser_->GetLine()));
        t->Release();
        if (end) break;
        // A parser that never gives the end token fails here instead of filling the trace forever.
        if (++tokens == 1000000) {
          ADD_FAILURE() << "no end: " << path;
          break;
        }
      }
    } catch (const ParserFailure&) {
    }
    TokenParser* p = parser_;
    // Release reports frames still open, so it can throw too. Clearing the member first keeps the
    // fixture from holding a parser already released.
    parser_ = nullptr;
    try {
      p->Release();
    } catch (const ParserFailure&) {
    }
    // Taken after the release, so that its reports are compared as well.
    trace.insert(trace.end(), Errors().begin(), Errors().end());
    return trace;
  }
};

TEST_F(RobustnessTest, GeneratedInputsEndAlikeOnBothPaths) {
  Random r(12345);
  // Every input is written to this one path, so an include of it reads the input itself.
  const std::string path = dir_.Path("gen.cw");
  std::vector<std::string> inputs;
  for (int i = 0; i < 40; ++i) inputs.push_back(RandomBytes(&r, 1 + r.Below(3000)));
  for (int i = 0; i < 60; ++i) inputs.push_back(Soup(&r, 1 + r.Below(400), path));

  std::string chain;
  // D0 leads through 3000 definitions to D3000, which has none and stays an identifier; D1500
  // enters halfway.
  for (int i = 0; i < 3000; ++i)
    chain += "#define D" + std::to_string(i) + " D" + std::to_string(i + 1) + "\n";
  inputs.push_back(chain + "D0 D0 D1500");
  std::string nested;
  // Unlike the chain, each value leaves an x to read after its name, so the expansions stay open
  // inside one another until N3000 names N0 again.
  for (int i = 0; i < 3000; ++i)
    nested += "#define N" + std::to_string(i) + " N" + std::to_string(i + 1) + " x\n";
  inputs.push_back(nested + "#define N3000 N0\nN0 N2999");
  std::string cycle;
  // The remainder closes the ring: C499 leads back to C0.
  for (int i = 0; i < 500; ++i)
    cycle += "#define C" + std::to_string(i) + " C" + std::to_string((i + 1) % 500) + "\n";
  inputs.push_back(cycle + "C0 C250 C499");
  std::string empties = "#define E\n#define F E E E\n";
  // Each F expands to three empty names, 15000 in all, without giving a token.
  for (int i = 0; i < 5000; ++i) empties += "F ";
  inputs.push_back(empties);
  inputs.push_back("#define A A A\n#define B #define B B\nA B A B");
  inputs.push_back(std::string(5000, '#'));
  inputs.push_back(std::string(5000, '#') + "define X 1\nX");
  inputs.push_back([] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "#ifdef X\n";
    return s + "x";
  }());
  inputs.push_back([] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "#ifndef X\n";
    // These close all the frames, which leaves the last #endif and #else unmatched.
    for (int i = 0; i < 5000; ++i) s += "#endif\n";
    return s + "#endif #else";
  }());
  inputs.push_back("\"" + std::string(100000, 's'));
  // The string is cut at its length limit, so the closing quote is met as an opening one.
  inputs.push_back("\"" + std::string(100000, 's') + "\"");
  inputs.push_back(std::string(100000, 'w'));
  inputs.push_back(std::string(100000, '9') + "." + std::string(100000, '9'));
  inputs.push_back("/*" + std::string(100000, '*'));
  inputs.push_back("//" + std::string(100000, '/'));
  inputs.push_back(std::string(50000, '\'') + std::string(50000, '-'));
  inputs.push_back("#define L " + std::string(100000, 'v') + "\nL");
  inputs.push_back("#include \"" + path + "\"");  // includes itself to the limit
  inputs.push_back(std::string(100000, ';'));
  inputs.push_back("'\\");
  inputs.push_back("#define");
  inputs.push_back("#include");

  for (const std::string& input : inputs) {
    dir_.Write("gen.cw", input);
    ReadToEnd(path);
    // The second round returns what flags 0 drop: comments, unknown characters and line ends. Each
    // input is thus read eight times: two flag words, two callbacks, two paths.
    ReadToEnd(path, PARSER_RETURN_COMMENTS | PARSER_RETURN_UNKNOWN | PARSER_UNKNOWN_RUNS |
                        PARSER_RETURN_END_OF_LINE);
  }
}

}  // namespace
}  // namespace tokens_test
