#pragma once
// Operand values: constants, variable references and function results. Each
// value writes itself into the object code as a push.

#include <cstdint>
#include <memory>
#include <string>

#include "objcode/opcodes.h"

class Token;
class Variable;
class Field;
class Statement;

class Value {
 public:
  explicit Value(int32_t type) : type_(type) {}
  virtual ~Value() = default;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  // The payload bytes alone (variable records use this for initializers).
  virtual void EmitPayload() {}
  // The whole push: CODE_PUSH, the push kind, the payload.
  virtual void EmitPush() {}

  int32_t GetType() const { return type_; }

 private:
  int32_t type_;
};

class IntConstant : public Value {
 public:
  explicit IntConstant(int32_t value) : Value(TYPE_INT), value_(value) {}
  explicit IntConstant(Token* t);  // accepts t
  void EmitPayload() override;
  void EmitPush() override;

 private:
  int32_t value_;
};

class FloatConstant : public Value {
 public:
  explicit FloatConstant(float value) : Value(TYPE_FLOAT), value_(value) {}
  explicit FloatConstant(Token* t);  // accepts t
  void EmitPayload() override;
  void EmitPush() override;

 private:
  float value_;
};

class VectorConstant : public Value {
 public:
  VectorConstant(float x, float y, float z) : Value(TYPE_VECTOR), x_(x), y_(y), z_(z) {}
  // Reads the rest of "[" number "," number "," number "]"; accepts open.
  explicit VectorConstant(Token* open);
  void EmitPayload() override;
  void EmitPush() override;

 private:
  float x_ = 0, y_ = 0, z_ = 0;
};

class EntityConstant : public Value {
 public:
  explicit EntityConstant(int32_t number) : Value(TYPE_ENTITY), number_(number) {}
  void EmitPayload() override;
  void EmitPush() override;

 private:
  int32_t number_;
};

class StringConstant : public Value {
 public:
  explicit StringConstant(Token* t);  // copies the text, accepts t
  void EmitPayload() override;
  void EmitPush() override;

 private:
  std::string text_;
};

class VariableRef : public Value {
 public:
  explicit VariableRef(Variable* variable);
  VariableRef(Variable* variable, Field* field);
  void EmitPayload() override;
  void EmitPush() override;

 private:
  Variable* variable_;  // borrowed: owned by the code buffer
  int32_t fieldIndex_ = -1;
};

// The result of a built-in function call; pushing it writes the call.
class FunctionValue : public Value {
 public:
  explicit FunctionValue(std::unique_ptr<Statement> call);
  ~FunctionValue() override;
  void EmitPayload() override;
  void EmitPush() override;

 private:
  std::unique_ptr<Statement> call_;
};

// True when the value has the type (or type2) or is a function result, which
// passes wherever a statement admits one.
bool IsTypeOrResult(const Value& v, int32_t type, int32_t type2 = -1);
// A value that IsTypeOrResult admits: no value fails with missing, a value of
// another type with wrongType.
std::unique_ptr<Value> ParseTypeOrResult(int32_t type, const char* missing, const char* wrongType);

// Operand parsers. nullptr means nothing was consumed: the token is back.
std::unique_ptr<Value> ParseValue();
std::unique_ptr<Value> ParseConstant();
std::unique_ptr<Value> ParseVariableRef();
std::unique_ptr<Value> ParseVariableField(Variable* variable);
// A value of exactly the given type (or of one of two); anything else,
// or no value, fails with the message.
std::unique_ptr<Value> ParseTyped(int32_t type, const char* message);
std::unique_ptr<Value> ParseTypedOneOf(int32_t type1, int32_t type2, const char* message);
// The operand of a "signaling" option: a variable reference of any type.
std::unique_ptr<Value> ParseSignaler();

// Index of the next declared variable (generated labels draw from it too).
extern int32_t g_nextVariableIndex;
// Index of the next field.
extern int32_t g_nextFieldIndex;
