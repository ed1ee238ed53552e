/*
 * Parses calls of the built-in functions and generates their code. Compiler::ParseFunctionCall
 * finds the handler for the next token, and the handler's ParseCall reads the arguments and
 * returns, through result, a new object of its own class wrapped in a FunctionValue. That object's
 * GenerateCode later pushes the arguments and then writes the function record. An argument may
 * itself be a call, so a handler can be entered again while it is still parsing; the operands of a
 * call therefore live in locals or in the new object, never in the handler. A shared counter
 * limits the nesting.
 */
#include "compiler/statements/builtins.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

namespace {

// Nested calls are parsed by recursion, so this also bounds the native stack they use.
constexpr int kMaxCallDepth = 1000;
// The field count of FUNC_SPAWN is one byte.
constexpr size_t kMaxSpawnFields = 255;

int g_callDepth = 0;  // calls being parsed right now

// Counts one open call while its arguments are parsed, also when a fatal
// error unwinds through it.
class OpenCall {
 public:
  OpenCall() { ++g_callDepth; }
  ~OpenCall() { --g_callDepth; }
  // A copy would lower the counter a second time without having raised it.
  OpenCall(const OpenCall&) = delete;
  OpenCall& operator=(const OpenCall&) = delete;
};

// CODE_PUSH, PUSH_FUNCTION, the function id.
void EmitFunctionRecord(uint8_t id) {
  // The arguments must have been pushed before this record; spawn adds one more byte after it.
  g_codeBuffer.WriteByte(CODE_PUSH);
  g_codeBuffer.WriteByte(PUSH_FUNCTION);
  g_codeBuffer.WriteByte(id);
}

// Makes the call usable wherever a Value is expected, for example as an argument of another call.
void Wrap(std::unique_ptr<Statement> call, std::unique_ptr<Value>* result) {
  *result = std::make_unique<FunctionValue>(std::move(call));
}

}  // namespace

// Returns nullptr with the token put back when no function starts here, so the caller can still
// read the token as something else.
std::unique_ptr<Value> Compiler::ParseFunctionCall() {
  Token* t = GetToken();
  const int32_t type = t->GetType();
  for (const auto& [matched, handler] : functionTypes_) {
    // The stored type is compared first, which spares the virtual Matches call for handlers that
    // cannot apply.
    if (matched != type || handler->Matches(t) != MATCH_OK) continue;
    // Tested before the counter goes up: 1000 calls may be open at once and the 1001st is refused.
    if (g_callDepth >= kMaxCallDepth) Error("Nesting deeper than 1000 levels");
    OpenCall open;
    std::unique_ptr<Value> result;
    handler->ParseCall(t, &result);
    return result;
  }
  UngetToken(t);
  return nullptr;
}

// Handles the keyword and leaves result untouched. The overrides call it first, then read their
// arguments and set result.
void Function::ParseCall(Token* keyword, std::unique_ptr<Value>*) {
  Statement::Parse(keyword);
}

// find-call -> "find" "entity" ("with" ("targetname" | "scripttarget") value | "player")
FindFunction::FindFunction() : Function(KW_FIND) {}

void FindFunction::ParseCall(Token* keyword, std::unique_ptr<Value>* result) {
  Function::ParseCall(keyword, result);
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' for 'find' function");

  Token* t = g_compiler.GetToken();
  if (t->GetType() == KW_PLAYER) {
    g_compiler.AcceptToken(t);
    // The player form has no target, hence the null pointer that GenerateCode tests for.
    Wrap(std::make_unique<FindFunction>(nullptr, KIND_PLAYER), result);
    return;
  }
  if (t->GetType() != KW_WITH) g_compiler.Error("Expecting 'entity with' for 'find' function");
  g_compiler.AcceptToken(t);

  // A local, not the handler: the target may itself be a find call.
  int32_t kind = KIND_TARGETNAME;
  t = g_compiler.GetToken();
  if (t->GetType() == KW_TARGETNAME) {
    kind = KIND_TARGETNAME;
  } else if (t->GetType() == KW_SCRIPTTARGET) {
    kind = KIND_SCRIPTTARGET;
  } else {
    g_compiler.Error(
        "Expecting 'entity with targetname' or 'entity with scripttarget' for 'find' function");
  }
  g_compiler.AcceptToken(t);

  // A value of any type passes here; a missing one is an error.
  std::unique_ptr<Value> target = ParseValue();
  if (!target) g_compiler.Error("Missing target value for 'find' function");
  Wrap(std::make_unique<FindFunction>(std::move(target), kind), result);
}

void FindFunction::GenerateCode() {
  if (target_) target_->EmitPush();
  // Indexed by kind_, so the entries must stay in the order of the KIND_ constants.
  static constexpr uint8_t kIds[] = {FUNC_FIND_ENTITY_WITH_TARGET, FUNC_FIND_ENTITY_WITH_SCRIPT,
                                     FUNC_FIND_PLAYER};
  EmitFunctionRecord(kIds[kind_]);
}

// sin-call -> "sin" value
SinFunction::SinFunction() : Function(KW_SIN) {}

void SinFunction::ParseCall(Token* keyword, std::unique_ptr<Value>* result) {
  Function::ParseCall(keyword, result);
  std::unique_ptr<Value> argument = ParseValue();
  if (!argument) g_compiler.Error("Missing value for 'sin' function");
  Wrap(std::make_unique<SinFunction>(std::move(argument)), result);
}

void SinFunction::GenerateCode() {
  // The operand goes on the stack before the record that uses it.
  argument_->EmitPush();
  EmitFunctionRecord(FUNC_SIN);
}

// cos-call -> "cos" value
CosFunction::CosFunction() : Function(KW_COS) {}

void CosFunction::ParseCall(Token* keyword, std::unique_ptr<Value>* result) {
  Function::ParseCall(keyword, result);
  std::unique_ptr<Value> argument = ParseValue();
  if (!argument) g_compiler.Error("Missing value for 'cos' function");
  Wrap(std::make_unique<CosFunction>(std::move(argument)), result);
}

void CosFunction::GenerateCode() {
  argument_->EmitPush();
  EmitFunctionRecord(FUNC_COS);
}

// spawn-call -> "spawn" "entity" "with" ("field" | "fields") pair {"," pair}
// pair -> string-value "=" value
SpawnFunction::SpawnFunction() : Function(KW_SPAWN) {}

void SpawnFunction::ParseCall(Token* keyword, std::unique_ptr<Value>* result) {
  Function::ParseCall(keyword, result);
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'spawn' function");
  g_compiler.Expect(KW_WITH, "Expecting 'with' after 'spawn entity' function");
  g_compiler.ExpectOneOf(KW_FIELD, KW_FIELDS,
                         "Expecting 'fields' after 'spawn entity with ' function");

  // The fields are gathered in a new item because a field value may be another spawn call, which
  // runs this same handler.
  auto call = std::make_unique<SpawnFunction>();
  do {
    std::unique_ptr<Value> name = ParseTyped(TYPE_STRING, "Expecting string name for field");
    g_compiler.Expect(SYM_ASSIGN, "Expecting '=' after field name");
    std::unique_ptr<Value> value = ParseValue();
    if (!value) g_compiler.Error("Expecting value after field");
    call->AddField(std::move(name), std::move(value));
    // Tested after adding, so 255 fields pass and the 256th fails. As a byte, 256 would be written
    // as 0.
    if (call->names_.size() > kMaxSpawnFields) {
      g_compiler.Error("Too many fields for 'spawn' function");
    }
  } while (g_compiler.AcceptIf(SYM_COMMA));
  Wrap(std::move(call), result);
}

// Entry i of names_ belongs to entry i of values_, so the two must grow together.
void SpawnFunction::AddField(std::unique_ptr<Value> name, std::unique_ptr<Value> value) {
  names_.push_back(std::move(name));
  values_.push_back(std::move(value));
}

void SpawnFunction::GenerateCode() {
  // The value goes before its name: fields "a" = 1, "b" = 2 push 1, "a", 2, "b", and the byte
  // after the record is 2.
  for (size_t i = 0; i < names_.size(); ++i) {
    values_[i]->EmitPush();
    names_[i]->EmitPush();
  }
  EmitFunctionRecord(FUNC_SPAWN);
  g_codeBuffer.WriteByte(static_cast<uint8_t>(names_.size()));
}

// get-call -> "get" "entity" ("other" | "activator" | "player" number)
GetFunction::GetFunction() : Function(KW_GET) {}

void GetFunction::ParseCall(Token* keyword, std::unique_ptr<Value>* result) {
  Function::ParseCall(keyword, result);
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'get' function");
  Token* t = g_compiler.GetToken();
  switch (t->GetType()) {
    case KW_OTHER:
      g_compiler.AcceptToken(t);
      Wrap(std::make_unique<GetFunction>(KIND_OTHER, nullptr), result);
      return;
    case KW_ACTIVATOR:
      g_compiler.AcceptToken(t);
      Wrap(std::make_unique<GetFunction>(KIND_ACTIVATOR, nullptr), result);
      return;
    case KW_PLAYER:
      break;
    default:
      // Relies on Error not returning; otherwise control would leave the switch and go on as the
      // player form.
      g_compiler.Error("Expecting 'other' or 'activator' after 'get entity'");
  }
  g_compiler.AcceptToken(t);
  // The player number may be int or float; other types are rejected.
  std::unique_ptr<Value> player =
      ParseTypedOneOf(TYPE_INT, TYPE_FLOAT, "Expecting value after function 'get entity player'");
  Wrap(std::make_unique<GetFunction>(KIND_PLAYER, std::move(player)), result);
}

void GetFunction::GenerateCode() {
  // Null for "other" and "activator", which take no argument.
  if (player_) player_->EmitPush();
  // As with find, kind_ is the index, so the order must match the KIND_ constants.
  static constexpr uint8_t kIds[] = {FUNC_GET_OTHER, FUNC_GET_ACTIVATOR, FUNC_GET_PLAYER};
  EmitFunctionRecord(kIds[kind_]);
}

// random-call -> "random" "from" value "to" value
RandomFunction::RandomFunction() : Function(KW_RANDOM) {}

void RandomFunction::ParseCall(Token* keyword, std::unique_ptr<Value>* result) {
  Function::ParseCall(keyword, result);
  g_compiler.Expect(KW_FROM, "Expecting 'from' after 'random' function");
  std::unique_ptr<Value> from = ParseValue();
  if (!from) g_compiler.Error("Missing value for 'random from' function");
  g_compiler.Expect(KW_TO, "Expecting 'to' after 'random' function");
  std::unique_ptr<Value> to = ParseValue();
  if (!to) g_compiler.Error("Missing value for 'random from ... to' function");
  Wrap(std::make_unique<RandomFunction>(std::move(from), std::move(to)), result);
}

void RandomFunction::GenerateCode() {
  // The order tells the bounds apart: "random from 1 to 6" pushes 1, then 6, leaving the upper
  // bound on top.
  from_->EmitPush();
  to_->EmitPush();
  EmitFunctionRecord(FUNC_RANDOM);
}
