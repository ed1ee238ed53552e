// The preprocessor: directives after '#' and the expansion of definitions.

#include "tokens/preprocessor.h"

#include <cstring>

#include "tokens/restore.h"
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

void TextDefinition::SetValue(const char* text) {
  value_ = text != nullptr ? text : "";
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

TokenPtr TokenParser::ReadDirectiveName() {
  TokenPtr name;
  {
    Restore<bool> expand(&expandNames_);
    // With expansion on, the name of an existing definition would be replaced by its value, and
    // #ifdef would test the value's first token instead of the name.
    expandNames_ = false;
    name.reset(NextToken(0, 0));
  }
  if (name->GetType() != TOKEN_IDENTIFIER) {
    Error(ERROR_EXPECTED_IDENTIFIER);
    name.reset();
    SkipLine();
  }
  return name;
}

Token* TokenParser::HandleDirective() {
  // A '#' met while another directive reads its name or argument begins a
  // directive of its own; beyond this depth it is taken as an invalid name.
  if (directiveDepth_ >= kMaxDirectiveNesting) {
    Error(ERROR_INVALID_DIRECTIVE);
    SkipLine();
    return nullptr;
  }
  Restore<int32_t> depth(&directiveDepth_);
  ++directiveDepth_;

  TokenPtr name;
  {
    // The client's table may list directive names (else, endif) as keywords.
    Restore<uint32_t> flags(&flags_);
    flags_ |= PARSER_NO_KEYWORDS;
    name.reset(ScanToken());
  }
  if (!name) return nullptr;
  // The end token becomes this method's result, which ScanToken hands on; nullptr makes
  // ScanToken's loop read further.
  if (name->GetType() == TOKEN_END_OF_FILE) return name.release();
  if (name->GetType() != TOKEN_IDENTIFIER) {
    Error(ERROR_INVALID_DIRECTIVE);
    name.reset();
    SkipLine();
    return nullptr;
  }
  const int32_t id = LookupDirective(name->GetText());
  name.reset();

  // In skipped text #include, #define and #undefine do nothing, but the conditionals still push,
  // flip and pop frames, so that each #endif closes its own block.
  const bool skipping = frames_ && frames_->IsSkipping();
  switch (id) {
    case DIRECTIVE_INCLUDE: {
      if (skipping) break;
      TokenPtr file(NextToken(0, 0));
      if (file->GetType() != TOKEN_STRING) {
        Error(ERROR_INCLUDE_FILE_NOT_FOUND);
        file.reset();
        SkipLine();
        break;
      }
      if (fileDepth_ >= kMaxIncludeDepth) {
        ReportLine(ERROR_INCLUDE_FILE_NOT_FOUND, "Include nesting too deep", file->GetText());
        break;
      }
      PushFile(file->GetText(), 0);
      break;
    }
    case DIRECTIVE_IFDEF:
    case DIRECTIVE_IFNDEF: {
      if (skipping) {
        // Only the top frame is asked whether to skip, so the nested block needs a frame that
        // skips by itself. Its name is not read, as it cannot change the outcome.
        PushFrame(NestedSkipFrame::Create());
        break;
      }
      TokenPtr argument = ReadDirectiveName();
      if (!argument) break;
      const bool defined = defines_.Find(argument->GetText()) != nullptr;
      // The argument is whether to skip: for a defined name, #ifdef passes false and #ifndef
      // passes true.
      PushFrame(CondFrame::Create(id == DIRECTIVE_IFDEF ? !defined : defined));
      break;
    }
    case DIRECTIVE_ENDIF:
      if (!frames_) {
        Error(ERROR_UNMATCHED_DIRECTIVE);
      } else {
        std::unique_ptr<CondFrame> closed = std::move(frames_);
        // The outer frames are taken out before closed is destroyed, since its destructor takes
        // down whatever is still linked below it.
        frames_ = closed->TakeNext();
      }
      break;
    case DIRECTIVE_ELSE:
      if (!frames_ || !frames_->Else()) Error(ERROR_UNMATCHED_DIRECTIVE);
      break;
    case DIRECTIVE_DEFINE: {
      if (skipping) break;
      TokenPtr argument = ReadDirectiveName();
      if (!argument) break;
      // The table gets a bare pointer and definitions_ owns the object, which stays at its address
      // when the unique_ptr moves. A refused duplicate is destroyed at the end of this case.
      std::unique_ptr<TextDefinition> definition = TextDefinition::Create(argument->GetText());
      // The raw rest of the line, its leading blank and any carriage return kept.
      std::string value;
      // After "#define MAX 10" the value is " 10". The line feed is consumed but not stored, and
      // the end of the input ends the value too.
      char c;
      while (ReadChar(&c) && c != '\n') value += c;
      definition->SetValue(std::move(value));
      // A name defined already keeps its first definition, without an error.
      if (defines_.Add(definition.get())) definitions_.push_back(std::move(definition));
      break;
    }
    case DIRECTIVE_UNDEFINE: {
      if (skipping) break;
      TokenPtr argument = ReadDirectiveName();
      if (!argument) break;
      // Only the table entry goes. The object stays in definitions_, because an expansion still on
      // the input stack may be reading its text.
      defines_.Erase(argument->GetText());
      break;
    }
    default:
      Error(ERROR_INVALID_DIRECTIVE);
      SkipLine();
      break;
  }
  return nullptr;
}

bool TokenParser::ExpandDefine(TextDefinition* definition) {
  // Open while its source is on the stack and until the token that its value
  // ends in has been scanned (with every expansion that token began).
  if (definition->IsOpen()) return false;
  definition->SetOpen(true);
  std::vector<TextDefinition*> closing;
  // Left in closing_, these would be closed on the next round of ScanToken's loop. With A defined
  // as B and B as A, reading A opens A, and B takes A along in its list; the A in B's value then
  // finds A still open and stays a word.
  closing.swap(closing_);
  PushSource(DefineExpansionSource::Create(definition, std::move(closing)));
  return true;
}
