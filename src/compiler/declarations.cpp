/*
 * Parses field and variable declarations and keeps the tables that later name lookups search. Both
 * Parse methods refuse to run once code has started, read type and name, and enter the result in a
 * name index. Fields stay owned by their handler, whose GenerateCode writes them out. Variables go
 * to the code buffer instead, and the handler keeps borrowed pointers to them.
 */
#include "compiler/declarations.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "tokens/token.h"

namespace {

// The value type of a type keyword, or -1.
int32_t TypeOfKeyword(int32_t tokenType) {
  // Callers take a negative result as "not a type", so no TYPE_ constant returned here may be
  // negative.
  switch (tokenType) {
    case KW_INT:
      return TYPE_INT;
    case KW_FLOAT:
      return TYPE_FLOAT;
    case KW_VECTOR:
      return TYPE_VECTOR;
    case KW_ENTITY:
      return TYPE_ENTITY;
    default:
      return -1;
  }
}

}  // namespace

// These go in before any script field. A script's own "field int x" becomes the fourth record,
// while Find("x") still gives the float one.
FieldDeclaration::FieldDeclaration() : Statement(KW_FIELD) {
  Append(std::make_unique<Field>("x", TYPE_FLOAT));
  Append(std::make_unique<Field>("y", TYPE_FLOAT));
  Append(std::make_unique<Field>("z", TYPE_FLOAT));
}

void FieldDeclaration::Append(std::unique_ptr<Field> field) {
  // A later field of a name already there is written but never found.
  first_.Add(field->GetName(), field.get());
  // The index keeps raw pointers to the field and its name. They survive growth of the vector
  // because that moves the unique_ptr, not the Field.
  fields_.push_back(std::move(field));
}

// field-declaration -> "field" ("int" | "float" | "vector" | "entity") name
void FieldDeclaration::Parse(Token* t) {
  g_compiler.AcceptToken(t);
  // The table is written out when the code part starts, so a field added later would have no
  // record.
  if (g_compiler.IsCodeStarted() == 1) g_compiler.Error("Field declaration after start of code");
  Token* typeToken = g_compiler.GetToken();
  const int32_t type = TypeOfKeyword(typeToken->GetType());
  if (type < 0) g_compiler.Error("Unknown field type");
  Token* nameToken = g_compiler.GetToken();
  CheckNameLength(nameToken->GetText());
  Append(std::make_unique<Field>(nameToken->GetText(), type));
  // The statement text has the name before the type.
  g_compiler.AcceptToken(nameToken);
  g_compiler.AcceptToken(typeToken);
  g_compiler.EndStatement();
}

void FieldDeclaration::GenerateCode() {
  for (const auto& field : fields_) field->Emit();
}

// variable-declaration -> ("global" | "local" | "parameter")
//                         ("int" | "float" | "vector" | "entity") identifier ["=" constant]
void VariableDeclaration::Parse(Token* t) {
  g_compiler.AcceptToken(t);
  if (g_compiler.IsCodeStarted() == 1) {
    g_compiler.Error("Variable declaration after start of code");
  }
  Token* typeToken = g_compiler.GetToken();
  const int32_t type = TypeOfKeyword(typeToken->GetType());
  if (type < 0) g_compiler.Error("Unknown variable type");
  Token* nameToken = g_compiler.GetToken();
  if (nameToken->GetType() != TOKEN_IDENTIFIER) g_compiler.Error("Invalid variable name");
  const char* name = nameToken->GetText();
  // This searches the table of one kind, so a local is not compared with globals or parameters
  // here.
  if (Find(name) != nullptr) g_compiler.Error("Variable '%s' already defined!", name);
  CheckNameLength(name);

  auto owned = std::make_unique<Variable>(type, name, kind_);
  // Taken before ownership moves to the code buffer; the handler's tables and the lines below go
  // on using it.
  Variable* variable = owned.get();
  variables_.push_back(variable);
  // The index borrows the text, so it gets the variable's name and not the token's.
  index_.Add(variable->GetName(), variable);
  g_codeBuffer.AddVariable(std::move(owned));
  // The counter is shared by global, local and parameter declarations: three in a row, one of each
  // kind, get consecutive indexes.
  variable->SetIndex(g_nextVariableIndex);
  ++g_nextVariableIndex;
  g_compiler.AcceptToken(typeToken);
  g_compiler.AcceptToken(nameToken);

  if (g_compiler.AcceptIf(SYM_ASSIGN)) {
    std::unique_ptr<Value> constant = ParseConstant();
    if (!constant) g_compiler.Error("Assignment without a constant value");
    // There is no conversion: an int constant for a float variable is an error.
    if (constant->GetType() != type) {
      g_compiler.Error("Expecting %s, found %s", kTypeNames[type], kTypeNames[constant->GetType()]);
    }
    variable->SetValue(std::move(constant));
  }
  g_compiler.EndStatement();
}

// The inherited Parse passes kind_ to each Variable it makes; the base default, VAR_GLOBAL, serves
// plain globals.
LocalDeclaration::LocalDeclaration() : VariableDeclaration(KW_LOCAL) {
  kind_ = VAR_LOCAL;
}

ParameterDeclaration::ParameterDeclaration() : VariableDeclaration(KW_PARAMETER) {
  kind_ = VAR_PARAMETER;
}
