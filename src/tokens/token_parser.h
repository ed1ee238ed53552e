#pragma once
// The token parser: reads script text through a stack of character sources,
// applies the preprocessor directives and cuts the text into tokens by the
// keyword and punctuation tables that its client installs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tokens/char_source.h"
#include "tokens/keyword_entry.h"
#include "tokens/keyword_index.h"
#include "tokens/preprocessor.h"
#include "tokens/restore.h"
#include "tokens/symbol_trie.h"
#include "tokens/token.h"

// The flags word; bits may be combined.
enum ParserFlags : uint32_t {
  PARSER_HASH_NOT_DIRECTIVE = 0x1,          // '#' starts a line comment
  PARSER_RETURN_END_OF_LINE = 0x2,          // a line feed gives TOKEN_END_OF_LINE "-EOLN-"
  PARSER_HASH_AS_SYMBOL = 0x4,              // with 0x1: '#' is matched as punctuation
  PARSER_RETURN_UNKNOWN = 0x8,              // unmatched punctuation gives an UnknownToken
  PARSER_UNKNOWN_RUNS = 0x10,               // with 0x8: the UnknownToken takes the run after it
  PARSER_NO_SYMBOLS = 0x20,                 // the punctuation trie is not used
  PARSER_DIGIT_STARTS_WORD = 0x40,          // a word of digits only is still a number
  PARSER_NO_KEYWORDS = 0x80,                // no keyword lookup
  PARSER_KEYWORDS_IGNORE_CASE = 0x100,      // ASCII letters compared without case
  PARSER_UNDERSCORE_NOT_WORD_CHAR = 0x200,  // '_' neither starts nor continues a word
  PARSER_DASH_NOT_WORD_CHAR = 0x400,        // '-' ends a word
  PARSER_RETURN_COMMENTS = 0x800,           // comments come back as CommentToken
  PARSER_RETURN_SPACES = 0x1000,            // a blank gives WhitespaceToken " "
  PARSER_DIGIT_WORDS_AS_IDENTIFIERS = 0x2000,
  PARSER_RETURN_LINE_COMMENTS_ONLY = 0x4000,  // block comments are skipped even with 0x800
  PARSER_STOP_AT_SOURCE_END = 0x8000,  // a file or borrowed text ends with an end-of-file token
  PARSER_RAW_ESCAPES = 0x10000,        // backslash escapes are not decoded
};

enum ParserError : int32_t {
  ERROR_NO_ERROR = 0,
  ERROR_UNKNOWN_ERROR = 1,
  ERROR_BUFFER_CREATION_FAILED = 2,
  ERROR_UNRECOGNIZED_SYMBOL = 3,
  ERROR_DUPLICATE_SYMBOL = 4,
  ERROR_STRING_LENGTH_EXCEEDED = 5,
  ERROR_IDENTIFIER_LENGTH_EXCEEDED = 6,
  ERROR_EXPECTED_INTEGER = 7,
  ERROR_EXPECTED_IDENTIFIER = 8,
  ERROR_EXPECTED_STRING = 9,
  ERROR_EXPECTED_CHAR = 10,
  ERROR_EXPECTED_FLOAT = 11,
  ERROR_UNEXPECTED_TOKEN = 12,
  ERROR_INVALID_DIRECTIVE = 13,
  ERROR_INCLUDE_FILE_NOT_FOUND = 14,
  ERROR_UNMATCHED_DIRECTIVE = 15,
  ERROR_UNEXPECTED_END_OF_FILE = 16,
  ERROR_TABLE_END = 17,
};

// The built-in messages, ending at the row of ERROR_TABLE_END.
extern const ErrorEntry kErrorMessages[];
// The directive names, ending at the row of id -1.
extern const KeywordEntry kDirectives[];

// Files on the input stack at once (the script itself counts).
inline constexpr int kMaxIncludeDepth = 200;
// Directives begun while the name or argument of another is read.
inline constexpr int kMaxDirectiveNesting = 64;

class TokenParser {
 public:
  // Gets each error as one line of text; may throw, and everything the parser
  // owns stays sound then.
  using ErrorCallback = void (*)(const char* message);

  static TokenParser* Create(uint32_t flags);
  // Frees everything the parser owns and the parser itself. Each conditional
  // frame still open is reported as error 15 (line 0); when that report
  // throws, the rest is still freed and the exception goes on.
  virtual void Release();
  // Hands the line to the callback (dropped without one).
  virtual void ReportError(const char* message, int32_t code);
  // "Error -- %d, %s - \"%s\" (line %d)", cut to 127 characters.
  virtual void ErrorWithDetail(int32_t code, const char* detail);
  // "Error -- %d, \"%s\" (line %d)", cut to 127 characters.
  virtual void Error(int32_t code);
  virtual void Init(uint32_t flags);

  void SetErrorCallback(ErrorCallback callback) { errorCallback_ = callback; }
  void SetUserErrorTable(const ErrorEntry* table) { userErrors_ = table; }
  // The table is borrowed and must not change while it is installed.
  // Answers the previous one.
  const KeywordEntry* SetKeywordTable(const KeywordEntry* table);
  // Builds the punctuation trie anew from the table (nullptr: no trie).
  void SetSymbolTable(const KeywordEntry* table);
  void SetFlags(uint32_t flags) { flags_ = flags; }
  uint32_t GetFlags() const { return flags_; }

  // Puts the file on top of the input stack; chunk 0 reads it whole.
  bool PushFile(const char* name, uint32_t chunk);
  // Every file that PushFile opened (the script and its includes), in order.
  const std::vector<platform::FileIdentity>& InputFiles() const { return inputFiles_; }
  // A borrowed text on top of the input stack; it must outlive its reading.
  void PushBuffer(const char* text, int32_t length);

  // The next token (never nullptr); the flags word is (flags | set) & ~clear
  // for this call only. Belongs to the caller.
  Token* NextToken(uint32_t set, uint32_t clear) {
    Restore<uint32_t> savedFlags(&flags_);
    flags_ = (flags_ | set) & ~clear;
    for (;;) {
      Token* token = ScanToken();
      if (token == nullptr) continue;
      // Inside a skipped conditional block every token but the end is dropped.
      if (!frames_ || !frames_->IsSkipping()) return token;
      if (token->GetType() == TOKEN_END_OF_FILE) return token;
      token->Release();
    }
  }
  Token* NextTokenWithTable(const KeywordEntry* table, uint32_t set, uint32_t clear);
  // Takes ownership of the token: it is read again before anything else.
  void PushBack(Token* token, bool asComment, const char* prefix) {
    if (token != nullptr && !asComment && prefix == nullptr && topFile_ != nullptr &&
        token->GetWordStamp() != 0) {
      const int32_t type = token->GetType();
      if (type < TOKEN_END_OF_FILE || type > TOKEN_FLOAT) {
        // A word on a file: kept aside until the next look at the input.
        heldWord_.reset(token);
        topFile_ = nullptr;
        return;
      }
    }
    PushBackInput(token, asComment, prefix);
  }
  bool CheckNextToken(int32_t type);
  void SkipToTokenType(int32_t type);
  void SkipToEndOfFile();
  // The top source's file name; "" with an empty stack, nullopt for a source
  // without a name.
  std::optional<std::string> GetFileName();
  uint32_t ReadColor();
  uint32_t TotalRemaining();
  const char* GetKeywordName(int32_t id, const KeywordEntry* table);

  // The line of the innermost source; 0 with an empty input stack.
  int32_t GetLine();

  // The input stack.
  bool ReadChar(char* out) {
    // A file on top is read straight from its buffer.
    if (topFile_ != nullptr && topFile_->TakeChar(out)) return true;
    return ReadCharBelow(out);
  }
  void UngetChar(char c);
  bool SkipLine();

 private:
  friend std::default_delete<TokenParser>;
  TokenParser() = default;
  virtual ~TokenParser();

  std::vector<platform::FileIdentity> inputFiles_;

  void PushSource(std::unique_ptr<CharSource> source);
  void PopSource();
  // Puts a word kept in heldWord_ onto the input stack as the text source
  // that PushBack would have made of it. Every use of the input stack but
  // ScanToken's first look does this first.
  void SpillHeldWord() {
    if (heldWord_) PushHeldText(heldWord_.release());
  }
  void PushHeldText(Token* token);
  // PushBack of anything but a word kept aside.
  void PushBackInput(Token* token, bool asComment, const char* prefix);
  // ReadChar once the top is not a file with characters left.
  bool ReadCharBelow(char* out);
  void SetTop(std::unique_ptr<CharSource> source);
  // The characters that the top source delivers next from memory (none when
  // it reads no buffer), and taking count of them that hold no line feed.
  const char* PeekTop(uint32_t* available) const {
    if (topFile_ != nullptr) return topFile_->Peek(available);
    if (topBuffer_ != nullptr) return topBuffer_->Peek(available);
    *available = 0;
    return nullptr;
  }
  void AdvanceTop(uint32_t count) {
    if (topFile_ != nullptr) {
      topFile_->Advance(count);
    } else if (topBuffer_ != nullptr) {
      topBuffer_->Advance(count);
    }
  }
  // With a file on top: takes at once the blanks that ScanToken would skip
  // one by one, and a word, a decimal integer or a short symbol after them
  // that ends within the file's buffer. True when it took a token: it is in
  // *out, or nullptr for a word that named a definition whose value is on
  // top now.
  bool ScanInBuffer(Token** out);
  void CloseExpansions();
  void ReportLine(int32_t code, const char* message, const char* detail);

  // Scanner.
  Token* ScanToken();
  Token* ScanWord(char first);
  // Goes on with a word whose first length characters (a word's first
  // character, then word characters) are in word, a buffer of kMaxWord + 1
  // bytes. reusable (may be nullptr) holds the token that the same keyword
  // lookup made of exactly these characters: when nothing joins them, it is
  // the result in place of a new token.
  Token* ScanWordFrom(char* word, size_t length, TokenPtr* reusable);
  uint8_t WordClassMask() const;
  // True when the text of held, a given-back token, read again is one word
  // that the lookup in force makes into held itself (what follows the text
  // and the definitions aside).
  bool ReadsAsTheSameWord(const Token* held, const char* text) const;
  // True when the file's buffer holds its next character and that character
  // ends a word (a line feed excepted, whose line is counted as it is read).
  bool EndsWordIn(const FileSource* file) const;
  // word holds length characters and a NUL after them.
  Token* MakeWordToken(const char* word, size_t length, TokenPtr* reusable);
  // MakeWordToken of a word read anew (nothing reusable): the length bytes
  // at text, a word shorter than the longest.
  Token* MakeNewWordToken(const char* text, size_t length);
  // The stamp of the word tokens that the keyword lookup makes now: the
  // installed table's generation and the flags that change the lookup or
  // the word characters.
  uint64_t WordStamp() const {
    // The four flags are the bits 7 to 10 of the word.
    static_assert(PARSER_NO_KEYWORDS == 1u << 7 && PARSER_KEYWORDS_IGNORE_CASE == 1u << 8 &&
                  PARSER_UNDERSCORE_NOT_WORD_CHAR == 1u << 9 &&
                  PARSER_DASH_NOT_WORD_CHAR == 1u << 10);
    return (keywordGeneration_ << 4) | ((flags_ >> 7) & 0xF);
  }
  void NewKeywordGeneration();
  Token* ScanNumber(char first, int32_t value);
  Token* ScanHex(bool negative);
  Token* ScanDotNumber(bool negative);
  Token* ScanFraction(bool negative, int32_t integerPart);
  Token* ScanString();
  Token* ScanChar();
  char ScanEscape();
  Token* ScanSlash();
  Token* ScanBlockComment();
  Token* ScanRestOfLine(int mode);
  Token* ScanPunctuation(char first);
  void AddSymbol(const char* text, int32_t id);
  void ClearSymbols();

  // Preprocessor.
  Token* HandleDirective();
  int32_t LookupDirective(const char* name);
  bool ExpandDefine(TextDefinition* definition);
  // The name argument of #ifdef, #ifndef, #define and #undefine, unexpanded;
  // nullptr after error 8.
  TokenPtr ReadDirectiveName();
  void PushFrame(std::unique_ptr<CondFrame> frame);

  // Every definition ever made: the table borrows them, and an expansion may
  // still read one that #undefine took out of the table.
  std::vector<std::unique_ptr<TextDefinition>> definitions_;
  DefineTable defines_;
  std::unique_ptr<CharSource> top_;
  // A given-back word made by the keyword lookup while a file was on top:
  // it stands for its text source on top of the stack, and the next token is
  // this one again when nothing has changed that would read it otherwise.
  // While it is held, topFile_ and topBuffer_ are nullptr so that a read of
  // a character spills it first.
  TokenPtr heldWord_;
  FileSource* topFile_ = nullptr;      // top_ when it is a file
  BufferSource* topBuffer_ = nullptr;  // top_ when it reads as a BufferSource
  // Used-up given-back characters and token texts, taken again before a new
  // one is made.
  std::vector<std::unique_ptr<CharSource>> sparePushbacks_;
  std::vector<std::unique_ptr<CharSource>> spareTokenTexts_;
  const KeywordEntry* keywords_ = nullptr;
  // The index of the installed table, taken at the first lookup after the
  // table was installed.
  std::shared_ptr<const KeywordIndex> keywordIndex_;
  bool keywordIndexStale_ = true;
  // Changes with every table installed.
  uint64_t keywordGeneration_ = 0;
  const ErrorEntry* userErrors_ = nullptr;
  std::unique_ptr<SymbolTrieNode> root_;
  // The node of the top level for each byte (the level's list, indexed).
  SymbolTrieNode* rootByByte_[256] = {};
  std::unique_ptr<Token> pushedBack_;
  std::unique_ptr<CondFrame> frames_;
  uint32_t flags_ = 0;
  ErrorCallback errorCallback_ = nullptr;
  bool skipToEndOfFile_ = false;

  int32_t fileDepth_ = 0;       // FileSources on the input stack
  int32_t directiveDepth_ = 0;  // directives being read inside one another
  bool expandNames_ = true;     // off while a directive reads its name argument
  // Expansions whose value has been read but that close only once the token
  // being scanned is done.
  std::vector<TextDefinition*> closing_;
};

// Swaps the parser's keyword table for the scope's lifetime.
class KeywordTableScope {
 public:
  KeywordTableScope(TokenParser* parser, const KeywordEntry* table);
  virtual ~KeywordTableScope();
  KeywordTableScope(const KeywordTableScope&) = delete;
  KeywordTableScope& operator=(const KeywordTableScope&) = delete;

 private:
  TokenParser* parser_;
  const KeywordEntry* previous_;
};
