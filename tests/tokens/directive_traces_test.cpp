// Directives met while another directive reads its name or argument, over
// generated scripts: each script's trace (every token with the line after
// it, every error where it was raised, the release's errors) is compared
// with the trace recorded for it in directive_traces.txt, which a failure
// shows side by side with the new one. The record was taken from the parser
// that read a nested directive by a recursive call, for scripts that nest at
// most 63 directives; the traces must not change.
//
// To record the traces again from a build whose parser is known to be
// right: scripts/trace-record BUILD_DIR (build/release), which runs
// tokens_tests --gtest_filter=DirectiveTraces.SameAsRecorded with
// CW_RECORD_DIRECTIVE_TRACES=tests/tokens/directive_traces.txt.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "parser_harness.h"

namespace tokens_test {
namespace {

// The entries of the trace being taken.
std::vector<std::string>* g_trace = nullptr;
bool g_throwOnError = false;

void TraceError(const char* message) {
  g_trace->push_back(std::string("!") + message);
  if (g_throwOnError) throw ParserFailure{message};
}

// A script and how it is read.
struct Script {
  std::string text;
  // A chain's text: the prefix so many times, then the tail.
  int repeats = 0;
  std::string prefix;
  std::string tail;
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

struct NamedFlags {
  uint32_t flags;
  const char* name;
};

// The flags of the random scripts, none for four in eleven.
#define CW_NAMED_FLAGS(flags) \
  { flags, #flags }
const NamedFlags kFlags[] = {{0, ""},
                             {0, ""},
                             {0, ""},
                             {0, ""},
                             CW_NAMED_FLAGS(PARSER_RETURN_END_OF_LINE),
                             CW_NAMED_FLAGS(PARSER_RETURN_COMMENTS),
                             CW_NAMED_FLAGS(PARSER_RETURN_SPACES),
                             CW_NAMED_FLAGS(PARSER_STOP_AT_SOURCE_END),
                             CW_NAMED_FLAGS(PARSER_KEYWORDS_IGNORE_CASE),
                             CW_NAMED_FLAGS(PARSER_NO_KEYWORDS),
                             CW_NAMED_FLAGS(PARSER_DASH_NOT_WORD_CHAR)};
#undef CW_NAMED_FLAGS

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
        script.repeats = depth;
        script.prefix = prefix;
        script.tail = tail;
        scripts.push_back(script);
      }
    }
  }
  Random random{2024};
  for (int i = 0; i < 600; ++i) {
    Script script;
    script.text = RandomText(&random);
    script.flags = kFlags[random.Below(sizeof kFlags / sizeof kFlags[0])].flags;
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
// PARSER_STOP_AT_SOURCE_END is one), then releases the parser. The trace's
// entries: each token with the line after it, "back" for a token given back,
// "!MESSAGE" for an error where it was raised, "thrown" where the error
// callback threw, and "|" before what the release does.
std::vector<std::string> Trace(const Script& script, const TempDir& dir) {
  const std::string included = dir.Write("inc.cw", kIncluded);
  const std::string path = dir.Write("s.cw", ReplaceAll(script.text, kIncludeName, included));
  std::vector<std::string> trace;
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
        trace.emplace_back("back");
        t = parser->NextToken(script.flags, 0);
      }
      ends = t->GetType() == TOKEN_END_OF_FILE ? ends + 1 : 0;
      trace.push_back(Describe(t) + "@" + std::to_string(parser->GetLine()));
      t->Release();
    }
  } catch (const ParserFailure&) {
    trace.emplace_back("thrown");
  }
  trace.emplace_back("|");
  try {
    parser->Release();
  } catch (const ParserFailure&) {
    trace.emplace_back("thrown");
  }
  g_trace = nullptr;
  for (std::string& entry : trace) entry = ReplaceAll(entry, included, kIncludeName);
  return trace;
}

// The text on one line: a backslash, line breaks, tabs and other control
// characters escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[(c >> 4) & 0xf];
      out += kHex[c & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// A script's block of the record: a line with its number, how it is read and
// its text, then a line for each entry of its trace, "*N ENTRY" for an entry
// that comes N times in a row (an entry's own leading '*' escaped).
std::vector<std::string> Block(size_t index, const Script& script,
                               const std::vector<std::string>& trace) {
  std::string how;
  const auto add = [&how](const std::string& part) { how += (how.empty() ? " (" : ", ") + part; };
  for (const NamedFlags& named : kFlags) {
    if (named.flags == script.flags && script.flags != 0) {
      add(named.name);
      break;
    }
  }
  if (script.chunk != 0) add("chunk " + std::to_string(script.chunk));
  if (script.longerSymbols) add("longer symbols");
  if (script.throws) add("throwing");
  if (!how.empty()) how += ")";
  std::string header = "script ";
  header += std::to_string(index);
  header += how;
  header += ": ";
  if (script.repeats > 1) {
    header += std::to_string(script.repeats);
    header += " times `";
    header += Escaped(script.prefix);
    header += '`';
    if (!script.tail.empty()) {
      header += ", then `";
      header += Escaped(script.tail);
      header += '`';
    }
  } else {
    header += '`';
    header += Escaped(script.text);
    header += '`';
  }
  std::vector<std::string> block{header};
  for (size_t i = 0; i < trace.size();) {
    size_t same = 1;
    while (i + same < trace.size() && trace[i + same] == trace[i]) ++same;
    std::string line = "  ";
    if (same >= 3) {
      line += '*';
      line += std::to_string(same);
      line += ' ';
    }
    if (trace[i].starts_with('*')) line += '\\';
    line += Escaped(trace[i]);
    block.push_back(line);
    i += same >= 3 ? same : 1;
  }
  return block;
}

constexpr const char* kRecordHeader =
    "# The trace of every script of tests/tokens/directive_traces_test.cpp, in the\n"
    "# order in which the test makes them, written by scripts/trace-record from a\n"
    "# build. Review the difference before committing a new record.\n"
    "#\n"
    "# A script's block: \"script N\", how it is read (the parser's flags, the size\n"
    "# of the chunks it reads, the longer symbol table, an error callback that\n"
    "# throws) and its text, INC for the included file's path (\"N times `P`, then\n"
    "# `T`\" for a chain: P N times, then T); then its trace, an entry a line:\n"
    "#   TYPE:TEXT@LINE  a token and the line that the parser tells after it\n"
    "#   back            a token read and given back; the next token is read again\n"
    "#   !MESSAGE        an error where it was raised\n"
    "#   thrown          the error callback threw\n"
    "#   |               the parser is released; what follows, the release did\n"
    "#   *N ENTRY        the entry N times in a row\n"
    "# \\n, \\r, \\t, \\xHH and \\\\ stand for a line feed, a carriage return, a tab,\n"
    "# another control character and a backslash.\n";

// The blocks of a record, its comments ('#' lines) and blank lines left out.
std::vector<std::vector<std::string>> ReadBlocks(const std::string& text) {
  std::vector<std::vector<std::string>> blocks;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A checkout that ends lines with CR LF; a record's own returns are escaped.
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty() || line.starts_with('#')) continue;
    if (blocks.empty() || line.starts_with("script ")) blocks.emplace_back();
    blocks.back().push_back(line);
  }
  return blocks;
}

// The entries of two blocks side by side, aligned as diff -y aligns them:
// '|' marks a changed line, '<' one that only the recorded block has, '>'
// one that only the new block has.
std::string SideBySide(const std::vector<std::string>& recorded,
                       const std::vector<std::string>& now) {
  const size_t n = recorded.size();
  const size_t m = now.size();
  // common[i][j]: the length of the longest common subsequence of the tails.
  std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] = recorded[i] == now[j] ? common[i + 1][j + 1] + 1
                                           : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  size_t width = std::string_view("recorded").size();
  for (const std::string& line : recorded)
    width = std::max(width, std::min(line.size(), size_t{60}));
  std::string out;
  const auto row = [&out, width](const std::string& left, char mark, const std::string& right) {
    out += left;
    out.append(width > left.size() ? width - left.size() : 0, ' ');
    out += ' ';
    out += mark;
    if (!right.empty()) out += " " + right;
    out += '\n';
  };
  row("recorded", ' ', "now");
  std::vector<std::string> gone;
  std::vector<std::string> added;
  const auto flush = [&] {
    for (size_t k = 0; k < std::max(gone.size(), added.size()); ++k) {
      if (k < gone.size() && k < added.size()) {
        row(gone[k], '|', added[k]);
      } else if (k < gone.size()) {
        row(gone[k], '<', "");
      } else {
        row("", '>', added[k]);
      }
    }
    gone.clear();
    added.clear();
  };
  for (size_t i = 0, j = 0; i < n || j < m;) {
    if (i < n && j < m && recorded[i] == now[j]) {
      flush();
      row(recorded[i++], ' ', now[j++]);
    } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
      gone.push_back(recorded[i++]);
    } else {
      added.push_back(now[j++]);
    }
  }
  flush();
  return out;
}

TEST(DirectiveTraces, SameAsRecorded) {
  TempDir dir;
  const std::vector<Script> scripts = Scripts();
  std::vector<std::vector<std::string>> blocks;
  for (size_t i = 0; i < scripts.size(); ++i) {
    blocks.push_back(Block(i, scripts[i], Trace(scripts[i], dir)));
  }
  if (const char* record = std::getenv("CW_RECORD_DIRECTIVE_TRACES")) {
    std::string text = kRecordHeader;
    for (const std::vector<std::string>& block : blocks) {
      text += '\n';
      for (const std::string& line : block) text += line + '\n';
    }
    test_support::WriteFile(record, text);
    GTEST_SKIP() << "recorded the traces of " << blocks.size() << " scripts in " << record;
  }

  const std::optional<std::string> text = test_support::TryReadFile(CW_DIRECTIVE_TRACES);
  ASSERT_TRUE(text) << "cannot read " << CW_DIRECTIVE_TRACES;
  const std::vector<std::vector<std::string>> recorded = ReadBlocks(*text);
  EXPECT_EQ(recorded.size(), blocks.size()) << "scripts in " << CW_DIRECTIVE_TRACES;
  std::vector<size_t> differing;
  for (size_t i = 0; i < std::max(recorded.size(), blocks.size()); ++i) {
    if (i >= recorded.size() || i >= blocks.size() || recorded[i] != blocks[i])
      differing.push_back(i);
  }
  if (differing.empty()) return;
  const size_t first = differing.front();
  const std::vector<std::string> none;
  const std::vector<std::string>& was = first < recorded.size() ? recorded[first] : none;
  const std::vector<std::string>& is = first < blocks.size() ? blocks[first] : none;
  std::string numbers;
  for (size_t k = 0; k < differing.size() && k < 20; ++k) {
    numbers += ' ';
    numbers += std::to_string(differing[k]);
  }
  if (differing.size() > 20) numbers += " ...";
  std::string scriptLines;
  if (was.empty() || is.empty() || was.front() != is.front()) {
    scriptLines = "recorded: " + (was.empty() ? std::string("none") : was.front()) +
                  "\nnow:      " + (is.empty() ? std::string("none") : is.front()) + "\n";
  } else {
    scriptLines = is.front() + "\n";
  }
  // A block's entries, without their indent.
  const auto entries = [](const std::vector<std::string>& block) {
    std::vector<std::string> lines;
    for (size_t k = 1; k < block.size(); ++k)
      lines.push_back(block[k].starts_with("  ") ? block[k].substr(2) : block[k]);
    return lines;
  };
  ADD_FAILURE() << differing.size() << " of " << blocks.size()
                << " scripts are traced otherwise than recorded in " << CW_DIRECTIVE_TRACES
                << " (scripts" << numbers << "). The first:\n"
                << scriptLines << SideBySide(entries(was), entries(is))
                << "If the new traces are right, record them with scripts/trace-record BUILD "
                   "and review the difference before committing it.";
}

}  // namespace
}  // namespace tokens_test
