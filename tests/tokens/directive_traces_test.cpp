// Directives met while another directive reads its name or argument, over
// generated scripts: each script's trace (every token with the line after
// it, every error where it was raised, the release's errors) is compared
// with the digest recorded for it in directive_digests.inc. The record was
// taken from the parser that read a nested directive by a recursive call,
// for scripts that nest at most 63 directives; the traces must not change.
//
// To record the table again from a build that is known to be right, run
// tokens_tests --gtest_filter='DirectiveTraces.*' with
// CW_RECORD_DIRECTIVE_DIGESTS=tests/tokens/directive_digests.inc (and
// CW_RECORD_DIRECTIVE_TRACES=FILE for every trace in full, to compare two
// builds).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parser_harness.h"

namespace tokens_test {
namespace {

const uint64_t kRecorded[] = {
#include "directive_digests.inc"
};

std::string* g_trace = nullptr;
bool g_throwOnError = false;

void TraceError(const char* message) {
  *g_trace += "!";
  *g_trace += message;
  *g_trace += " ";
  if (g_throwOnError) throw ParserFailure{message};
}

// A script and how it is read.
struct Script {
  std::string text;
  uint32_t flags = 0;
  bool longerSymbols = false;
  uint32_t chunk = 0;
  bool throws = false;
};

const KeywordEntry kLongerSymbols[] = {{"=", 600}, {"==", 601}, {"<", 602}, {"<=", 603},
                                       {"-", 604}, {"->", 605}, {"", -1}};

// The included file ends with a '#', so the directive it begins reads its
// name after the #include's argument.
constexpr const char* kIncluded = "i #define I 3\nI #";
// The placeholder for the included file's path in the scripts.
constexpr const char* kIncludeName = "INC";

struct Random {
  uint32_t state;
  uint32_t Below(uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

// Pieces of directives, names, arguments, definitions (some of whose values
// begin directives), literals and errors. A script of at most 16 pieces
// nests far fewer than 64 directives.
std::string RandomText(Random* random) {
  static const char* const kPieces[] = {
      "#",
      "#",
      "# ",
      "#\n",
      "#\t",
      "include ",
      "ifdef ",
      "ifndef ",
      "define ",
      "undefine ",
      "else ",
      "endif ",
      "#include ",
      "#ifdef ",
      "#ifndef ",
      "#define ",
      "#undefine ",
      "#else ",
      "#endif ",
      "#include \"INC\" ",
      "\"INC\" ",
      "#include \"no/such/dir/missing.cw\"\n",
      "A ",
      "B ",
      "H ",
      "N ",
      "E ",
      "X ",
      "wait ",
      "else",
      "Define ",
      "5 ",
      "\"s\" ",
      "'c' ",
      "-",
      ". ",
      "\n",
      "\n",
      "\r\n",
      " ",
      "// c\n",
      "/* c */",
      "#define H #\n",
      "#define N ifdef\n",
      "#define E\n",
      "#define A 1\n",
      "#define B A\n",
      "#define G # define Z 2\n",
      "G ",
      "Z ",
      "#define M #ifdef\n",
      "M ",
      "'ab'",
      "<",
      "x",
  };
  const uint32_t pieces = 1 + random->Below(16);
  std::string text;
  for (uint32_t i = 0; i < pieces; ++i) {
    text += kPieces[random->Below(sizeof kPieces / sizeof kPieces[0])];
  }
  return text;
}

std::vector<Script> Scripts() {
  std::vector<Script> scripts;
  // Chains of one directive begun inside the reading of another, to depth 63.
  static const char* const kPrefixes[] = {
      "#",        "# ",         "#\n",       "#ifdef ",  "#ifndef ",
      "#define ", "#undefine ", "#include ", "#ifdef #", "# #define ",
  };
  static const char* const kTails[] = {
      "",
      "define X 1\nX y",
      "ifdef X\na\n#else\nb\n#endif\nc",
      "include \"INC\" z",
      "wait w",
      "5 v",
      "\"s\" u",
      "else t",
      "endif s",
      "Define r",
      "A q",
      "#define A 1\nA p",
  };
  const auto hashes = [](const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '#'));
  };
  for (const char* prefix : kPrefixes) {
    for (int depth : {1, 2, 3, 4, 8, 31, 63}) {
      for (const char* tail : kTails) {
        // Each '#' of the text may nest in the one before.
        if (hashes(prefix) * depth + hashes(tail) > 63) continue;
        Script script;
        for (int i = 0; i < depth; ++i) script.text += prefix;
        script.text += tail;
        scripts.push_back(script);
      }
    }
  }
  Random random{2024};
  static const uint32_t kFlags[] = {0,
                                    0,
                                    0,
                                    0,
                                    PARSER_RETURN_END_OF_LINE,
                                    PARSER_RETURN_COMMENTS,
                                    PARSER_RETURN_SPACES,
                                    PARSER_STOP_AT_SOURCE_END,
                                    PARSER_KEYWORDS_IGNORE_CASE,
                                    PARSER_NO_KEYWORDS,
                                    PARSER_DASH_NOT_WORD_CHAR};
  for (int i = 0; i < 600; ++i) {
    Script script;
    script.text = RandomText(&random);
    script.flags = kFlags[random.Below(sizeof kFlags / sizeof kFlags[0])];
    script.longerSymbols = random.Below(5) == 0;
    script.chunk = random.Below(4) == 0 ? 3 : 0;
    script.throws = random.Below(4) == 0;
    scripts.push_back(script);
  }
  return scripts;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Reads the script as a client that gives every third token back and reads
// it again, to the second end of file in a row (a source's end under
// PARSER_STOP_AT_SOURCE_END is one), then releases the parser.
std::string Trace(const Script& script, const TempDir& dir) {
  const std::string included = dir.Write("inc.cw", kIncluded);
  const std::string path = dir.Write("s.cw", ReplaceAll(script.text, kIncludeName, included));
  std::string trace;
  g_trace = &trace;
  g_throwOnError = script.throws;
  TokenParser* parser = TokenParser::Create(0);
  parser->SetErrorCallback(TraceError);
  parser->SetKeywordTable(kKeywords);
  parser->SetSymbolTable(script.longerSymbols ? kLongerSymbols : kSymbols);
  try {
    parser->PushFile(path.c_str(), script.chunk);
    int ends = 0;
    for (int count = 0; count < 3000 && ends < 2; ++count) {
      Token* t = parser->NextToken(script.flags, 0);
      if (count % 3 == 1 && t->GetType() != TOKEN_END_OF_FILE) {
        parser->PushBack(t, false, nullptr);
        trace += "back ";
        t = parser->NextToken(script.flags, 0);
      }
      ends = t->GetType() == TOKEN_END_OF_FILE ? ends + 1 : 0;
      trace += Describe(t) + "@" + std::to_string(parser->GetLine()) + " ";
      t->Release();
    }
  } catch (const ParserFailure&) {
    trace += "thrown ";
  }
  trace += "| ";
  try {
    parser->Release();
  } catch (const ParserFailure&) {
    trace += "thrown";
  }
  g_trace = nullptr;
  return ReplaceAll(trace, included, kIncludeName);
}

uint64_t Digest(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(DirectiveTraces, SameAsRecorded) {
  TempDir dir;
  const std::vector<Script> scripts = Scripts();
  std::vector<uint64_t> digests;
  std::string traces;
  for (size_t i = 0; i < scripts.size(); ++i) {
    const std::string trace = Trace(scripts[i], dir);
    digests.push_back(Digest(trace));
    traces += std::to_string(i) + " " + Escaped(scripts[i].text) + "\n  " + Escaped(trace) + "\n";
  }
  if (const char* record = std::getenv("CW_RECORD_DIRECTIVE_TRACES")) {
    std::ofstream(record, std::ios::binary) << traces;
  }

  if (const char* record = std::getenv("CW_RECORD_DIRECTIVE_DIGESTS")) {
    std::ofstream out(record, std::ios::binary);
    char line[32];
    for (size_t i = 0; i < digests.size(); ++i) {
      std::snprintf(line, sizeof line, "0x%016llxu,%s", static_cast<unsigned long long>(digests[i]),
                    i % 4 == 3 || i + 1 == digests.size() ? "\n" : " ");
      out << line;
    }
    GTEST_SKIP() << "recorded " << digests.size() << " digests in " << record;
  }
  ASSERT_EQ(digests.size(), sizeof kRecorded / sizeof kRecorded[0]);
  int failures = 0;
  for (size_t i = 0; i < scripts.size() && failures < 10; ++i) {
    if (digests[i] == kRecorded[i]) continue;
    ++failures;
    ADD_FAILURE() << "script " << i << " (flags " << scripts[i].flags << ", chunk "
                  << scripts[i].chunk << (scripts[i].longerSymbols ? ", longer symbols" : "")
                  << (scripts[i].throws ? ", throwing" : "") << "): " << Escaped(scripts[i].text)
                  << "\n  trace now: " << Escaped(Trace(scripts[i], dir));
  }
}

}  // namespace
}  // namespace tokens_test
