#include "compiler/control_flow.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <utility>

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "compiler/variable.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

LabelList g_labels;

namespace {

constexpr int kMaxBlockDepth = 1000;
int g_blockDepth = 0;  // if and while blocks open right now

// Counts one open block for as long as its body is parsed, also when a fatal
// error unwinds through it.
class OpenBlock {
 public:
  OpenBlock() { ++g_blockDepth; }
  ~OpenBlock() { --g_blockDepth; }
  OpenBlock(const OpenBlock&) = delete;
  OpenBlock& operator=(const OpenBlock&) = delete;
};

void CheckBlockDepth() {
  if (g_blockDepth >= kMaxBlockDepth) g_compiler.Error("Nesting deeper than 1000 levels");
}

// Generated labels share the variable counter.
int32_t DrawNumber() {
  return g_nextVariableIndex++;
}

// Generated names end in a line feed and begin with '!': no identifier can
// hold either, so they never meet the name of a label statement.
std::string GeneratedLabelName(std::string_view prefix, int32_t n) {
  char text[32];
  std::memcpy(text, prefix.data(), prefix.size());
  char* end = std::to_chars(text + prefix.size(), text + sizeof text - 1, n).ptr;
  *end++ = '\n';
  return std::string(text, end);
}

std::string IfLabelName(int32_t n) {
  return GeneratedLabelName("!IF", n);
}

std::string WhileLabelName(int32_t n) {
  return GeneratedLabelName("!WHILE", n);
}

// The name of a label or jump target, checked where it is stored.
std::string StoredName(const char* name) {
  CheckNameLength(name);
  return name;
}

LabelStatement* FindLabelOrFail(const std::string& name) {
  LabelStatement* label = FindLabel(name.c_str());
  if (label == nullptr) g_compiler.Error("Unknown label '%s'", name.c_str());
  return label;
}

// The resolve pass: the placeholder at `at` becomes the label's position.
void PatchJump(int32_t at, const std::string& labelName) {
  LabelStatement* label = FindLabelOrFail(labelName);
  g_codeBuffer.SetPosition(at);
  g_codeBuffer.WriteInt(static_cast<uint32_t>(label->GetPosition()));
}

}  // namespace

LabelStatement* AddLabel(const char* name) {
  static LabelStatement unplaced("", 0);
  if (!g_codeBuffer.KeepsItems()) {
    g_labels.AddName(name, &unplaced);
    return &unplaced;
  }
  auto label = std::make_unique<LabelStatement>(name, g_nextVariableIndex);
  LabelStatement* raw = label.get();
  g_labels.push_back(raw);
  g_codeBuffer.AddLabel(std::move(label));
  return raw;
}

LabelStatement* FindLabel(const char* name) {
  return g_labels.FindFirst(name);
}

void LabelList::push_back(LabelStatement* label) {
  labels_.push_back(label);
  first_.Add(label->GetName(), label);
}

void LabelList::AddName(const char* name, LabelStatement* unplaced) {
  unplaced_ = unplaced;
  if (FindFirst(name) != nullptr) return;
  const std::string_view text(name);
  if (names_.size() + text.size() + 1 >= UINT32_MAX) {
    longNames_.emplace(text, unplaced);
    return;
  }
  if ((nameCount_ + 1) * 4 > nameSlots_.size() * 3) GrowNames();
  const size_t mask = nameSlots_.size() - 1;
  size_t slot = std::hash<std::string_view>{}(text)&mask;
  while (nameSlots_[slot] != 0) slot = (slot + 1) & mask;
  nameSlots_[slot] = static_cast<uint32_t>(names_.size() + 1);
  names_ += text;
  names_ += '\0';
  ++nameCount_;
}

void LabelList::GrowNames() {
  std::vector<uint32_t> slots(std::max<size_t>(16, nameSlots_.size() * 2), 0);
  const size_t mask = slots.size() - 1;
  for (const uint32_t entry : nameSlots_) {
    if (entry == 0) continue;
    size_t slot = std::hash<std::string_view>{}(names_.c_str() + entry - 1) & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = entry;
  }
  nameSlots_.swap(slots);
}

bool LabelList::HasName(std::string_view name) const {
  if (nameSlots_.empty()) return false;
  const size_t mask = nameSlots_.size() - 1;
  for (size_t slot = std::hash<std::string_view>{}(name)&mask; nameSlots_[slot] != 0;
       slot = (slot + 1) & mask) {
    if (name == std::string_view(names_.c_str() + nameSlots_[slot] - 1)) return true;
  }
  return false;
}

void LabelList::clear() {
  labels_.clear();
  first_.clear();
  longNames_.clear();
  std::string().swap(names_);
  std::vector<uint32_t>().swap(nameSlots_);
  nameCount_ = 0;
}

LabelStatement* LabelList::FindFirst(const char* name) const {
  if (LabelStatement* label = first_.Find(NameKey(name))) return label;
  if (!longNames_.empty()) {
    const auto it = longNames_.find(name);
    if (it != longNames_.end()) return it->second;
  }
  return HasName(name) ? unplaced_ : nullptr;
}

// label-statement -> "label" identifier
LabelStatement::LabelStatement() : Statement(KW_LABEL) {}

LabelStatement::LabelStatement(const char* name, int32_t number) : name_(name), number_(number) {}

void LabelStatement::Parse(Token* t) {
  Statement::Parse(t);
  Token* name = g_compiler.GetToken();
  if (name->GetType() != TOKEN_IDENTIFIER) g_compiler.Error("Expecting identifier for Label");
  if (FindLabel(name->GetText()) != nullptr) {
    g_compiler.Error("Label '%s' already defined", name->GetText());
  }
  const std::string text = StoredName(name->GetText());
  g_compiler.AcceptToken(name);
  g_compiler.EndStatement();
  AddLabel(text.c_str());
}

void LabelStatement::GenerateCode() {
  position_ = g_codeBuffer.GetPosition();
}

// goto-statement -> "goto" identifier
GotoStatement::GotoStatement() : Statement(KW_GOTO) {}

GotoStatement::GotoStatement(std::string name) : name_(std::move(name)) {}

void GotoStatement::Parse(Token* t) {
  Statement::Parse(t);
  Token* name = g_compiler.GetToken();
  if (name->GetType() != TOKEN_IDENTIFIER) g_compiler.Error("Expecting identifier for Goto");
  std::string text = StoredName(name->GetText());
  g_compiler.AcceptToken(name);
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<GotoStatement>(std::move(text)));
}

// CODE_GOTO, u32 position; the label's number stands there until resolved.
void GotoStatement::GenerateCode() {
  g_codeBuffer.WriteByte(CODE_GOTO);
  LabelStatement* label = FindLabelOrFail(name_);
  patchAt_ = g_codeBuffer.WriteInt(static_cast<uint32_t>(label->GetNumber()));
}

void GotoStatement::Resolve() {
  PatchJump(patchAt_, name_);
}

// if-statement -> "if" value comparison value statements {"else" statements} "endif"
IfStatement::IfStatement() : Statement(KW_IF) {}

IfStatement::IfStatement(std::unique_ptr<Value> left, int32_t cond, std::unique_ptr<Value> right)
    : left_(std::move(left)), right_(std::move(right)), cond_(cond) {
  falseLabel_ = endLabel_ = DrawNumber();
}

// comparison -> ("=" | "<" | ">" | "!") ["="]
void IfStatement::ParseComparison() {
  Token* t = g_compiler.GetToken();
  switch (t->GetType()) {
    case SYM_ASSIGN:
      cond_ = COND_EQUAL;
      break;
    case SYM_LESS:
      cond_ = COND_LESS_THAN;
      break;
    case SYM_GREATER:
      cond_ = COND_GREATER_THAN;
      break;
    case SYM_BANG:
      cond_ = COND_NOT_EQUAL;
      break;
    default:
      g_compiler.Error("Unknown comparison operand for 'if'");
  }
  g_compiler.AcceptToken(t);

  t = g_compiler.GetToken();
  switch (t->GetType()) {
    case SYM_ASSIGN:
      if (cond_ == COND_LESS_THAN) cond_ = COND_LESS_THAN_EQUAL;
      if (cond_ == COND_GREATER_THAN) cond_ = COND_GREATER_THAN_EQUAL;
      g_compiler.AcceptToken(t);
      break;
    case SYM_LESS:
    case SYM_GREATER:
    case SYM_BANG:
      g_compiler.Error("Unknown comparison for 'if'");
    default:
      g_compiler.UngetToken(t);
  }
}

void IfStatement::ParseCondition(const char* firstMissing, const char* secondMissing) {
  left_ = ParseValue();
  if (!left_) g_compiler.Error("%s", firstMissing);
  ParseComparison();
  right_ = ParseValue();
  if (!right_) g_compiler.Error("%s", secondMissing);
}

void IfStatement::ParseBlock(std::unique_ptr<IfStatement> node) {
  IfStatement* block = node.get();
  // A node that the buffer no longer keeps still has to last while its body
  // is read.
  std::unique_ptr<IfStatement> unkept;
  if (g_codeBuffer.KeepsItems()) {
    g_codeBuffer.AddStatement(std::move(node));
  } else {
    block->placesLabels_ = false;
    unkept = std::move(node);
  }
  OpenBlock open;
  g_compiler.ParseStatements(block);
}

void IfStatement::Parse(Token* t) {
  CheckBlockDepth();
  Statement::Parse(t);
  ParseCondition("Missing first value for 'if' statement",
                 "Missing second value for 'if' statement");
  auto node = std::make_unique<IfStatement>(std::move(left_), cond_, std::move(right_));
  g_compiler.EndStatement();
  ParseBlock(std::move(node));
}

int32_t IfStatement::MatchesBlockEnd(Token* t) {
  switch (t->GetType()) {
    case KW_ELSE:
      return MATCH_OK;
    case KW_ENDIF:
      return MATCH_END;
    default:
      return MATCH_NONE;
  }
}

// The block words end no statement: their text leads the next statement's.
void IfStatement::ParseBlockEnd(Token* t) {
  Statement::ParseBlockEnd(t);
  if (t->GetType() == KW_ELSE) {
    falseLabel_ = DrawNumber();
    if (placesLabels_) {
      g_codeBuffer.AddStatement(std::make_unique<GotoStatement>(IfLabelName(endLabel_)));
      AddLabel(IfLabelName(falseLabel_).c_str());
    }
  } else if (placesLabels_) {
    AddLabel(IfLabelName(endLabel_).c_str());
  }
  g_compiler.AcceptToken(t);
}

void IfStatement::GenerateCode() {
  left_->EmitPush();
  right_->EmitPush();
  g_codeBuffer.WriteByte(CODE_IF);
  g_codeBuffer.WriteByte(static_cast<uint8_t>(cond_));
  patchAt_ = g_codeBuffer.WriteInt(static_cast<uint32_t>(endLabel_));
}

void IfStatement::Resolve() {
  PatchJump(patchAt_, IfLabelName(falseLabel_));
}

// while-statement -> "while" value comparison value statements "endwhile"
WhileStatement::WhileStatement() : IfStatement(KW_WHILE) {}

WhileStatement::WhileStatement(std::unique_ptr<Value> left, int32_t cond,
                               std::unique_ptr<Value> right)
    : IfStatement(std::move(left), cond, std::move(right)) {
  loopLabel_ = DrawNumber();
  // A node made once the buffer keeps no more items is not kept either.
  if (g_codeBuffer.KeepsItems()) AddLabel(WhileLabelName(loopLabel_).c_str());
}

void WhileStatement::Parse(Token* t) {
  CheckBlockDepth();
  Statement::Parse(t);
  ParseCondition("Missing first value for 'while' statement",
                 "Missing second value for 'while' statement");
  // The loop's label goes in first, so every pass runs the debug text again.
  auto node = std::make_unique<WhileStatement>(std::move(left_), cond_, std::move(right_));
  g_compiler.EndStatement();
  ParseBlock(std::move(node));
}

int32_t WhileStatement::MatchesBlockEnd(Token* t) {
  return t->GetType() == KW_ENDWHILE ? MATCH_END : MATCH_NONE;
}

void WhileStatement::ParseBlockEnd(Token* t) {
  Statement::ParseBlockEnd(t);
  if (placesLabels_) {
    g_codeBuffer.AddStatement(std::make_unique<GotoStatement>(WhileLabelName(loopLabel_)));
    AddLabel(IfLabelName(falseLabel_).c_str());
  }
  g_compiler.AcceptToken(t);
}

// on-statement -> "on" value comparison value "goto" identifier
OnStatement::OnStatement() : IfStatement(KW_ON) {}

OnStatement::OnStatement(std::unique_ptr<Value> left, int32_t cond, std::unique_ptr<Value> right,
                         std::string target)
    : IfStatement(std::move(left), cond, std::move(right)), target_(std::move(target)) {}

int32_t OnStatement::MatchesBlockEnd(Token* t) {
  return Statement::MatchesBlockEnd(t);
}

void OnStatement::ParseBlockEnd(Token* t) {
  Statement::ParseBlockEnd(t);
}

void OnStatement::Parse(Token* t) {
  Statement::Parse(t);
  ParseCondition("Missing first value for 'on' statement",
                 "Missing second value for 'on' statement");
  g_compiler.Expect(KW_GOTO, "Expecting 'goto' after second value for 'on' statement");
  Token* name = g_compiler.GetToken();
  if (name->GetType() != TOKEN_IDENTIFIER) {
    g_compiler.Error("Expecting identifier after 'goto' for 'on' statement");
  }
  std::string target = StoredName(name->GetText());
  g_compiler.AcceptToken(name);
  auto node =
      std::make_unique<OnStatement>(std::move(left_), cond_, std::move(right_), std::move(target));
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::move(node));
}

// Unlike CODE_IF, the opcode comes before the pushes.
void OnStatement::GenerateCode() {
  g_codeBuffer.WriteByte(CODE_ON);
  left_->EmitPush();
  right_->EmitPush();
  g_codeBuffer.WriteByte(static_cast<uint8_t>(cond_));
  LabelStatement* label = FindLabelOrFail(target_);
  patchAt_ = g_codeBuffer.WriteInt(static_cast<uint32_t>(label->GetNumber()));
}

void OnStatement::Resolve() {
  PatchJump(patchAt_, target_);
}
