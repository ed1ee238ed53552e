/*
 * Declares five small statements whose default constructors make the parsing objects, while the
 * constructors with arguments make the nodes that Parse adds to the code. Exit and suspend have no
 * operands and use one constructor for both roles.
 */
#pragma once
// exit, suspend, use, remove and debug.

#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

class ExitStatement : public Statement {
 public:
  ExitStatement();
  void Parse(Token* t) override;
  void GenerateCode() override;
};

class SuspendStatement : public Statement {
 public:
  SuspendStatement();
  void Parse(Token* t) override;
  void GenerateCode() override;
};

class UseStatement : public Statement {
 public:
  UseStatement();
  explicit UseStatement(std::unique_ptr<Value> entity) : entity_(std::move(entity)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  // Owned by the node; null in the parsing object, so GenerateCode must not run there.
  std::unique_ptr<Value> entity_;
};

class RemoveStatement : public Statement {
 public:
  RemoveStatement();
  explicit RemoveStatement(std::unique_ptr<Value> entity) : entity_(std::move(entity)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> entity_;
};

// Bits of the debug flag byte.
enum DebugFlag : int32_t {
  // Set by 'debug enable' and left clear by 'debug disable', while the other bits name the items
  // listed.
  DEBUG_ENABLE = 0x01,
  DEBUG_MOVE = 0x02,
  DEBUG_ROTATE = 0x04,
  DEBUG_TIME = 0x08,
  DEBUG_MOVEROTATE = 0x10,
};

class DebugStatement : public Statement {
 public:
  DebugStatement();
  explicit DebugStatement(int32_t flags) : flags_(flags) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  int32_t flags_ = 0;
};
