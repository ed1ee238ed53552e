#include "objcode/opcode_table.h"

#include <cstddef>
#include <iterator>

#include "compiler/value.h"

namespace {

using L = OperandLayout;

// Indexed by opcode number.
constexpr OpcodeInfo kOpcodes[] = {
    {CODE_NEW_GLOBAL, "CODE_NEW_GLOBAL", L::kVariableRecord},
    {CODE_NEW_GLOBAL_PLUS_ASSIGNMENT, "CODE_NEW_GLOBAL_PLUS_ASSIGNMENT",
     L::kVariableRecordWithValue},
    {CODE_NEW_LOCAL, "CODE_NEW_LOCAL", L::kVariableRecord},
    {CODE_NEW_LOCAL_PLUS_ASSIGNMENT, "CODE_NEW_LOCAL_PLUS_ASSIGNMENT", L::kVariableRecordWithValue},
    {CODE_NEW_PARAMETER, "CODE_NEW_PARAMETER", L::kVariableRecord},
    {CODE_NEW_PARAMETER_PLUS_DEFAULT, "CODE_NEW_PARAMETER_PLUS_DEFAULT",
     L::kVariableRecordWithValue},
    {CODE_FIELD, "CODE_FIELD", L::kField},
    {CODE_ASSIGNMENT, "CODE_ASSIGNMENT", L::kNone},
    {CODE_ADD, "CODE_ADD", L::kNone},
    {CODE_SUBTRACT, "CODE_SUBTRACT", L::kNone},
    {CODE_MULTIPLY, "CODE_MULTIPLY", L::kNone},
    {CODE_DIVIDE, "CODE_DIVIDE", L::kNone},
    {CODE_ADD_ASSIGNMENT, "CODE_ADD_ASSIGNMENT", L::kNone},
    {CODE_SUBTRACT_ASSIGNMENT, "CODE_SUBTRACT_ASSIGNMENT", L::kNone},
    {CODE_MULTIPLY_ASSIGNMENT, "CODE_MULTIPLY_ASSIGNMENT", L::kNone},
    {CODE_DIVIDE_ASSIGNMENT, "CODE_DIVIDE_ASSIGNMENT", L::kNone},
    {CODE_GOTO, "CODE_GOTO", L::kJump},
    {CODE_PUSH, "CODE_PUSH", L::kPush},
    {CODE_RESERVED, nullptr, L::kNone},
    {CODE_IF, "CODE_IF", L::kCondition},
    {CODE_EXIT, "CODE_EXIT", L::kNone},
    {CODE_SUSPEND, "CODE_SUSPEND", L::kNone},
    {CODE_WAIT_SECONDS, "CODE_WAIT_SECONDS", L::kNone},
    {CODE_WAIT_ALL, "CODE_WAIT_ALL", L::kCount},
    {CODE_WAIT_ANY, "CODE_WAIT_ANY", L::kCount},
    {CODE_MOVE, "CODE_MOVE", L::kFlags},
    {CODE_DEBUG, "CODE_DEBUG", L::kFlags},
    {CODE_USE, "CODE_USE", L::kNone},
    {CODE_ROTATE, "CODE_ROTATE", L::kFlags},
    {CODE_PRINT, "CODE_PRINT", L::kFlags},
    {CODE_PLAY_SOUND, "CODE_PLAY_SOUND", L::kFlags},
    {CODE_ENABLE, "CODE_ENABLE", L::kKind},
    {CODE_DISABLE, "CODE_DISABLE", L::kKind},
    {CODE_ANIMATE, "CODE_ANIMATE", L::kFlags32},
    {CODE_DEBUG_STATEMENT, "CODE_DEBUG_STATEMENT", L::kText},
    {CODE_CACHE_SOUND, "CODE_CACHE_SOUND", L::kNone},
    {CODE_COPY_PLAYER_ATTRIBUTES, "CODE_COPY_PLAYER_ATTRIBUTES", L::kNone},
    {CODE_SET_VIEW_ANGLES, "CODE_SET_VIEW_ANGLES", L::kNone},
    {CODE_SET_CACHE_SIZE, "CODE_SET_CACHE_SIZE", L::kNone},
    {CODE_REMOVE, "CODE_REMOVE", L::kNone},
    {CODE_HELICOPTER, "CODE_HELICOPTER", L::kFlags},
    {CODE_MOVEROTATE, "CODE_MOVEROTATE", L::kFlags},
    {CODE_PLAYSONG, "CODE_PLAYSONG", L::kNone},
    {CODE_SETCVAR, "CODE_SETCVAR", L::kNone},
    {CODE_UNLOAD_SOUND, "CODE_UNLOAD_SOUND", L::kNone},
    {CODE_TANK, "CODE_TANK", L::kFlags},
    {CODE_SNOWCAT, "CODE_SNOWCAT", L::kFlags},
    {CODE_CACHE_ROFF, "CODE_CACHE_ROFF", L::kNone},
    {CODE_CACHE_STRING_PACKAGE, "CODE_CACHE_STRING_PACKAGE", L::kNone},
    {CODE_CONSOLE_COMMAND, "CODE_CONSOLE_COMMAND", L::kNone},
    {CODE_UNLOAD_ROFF, "CODE_UNLOAD_ROFF", L::kNone},
    {CODE_ON, "CODE_ON", L::kOn},
    {CODE_RESUME, "CODE_RESUME", L::kNone},
    {CODE_RESET_AI, "CODE_RESET_AI", L::kNone},
};

constexpr PushKindInfo kPushKinds[] = {
    {PUSH_CONST_INT, "PUSH_CONST_INT", PushLayout::kConstant},
    {PUSH_CONST_FLOAT, "PUSH_CONST_FLOAT", PushLayout::kConstant},
    {PUSH_CONST_VECTOR, "PUSH_CONST_VECTOR", PushLayout::kConstant},
    {PUSH_CONST_ENTITY, "PUSH_CONST_ENTITY", PushLayout::kConstant},
    {PUSH_CONST_STRING, "PUSH_CONST_STRING", PushLayout::kConstant},
    {PUSH_VAR, "PUSH_VAR", PushLayout::kVariable},
    {PUSH_VAR_WITH_FIELD, "PUSH_VAR_WITH_FIELD", PushLayout::kVariableWithField},
    {PUSH_FUNCTION, "PUSH_FUNCTION", PushLayout::kFunction},
};

constexpr FunctionInfo kFunctions[] = {
    {FUNC_FIND_ENTITY_WITH_TARGET, "FUNC_FIND_ENTITY_WITH_TARGET", false},
    {FUNC_SIN, "FUNC_SIN", false},
    {FUNC_COS, "FUNC_COS", false},
    {FUNC_FIND_ENTITY_WITH_SCRIPT, "FUNC_FIND_ENTITY_WITH_SCRIPT", false},
    {FUNC_FIND_PLAYER, "FUNC_FIND_PLAYER", false},
    {FUNC_SPAWN, "FUNC_SPAWN", true},
    {FUNC_GET_OTHER, "FUNC_GET_OTHER", false},
    {FUNC_GET_ACTIVATOR, "FUNC_GET_ACTIVATOR", false},
    {FUNC_RANDOM, "FUNC_RANDOM", false},
    {FUNC_GET_PLAYER, "FUNC_GET_PLAYER", false},
};

constexpr const char* kConditions[] = {
    "COND_EQUAL",        "COND_LESS_THAN",          "COND_LESS_THAN_EQUAL",
    "COND_GREATER_THAN", "COND_GREATER_THAN_EQUAL", "COND_NOT_EQUAL",
};

// Every table is indexed by its number; a row out of place is a build error.
template <typename Row, size_t N, typename Key>
constexpr bool InNumberOrder(const Row (&rows)[N], Key Row::*key) {
  for (size_t i = 0; i < N; ++i) {
    if (rows[i].*key != i) return false;
  }
  return true;
}
static_assert(InNumberOrder(kOpcodes, &OpcodeInfo::code));
static_assert(std::size(kOpcodes) == CODE_RESET_AI + 1);
static_assert(InNumberOrder(kPushKinds, &PushKindInfo::kind));
static_assert(InNumberOrder(kFunctions, &FunctionInfo::id));
static_assert(std::size(kConditions) == COND_NOT_EQUAL + 1);

}  // namespace

const OpcodeInfo* FindOpcode(uint8_t code) {
  if (code >= std::size(kOpcodes) || kOpcodes[code].name == nullptr) return nullptr;
  return &kOpcodes[code];
}

const PushKindInfo* FindPushKind(uint8_t kind) {
  return kind < std::size(kPushKinds) ? &kPushKinds[kind] : nullptr;
}

const FunctionInfo* FindFunction(uint8_t id) {
  return id < std::size(kFunctions) ? &kFunctions[id] : nullptr;
}

const char* FindConditionName(uint8_t condition) {
  return condition < std::size(kConditions) ? kConditions[condition] : nullptr;
}
