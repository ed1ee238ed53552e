#pragma once
// Declaration handlers. Each is also the table of what it declares: the
// field table (x, y, z first) and one variable table per kind.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "compiler/statement.h"
#include "compiler/variable.h"

class FieldDeclaration : public Statement {
 public:
  FieldDeclaration();
  void Parse(Token* t) override;
  // The field records of the whole table, written when the code part starts.
  void GenerateCode() override;
  // The first field of the table with that name.
  Field* Find(const char* name) const;

 private:
  void Append(std::unique_ptr<Field> field);

  std::list<std::unique_ptr<Field>> fields_;
  std::unordered_map<std::string, Field*> first_;  // name -> first field of that name
};

class VariableDeclaration : public Statement {
 public:
  explicit VariableDeclaration(int32_t tokenId) : Statement(tokenId) {}
  void Parse(Token* t) override;
  // Variable records are written by the code buffer, not here.
  void GenerateCode() override {}
  // The first variable of this table with that name.
  Variable* Find(const char* name) const;

 protected:
  int32_t kind_ = VAR_GLOBAL;

 private:
  std::list<Variable*> variables_;  // owned by the code buffer
  // Looks a name up without making a string of it.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // name -> variable; names are unique here
  std::unordered_map<std::string, Variable*, NameHash, std::equal_to<>> index_;
};

class LocalDeclaration : public VariableDeclaration {
 public:
  LocalDeclaration();
};

class ParameterDeclaration : public VariableDeclaration {
 public:
  ParameterDeclaration();
};

extern FieldDeclaration* g_fields;
extern VariableDeclaration* g_globalVariables;
extern VariableDeclaration* g_localVariables;
extern VariableDeclaration* g_parameters;
