#pragma once
// The built-in functions find, sin, cos, spawn, get and random. A registered
// handler recognises the keyword; each call makes a call node of the same
// class, owned by the FunctionValue that ParseCall returns. A call node's code
// is its argument pushes followed by CODE_PUSH, PUSH_FUNCTION, the function id.

#include <cstdint>
#include <memory>
#include <vector>

#include "compiler/statement.h"
#include "compiler/value.h"

class Function : public Statement {
 public:
  explicit Function(int32_t tokenId) : Statement(tokenId) {}
  Function() = default;

  // Reads the call after its keyword and stores its FunctionValue in *result.
  // The base starts the code part and accepts the keyword; overrides call it
  // first. Neither ends the statement: the words belong to the enclosing one.
  virtual void ParseCall(Token* keyword, std::unique_ptr<Value>* result);
};

class FindFunction : public Function {
 public:
  enum Kind : int32_t { KIND_TARGETNAME = 0, KIND_SCRIPTTARGET = 1, KIND_PLAYER = 2 };

  FindFunction();
  FindFunction(std::unique_ptr<Value> target, int32_t kind)
      : target_(std::move(target)), kind_(kind) {}
  void ParseCall(Token* keyword, std::unique_ptr<Value>* result) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> target_;  // null for player
  int32_t kind_ = KIND_TARGETNAME;
};

class SinFunction : public Function {
 public:
  SinFunction();
  explicit SinFunction(std::unique_ptr<Value> argument) : argument_(std::move(argument)) {}
  void ParseCall(Token* keyword, std::unique_ptr<Value>* result) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> argument_;
};

class CosFunction : public Function {
 public:
  CosFunction();
  explicit CosFunction(std::unique_ptr<Value> argument) : argument_(std::move(argument)) {}
  void ParseCall(Token* keyword, std::unique_ptr<Value>* result) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> argument_;
};

class SpawnFunction : public Function {
 public:
  // The handler and every call node: both carry the keyword's token id.
  SpawnFunction();
  void ParseCall(Token* keyword, std::unique_ptr<Value>* result) override;
  void GenerateCode() override;
  void AddField(std::unique_ptr<Value> name, std::unique_ptr<Value> value);

 private:
  std::vector<std::unique_ptr<Value>> names_;   // pairs up with values_
  std::vector<std::unique_ptr<Value>> values_;  // in source order
};

class GetFunction : public Function {
 public:
  enum Kind : int32_t { KIND_OTHER = 0, KIND_ACTIVATOR = 1, KIND_PLAYER = 2 };

  GetFunction();
  GetFunction(int32_t kind, std::unique_ptr<Value> player)
      : kind_(kind), player_(std::move(player)) {}
  void ParseCall(Token* keyword, std::unique_ptr<Value>* result) override;
  void GenerateCode() override;

 private:
  int32_t kind_ = KIND_OTHER;
  std::unique_ptr<Value> player_;  // null unless KIND_PLAYER
};

class RandomFunction : public Function {
 public:
  RandomFunction();
  RandomFunction(std::unique_ptr<Value> from, std::unique_ptr<Value> to)
      : from_(std::move(from)), to_(std::move(to)) {}
  void ParseCall(Token* keyword, std::unique_ptr<Value>* result) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> from_;
  std::unique_ptr<Value> to_;
};
