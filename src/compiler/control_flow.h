#pragma once
// Labels and control flow: label, goto, if/else/endif, while/endwhile and
// on ... goto. Jumps write a placeholder while the code is generated and
// patch it with their label's position in the resolve pass.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/statement.h"
#include "compiler/value.h"
#include "tokens/name_index.h"

class LabelStatement;

// Labels in order of creation, with an index by name that finds what a walk
// from the first label would find, without the walk.
class LabelList {
 public:
  using const_iterator = std::vector<LabelStatement*>::const_iterator;

  void push_back(LabelStatement* label);
  // Indexes the name of a label that is never placed (the code is certain to
  // overflow before it): a lookup of the name finds unplaced. Such names are
  // held compactly, a few bytes beyond their text.
  void AddName(const char* name, LabelStatement* unplaced);
  void clear();
  // The first label whose name equals name byte for byte, or nullptr.
  LabelStatement* FindFirst(const char* name) const;

  bool empty() const { return labels_.empty(); }
  size_t size() const { return labels_.size(); }
  const_iterator begin() const { return labels_.begin(); }
  const_iterator end() const { return labels_.end(); }

 private:
  bool HasName(std::string_view name) const;
  void GrowNames();

  std::vector<LabelStatement*> labels_;
  NameIndex<LabelStatement> first_;  // a later label of the same name is not indexed
  // Names of AddName past what an offset into names_ holds.
  std::unordered_map<std::string, LabelStatement*> longNames_;
  // The names of AddName: their texts one after another, each ended by a NUL
  // (no name holds one), and an open-addressing table of 1 + the offset of
  // each text (0: an empty slot), at most three quarters full.
  std::string names_;
  std::vector<uint32_t> nameSlots_;
  size_t nameCount_ = 0;
  LabelStatement* unplaced_ = nullptr;
};

// Every label of the script being compiled, in order of creation; the code
// buffer owns them. Emptied by Compiler::Reset.
extern LabelList g_labels;

// Creates a label numbered with the current g_nextVariableIndex and appends it
// to g_labels and to the code items. No duplicate test. Once the code items
// are no longer kept only the name is indexed, for the duplicate test and for
// the jumps kept before, which need the label to exist and nothing more.
LabelStatement* AddLabel(const char* name);
// The first label whose name equals name (case counts), or nullptr.
LabelStatement* FindLabel(const char* name);

class LabelStatement : public Statement {
 public:
  LabelStatement();
  LabelStatement(const char* name, int32_t number);
  void Parse(Token* t) override;
  // Writes nothing: records where the next item's code begins.
  void GenerateCode() override;

  const char* GetName() const { return name_.c_str(); }
  int32_t GetNumber() const { return number_; }
  int32_t GetPosition() const { return position_; }

 private:
  std::string name_;
  int32_t number_ = 0;
  int32_t position_ = 0;
};

class GotoStatement : public Statement {
 public:
  GotoStatement();
  explicit GotoStatement(std::string name);
  void Parse(Token* t) override;
  void GenerateCode() override;
  void Resolve() override;

 private:
  std::string name_;
  int32_t patchAt_ = 0;
};

class IfStatement : public Statement {
 public:
  IfStatement();
  // Draws one label number for falseLabel and endLabel.
  IfStatement(std::unique_ptr<Value> left, int32_t cond, std::unique_ptr<Value> right);
  int32_t MatchesBlockEnd(Token* t) override;
  void Parse(Token* t) override;
  void ParseBlockEnd(Token* t) override;
  // push left, push right, CODE_IF, u8 cond, u32 jump when false.
  void GenerateCode() override;
  void Resolve() override;

  // Reads "=", "==", "<", "<=", ">", ">=", "!" or "!=" into cond.
  void ParseComparison();

 protected:
  explicit IfStatement(int32_t tokenId) : Statement(tokenId) {}
  // Reads value comparison value into left, cond and right.
  void ParseCondition(const char* firstMissing, const char* secondMissing);
  // Parses the block's body with the node as its owner.
  static void ParseBlock(std::unique_ptr<IfStatement> node);

  std::unique_ptr<Value> left_;
  std::unique_ptr<Value> right_;
  int32_t cond_ = 0;
  int32_t patchAt_ = 0;
  int32_t falseLabel_ = 0;  // the last else-part, or the end of the block
  int32_t endLabel_ = 0;    // placed at endif
  // False for a node that the code buffer did not keep: nothing kept jumps to
  // the labels of its block, so they are not made.
  bool placesLabels_ = true;
};

class WhileStatement : public IfStatement {
 public:
  WhileStatement();
  // Also draws loopLabel and places its label at once: the top of the loop.
  WhileStatement(std::unique_ptr<Value> left, int32_t cond, std::unique_ptr<Value> right);
  int32_t MatchesBlockEnd(Token* t) override;
  void Parse(Token* t) override;
  void ParseBlockEnd(Token* t) override;

 private:
  int32_t loopLabel_ = 0;
};

class OnStatement : public IfStatement {
 public:
  OnStatement();
  // Draws one number, which numbers nothing.
  OnStatement(std::unique_ptr<Value> left, int32_t cond, std::unique_ptr<Value> right,
              std::string target);
  // on opens no block.
  int32_t MatchesBlockEnd(Token* t) override;
  void ParseBlockEnd(Token* t) override;
  void Parse(Token* t) override;
  // CODE_ON, push left, push right, u8 cond, u32 label position.
  void GenerateCode() override;
  void Resolve() override;

 private:
  std::string target_;
  int32_t patchAt_ = 0;
};
