/*
 * Turns operand tokens into Value objects and writes those values as object code. ParseValue tries
 * a constant, then a variable, then a function call; a failed attempt puts its token back so that
 * the next can read it again. The typed parsers build on it and differ in whether they admit a
 * function result. Tokens are read before they are accepted, and what a value needs from them is
 * kept in the value. On output, EmitPush adds a header to what EmitPayload writes, except for
 * calls.
 */
#include "compiler/value.h"

#include <cstring>

#include "compiler/compiler.h"
#include "compiler/declarations.h"
#include "compiler/keywords.h"
#include "compiler/variable.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

int32_t g_nextVariableIndex = 0;
int32_t g_nextFieldIndex = 0;

namespace {

// Longest string constant, in characters.
constexpr size_t kMaxStringConstant = 63;

// Kept apart from the payload because initializers use the payload alone. The integer 5 is pushed
// as CODE_PUSH, PUSH_CONST_INT, then 5.
void EmitPushHeader(uint8_t kind) {
  g_codeBuffer.WriteByte(CODE_PUSH);
  g_codeBuffer.WriteByte(kind);
}

}  // namespace

IntConstant::IntConstant(Token* t) : Value(TYPE_INT), value_(t->GetInt()) {
  g_compiler.AcceptToken(t);
}
void IntConstant::EmitPayload() {
  g_codeBuffer.WriteInt(static_cast<uint32_t>(value_));
}
void IntConstant::EmitPush() {
  EmitPushHeader(PUSH_CONST_INT);
  EmitPayload();
}

FloatConstant::FloatConstant(Token* t) : Value(TYPE_FLOAT), value_(t->GetFloat()) {
  g_compiler.AcceptToken(t);
}
void FloatConstant::EmitPayload() {
  g_codeBuffer.WriteFloat(value_);
}
void FloatConstant::EmitPush() {
  EmitPushHeader(PUSH_CONST_FLOAT);
  EmitPayload();
}

// vector-constant -> "[" number "," number "," number "]"
VectorConstant::VectorConstant(Token* open) : Value(TYPE_VECTOR) {
  g_compiler.AcceptToken(open);
  float* components[3] = {&x_, &y_, &z_};
  // Integers are converted, so [1, 2.5, 0] stores 1.0, 2.5 and 0.0. A comma must follow the
  // components at i = 0 and 1, and the closing bracket the one at i = 2.
  for (int i = 0; i < 3; ++i) {
    Token* t = g_compiler.GetToken();
    if (t->GetType() == TOKEN_INTEGER) {
      *components[i] = static_cast<float>(t->GetInt());
    } else if (t->GetType() == TOKEN_FLOAT) {
      *components[i] = t->GetFloat();
    } else {
      g_compiler.Error("Expecting float value inside constant vector declaration");
    }
    g_compiler.AcceptToken(t);
    if (i < 2) {
      g_compiler.Expect(SYM_COMMA, "Expecting comma inside constant vector declaration");
    } else {
      g_compiler.Expect(SYM_CLOSE_BRACKET,
                        "Expecting closing bracket for constant vector declaration");
    }
  }
}
void VectorConstant::EmitPayload() {
  g_codeBuffer.WriteFloat(x_);
  g_codeBuffer.WriteFloat(y_);
  g_codeBuffer.WriteFloat(z_);
}
void VectorConstant::EmitPush() {
  EmitPushHeader(PUSH_CONST_VECTOR);
  EmitPayload();
}

void EntityConstant::EmitPayload() {
  g_codeBuffer.WriteInt(static_cast<uint32_t>(number_));
}
void EntityConstant::EmitPush() {
  EmitPushHeader(PUSH_CONST_ENTITY);
  EmitPayload();
}

StringConstant::StringConstant(Token* t) : Value(TYPE_STRING), text_(t->GetText()) {
  g_compiler.AcceptToken(t);
}
void StringConstant::EmitPayload() {
  g_codeBuffer.WriteString(text_.c_str());
}
void StringConstant::EmitPush() {
  EmitPushHeader(PUSH_CONST_STRING);
  EmitPayload();
}

VariableRef::VariableRef(Variable* variable)
    : Value(variable->GetType()), variable_(variable), fieldIndex_(-1) {}
// The value takes the type of the field, not of the variable, so a field of an entity is checked
// by what the field holds.
VariableRef::VariableRef(Variable* variable, Field* field)
    : Value(field->GetType()), variable_(variable), fieldIndex_(field->GetIndex()) {}
// The variable's index is read when the code is written, so a SetIndex after parsing still takes
// effect; the field's index was copied at construction.
void VariableRef::EmitPayload() {
  g_codeBuffer.WriteInt(static_cast<uint32_t>(variable_->GetIndex()));
  if (fieldIndex_ != -1) g_codeBuffer.WriteInt(static_cast<uint32_t>(fieldIndex_));
}
void VariableRef::EmitPush() {
  // The kind must agree with the payload, which has one index or two. Variable 7 alone gives
  // PUSH_VAR, 7; with field 2 it gives PUSH_VAR_WITH_FIELD, 7, 2.
  EmitPushHeader(fieldIndex_ == -1 ? PUSH_VAR : PUSH_VAR_WITH_FIELD);
  EmitPayload();
}

FunctionValue::FunctionValue(std::unique_ptr<Statement> call)
    : Value(TYPE_UNKNOWN), call_(std::move(call)) {}
// Defined here because the header only declares Statement, and unique_ptr needs the complete type
// to delete it.
FunctionValue::~FunctionValue() = default;
// A call writes its argument pushes and its PUSH_FUNCTION record.
void FunctionValue::EmitPayload() {
  call_->GenerateCode();
}
// No header is added, as the call's own code is already the whole push.
void FunctionValue::EmitPush() {
  EmitPayload();
}

// operand -> string | integer | float | vector-constant | variable ["." field] | call
std::unique_ptr<Value> ParseValue() {
  // The order decides clashes: a name that is both a variable and a function is taken as the
  // variable.
  if (auto v = ParseConstant()) return v;
  if (auto v = ParseVariableRef()) return v;
  return g_compiler.ParseFunctionCall();
}

bool IsTypeOrResult(const Value& v, int32_t type, int32_t type2) {
  return v.GetType() == type || v.GetType() == type2 || v.GetType() == TYPE_UNKNOWN;
}

std::unique_ptr<Value> ParseTypeOrResult(int32_t type, const char* missing, const char* wrongType) {
  std::unique_ptr<Value> v = ParseValue();
  // The next line dereferences v, so this relies on Error not returning. The "%s" keeps a percent
  // sign in a message from being read as a format.
  if (!v) g_compiler.Error("%s", missing);
  if (!IsTypeOrResult(*v, type)) g_compiler.Error("%s", wrongType);
  return v;
}

std::unique_ptr<Value> ParseTyped(int32_t type, const char* message) {
  return ParseTypedOneOf(type, type, message);
}

std::unique_ptr<Value> ParseTypedOneOf(int32_t type1, int32_t type2, const char* message) {
  std::unique_ptr<Value> v = ParseValue();
  // There is no exception for TYPE_UNKNOWN as in IsTypeOrResult, so a function result fails here
  // even where its value would fit.
  if (!v || (v->GetType() != type1 && v->GetType() != type2)) g_compiler.Error("%s", message);
  return v;
}

std::unique_ptr<Value> ParseSignaler() {
  // Constants and calls are not tried, so they fail as signalers; a variable with a field passes.
  std::unique_ptr<Value> v = ParseVariableRef();
  if (!v) g_compiler.Error("Expecting variable for signaler");
  return v;
}

std::unique_ptr<Value> ParseConstant() {
  Token* t = g_compiler.GetToken();
  switch (t->GetType()) {
    case TOKEN_STRING: {
      const char* text = t->GetText();
      const size_t length = std::strlen(text);
      // 63 characters pass; 64 fail, and the message then reads 64 >= 64.
      if (length > kMaxStringConstant) {
        g_compiler.Error("String constant '%s' %d >= %d", text, static_cast<int>(length),
                         static_cast<int>(kMaxStringConstant + 1));
      }
      // The constructors accept the token themselves, so no case here does.
      return std::make_unique<StringConstant>(t);
    }
    case TOKEN_INTEGER:
      return std::make_unique<IntConstant>(t);
    case TOKEN_FLOAT:
      return std::make_unique<FloatConstant>(t);
    case SYM_OPEN_BRACKET:
      return std::make_unique<VectorConstant>(t);
    default:
      g_compiler.UngetToken(t);
      return nullptr;
  }
}

std::unique_ptr<Value> ParseVariableRef() {
  Token* t = g_compiler.GetToken();
  const NameKey name(t->GetText());
  // The first match wins: a global hides a local or parameter of the same name, and a local hides
  // a parameter.
  Variable* variable = g_compiler.GlobalVariables().Find(name);
  if (variable == nullptr) variable = g_compiler.LocalVariables().Find(name);
  if (variable == nullptr) variable = g_compiler.Parameters().Find(name);
  if (variable == nullptr) {
    g_compiler.UngetToken(t);
    return nullptr;
  }
  g_compiler.AcceptToken(t);
  return ParseVariableField(variable);
}

std::unique_ptr<Value> ParseVariableField(Variable* variable) {
  const int32_t type = variable->GetType();
  // For other types a following dot is not looked at and stays for the caller.
  if (type != TYPE_VECTOR && type != TYPE_ENTITY) return std::make_unique<VariableRef>(variable);

  Token* t = g_compiler.GetToken();
  if (t->GetType() != SYM_DOT) {
    // Without a dot the token belongs to whatever follows the operand, and the whole variable is
    // meant.
    g_compiler.UngetToken(t);
    return std::make_unique<VariableRef>(variable);
  }
  g_compiler.AcceptToken(t);
  t = g_compiler.GetToken();
  const char* name = t->GetText();
  if (type == TYPE_VECTOR) {
    // Only vectors are held to an identifier token; for an entity, a token of any type will do if
    // its text names a field.
    const bool component =
        t->GetType() == TOKEN_IDENTIFIER &&
        (std::strcmp(name, "x") == 0 || std::strcmp(name, "y") == 0 || std::strcmp(name, "z") == 0);
    if (!component) g_compiler.Error("Expecting x, y, or z for vector");
  }
  // Vector components go through the same table as entity fields, so x, y and z must be present
  // there too. The lookup comes before AcceptToken because name points to the token's text.
  Field* field = g_compiler.Fields().Find(name);
  if (field == nullptr) g_compiler.Error("Unknown field");
  g_compiler.AcceptToken(t);
  return std::make_unique<VariableRef>(variable, field);
}
