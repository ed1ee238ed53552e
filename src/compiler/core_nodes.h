#pragma once
// Handlers and code items of the compiler core.

#include <memory>
#include <string>

#include "compiler/statement.h"
#include "compiler/value.h"

// End of input: closes the code part and appends the implicit exit.
class EndOfFileStatement : public Statement {
 public:
  EndOfFileStatement() : Statement(-1) {}
  int32_t Matches(Token* t) override;
  void AddMatchTypes(std::vector<int32_t>* types) const override;
  void Parse(Token* t) override;
};

// output <any token>: the directory of the object file.
class OutputDirective : public Statement {
 public:
  OutputDirective();
  void Parse(Token* t) override;
};

// CODE_DEBUG_STATEMENT with the text of one statement (-debug).
class DebugTextNode : public Statement {
 public:
  // Sends the text to the debugger output at once.
  explicit DebugTextNode(const std::string& text);
  void GenerateCode() override;

 private:
  std::string text_;
};

// The push of one value, as a code item of its own.
class PushNode : public Statement {
 public:
  explicit PushNode(std::unique_ptr<Value> value) : value_(std::move(value)) {}
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> value_;
};
