#pragma once
// cache, unload, moverotate, copy player attributes, set and reset ai.

#include <cstdint>
#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

// One form of cache or unload: the word after the keyword and what it gives.
struct ResourceForm {
  int32_t word;         // token id of sound, roff or strings
  int32_t kind;         // 0 sound, 1 roff, 2 strings
  const char* message;  // no string value after the word
  uint8_t opcode;
};

// The forms of one statement and the message for a word that is none of them.
struct ResourceForms {
  const ResourceForm* rows;
  int32_t count;
  const char* badWord;
};

// cache and unload: a word choosing the kind, then a name; they differ only in
// their table of forms.
class ResourceStatement : public Statement {
 public:
  void Parse(Token* t) override;
  void GenerateCode() override;

 protected:
  using Forms = ResourceForms;
  ResourceStatement(int32_t tokenId, const Forms& forms) : Statement(tokenId), forms_(&forms) {}
  ResourceStatement(const Forms& forms, int32_t kind, std::unique_ptr<Value> name)
      : forms_(&forms), kind_(kind), name_(std::move(name)) {}
  // A node of the same class as the handler.
  virtual std::unique_ptr<Statement> MakeNode(int32_t kind, std::unique_ptr<Value> name) = 0;

 private:
  const Forms* forms_;
  int32_t kind_ = 0;
  std::unique_ptr<Value> name_;
};

class CacheStatement : public ResourceStatement {
 public:
  CacheStatement();
  CacheStatement(int32_t kind, std::unique_ptr<Value> name);

 protected:
  std::unique_ptr<Statement> MakeNode(int32_t kind, std::unique_ptr<Value> name) override;
};

class UnloadStatement : public ResourceStatement {
 public:
  UnloadStatement();
  UnloadStatement(int32_t kind, std::unique_ptr<Value> name);

 protected:
  std::unique_ptr<Statement> MakeNode(int32_t kind, std::unique_ptr<Value> name) override;
};

// Bit of the moverotate flag byte.
enum MoveRotateFlag : uint8_t {
  MOVEROTATE_SIGNALER = 0x01,
};

class MoveRotateStatement : public Statement {
 public:
  MoveRotateStatement();
  MoveRotateStatement(std::unique_ptr<Value> entity, std::unique_ptr<Value> file,
                      std::unique_ptr<Value> signaler)
      : entity_(std::move(entity)), file_(std::move(file)), signaler_(std::move(signaler)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> entity_;
  std::unique_ptr<Value> file_;
  std::unique_ptr<Value> signaler_;  // null when absent
};

class CopyStatement : public Statement {
 public:
  CopyStatement();
  CopyStatement(std::unique_ptr<Value> from, std::unique_ptr<Value> to)
      : from_(std::move(from)), to_(std::move(to)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> from_;
  std::unique_ptr<Value> to_;
};

class SetStatement : public Statement {
 public:
  SetStatement();
  // set view angles
  SetStatement(std::unique_ptr<Value> entity, std::unique_ptr<Value> vector)
      : entity_(std::move(entity)), vector_(std::move(vector)) {}
  // set cache size
  explicit SetStatement(std::unique_ptr<Value> size) : size_(std::move(size)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> entity_;  // null in the cache size form
  std::unique_ptr<Value> vector_;
  std::unique_ptr<Value> size_;
};

class ResetStatement : public Statement {
 public:
  ResetStatement();
  explicit ResetStatement(std::unique_ptr<Value> entity) : entity_(std::move(entity)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> entity_;
};
