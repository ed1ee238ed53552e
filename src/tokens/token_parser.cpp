/*
 * Turns script text into tokens by reading characters through a stack of sources and handing
 * results and errors to a client. The code here covers setup and teardown, error lines, the
 * keyword and punctuation tables, token push-back and the source stack itself. A character is
 * taken from the source on top, and a used-up source is popped so that reading goes on in the one
 * below. The top pointer, its typed shortcuts and a word held aside must agree, so changes to the
 * stack go through SetTop, and Top() first puts a held word back. A parser is made with Create and
 * ended with Release, which also destroys it.
 */
#include "tokens/token_parser.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

#include "tokens/format_text.h"
#include "tokens/restore.h"

const ErrorEntry kErrorMessages[] = {
    {"No Error", ERROR_NO_ERROR},
    {"Unknown Error", ERROR_UNKNOWN_ERROR},
    {"Buffer creation failed", ERROR_BUFFER_CREATION_FAILED},
    {"Unrecognized symbol", ERROR_UNRECOGNIZED_SYMBOL},
    {"Duplicate symbol", ERROR_DUPLICATE_SYMBOL},
    {"String length exceeded", ERROR_STRING_LENGTH_EXCEEDED},
    {"Identifier length exceeded", ERROR_IDENTIFIER_LENGTH_EXCEEDED},
    {"Expected integer", ERROR_EXPECTED_INTEGER},
    {"Expected identifier", ERROR_EXPECTED_IDENTIFIER},
    {"Expected string", ERROR_EXPECTED_STRING},
    {"Expected char", ERROR_EXPECTED_CHAR},
    {"Expected float", ERROR_EXPECTED_FLOAT},
    {"Unexpected token", ERROR_UNEXPECTED_TOKEN},
    {"Invalid directive", ERROR_INVALID_DIRECTIVE},
    {"Include file not found", ERROR_INCLUDE_FILE_NOT_FOUND},
    {"Unmatched directive", ERROR_UNMATCHED_DIRECTIVE},
    {"Unexpected End of File", ERROR_UNEXPECTED_END_OF_FILE},
    {"", ERROR_TABLE_END},
};

namespace {

// The longest line handed to the callback.
constexpr size_t kMaxErrorLine = 127;

// The text of a line, cut to its limit.
std::string CutLine(std::string line) {
  if (line.size() > kMaxErrorLine) line.resize(kMaxErrorLine);
  return line;
}

// Init copies these into the parser's own budgets, so a later change does not reach a parser that
// is already initialised.
PreprocessorLimits g_preprocessorLimits;

}  // namespace

void SetPreprocessorLimits(const PreprocessorLimits& limits) {
  g_preprocessorLimits = limits;
}

TokenParser* TokenParser::Create(uint32_t flags) {
  TokenParser* parser = new TokenParser();
  parser->Init(flags);
  return parser;
}

TokenParser::~TokenParser() = default;

void TokenParser::Init(uint32_t flags) {
  heldWord_.reset();
  SetTop(nullptr);
  keywords_ = nullptr;
  keywordIndexStale_ = true;
  // A fresh generation makes words stamped before this call fail the comparison in PushBack, so
  // they cannot be taken for words of the new setup.
  NewKeywordGeneration();
  userErrors_ = nullptr;
  ClearSymbols();
  pushedBack_.reset();
  frames_.reset();
  flags_ = flags;
  fastPath_ = true;
  errorCallback_ = nullptr;
  skipToEndOfFile_ = false;
  fileDepth_ = 0;
  expansionBytesLeft_ = g_preprocessorLimits.bytes;
  includesLeft_ = g_preprocessorLimits.files;
  directives_.clear();
}

void TokenParser::Release() {
  // Owned from here on: the parser is destroyed on every way out.
  std::unique_ptr<TokenParser> self(this);
  heldWord_.reset();
  while (top_) PopSource();
  // closing_ only borrows the definitions, so they are marked closed while definitions_ still owns
  // them.
  CloseExpansions();
  ClearSymbols();
  while (pushedBack_) {
    TokenPtr token(pushedBack_.release());
    pushedBack_.reset(token->TakeNext());
  }
  // Once one report has thrown, the frames left are released without one.
  std::exception_ptr thrown;
  // The report comes before the frame is unlinked, and the unlinking runs whether or not the
  // report threw, so the loop always advances. With three open frames and a callback that throws
  // on the first, one report is made and all three frames are freed.
  while (frames_) {
    if (!thrown) {
      try {
        Error(ERROR_UNMATCHED_DIRECTIVE);
      } catch (...) {
        thrown = std::current_exception();
      }
    }
    std::unique_ptr<CondFrame> frame = std::move(frames_);
    frames_ = frame->TakeNext();
  }
  Token::FreePool();
  CharToken::FreePool();
  IntegerToken::FreePool();
  FloatToken::FreePool();
  StringToken::FreePool();
  WhitespaceToken::FreePool();
  UnknownToken::FreePool();
  SymbolToken::FreePool();
  IdentifierToken::FreePool();
  CommentToken::FreePool();
  if (thrown) std::rethrow_exception(thrown);
}

// Errors

void TokenParser::ReportError(const char* message, int32_t /*code*/) {
  if (errorCallback_ != nullptr) errorCallback_(message);
}

void TokenParser::ReportLine(int32_t code, const char* message, const char* detail) {
  const std::string line =
      detail == nullptr
          ? CutLine(FormatText("Error -- %d, \"%s\" (line %d)", code, message, GetLine()))
          : CutLine(
                FormatText("Error -- %d, %s - \"%s\" (line %d)", code, message, detail, GetLine()));
  ReportError(line.c_str(), code);
}

namespace {

// Built-in codes win over the client's. The client's table is searched only when the built-in
// search stops at ERROR_TABLE_END, and it must end with a row of code -1, whose text serves as the
// message for a code found in neither table.
const char* FindMessage(int32_t code, const ErrorEntry* userErrors) {
  const ErrorEntry* row = kErrorMessages;
  while (row->code != code && row->code != ERROR_TABLE_END) ++row;
  if (row->code == ERROR_TABLE_END && userErrors != nullptr) {
    const ErrorEntry* user = userErrors;
    while (user->code != code && user->code != -1) ++user;
    return user->text != nullptr ? user->text : "";
  }
  return row->text;
}

}  // namespace

void TokenParser::Error(int32_t code) {
  const std::string message = FindMessage(code, userErrors_);
  ReportLine(code, message.c_str(), nullptr);
}

void TokenParser::ErrorWithDetail(int32_t code, const char* detail) {
  const std::string message = FindMessage(code, userErrors_);
  // A null detail becomes an empty one, because a null would make ReportLine choose the form
  // without detail.
  ReportLine(code, message.c_str(), detail != nullptr ? detail : "");
}

// Tables

namespace {

// The last number given to an installed keyword table, over all parsers.
uint64_t g_lastKeywordGeneration = 0;

}  // namespace

void TokenParser::NewKeywordGeneration() {
  // Counting up before use means the first number is 1, so 0, the field's value before Init, is
  // not handed out until the counter wraps.
  keywordGeneration_ = ++g_lastKeywordGeneration;
}

// Installing the same table again still makes a new generation and a stale index. The index is
// rebuilt only at the next lookup, so swapping tables without a lookup costs little.
const KeywordEntry* TokenParser::SetKeywordTable(const KeywordEntry* table) {
  const KeywordEntry* previous = keywords_;
  keywords_ = table;
  keywordIndexStale_ = true;
  NewKeywordGeneration();
  return previous;
}

void TokenParser::SetSymbolTable(const KeywordEntry* table) {
  ClearSymbols();
  if (table == nullptr) return;
  // The index is made as the nodes are: a report of a duplicate may throw.
  for (const KeywordEntry* row = table; row->id != -1; ++row) AddSymbol(row->text, row->id);
}

// rootByByte_ borrows nodes that root_ owns, so both are cleared together; otherwise the array
// would point at freed nodes.
void TokenParser::ClearSymbols() {
  root_.reset();
  std::fill(std::begin(rootByByte_), std::end(rootByByte_), nullptr);
}

// Walks the trie one character per level, adding nodes where the text leaves the known paths. With
// "=" already present, "==" reuses the first node and creates only a child '=' below it, which
// gets the id.
void TokenParser::AddSymbol(const char* text, int32_t id) {
  if (text == nullptr || *text == '\0') return;
  std::unique_ptr<SymbolTrieNode>* link = &root_;
  SymbolTrieNode* parent = nullptr;
  SymbolTrieNode* node = nullptr;
  for (const char* p = text; *p != '\0'; ++p) {
    node = link->get();
    while (node != nullptr && node->GetChar() != *p) node = node->GetNext();
    if (node == nullptr) {
      std::unique_ptr<SymbolTrieNode> created = SymbolTrieNode::Create(*p);
      created->SetParent(parent);
      // The old head of the level moves behind the new node before the new node takes its place in
      // the owning link, so no sibling is lost.
      created->SetNext(std::move(*link));
      *link = std::move(created);
      node = link->get();
      if (parent == nullptr) rootByByte_[static_cast<unsigned char>(*p)] = node;
    }
    parent = node;
    link = node->GetChildLink();
  }
  // An id of -1 marks a node that is only a prefix of longer symbols. For a duplicate the later
  // row's id wins, and it is stored before the report because the report may throw.
  const bool duplicate = node->GetId() != -1;
  node->SetId(id);
  if (duplicate) Error(ERROR_DUPLICATE_SYMBOL);
}

const char* TokenParser::GetKeywordName(int32_t id, const KeywordEntry* table) {
  if (table == nullptr) table = keywords_;
  if (table == nullptr) return nullptr;
  for (const KeywordEntry* row = table; row->id != -1; ++row) {
    if (row->id == id) return row->text;
  }
  return nullptr;
}

// Tokens

Token* TokenParser::NextTokenWithTable(const KeywordEntry* table, uint32_t set, uint32_t clear) {
  // The scope restores the old table even when NextToken throws. Restoring starts another
  // generation, so a word read here goes through PushBackInput if it is given back later.
  KeywordTableScope scope(this, table);
  return NextToken(set, clear);
}

void TokenParser::PushBackInput(Token* token, bool asComment, const char* prefix) {
  if (token == nullptr) return;
  if (!asComment) {
    const int32_t type = token->GetType();
    if (type >= TOKEN_END_OF_FILE && type <= TOKEN_FLOAT) {
      token->SetNext(pushedBack_.release());
      pushedBack_.reset(token);
    } else {
      PushSource(TokenTextSource::Create(token));
    }
    if (prefix != nullptr) {
      PushSource(OwnedBufferSource::Create(prefix, static_cast<int32_t>(std::strlen(prefix))));
    }
    return;
  }
  // Sources are read in the reverse order of pushing, so the token's text goes on first and the
  // comment opener last. With prefix "x" the input then reads "// * x " followed by the token's
  // text.
  PushSource(TokenTextSource::Create(token));
  if (prefix != nullptr) {
    PushSource(PushbackCharSource::Create(' ', Top()));
    PushSource(OwnedBufferSource::Create(prefix, static_cast<int32_t>(std::strlen(prefix))));
  }
  PushSource(OwnedBufferSource::Create("// * ", 5));
}

// The token is consumed whether or not it matches.
bool TokenParser::CheckNextToken(int32_t type) {
  TokenPtr token(NextToken(0, 0));
  return token->GetType() == type;
}

void TokenParser::SkipToTokenType(int32_t type) {
  for (;;) {
    TokenPtr token(NextToken(0, 0));
    const int32_t found = token->GetType();
    // The end of the file stops the search too, and the token found is given back, so the caller
    // learns which of the two happened by reading the next token.
    if (found == type || found == TOKEN_END_OF_FILE) {
      PushBack(token.release(), false, nullptr);
      return;
    }
  }
}

void TokenParser::SkipToEndOfFile() {
  skipToEndOfFile_ = true;
  char c;
  // ReadCharBelow clears the flag once it has popped a barrier source or emptied the stack, and
  // that ends the loop.
  while (skipToEndOfFile_ && ReadChar(&c)) {
  }
}

std::optional<std::string> TokenParser::GetFileName() {
  CharSource* top = Top();
  if (top == nullptr) return std::string();
  return top->GetFileName();
}

// Reads three integers, the first into the lowest byte: 255 128 0 gives 0x80FF. Only the low eight
// bits count, so 256 becomes 0. A token of another type is consumed, reported and answered with 0,
// the same value that 0 0 0 gives.
uint32_t TokenParser::ReadColor() {
  uint32_t color = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    TokenPtr token(NextToken(0, 0));
    if (token->GetType() != TOKEN_INTEGER) {
      Error(ERROR_EXPECTED_INTEGER);
      return 0;
    }
    color |= (static_cast<uint32_t>(token->GetInt()) & 0xFF) << shift;
  }
  return color;
}

// Tokens waiting in pushedBack_ are not included; a held word is, since Top() first makes it a
// source.
uint32_t TokenParser::TotalRemaining() {
  uint32_t total = 0;
  for (CharSource* s = Top(); s != nullptr; s = s->GetNext()) total += s->Remaining();
  return total;
}

// The input stack

void TokenParser::SetTop(std::unique_ptr<CharSource> source) {
  top_ = std::move(source);
  topFile_ = nullptr;
  topBuffer_ = nullptr;
  if (!top_) return;
  switch (top_->GetKind()) {
    case CharSource::Kind::kFile:
      topFile_ = static_cast<FileSource*>(top_.get());
      break;
    case CharSource::Kind::kBuffer:
      topBuffer_ = static_cast<BufferSource*>(top_.get());
      break;
    case CharSource::Kind::kPushback:
    case CharSource::Kind::kOther:
      break;
  }
}

void TokenParser::PushSource(std::unique_ptr<CharSource> source) {
  // A held word stands in front of the current top, so it must be on the stack before the new
  // source covers it. Top() releases the word before pushing it, so the nested call finds none and
  // the recursion ends.
  Top();
  if (source->GetKind() == CharSource::Kind::kFile) ++fileDepth_;
  source->SetNext(std::move(top_));
  SetTop(std::move(source));
}

// Needs a non-empty stack. The used source lives until the end of the method, so its open
// expansions can be collected into closing_ after it is unlinked.
void TokenParser::PopSource() {
  std::unique_ptr<CharSource> used = std::move(top_);
  SetTop(used->TakeNext());
  if (used->GetKind() == CharSource::Kind::kFile) --fileDepth_;
  used->CloseExpansions(&closing_);
}

void TokenParser::CloseExpansions() {
  for (TextDefinition* definition : closing_) definition->SetOpen(false);
  closing_.clear();
}

bool TokenParser::ReadCharBelow(char* out) {
  while (CharSource* top = Top()) {
    if (top->GetKind() == CharSource::Kind::kPushback) {
      // Not a barrier: delivered once, then off the stack.
      if (static_cast<PushbackCharSource*>(top)->TakeChar(out)) return true;
      PopSource();
      continue;
    }
    if (topBuffer_ != nullptr && topBuffer_->TakeChar(out)) return true;
    if (top->GetChar(out)) return true;
    const bool barrier = top->IsBarrier();
    // The source stays on the stack, so further reads keep failing here while the flag is set.
    if (barrier && (flags_ & PARSER_STOP_AT_SOURCE_END) != 0) return false;
    PopSource();
    if (skipToEndOfFile_ && barrier) break;
  }
  if (skipToEndOfFile_) {
    skipToEndOfFile_ = false;
    *out = static_cast<char>(0xFF);
    return true;
  }
  return false;
}

void TokenParser::UngetChar(char c) {
  // A file on top that just delivered c delivers it again, as a given-back
  // character in front of it would, with the same line.
  if (topFile_ != nullptr && topFile_->StepBack(c)) return;
  // Reached when a file is not on top or cannot step back. The current top is passed along for the
  // new source to refer to.
  PushSource(PushbackCharSource::Create(c, Top()));
}

bool TokenParser::SkipLine() {
  char c;
  for (;;) {
    if (topFile_ != nullptr) {
      // Up to the line feed, or all of the buffer, at once.
      uint32_t available = 0;
      const char* run = topFile_->Peek(&available);
      const void* end = std::memchr(run, '\n', available);
      // The line feed itself is left for ReadChar below. For "abc\nx" this advances by 3, and the
      // read then takes the '\n'. Without a line feed the whole buffer is passed, and ReadChar
      // moves on to what follows.
      topFile_->Advance(end != nullptr ? static_cast<uint32_t>(static_cast<const char*>(end) - run)
                                       : available);
    }
    if (!ReadChar(&c)) return false;
    if (c == '\n') return true;
  }
}

bool TokenParser::PushFile(const char* name, uint32_t chunk) {
  std::unique_ptr<FileSource> source = FileSource::CreateOpen(name, this, chunk);
  // A file that cannot be opened leaves the stack unchanged and is not reported here.
  if (!source) return false;
  PushOpenedFile(std::move(source));
  return true;
}

void TokenParser::PushOpenedFile(std::unique_ptr<FileSource> source) {
  const platform::FileIdentity identity = source->Identity();
  const std::pair<uint64_t, uint64_t> key(identity.volume, identity.index);
  // A file opened twice is pushed both times but listed once, recognised by volume and index
  // instead of by name.
  if (!inputFileSet_.contains(key)) {
    // The list and the set stay alike when either cannot grow.
    inputFiles_.push_back(identity);
    try {
      inputFileSet_.insert(key);
    } catch (...) {
      inputFiles_.pop_back();
      throw;
    }
  }
  PushSource(std::move(source));
}

void TokenParser::PushBuffer(const char* text, int32_t length) {
  PushSource(BufferSource::Create(text, length));
}

// KeywordTableScope

KeywordTableScope::KeywordTableScope(TokenParser* parser, const KeywordEntry* table)
    : parser_(parser), previous_(parser->SetKeywordTable(table)) {}

KeywordTableScope::~KeywordTableScope() {
  parser_->SetKeywordTable(previous_);
}
