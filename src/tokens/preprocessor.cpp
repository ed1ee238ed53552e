// The preprocessor: directives after '#' and the expansion of definitions.

#include "tokens/preprocessor.h"

#include <cstring>

#include "tokens/token_parser.h"

// LookupDirective walks these rows with strcmp, so names match by case, and the row with id -1
// ends the walk before its text is compared.
const KeywordEntry kDirectives[] = {
    {"include", DIRECTIVE_INCLUDE},   {"ifdef", DIRECTIVE_IFDEF},
    {"ifndef", DIRECTIVE_IFNDEF},     {"endif", DIRECTIVE_ENDIF},
    {"else", DIRECTIVE_ELSE},         {"define", DIRECTIVE_DEFINE},
    {"undefine", DIRECTIVE_UNDEFINE}, {"", -1},
};

// Definition

void Definition::Init(const char* name) {
  name_ = name != nullptr ? name : "";
}

std::unique_ptr<TextDefinition> TextDefinition::Create(const char* name) {
  std::unique_ptr<TextDefinition> definition(new TextDefinition());
  definition->Init(name);
  return definition;
}

void TextDefinition::Init(const char* name) {
  Definition::Init(name);
  value_.clear();
}

void TextDefinition::SetValue(std::string text) {
  value_ = std::move(text);
}

// DefineTable

bool DefineTable::Add(Definition* definition) {
  if (!entries_.emplace(definition->GetName(), definition).second) return false;
  const unsigned char first = static_cast<unsigned char>(definition->GetName()[0]);
  // One bit per byte value over four words: 'a' is 97, so it sets bit 33 of word 1. An empty name
  // sets bit 0 of word 0 through its NUL.
  firstBytes_[first >> 6] |= uint64_t{1} << (first & 63);
  return true;
}

Definition* DefineTable::FindEntry(const char* name) const {
  const auto found = entries_.find(std::string_view(name));
  return found == entries_.end() ? nullptr : found->second;
}

void DefineTable::Erase(const char* name) {
  if (name == nullptr) return;
  const auto found = entries_.find(std::string_view(name));
  // The first-byte bit stays set, as other names may share it. MayHold can then answer true for a
  // name that is gone, and FindEntry settles it.
  if (found != entries_.end()) entries_.erase(found);
}

// Conditional frames

CondFrame::~CondFrame() {
  // One by one: deep nesting must not be destroyed by recursion.
  while (next_) next_ = std::move(next_->next_);
}

std::unique_ptr<CondFrame> CondFrame::Create(bool skip) {
  return std::unique_ptr<CondFrame>(new CondFrame(skip));
}

bool CondFrame::Else() {
  if (!elseSeen_) {
    // Only the first #else flips skip_; a later one leaves it as it is.
    elseSeen_ = true;
    skip_ = !skip_;
  }
  return elseSeen_;
}

std::unique_ptr<CondFrame> NestedSkipFrame::Create() {
  return std::unique_ptr<CondFrame>(new NestedSkipFrame());
}

bool NestedSkipFrame::Else() {
  elseSeen_ = true;
  return elseSeen_;
}

// Directives

int32_t TokenParser::LookupDirective(const char* name) {
  for (const KeywordEntry* row = kDirectives; row->id != -1; ++row) {
    if (std::strcmp(row->text, name) == 0) return row->id;
  }
  return -1;
}

void TokenParser::PushFrame(std::unique_ptr<CondFrame> frame) {
  // The old top must move into the new frame before frames_ is overwritten, or the outer frames
  // would be destroyed.
  frame->SetNext(std::move(frames_));
  frames_ = std::move(frame);
}

// A directive's name and its argument are tokens, read as the scanner reads
// any token: a '#' among them begins a directive of its own, which is read
// to its end first and passes its result (nothing, or the end of the input)
// to the read of the directive outside it. The directives being read wait
// on a stack of their own, not on the call stack, however many nest.

bool TokenParser::BeginDirective() {
  const bool outermost = directives_.empty();
  if (!outermost && directives_.back().read == PendingDirective::Read::kName) {
    // Begun while the innermost waits for its name, which set NO_KEYWORDS
    // and changed nothing else: one more of the record's run.
    ++directives_.back().hashes;
  } else {
    directives_.push_back(
        PendingDirective{PendingDirective::Read::kName, -1, flags_, expandNames_});
  }
  // The client's table may list directive names (else, endif) as keywords.
  flags_ |= PARSER_NO_KEYWORDS;
  return outermost;
}

void TokenParser::AbandonDirectives() {
  if (directives_.empty()) return;
  flags_ = directives_.front().flags;
  expandNames_ = directives_.front().expandNames;
  directives_.clear();
}

Token* TokenParser::HandleDirective(Token* read) {
  while (read != nullptr) {
    if (directives_.empty()) return read;
    PendingDirective& directive = directives_.back();
    TokenPtr token(read);
    read = nullptr;
    switch (directive.read) {
      case PendingDirective::Read::kName: {
        flags_ = InnermostFlags(directive);
        if (token->GetType() == TOKEN_END_OF_FILE) {
          // The input ended after the '#': the end is the directive's result.
          PopDirective();
          read = token.release();
          continue;
        }
        if (token->GetType() != TOKEN_IDENTIFIER) {
          Error(ERROR_INVALID_DIRECTIVE);
          token.reset();
          SkipLine();
          break;
        }
        const int32_t id = LookupDirective(token->GetText());
        token.reset();
        if (NameDirective(id)) {
          // Its argument is the next token, as NextToken reads it.
          read = TakePushedBack();
          continue;
        }
        break;
      }
      case PendingDirective::Read::kArgument:
        // Tokens of a skipped block are dropped, the end of the input is not.
        if (frames_ && frames_->IsSkipping() && token->GetType() != TOKEN_END_OF_FILE) {
          token.reset();
          read = TakePushedBack();
          continue;
        }
        ArgumentDirective(directive, std::move(token));
        break;
    }
    // Done, with nothing to hand on: the read below goes on.
    PopDirective();
    return nullptr;
  }
  return nullptr;
}

bool TokenParser::NameDirective(int32_t id) {
  const bool skipping = frames_ && frames_->IsSkipping();
  switch (id) {
    case DIRECTIVE_INCLUDE:
      if (skipping) return false;
      break;
    case DIRECTIVE_IFDEF:
    case DIRECTIVE_IFNDEF:
      if (skipping) {
        PushFrame(NestedSkipFrame::Create());
        return false;
      }
      // A name argument is taken as written, unexpanded.
      expandNames_ = false;
      break;
    case DIRECTIVE_ENDIF:
      if (!frames_) {
        Error(ERROR_UNMATCHED_DIRECTIVE);
      } else {
        std::unique_ptr<CondFrame> closed = std::move(frames_);
        frames_ = closed->TakeNext();
      }
      return false;
    case DIRECTIVE_ELSE:
      if (!frames_ || !frames_->Else()) Error(ERROR_UNMATCHED_DIRECTIVE);
      return false;
    case DIRECTIVE_DEFINE:
    case DIRECTIVE_UNDEFINE:
      if (skipping) return false;
      expandNames_ = false;
      break;
    default:
      Error(ERROR_INVALID_DIRECTIVE);
      SkipLine();
      return false;
  }
  PendingDirective& run = directives_.back();
  if (run.hashes == 1) {
    run.read = PendingDirective::Read::kArgument;
    run.id = id;
    return true;
  }
  // The innermost of a run leaves it.
  --run.hashes;
  const PendingDirective innermost{PendingDirective::Read::kArgument, id, InnermostFlags(run),
                                   run.expandNames};
  directives_.push_back(innermost);
  return true;
}

void TokenParser::ArgumentDirective(const PendingDirective& directive, TokenPtr argument) {
  if (directive.id == DIRECTIVE_INCLUDE) {
    if (argument->GetType() != TOKEN_STRING) {
      Error(ERROR_INCLUDE_FILE_NOT_FOUND);
      argument.reset();
      SkipLine();
      return;
    }
    if (fileDepth_ >= kMaxIncludeDepth) {
      ReportLine(ERROR_INCLUDE_FILE_NOT_FOUND, "Include nesting too deep", argument->GetText());
      return;
    }
    IncludeFile(argument->GetText());
    return;
  }
  expandNames_ = directive.expandNames;
  if (argument->GetType() != TOKEN_IDENTIFIER) {
    Error(ERROR_EXPECTED_IDENTIFIER);
    argument.reset();
    SkipLine();
    return;
  }
  switch (directive.id) {
    case DIRECTIVE_IFDEF:
    case DIRECTIVE_IFNDEF: {
      const bool defined = defines_.Find(argument->GetText()) != nullptr;
      PushFrame(CondFrame::Create(directive.id == DIRECTIVE_IFDEF ? !defined : defined));
      break;
    }
    case DIRECTIVE_DEFINE: {
      std::unique_ptr<TextDefinition> definition = TextDefinition::Create(argument->GetText());
      // The raw rest of the line, its leading blank and any carriage return kept.
      std::string value;
      char c;
      while (ReadChar(&c) && c != '\n') value += c;
      definition->SetValue(std::move(value));
      // A name defined already keeps its first definition, without an error.
      if (defines_.Add(definition.get())) definitions_.push_back(std::move(definition));
      break;
    }
    case DIRECTIVE_UNDEFINE:
      defines_.Erase(argument->GetText());
      break;
    default:
      break;
  }
}

bool TokenParser::ExpandName(const char* word) {
  Definition* definition = defines_.Find(word);
  return definition != nullptr && ExpandDefine(static_cast<TextDefinition*>(definition));
}

void TokenParser::IncludeFile(const char* name) {
  std::unique_ptr<FileSource> source = FileSource::CreateOpen(name, this, 0);
  if (!source) return;
  const uint32_t size = source->Remaining();
  if (includesLeft_ == 0 || size > expansionBytesLeft_) {
    ReportExpansionLimit(name);
    return;
  }
  --includesLeft_;
  expansionBytesLeft_ -= size;
  PushOpenedFile(std::move(source));
}

void TokenParser::ReportExpansionLimit(const char* name) {
  ReportLine(ERROR_BUFFER_CREATION_FAILED, "Expansion limit reached", name);
}

bool TokenParser::ExpandDefine(TextDefinition* definition) {
  // Open while its source is on the stack and until the token that its value
  // ends in has been scanned (with every expansion that token began).
  if (definition->IsOpen()) return false;
  // Refused past the limit as an open one is: the name stands for itself.
  const size_t length = definition->GetLength();
  if (length > expansionBytesLeft_) {
    ReportExpansionLimit(definition->GetName());
    return false;
  }
  expansionBytesLeft_ -= length;
  definition->SetOpen(true);
  std::vector<TextDefinition*> closing;
  closing.swap(closing_);
  PushSource(DefineExpansionSource::Create(definition, std::move(closing)));
  return true;
}
