// The scanner: cuts the characters of the input stack into tokens.
//
// Every token can be read by the reference path: ScanStep and the functions
// it hands over to take one character at a time through ReadChar, give back
// what they do not use with UngetChar, and obey every flag. The compiler
// reads with flags 0, and for that case alone ScanFast takes the next token
// at once when it lies whole in the buffer of the file on top, or is a word
// given back onto that file: it makes the token that the reference path
// would make and leaves the file, its line and the definitions as the
// reference path would, or leaves the token to it. (The given-back and the
// directive-trace tests compare the two.)

#include <cctype>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "tokens/token_parser.h"

namespace {

// Character classes compare the byte as unsigned, so bytes 0x80 to 0xFF are
// neither blanks, letters nor digits.
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

constexpr size_t kMaxWord = 127;
constexpr size_t kMaxString = 511;
constexpr size_t kMaxLineComment = 511;
constexpr size_t kMaxBlockComment = 127;

// Classes of the word characters, by byte: letters and digits, '_' and '-'.
constexpr uint8_t kWordLetterOrDigit = 1;
constexpr uint8_t kWordUnderscore = 2;
constexpr uint8_t kWordDash = 4;

struct WordClasses {
  uint8_t byByte[256] = {};
  constexpr WordClasses() {
    for (int c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      if (IsDigit(ch) || IsLetter(ch)) byByte[c] = kWordLetterOrDigit;
    }
    byByte[static_cast<unsigned char>('_')] = kWordUnderscore;
    byByte[static_cast<unsigned char>('-')] = kWordDash;
  }
};
constexpr WordClasses kWordClasses;

// A word character with flags 0.
bool IsWordChar(char c) {
  return kWordClasses.byByte[static_cast<unsigned char>(c)] != 0;
}

// The flags that change which characters make a word or what its lookup
// makes of it.
constexpr uint32_t kWordFlags = PARSER_DIGIT_STARTS_WORD | PARSER_NO_KEYWORDS |
                                PARSER_KEYWORDS_IGNORE_CASE | PARSER_UNDERSCORE_NOT_WORD_CHAR |
                                PARSER_DASH_NOT_WORD_CHAR | PARSER_DIGIT_WORDS_AS_IDENTIFIERS;

void TrimTrailingSpace(std::string* text) {
  while (!text->empty() && IsSpace(text->back())) text->pop_back();
}

}  // namespace

// The two flags that take '_' and '-' out of words sit where the classes of
// those characters do, eight bits up.
static_assert(PARSER_UNDERSCORE_NOT_WORD_CHAR == kWordUnderscore << 8 &&
              PARSER_DASH_NOT_WORD_CHAR == kWordDash << 8);

Token* TokenParser::ScanToken() {
  if (pushedBack_) return TakePushedBack();
  // A loop, not a recursion: empty expansions, dropped characters, skipped
  // comments and directives read on here however many follow one another.
  for (;;) {
    if (!closing_.empty()) CloseExpansions();
    Token* token = nullptr;
    if (flags_ == 0 && fastPath_ && ScanFast(&token)) {
      if (token != nullptr) return token;
      continue;  // a definition's value is on top now
    }
    token = ScanStep();
    if (token != nullptr) return token;
  }
}

Token* TokenParser::ReadDirectives(Token* token) {
  try {
    for (;;) {
      if (token != nullptr) {
        // What the innermost directive being read waited for.
        token = HandleDirective(token);
        if (directives_.empty()) return token;
      }
      if (!closing_.empty()) CloseExpansions();
      token = ScanStep();
    }
  } catch (...) {
    AbandonDirectives();
    throw;
  }
}

// The fast path

[[gnu::always_inline]] inline bool TokenParser::ScanFast(Token** out) {
  if (heldWord_) return TakeHeldWord(out);
  if (topFile_ != nullptr) return ScanInBuffer(out);
  return false;
}

[[gnu::always_inline]] inline bool TokenParser::TakeHeldWord(Token** out) {
  // The reference path would read the word's text and the character after
  // it from the file, which ends it, and give that back: the lookup in force
  // makes the same token of it, unless its name is a definition now.
  auto* file = static_cast<FileSource*>(top_.get());
  uint32_t available = 0;
  const char* next = file->Peek(&available);
  if (heldWord_->GetWordStamp() != keywordGeneration_ || available == 0 || IsWordChar(next[0])) {
    return false;
  }
  // A line feed counts as the reference path reads it (once).
  if (next[0] == '\n') file->CountLineFeedAhead();
  topFile_ = file;
  TokenPtr word(heldWord_.release());
  *out =
      defines_.MayHold(word->GetText()) && ExpandName(word->GetText()) ? nullptr : word.release();
  return true;
}

[[gnu::always_inline]] inline bool TokenParser::ScanInBuffer(Token** out) {
  uint32_t available = 0;
  const char* run = topFile_->Peek(&available);
  // The blanks that the reference path skips one by one.
  uint32_t start = 0;
  int32_t lines = 0;
  while (start < available && static_cast<unsigned char>(run[start]) <= 0x20) {
    if (run[start] == '\n') ++lines;
    ++start;
  }
  // The token's characters end before end, and the reference path reads the
  // character at end (then in the buffer) and gives it back, unless it
  // stops at the token's last character.
  uint32_t end = start;
  bool readsNext = true;
  enum class Kind { kNone, kWord, kInteger, kSymbol } kind = Kind::kNone;
  uint32_t value = 0;
  const SymbolTrieNode* symbol = nullptr;
  const char first = start < available ? run[start] : ' ';
  if (start == available) {
    // Blanks only.
  } else if (IsLetter(first) || first == '_') {
    // A word shorter than the longest.
    const uint32_t limit = available - start < kMaxWord ? available : start + kMaxWord;
    end = start + 1;
    while (end < limit && IsWordChar(run[end])) ++end;
    if (end < limit) kind = Kind::kWord;
  } else if (IsDigit(first)) {
    // A decimal integer: not a fraction and not a hex number.
    end = start;
    while (end < available && IsDigit(run[end])) {
      value = value * 10u + static_cast<uint32_t>(run[end] - '0');
      ++end;
    }
    if (end < available && run[end] != '.' &&
        !((run[end] == 'x' || run[end] == 'X') && first == '0' && end == start + 1)) {
      kind = Kind::kInteger;
    }
  } else if (first != '"' && first != '#' && first != '\'' && first != '/' && first != '.' &&
             first != '-') {
    // Punctuation of one character, or of two that begin no longer symbol.
    symbol = rootByByte_[static_cast<unsigned char>(first)];
    if (symbol != nullptr && symbol->GetId() != -1) {
      if (symbol->GetChild() == nullptr) {
        // Nothing after it is read.
        end = start + 1;
        readsNext = false;
        kind = Kind::kSymbol;
      } else if (start + 1 < available && run[start + 1] != '\n') {
        // (A line feed in the symbol would go uncounted.)
        const SymbolTrieNode* second = symbol->GetChild();
        while (second != nullptr && second->GetChar() != run[start + 1]) {
          second = second->GetNext();
        }
        if (second == nullptr) {
          // The second character is read and given back.
          end = start + 1;
          kind = Kind::kSymbol;
        } else if (second->GetChild() == nullptr) {
          // A last node always ends a symbol.
          symbol = second;
          end = start + 2;
          readsNext = false;
          kind = Kind::kSymbol;
        }
      }
    }
  }
  if (kind == Kind::kNone) {
    topFile_->AdvanceLines(start, lines);
    return false;
  }
  const bool lineFeedNext = readsNext && run[end] == '\n';
  // Made before the file moves on: taking the symbol's last character may
  // refill the buffer. A word or a number ends before the buffer does.
  if (kind == Kind::kSymbol) *out = SymbolToken::Create(symbol->GetId(), run + start, end - start);
  topFile_->AdvanceLines(end, lines);
  if (lineFeedNext) topFile_->CountLineFeedAhead();
  if (kind == Kind::kWord) {
    *out = WordInBuffer(run + start, end - start);
  } else if (kind == Kind::kInteger) {
    *out = IntegerToken::Create(static_cast<int32_t>(value));
  }
  return true;
}

inline Token* TokenParser::WordInBuffer(const char* text, size_t length) {
  if (defines_.MayHold(text)) {
    // MakeWordToken looks names up in a text of their own.
    char word[kMaxWord + 1];
    std::memcpy(word, text, length);
    word[length] = '\0';
    return MakeWordToken(word, length);
  }
  const KeywordEntry* row = Keywords().Find(text, length);
  Token* token = row != nullptr ? SymbolToken::Create(row->id, text, length)
                                : IdentifierToken::Create(text, length);
  token->SetWordStamp(keywordGeneration_);
  return token;
}

// The reference path

Token* TokenParser::ScanStep() {
  char c;
  if (!ReadChar(&c)) {
    // Under PARSER_STOP_AT_SOURCE_END the used-up barrier is still on top.
    if (Top() != nullptr) PopSource();
    return Token::CreateEndOfFile();
  }
  const unsigned char u = static_cast<unsigned char>(c);
  if (u == ' ' && (flags_ & PARSER_RETURN_SPACES) != 0) return WhitespaceToken::Create(" ");
  if (u <= 0x20) {
    if (u == '\n' && (flags_ & PARSER_RETURN_END_OF_LINE) != 0) {
      return SymbolToken::Create(TOKEN_END_OF_LINE, "-EOLN-");
    }
    return nullptr;
  }
  if (c == '"') return ScanString();
  if (c == '#') {
    if ((flags_ & PARSER_HASH_NOT_DIRECTIVE) == 0) {
      // The directive's name is the next token, as a new scan makes it.
      // The outermost directive reads the tokens until it is done, those of
      // the directives begun inside it included.
      if (BeginDirective()) return ReadDirectives(TakePushedBack());
      return TakePushedBack();
    }
    if ((flags_ & PARSER_HASH_AS_SYMBOL) != 0) {
      // The scan's result even when it is nullptr: the next scan serves a
      // token given back first.
      Token* symbol = ScanPunctuation('#');
      return symbol != nullptr ? symbol : TakePushedBack();
    }
    SkipLine();
    return nullptr;
  }
  if (c == '\'') return ScanChar();
  if (c == '/') return ScanSlash();
  if (IsLetter(c) || (c == '_' && (flags_ & PARSER_UNDERSCORE_NOT_WORD_CHAR) == 0)) {
    return ScanWord(c);
  }
  if (IsDigit(c) &&
      (flags_ & (PARSER_DIGIT_WORDS_AS_IDENTIFIERS | PARSER_DIGIT_STARTS_WORD)) != 0) {
    return ScanWord(c);
  }
  if (IsDigit(c) || c == '-') return ScanNumber(c, 0);
  if (c == '.') return ScanDotNumber(false);
  return ScanPunctuation(c);
}

// Words

Token* TokenParser::ScanWord(char first) {
  const uint8_t classes =
      static_cast<uint8_t>(kWordLetterOrDigit | ((~flags_ >> 8) & (kWordUnderscore | kWordDash)));
  char word[kMaxWord + 1];
  size_t length = 0;
  word[length++] = first;
  bool allDigits = IsDigit(first);
  char c = 0;
  bool ended = false;  // a character ended the word (not the end of the input)
  while (ReadChar(&c)) {
    if ((kWordClasses.byByte[static_cast<unsigned char>(c)] & classes) == 0) {
      ended = true;
      break;
    }
    if (length == kMaxWord) {
      Error(ERROR_IDENTIFIER_LENGTH_EXCEEDED);
      return nullptr;
    }
    word[length++] = c;
    if (!IsDigit(c)) allDigits = false;
  }
  word[length] = '\0';
  if (allDigits && (flags_ & PARSER_DIGIT_WORDS_AS_IDENTIFIERS) == 0) {
    uint32_t before = 0;  // the digits before the last one, wrapping in 32 bits
    for (size_t i = 0; i + 1 < length; ++i) before = before * 10u + (word[i] - '0');
    if (ended && c == '.') {
      const uint32_t all = before * 10u + (word[length - 1] - '0');
      return ScanFraction(false, static_cast<int32_t>(all));
    }
    if (ended) UngetChar(c);
    return ScanNumber(word[length - 1], static_cast<int32_t>(before));
  }
  if (ended) UngetChar(c);
  return MakeWordToken(word, length);
}

Token* TokenParser::MakeWordToken(const char* word, size_t length) {
  // The value is now on top of the input: the scanner's loop reads on from it.
  if (expandNames_ && ExpandName(word)) return nullptr;
  Token* token = nullptr;
  if (keywords_ != nullptr && (flags_ & PARSER_NO_KEYWORDS) == 0) {
    if ((flags_ & PARSER_KEYWORDS_IGNORE_CASE) == 0) {
      const KeywordEntry* row = Keywords().Find(word, length);
      if (row != nullptr) token = SymbolToken::Create(row->id, word, length);
    } else {
      for (const KeywordEntry* row = keywords_; row->id != -1; ++row) {
        if (row->text == nullptr) continue;
        if (platform::CompareNoCase(row->text, word) == 0) {
          token = SymbolToken::Create(row->id, word);
          break;
        }
      }
    }
  }
  if (token == nullptr) token = IdentifierToken::Create(word, length);
  // Read again with flags 0, its text makes this token again.
  if ((flags_ & kWordFlags) == 0) token->SetWordStamp(keywordGeneration_);
  return token;
}

// Numbers

Token* TokenParser::ScanNumber(char first, int32_t value) {
  bool negative = false;
  char c = first;
  if (first == '-') {
    negative = true;
    if (!ReadChar(&c)) return ScanPunctuation('-');
    if (c == '.') return ScanDotNumber(true);
    if (!IsDigit(c)) {
      UngetChar(c);
      return ScanPunctuation('-');
    }
  }
  uint32_t v = static_cast<uint32_t>(value);
  if (c == '0' && value == 0) {
    if (!ReadChar(&c)) return IntegerToken::Create(0);
    if (c == 'x' || c == 'X') return ScanHex(negative);
  }
  for (;;) {
    if (IsDigit(c)) {
      v = v * 10u + static_cast<uint32_t>(c - '0');
      if (!ReadChar(&c)) break;
      continue;
    }
    if (c == '.') return ScanFraction(negative, static_cast<int32_t>(v));
    UngetChar(c);
    break;
  }
  return IntegerToken::Create(static_cast<int32_t>(negative ? 0u - v : v));
}

Token* TokenParser::ScanHex(bool negative) {
  uint32_t v = 0;
  char c;
  while (ReadChar(&c)) {
    if (!IsHexDigit(c)) {
      UngetChar(c);
      break;
    }
    const uint32_t digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    v = (v << 4) | digit;
  }
  return IntegerToken::Create(static_cast<int32_t>(negative ? 0u - v : v));
}

Token* TokenParser::ScanDotNumber(bool negative) {
  char c;
  if (!ReadChar(&c)) {
    if (negative) {
      UngetChar('.');
      return ScanPunctuation('-');
    }
    return ScanPunctuation('.');
  }
  UngetChar(c);
  if (IsDigit(c)) return ScanFraction(negative, 0);
  if (negative) {
    UngetChar('.');
    return ScanPunctuation('-');
  }
  return ScanPunctuation('.');
}

Token* TokenParser::ScanFraction(bool negative, int32_t integerPart) {
  // The digit loop of single-precision steps; it can miss the nearest value
  // (0.05 gives 0.049999997), and scripts rely on exactly these values.
  float value = static_cast<float>(integerPart);
  float scale = 1.0f;
  char c;
  while (ReadChar(&c)) {
    if (!IsDigit(c)) {
      UngetChar(c);
      break;
    }
    scale = static_cast<float>(scale / 10.0);
    value = static_cast<float>(static_cast<double>(value) + (c - '0') * static_cast<double>(scale));
  }
  return FloatToken::Create(negative ? -value : value);
}

// Literals

Token* TokenParser::ScanString() {
  std::string text;
  char c;
  for (;;) {
    if (!ReadChar(&c)) return nullptr;  // unterminated: no token, no error
    if (c == '"') break;
    if (c == '\\') c = ScanEscape();
    if (text.size() == kMaxString) {
      Error(ERROR_STRING_LENGTH_EXCEEDED);
      return nullptr;
    }
    text += c;
  }
  // The text ends at its first NUL.
  return StringToken::Create(text.c_str());
}

char TokenParser::ScanEscape() {
  char c;
  if (!ReadChar(&c)) return '\\';
  if ((flags_ & PARSER_RAW_ESCAPES) == 0) {
    switch (c) {
      case '\'':
        return '\'';
      case '0':
        return '\0';
      case '?':
        return '?';
      case '\\':
        return '\\';
      case 'a':
        return '\a';
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'v':
        return '\v';
      default:
        break;
    }
  }
  UngetChar(c);
  return '\\';
}

Token* TokenParser::ScanChar() {
  char c;
  if (!ReadChar(&c)) {
    Error(ERROR_EXPECTED_CHAR);
    return nullptr;
  }
  if (c == '\\') c = ScanEscape();
  char quote;
  if (!ReadChar(&quote)) {
    Error(ERROR_EXPECTED_CHAR);
    return nullptr;
  }
  if (quote != '\'') {
    // Read again in their order: the character first, then the one after it.
    UngetChar(quote);
    UngetChar(c);
    Error(ERROR_EXPECTED_CHAR);
    return nullptr;
  }
  return CharToken::Create(c);
}

// Comments

Token* TokenParser::ScanSlash() {
  char c;
  if (!ReadChar(&c)) return ScanPunctuation('/');
  if (c == '/') {
    if ((flags_ & (PARSER_RETURN_COMMENTS | PARSER_RETURN_LINE_COMMENTS_ONLY)) != 0) {
      return ScanRestOfLine();
    }
    SkipLine();
    return nullptr;
  }
  if (c == '*') return ScanBlockComment();
  UngetChar(c);
  return ScanPunctuation('/');
}

Token* TokenParser::ScanBlockComment() {
  const bool keep =
      (flags_ & PARSER_RETURN_COMMENTS) != 0 && (flags_ & PARSER_RETURN_LINE_COMMENTS_ONLY) == 0;
  std::string text;
  bool tooLong = false;
  bool star = false;  // the character before was a star not yet taken as text
  auto append = [&](char ch) {
    if (!keep || tooLong) return;
    if (text.empty() && IsSpace(ch)) return;
    if (text.size() == kMaxBlockComment) {
      tooLong = true;
      Error(ERROR_IDENTIFIER_LENGTH_EXCEEDED);
      return;
    }
    text += ch;
  };
  char c;
  for (;;) {
    if (!ReadChar(&c)) {
      // The input ended inside: the comment holds what was read.
      if (star) append('*');
      break;
    }
    if (star && c == '/') break;
    if (star) append('*');
    star = c == '*';
    if (!star) append(c);
  }
  if (!keep || tooLong) return nullptr;
  TrimTrailingSpace(&text);
  return CommentToken::Create(text.c_str());
}

Token* TokenParser::ScanRestOfLine() {
  char c;
  for (;;) {
    if (!ReadChar(&c)) return nullptr;
    if (c == '\n' || c == '\r') {
      UngetChar(c);
      return CommentToken::Create("");
    }
    if (!IsSpace(c)) break;
  }
  std::string text;
  bool tooLong = false;
  for (;;) {
    if (text.size() < kMaxLineComment) {
      text += c;
    } else {
      tooLong = true;
    }
    if (!ReadChar(&c)) break;
    if (c == '\n' || c == '\r') {
      UngetChar(c);
      break;
    }
  }
  TrimTrailingSpace(&text);
  TokenPtr token(CommentToken::Create(text.c_str()));
  if (tooLong) Error(ERROR_STRING_LENGTH_EXCEEDED);
  return token.release();
}

// Punctuation

Token* TokenParser::ScanPunctuation(char first) {
  std::string text;
  SymbolTrieNode* last = nullptr;
  if ((flags_ & PARSER_NO_SYMBOLS) == 0) {
    SymbolTrieNode* level = root_.get();
    char c = first;
    bool isFirst = true;
    for (;;) {
      SymbolTrieNode* node = level;
      if (isFirst) {
        node = rootByByte_[static_cast<unsigned char>(c)];
      } else {
        while (node != nullptr && node->GetChar() != c) node = node->GetNext();
      }
      if (node == nullptr) {
        if (!isFirst) UngetChar(c);
        break;
      }
      text += c;
      last = node;
      if (node->GetChild() == nullptr) break;
      if (!ReadChar(&c)) {
        PushBack(Token::CreateEndOfFile(), false, nullptr);
        break;
      }
      level = node->GetChild();
      isFirst = false;
    }
    // Back off to the longest prefix that is a symbol.
    while (last != nullptr && last->GetId() == -1) {
      text.pop_back();
      if (last->GetParent() != nullptr) {
        UngetChar(last->GetChar());
      } else if ((flags_ & PARSER_RETURN_UNKNOWN) == 0) {
        Error(ERROR_UNRECOGNIZED_SYMBOL);
      }
      last = last->GetParent();
    }
  }
  if (last != nullptr) return SymbolToken::Create(last->GetId(), text.data(), text.size());
  if ((flags_ & PARSER_RETURN_UNKNOWN) == 0) return nullptr;  // dropped without a message
  std::string run(1, first);
  if ((flags_ & PARSER_UNKNOWN_RUNS) != 0) {
    char c;
    for (;;) {
      if (!ReadChar(&c)) {
        PushBack(Token::CreateEndOfFile(), false, nullptr);
        break;
      }
      const unsigned char u = static_cast<unsigned char>(c);
      if (u == ' ') break;
      if (IsDigit(c) || IsLetter(c)) {
        UngetChar(c);
        break;
      }
      if (u == '\n' && (flags_ & PARSER_RETURN_END_OF_LINE) != 0) {
        PushBack(SymbolToken::Create(TOKEN_END_OF_LINE, "-EOLN-"), false, nullptr);
        break;
      }
      if (u < 0x20) continue;
      run += c;
    }
  }
  return UnknownToken::Create(run.c_str());
}
