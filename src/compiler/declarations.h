#pragma once
// Declaration handlers. Each is also the table of what it declares: the
// field table (x, y, z first) and one variable table per kind.

#include <memory>
#include <vector>

#include "compiler/statement.h"
#include "compiler/variable.h"
#include "tokens/name_index.h"

class FieldDeclaration : public Statement {
 public:
  FieldDeclaration();
  void Parse(Token* t) override;
  // The field records of the whole table, written when the code part starts.
  void GenerateCode() override;
  // The first field of the table with that name.
  Field* Find(const char* name) const { return first_.Find(NameKey(name)); }

 private:
  void Append(std::unique_ptr<Field> field);

  std::vector<std::unique_ptr<Field>> fields_;
  NameIndex<Field> first_;  // name -> first field of that name
};

class VariableDeclaration : public Statement {
 public:
  explicit VariableDeclaration(int32_t tokenId) : Statement(tokenId) {}
  void Parse(Token* t) override;
  // Variable records are written by the code buffer, not here.
  void GenerateCode() override {}
  // The first variable of this table with that name.
  Variable* Find(const char* name) const { return index_.Find(NameKey(name)); }
  // The same for a name already hashed (one key serves every table).
  Variable* Find(const NameKey& key) const { return index_.Find(key); }

 protected:
  int32_t kind_ = VAR_GLOBAL;

 private:
  std::vector<Variable*> variables_;  // owned by the code buffer
  NameIndex<Variable> index_;         // name -> variable; names are unique here
};

class LocalDeclaration : public VariableDeclaration {
 public:
  LocalDeclaration();
};

class ParameterDeclaration : public VariableDeclaration {
 public:
  ParameterDeclaration();
};
