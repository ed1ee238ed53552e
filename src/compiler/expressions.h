#pragma once
// Assignment statements and their arithmetic operators. The object code is a
// stack code: the operands are pushed first, the operation follows.

#include <cstdint>
#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

// Base of the operator handlers. The registered handler recognises its symbol;
// the code items it makes write its opcode.
class Operator : public Statement {
 public:
  // The rest of an assignment whose operator is this one (the compound form).
  virtual void ParseAssignment(Token* op, std::unique_ptr<Value> target);
  // The rest of an expression whose operator is this one (the two-value form).
  virtual void ParseOperator(Token* op, std::unique_ptr<Value> left);
  // Append the items of the two-value form, and those that end a compound
  // assignment; the base appends nothing.
  virtual void EmitBinary(std::unique_ptr<Value> left, std::unique_ptr<Value> right);
  virtual void EmitCompound(std::unique_ptr<Value> target);

 protected:
  explicit Operator(int32_t tokenId) : Statement(tokenId) {}
  // Code items: never matched, compound chooses the opcode.
  struct Item {
    int32_t compound;
  };
  explicit Operator(Item item) : compound_(item.compound) {}

  int32_t compound_ = 0;  // unset (and unread) in the registered handlers
};

// variable "=" expression
class AssignOperator : public Operator {
 public:
  AssignOperator();
  explicit AssignOperator(int32_t compound) : Operator(Item{compound}) {}
  void ParseAssignment(Token* op, std::unique_ptr<Value> target) override;
  void ParseOperator(Token* op, std::unique_ptr<Value> left) override;
  void GenerateCode() override;
};

// The four arithmetic operators differ only in symbol and opcodes.
struct ArithmeticCodes {
  int32_t symbol;
  uint8_t binary;    // value op value
  uint8_t compound;  // variable op= expression
};

class ArithmeticOperator : public Operator {
 public:
  // Pushes right, then left, then the two-value opcode.
  void EmitBinary(std::unique_ptr<Value> left, std::unique_ptr<Value> right) override;
  // Pushes the target, ends the statement, then the assigning opcode.
  void EmitCompound(std::unique_ptr<Value> target) override;
  void GenerateCode() override;

 protected:
  explicit ArithmeticOperator(const ArithmeticCodes& codes)
      : Operator(codes.symbol), codes_(codes) {}
  ArithmeticOperator(const ArithmeticCodes& codes, int32_t compound)
      : Operator(Item{compound}), codes_(codes) {}
  // A code item of the operator's own class.
  virtual std::unique_ptr<Statement> NewItem(int32_t compound) const = 0;

 private:
  const ArithmeticCodes& codes_;
};

class AddOperator : public ArithmeticOperator {
 public:
  AddOperator();
  explicit AddOperator(int32_t compound);

 private:
  std::unique_ptr<Statement> NewItem(int32_t compound) const override;
};

class SubtractOperator : public ArithmeticOperator {
 public:
  SubtractOperator();
  explicit SubtractOperator(int32_t compound);

 private:
  std::unique_ptr<Statement> NewItem(int32_t compound) const override;
};

class MultiplyOperator : public ArithmeticOperator {
 public:
  MultiplyOperator();
  explicit MultiplyOperator(int32_t compound);

 private:
  std::unique_ptr<Statement> NewItem(int32_t compound) const override;
};

class DivideOperator : public ArithmeticOperator {
 public:
  DivideOperator();
  explicit DivideOperator(int32_t compound);

 private:
  std::unique_ptr<Statement> NewItem(int32_t compound) const override;
};
