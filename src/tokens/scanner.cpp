// The scanner: cuts the characters of the input stack into tokens.

#include <algorithm>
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
constexpr size_t kMaxString = 511;
constexpr size_t kMaxLineComment = 511;
constexpr size_t kMaxBlockComment = 127;

void TrimTrailingSpace(std::string* text) {
  while (!text->empty() && IsSpace(text->back())) text->pop_back();
}

}  // namespace

// The two flags that take '_' and '-' out of words sit where the classes of
// those characters do, eight bits up.
static_assert(PARSER_UNDERSCORE_NOT_WORD_CHAR == kWordUnderscore << 8 &&
              PARSER_DASH_NOT_WORD_CHAR == kWordDash << 8);

inline uint8_t TokenParser::WordClassMask() const {
  return static_cast<uint8_t>(kWordLetterOrDigit |
                              ((~flags_ >> 8) & (kWordUnderscore | kWordDash)));
}

[[gnu::always_inline]] inline bool TokenParser::ScanInBuffer(Token** out) {
  uint32_t available = 0;
  const char* run = topFile_->Peek(&available);
  if (available == 0) return false;
  // The blanks that the scanner's loop would skip one by one.
  const bool spaceStops = (flags_ & PARSER_RETURN_SPACES) != 0;
  const bool lineFeedStops = (flags_ & PARSER_RETURN_END_OF_LINE) != 0;
  uint32_t start = 0;
  int32_t lines = 0;
  for (; start < available; ++start) {
    const unsigned char u = static_cast<unsigned char>(run[start]);
    if (u > 0x20 || (u == ' ' && spaceStops)) break;
    if (u == '\n') {
      if (lineFeedStops) break;
      ++lines;
    }
  }
  // A token that ends at a character of the same buffer, read here at once
  // as the scanner's functions read it; anything else is left to them.
  uint32_t end = start;  // past the token's characters; start: none
  // The scanner's function reads the character after the token and gives
  // it back; a line feed counts its line then.
  bool readsNext = true;
  enum class Kind { kNone, kWord, kInteger, kSymbol } kind = Kind::kNone;
  uint32_t value = 0;
  const SymbolTrieNode* symbol = nullptr;
  const char first = start < available ? run[start] : ' ';
  if (start == available) {
    // Blanks only.
  } else if (IsLetter(first) || (first == '_' && (flags_ & PARSER_UNDERSCORE_NOT_WORD_CHAR) == 0)) {
    // A word shorter than the longest.
    const uint8_t classes = WordClassMask();
    const uint32_t limit = available - start < kMaxWord ? available : start + kMaxWord;
    end = start + 1;
    while (end < limit &&
           (kWordClasses.byByte[static_cast<unsigned char>(run[end])] & classes) != 0) {
      ++end;
    }
    if (end == limit) {
      end = start;
    } else {
      kind = Kind::kWord;
    }
  } else if (IsDigit(first)) {
    // An integer in decimal: not a word of digits, a fraction or a hex number.
    if ((flags_ & (PARSER_DIGIT_WORDS_AS_IDENTIFIERS | PARSER_DIGIT_STARTS_WORD)) == 0) {
      end = start;
      while (end < available && IsDigit(run[end])) {
        value = value * 10u + static_cast<uint32_t>(run[end] - '0');
        ++end;
      }
      const char next = end < available ? run[end] : '.';
      if (next == '.' || ((next == 'x' || next == 'X') && first == '0' && end == start + 1)) {
        end = start;
      } else {
        kind = Kind::kInteger;
      }
    }
  } else if (first != '_' && first != '"' && first != '#' && first != '\'' && first != '/' &&
             first != '.' && first != '-' && (flags_ & PARSER_NO_SYMBOLS) == 0) {
    // Punctuation of one character, or of two that begin no longer symbol.
    symbol = rootByByte_[static_cast<unsigned char>(first)];
    if (symbol != nullptr && symbol->GetId() != -1) {
      if (symbol->GetChild() == nullptr) {
        // Nothing after it is read.
        end = start + 1;
        readsNext = false;
      } else if (start + 1 < available && run[start + 1] != '\n') {
        const SymbolTrieNode* second = symbol->GetChild();
        while (second != nullptr && second->GetChar() != run[start + 1]) {
          second = second->GetNext();
        }
        if (second == nullptr) {
          // The second character is read and given back.
          end = start + 1;
        } else if (second->GetChild() == nullptr) {
          // A last node always ends a symbol.
          symbol = second;
          end = start + 2;
          readsNext = false;
        }
      }
      if (end != start) kind = Kind::kSymbol;
    }
  }
  if (kind == Kind::kNone) {
    topFile_->AdvanceLines(start, lines);
    return false;
  }
  // The buffer holds the character at end: taking the token refills nothing.
  const bool lineFeedNext = readsNext && run[end] == '\n';
  if (kind == Kind::kSymbol) {
    *out = SymbolToken::Create(symbol->GetId(), run + start, end - start);
  }
  // The buffer is not refilled: the word's characters stay where they are.
  topFile_->AdvanceLines(end, lines);
  if (lineFeedNext) topFile_->CountLineFeedAhead();
  if (kind == Kind::kWord) {
    // nullptr: the word named a definition, whose value is on top now.
    *out = MakeNewWordToken(run + start, end - start);
  } else if (kind == Kind::kInteger) {
    *out = IntegerToken::Create(static_cast<int32_t>(value));
  }
  return true;
}

[[gnu::always_inline]] inline Token* TokenParser::MakeNewWordToken(const char* text,
                                                                   size_t length) {
  // MakeWordToken's way when no definition can have the name and the
  // keywords are looked up with case by the index already made.
  if ((expandNames_ && defines_.MayHold(text)) || keywords_ == nullptr || keywordIndexStale_ ||
      (flags_ & (PARSER_NO_KEYWORDS | PARSER_KEYWORDS_IGNORE_CASE)) != 0) {
    char word[kMaxWord + 1];
    std::memcpy(word, text, length);
    word[length] = '\0';
    return MakeWordToken(word, length, nullptr);
  }
  const char* word = text;
  const KeywordEntry* row = keywordIndex_.Find(word, length);
  Token* token = row != nullptr ? SymbolToken::Create(row->id, word, length)
                                : IdentifierToken::Create(word, length);
  token->SetWordStamp(WordStamp());
  return token;
}

[[gnu::always_inline]] inline Token* TokenParser::ScanStep() {
  if (!closing_.empty()) CloseExpansions();
  if (heldWord_) {
    // The word comes back when the lookup in force would make it again and
    // the file's next character ends it; otherwise it is read as text.
    auto* file = static_cast<FileSource*>(top_.get());
    const char* text = heldWord_->GetText();
    if (ReadsAsTheSameWord(heldWord_.get(), text) && EndsWordIn(file)) {
      topFile_ = file;
      TokenPtr reusable(heldWord_.release());
      return MakeWordToken(text, reusable->GetTextLength(), &reusable);
    }
    SpillHeldWord();
  }
  if (topFile_ != nullptr) {
    Token* token = nullptr;
    // nullptr: a definition's value is on top now.
    if (ScanInBuffer(&token)) return token;
  } else if (top_ && top_->GetKind() == CharSource::Kind::kTokenText) {
    // A given-back word that the keyword lookup in force made: its text is
    // taken at once, and the token itself comes back unless what follows
    // joins it or it names a definition now. What follows is read as
    // ScanWord reads it after the text.
    auto* given = static_cast<TokenTextSource*>(top_.get());
    Token* held = given->HeldUnread();
    uint32_t available = 0;
    const char* text = given->Peek(&available);
    if (held != nullptr && available > 0 && ReadsAsTheSameWord(held, text)) {
      const CharSource* below = given->GetNext();
      if (below != nullptr && below->GetKind() == CharSource::Kind::kFile &&
          EndsWordIn(static_cast<const FileSource*>(below))) {
        // Nothing below joins the word: only a definition of its name can
        // make it another token now. The text is the held token's own.
        TokenPtr reusable(given->TakeHeld());
        PopSource();
        return MakeWordToken(text, available, &reusable);
      }
      char word[kMaxWord + 1];
      std::memcpy(word, text, available);
      TokenPtr reusable(given->TakeHeld());
      PopSource();
      return ScanWordFrom(word, available, &reusable);
    }
  }
  char c;
  if (!ReadChar(&c)) {
    // Under PARSER_STOP_AT_SOURCE_END the used-up barrier is still on top.
    if (top_) PopSource();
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
      BeginDirective();
      if (directives_.size() == 1) return ReadDirectives(TakePushedBack());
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

Token* TokenParser::ScanToken() {
  if (pushedBack_) return TakePushedBack();
  // A loop, not a recursion: empty expansions, dropped characters, skipped
  // comments and directives read on here however many follow one another.
  for (;;) {
    Token* token = ScanStep();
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
      token = ScanStep();
    }
  } catch (...) {
    AbandonDirectives();
    throw;
  }
}

// Words

bool TokenParser::ReadsAsTheSameWord(const Token* held, const char* text) const {
  // A word of the stamp in force holds word characters only, no more than a
  // word may hold: its text is read as one word again unless a digit starts
  // it.
  return held->GetWordStamp() == WordStamp() && text[0] != '\0' && !IsDigit(text[0]);
}

bool TokenParser::EndsWordIn(const FileSource* file) const {
  // ScanWord would read the character, give it back, and leave the file as
  // it is now.
  uint32_t available = 0;
  const char* next = file->Peek(&available);
  if (available == 0 || next[0] == '\n') return false;
  return (kWordClasses.byByte[static_cast<unsigned char>(next[0])] & WordClassMask()) == 0;
}

Token* TokenParser::ScanWord(char first) {
  char word[kMaxWord + 1];
  word[0] = first;
  return ScanWordFrom(word, 1, nullptr);
}

Token* TokenParser::ScanWordFrom(char* word, size_t length, TokenPtr* reusable) {
  const uint8_t classes = WordClassMask();
  auto isWordChar = [classes](char c) {
    return (kWordClasses.byByte[static_cast<unsigned char>(c)] & classes) != 0;
  };
  const size_t given = length;
  bool allDigits = std::all_of(word, word + length, IsDigit);
  char c = 0;
  bool ended = false;  // a character ended the word (not the end of the input)
  // The character that ended the word is still unread in the top source.
  bool endUnread = false;
  for (;;) {
    if (length < kMaxWord) {
      // The run of word characters in the top source's buffer, taken at
      // once: it holds no line feed.
      uint32_t available = 0;
      const char* run = PeekTop(&available);
      uint32_t count = 0;
      const uint32_t room = static_cast<uint32_t>(kMaxWord - length);
      const uint32_t limit = available > room ? room : available;
      while (count < limit && isWordChar(run[count])) ++count;
      if (allDigits) allDigits = std::all_of(run, run + count, IsDigit);
      if (count > 0) std::memcpy(word + length, run, count);
      length += count;
      if (count < limit && run[count] != '\n') {
        // The run ends at a character of the same buffer: the word ends
        // there, and that character is left to be read next. A line feed is
        // read and given back as before: the line is then the next one.
        c = run[count];
        ended = true;
        endUnread = true;
        AdvanceTop(count);
        break;
      }
      AdvanceTop(count);
    }
    if (!ReadChar(&c)) break;
    if (!isWordChar(c)) {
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
      if (endUnread) AdvanceTop(1);
      const uint32_t all = before * 10u + (word[length - 1] - '0');
      return ScanFraction(false, static_cast<int32_t>(all));
    }
    if (ended && !endUnread) UngetChar(c);
    return ScanNumber(word[length - 1], static_cast<int32_t>(before));
  }
  if (ended && !endUnread) UngetChar(c);
  return MakeWordToken(word, length, length == given ? reusable : nullptr);
}

Token* TokenParser::MakeWordToken(const char* word, size_t length, TokenPtr* reusable) {
  if (expandNames_) {
    Definition* definition = defines_.Find(word);
    // The value is now on top of the input: the scanner's loop reads on from it.
    if (definition != nullptr && ExpandDefine(static_cast<TextDefinition*>(definition))) {
      return nullptr;
    }
  }
  // The lookup below would make a token equal to this one.
  if (reusable != nullptr && *reusable) return reusable->release();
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
  token->SetWordStamp(WordStamp());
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
    if (topFile_ != nullptr) {
      // The plain characters in the file's buffer, taken at once as far as
      // the text has room for them.
      uint32_t available = 0;
      const char* run = topFile_->Peek(&available);
      const size_t room = kMaxString - text.size();
      const uint32_t limit = available < room ? available : static_cast<uint32_t>(room);
      uint32_t count = 0;
      while (count < limit && run[count] != '"' && run[count] != '\\' && run[count] != '\n') {
        ++count;
      }
      text.append(run, count);
      topFile_->Advance(count);
    }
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
      return ScanRestOfLine(1);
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

Token* TokenParser::ScanRestOfLine(int /*mode*/) {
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
