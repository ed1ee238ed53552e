#pragma once
// The token parser: reads script text through a stack of character sources,
// applies the preprocessor directives and cuts the text into tokens by the
// keyword and punctuation tables that its client installs.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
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

// What the preprocessor may read on one script besides the script itself:
// the bytes of the definitions' values that it expands and of the files that
// it includes, counted together, and the number of files included. The
// expansion or include that would pass either is refused with error 2,
// "Expansion limit reached".
struct PreprocessorLimits {
  uint64_t bytes = uint64_t{16} * 1024 * 1024;
  uint32_t files = 16384;
};
// The limits of every parser made from now on. The program keeps the
// defaults; the fuzz targets lower them to reach the refusal quickly.
void SetPreprocessorLimits(const PreprocessorLimits& limits);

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
  // Off, every token is read by the reference path, as with other flags
  // than 0; for tests that compare the fast path with it. On at first.
  void SetFastPath(bool on) { fastPath_ = on; }

  // Puts the file on top of the input stack; chunk 0 reads it whole.
  bool PushFile(const char* name, uint32_t chunk);
  // Every file that PushFile opened (the script and its includes), each once,
  // in the order of its first opening.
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
        token->GetWordStamp() == keywordGeneration_) {
      // A word that the lookup in force made, given back onto a file: held
      // aside, it stands for its text on top of the input (see Top).
      heldWord_.reset(token);
      topFile_ = nullptr;
      return;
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
  int32_t GetLine() {
    // A word held aside reads as a text without a line of its own, which
    // answers the line of the file below it.
    return top_ ? top_->GetLine() : 0;
  }

  // The input stack.
  bool ReadChar(char* out) {
    // A file on top is read straight from its buffer.
    if (topFile_ != nullptr && topFile_->TakeChar(out)) return true;
    return ReadCharBelow(out);
  }
  void UngetChar(char c);
  bool SkipLine();

  // The records that the directives being read take: one for each directive
  // that reads its argument, one for each run of directives begun one inside
  // the other while each waited for its name.
  size_t PendingDirectiveRecords() const { return directives_.size(); }

 private:
  friend std::default_delete<TokenParser>;
  TokenParser() = default;
  virtual ~TokenParser();

  // The top of the input stack. A word held aside is put onto it first, as
  // the text source that PushBack makes of a word: every use of the input
  // passes through here, but for the fast path's look at the held word.
  CharSource* Top() {
    if (heldWord_) PushSource(TokenTextSource::Create(heldWord_.release()));
    return top_.get();
  }
  void PushSource(std::unique_ptr<CharSource> source);
  void PopSource();
  // PushBack of anything but a word held aside.
  void PushBackInput(Token* token, bool asComment, const char* prefix);
  // ReadChar once the top is not a file with characters left.
  bool ReadCharBelow(char* out);
  void SetTop(std::unique_ptr<CharSource> source);
  // Pushes a file that has been opened and notes its identity.
  void PushOpenedFile(std::unique_ptr<FileSource> source);
  void CloseExpansions();
  void ReportLine(int32_t code, const char* message, const char* detail);

  // Scanner.
  // The next token for the client, never inside a directive's read.
  Token* ScanToken();
  // With flags 0, the next token when it is a word held aside whose next
  // character in the file ends it (TakeHeldWord), or when it lies whole in
  // the buffer of the file on top (ScanInBuffer: after blanks, a word
  // shorter than the longest, a decimal integer, or a symbol of one
  // character or of two that begin no longer one). True when it took one:
  // it is in *out, or nullptr when a definition's value is on top now.
  bool ScanFast(Token** out);
  bool TakeHeldWord(Token** out);
  bool ScanInBuffer(Token** out);
  // The word of the length bytes at text, read from a file's buffer.
  Token* WordInBuffer(const char* text, size_t length);
  // One pass of the reference path: a token, or nullptr to read on.
  Token* ScanStep();
  // The first token given back, unlinked; nullptr when there is none.
  Token* TakePushedBack() {
    if (!pushedBack_) return nullptr;
    Token* token = pushedBack_.release();
    pushedBack_.reset(token->TakeNext());
    return token;
  }
  Token* ScanWord(char first);
  // word holds length characters and a NUL after them. A word read with
  // none of the flags that change a word is stamped with the keyword table's
  // generation: given back, the fast path may hand it out again.
  Token* MakeWordToken(const char* word, size_t length);
  void NewKeywordGeneration();
  // The index of the installed table.
  const KeywordIndex& Keywords() {
    if (keywordIndexStale_) {
      IndexKeywords(keywords_, &keywordIndex_);
      keywordIndexStale_ = false;
    }
    return keywordIndex_;
  }
  Token* ScanNumber(char first, int32_t value);
  Token* ScanHex(bool negative);
  Token* ScanDotNumber(bool negative);
  Token* ScanFraction(bool negative, int32_t integerPart);
  Token* ScanString();
  Token* ScanChar();
  char ScanEscape();
  Token* ScanSlash();
  Token* ScanBlockComment();
  // A returned line comment after its two slashes.
  Token* ScanRestOfLine();
  Token* ScanPunctuation(char first);
  void AddSymbol(const char* text, int32_t id);
  void ClearSymbols();

  // Preprocessor.
  // A directive whose name or argument is being read: the read runs with
  // the flags word and name expansion in force at the '#', NO_KEYWORDS
  // added for the name and expansion off for a name argument.
  //
  // A record waiting for a name stands for a run of directives (hashes of
  // them), each begun while the one before it waited for its name: the
  // first has the record's flags, the others those flags with NO_KEYWORDS
  // (as the first set them), and all have its expandNames. So a run of '#'
  // takes one record.
  struct PendingDirective {
    enum class Read : uint8_t { kName, kArgument };
    Read read;
    int32_t id;        // the directive, once its name is read
    uint32_t flags;    // at the '#'
    bool expandNames;  // at the '#'
    uint64_t hashes = 1;
  };
  // After a '#': the directive waits for its name. True when it is the
  // outermost, which reads the others.
  bool BeginDirective();
  // The flags word at the '#' of the innermost directive of the record.
  static uint32_t InnermostFlags(const PendingDirective& directive) {
    return directive.hashes > 1 ? directive.flags | PARSER_NO_KEYWORDS : directive.flags;
  }
  // The innermost directive is done.
  void PopDirective() {
    if (--directives_.back().hashes == 0) directives_.pop_back();
  }
  // Scans for the directives being read, token (nullptr: none yet) first,
  // until the outermost is done. Answers what it passes on, or nullptr to
  // read on.
  Token* ReadDirectives(Token* token);
  // Acts on the token that the innermost directive being read waited for.
  // Answers the token that the outermost passes on (the end of the input
  // after a '#'), or nullptr: the read below goes on.
  Token* HandleDirective(Token* read);
  // True when the named directive waits for its argument now.
  bool NameDirective(int32_t id);
  void ArgumentDirective(const PendingDirective& directive, TokenPtr argument);
  // After an error report threw: the reads end, their flags and name
  // expansion as they were at the outermost '#'.
  void AbandonDirectives();
  int32_t LookupDirective(const char* name);
  // True when the word names a definition whose value is on top now.
  bool ExpandName(const char* word);
  bool ExpandDefine(TextDefinition* definition);
  // The file that an #include names, pushed when the limits allow it.
  void IncludeFile(const char* name);
  void ReportExpansionLimit(const char* name);
  void PushFrame(std::unique_ptr<CondFrame> frame);

  // Every definition ever made: the table borrows them, and an expansion may
  // still read one that #undefine took out of the table.
  std::vector<std::unique_ptr<TextDefinition>> definitions_;
  DefineTable defines_;
  std::unique_ptr<CharSource> top_;
  // A given-back word stamped by the lookup in force, while a file was on
  // top: it stands for its text source on top of the file. While it is held,
  // topFile_ and topBuffer_ are nullptr, so that a read of a character goes
  // through Top(), which puts it there.
  TokenPtr heldWord_;
  FileSource* topFile_ = nullptr;      // top_ when it is a file
  BufferSource* topBuffer_ = nullptr;  // top_ when it reads as a BufferSource
  const KeywordEntry* keywords_ = nullptr;
  // The index of the installed table, made at the first lookup after the
  // table was installed.
  KeywordIndex keywordIndex_;
  bool keywordIndexStale_ = true;
  // Changes with every table installed; unique in the process, so that a
  // word made by another parser never passes for one of this one's.
  uint64_t keywordGeneration_ = 0;
  const ErrorEntry* userErrors_ = nullptr;
  std::unique_ptr<SymbolTrieNode> root_;
  // The node of the top level for each byte (the level's list, indexed).
  SymbolTrieNode* rootByByte_[256] = {};
  std::unique_ptr<Token> pushedBack_;
  std::unique_ptr<CondFrame> frames_;
  uint32_t flags_ = 0;
  bool fastPath_ = true;
  ErrorCallback errorCallback_ = nullptr;
  bool skipToEndOfFile_ = false;

  int32_t fileDepth_ = 0;  // FileSources on the input stack
  // What the preprocessor may still read on this script (see PreprocessorLimits).
  uint64_t expansionBytesLeft_ = 0;
  uint32_t includesLeft_ = 0;
  bool expandNames_ = true;  // off while a directive reads its name argument
  // Directives begun while the name or argument of another is read, the
  // innermost last.
  std::vector<PendingDirective> directives_;
  // Expansions whose value has been read but that close only once the token
  // being scanned is done.
  std::vector<TextDefinition*> closing_;
  // The identity of every file opened by PushFile, each once; the set tells
  // which are in the list.
  std::vector<platform::FileIdentity> inputFiles_;
  std::set<std::pair<uint64_t, uint64_t>> inputFileSet_;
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
