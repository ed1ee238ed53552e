#pragma once
// Declared variables and entity fields.

#include <cstdint>
#include <memory>
#include <string>

#include "compiler/value.h"
#include "objcode/code_item.h"

enum VariableKind : int32_t {
  VAR_GLOBAL = 0,
  VAR_LOCAL = 1,
  VAR_PARAMETER = 2,
};

// Longest name a variable, field or label may have.
inline constexpr size_t kMaxNameLength = 63;

// Fails with the fatal report when a name is too long to be stored.
void CheckNameLength(const char* name);

class Variable : public DeclarationRecord {
 public:
  // type is 0 to 3; the default value of that type gives the variable its type.
  Variable(int32_t type, const char* name, int32_t kind);

  int32_t GetType() const { return value_->GetType(); }
  const char* GetName() const { return name_.c_str(); }
  int32_t GetIndex() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }

  // Replaces the value with an initializer.
  void SetValue(std::unique_ptr<Value> v);
  // The variable record: opcode 2*kind+init, name, type, index, [payload].
  void EmitDeclaration() override;

 private:
  std::string name_;
  std::unique_ptr<Value> value_;
  int32_t kind_;
  int32_t hasInitializer_ = 0;
  int32_t index_ = 0;
};

class Field {
 public:
  // Draws its index from g_nextFieldIndex.
  Field(const char* name, int32_t type);

  const char* GetName() const { return name_.c_str(); }
  int32_t GetType() const { return type_; }
  int32_t GetIndex() const { return index_; }
  // The field record: CODE_FIELD, name, type, index.
  void Emit();

 private:
  std::string name_;
  int32_t type_;
  int32_t index_;
};
