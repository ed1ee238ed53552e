#pragma once
// Numbers of the object format: opcodes, push kinds, value types, built-in
// function ids and condition codes, each written once in a list below. The
// lists yield the enums that code generation writes and the rows that the
// -showops listing reads back (opcode_table.h). These numbers are stored in
// .os files; never renumber them.

#include <cstdint>

// OPCODE(name, number, operands): the opcode CODE_<name>, listed as
// "CODE_<name>" with its operands decoded by their OperandLayout.
#define CW_OPCODE_LIST(OPCODE)                                    \
  OPCODE(NEW_GLOBAL, 0, kVariableRecord)                          \
  OPCODE(NEW_GLOBAL_PLUS_ASSIGNMENT, 1, kVariableRecordWithValue) \
  OPCODE(NEW_LOCAL, 2, kVariableRecord)                           \
  OPCODE(NEW_LOCAL_PLUS_ASSIGNMENT, 3, kVariableRecordWithValue)  \
  OPCODE(NEW_PARAMETER, 4, kVariableRecord)                       \
  OPCODE(NEW_PARAMETER_PLUS_DEFAULT, 5, kVariableRecordWithValue) \
  OPCODE(FIELD, 6, kField)                                        \
  OPCODE(ASSIGNMENT, 7, kNone)                                    \
  OPCODE(ADD, 8, kNone)                                           \
  OPCODE(SUBTRACT, 9, kNone)                                      \
  OPCODE(MULTIPLY, 10, kNone)                                     \
  OPCODE(DIVIDE, 11, kNone)                                       \
  OPCODE(ADD_ASSIGNMENT, 12, kNone)                               \
  OPCODE(SUBTRACT_ASSIGNMENT, 13, kNone)                          \
  OPCODE(MULTIPLY_ASSIGNMENT, 14, kNone)                          \
  OPCODE(DIVIDE_ASSIGNMENT, 15, kNone)                            \
  OPCODE(GOTO, 16, kJump)                                         \
  OPCODE(PUSH, 17, kPush)                                         \
  OPCODE(RESERVED, 18, kUnlisted)                                 \
  OPCODE(IF, 19, kCondition)                                      \
  OPCODE(EXIT, 20, kNone)                                         \
  OPCODE(SUSPEND, 21, kNone)                                      \
  OPCODE(WAIT_SECONDS, 22, kNone)                                 \
  OPCODE(WAIT_ALL, 23, kCount)                                    \
  OPCODE(WAIT_ANY, 24, kCount)                                    \
  OPCODE(MOVE, 25, kFlags)                                        \
  OPCODE(DEBUG, 26, kFlags)                                       \
  OPCODE(USE, 27, kNone)                                          \
  OPCODE(ROTATE, 28, kFlags)                                      \
  OPCODE(PRINT, 29, kFlags)                                       \
  OPCODE(PLAY_SOUND, 30, kFlags)                                  \
  OPCODE(ENABLE, 31, kKind)                                       \
  OPCODE(DISABLE, 32, kKind)                                      \
  OPCODE(ANIMATE, 33, kFlags32)                                   \
  OPCODE(DEBUG_STATEMENT, 34, kText)                              \
  OPCODE(CACHE_SOUND, 35, kNone)                                  \
  OPCODE(COPY_PLAYER_ATTRIBUTES, 36, kNone)                       \
  OPCODE(SET_VIEW_ANGLES, 37, kNone)                              \
  OPCODE(SET_CACHE_SIZE, 38, kNone)                               \
  OPCODE(REMOVE, 39, kNone)                                       \
  OPCODE(HELICOPTER, 40, kFlags)                                  \
  OPCODE(MOVEROTATE, 41, kFlags)                                  \
  OPCODE(PLAYSONG, 42, kNone)                                     \
  OPCODE(SETCVAR, 43, kNone)                                      \
  OPCODE(UNLOAD_SOUND, 44, kNone)                                 \
  OPCODE(TANK, 45, kFlags)                                        \
  OPCODE(SNOWCAT, 46, kFlags)                                     \
  OPCODE(CACHE_ROFF, 47, kNone)                                   \
  OPCODE(CACHE_STRING_PACKAGE, 48, kNone)                         \
  OPCODE(CONSOLE_COMMAND, 49, kNone)                              \
  OPCODE(UNLOAD_ROFF, 50, kNone)                                  \
  OPCODE(ON, 51, kOn)                                             \
  OPCODE(RESUME, 52, kNone)                                       \
  OPCODE(RESET_AI, 53, kNone)

// PUSH_KIND(name, number, payload): the byte after CODE_PUSH, PUSH_<name>.
// Kinds 0 to 4 equal the type of the constant they push.
#define CW_PUSH_KIND_LIST(PUSH_KIND)               \
  PUSH_KIND(CONST_INT, 0, kConstant)               \
  PUSH_KIND(CONST_FLOAT, 1, kConstant)             \
  PUSH_KIND(CONST_VECTOR, 2, kConstant)            \
  PUSH_KIND(CONST_ENTITY, 3, kConstant)            \
  PUSH_KIND(CONST_STRING, 4, kConstant)            \
  PUSH_KIND(VAR, 5, kVariable)                     \
  PUSH_KIND(VAR_WITH_FIELD, 6, kVariableWithField) \
  PUSH_KIND(FUNCTION, 7, kFunction)

// VALUE_TYPE(name, number, type name, field type word): TYPE_<name>. Types 0
// to 3 are the type bytes of variable and field records; UNKNOWN, the result
// of a built-in function, never reaches the object code.
#define CW_VALUE_TYPE_LIST(VALUE_TYPE)      \
  VALUE_TYPE(INT, 0, "Integer", "int")      \
  VALUE_TYPE(FLOAT, 1, "Float", "float")    \
  VALUE_TYPE(VECTOR, 2, "Vector", "vector") \
  VALUE_TYPE(ENTITY, 3, "Entity", "entity") \
  VALUE_TYPE(STRING, 4, "String", "string") \
  VALUE_TYPE(UNKNOWN, 5, "Unknown", nullptr)

// FUNCTION(name, number, field count): the id after PUSH_FUNCTION, FUNC_<name>;
// with a field count, a u8 count of field pairs follows the id.
#define CW_FUNCTION_LIST(FUNCTION)            \
  FUNCTION(FIND_ENTITY_WITH_TARGET, 0, false) \
  FUNCTION(SIN, 1, false)                     \
  FUNCTION(COS, 2, false)                     \
  FUNCTION(FIND_ENTITY_WITH_SCRIPT, 3, false) \
  FUNCTION(FIND_PLAYER, 4, false)             \
  FUNCTION(SPAWN, 5, true)                    \
  FUNCTION(GET_OTHER, 6, false)               \
  FUNCTION(GET_ACTIVATOR, 7, false)           \
  FUNCTION(RANDOM, 8, false)                  \
  FUNCTION(GET_PLAYER, 9, false)

// CONDITION(name, number): the comparison byte of CODE_IF and CODE_ON, COND_<name>.
#define CW_CONDITION_LIST(CONDITION) \
  CONDITION(EQUAL, 0)                \
  CONDITION(LESS_THAN, 1)            \
  CONDITION(LESS_THAN_EQUAL, 2)      \
  CONDITION(GREATER_THAN, 3)         \
  CONDITION(GREATER_THAN_EQUAL, 4)   \
  CONDITION(NOT_EQUAL, 5)

enum OpCode : uint8_t {
#define CW_OPCODE_ENUM(name, number, layout) CODE_##name = number,
  CW_OPCODE_LIST(CW_OPCODE_ENUM)
#undef CW_OPCODE_ENUM
};

enum PushKind : uint8_t {
#define CW_PUSH_KIND_ENUM(name, number, layout) PUSH_##name = number,
  CW_PUSH_KIND_LIST(CW_PUSH_KIND_ENUM)
#undef CW_PUSH_KIND_ENUM
};

enum ValueType : int32_t {
#define CW_VALUE_TYPE_ENUM(name, number, typeName, word) TYPE_##name = number,
  CW_VALUE_TYPE_LIST(CW_VALUE_TYPE_ENUM)
#undef CW_VALUE_TYPE_ENUM
};

enum FunctionId : uint8_t {
#define CW_FUNCTION_ENUM(name, number, fieldCount) FUNC_##name = number,
  CW_FUNCTION_LIST(CW_FUNCTION_ENUM)
#undef CW_FUNCTION_ENUM
};

enum ConditionCode : uint8_t {
#define CW_CONDITION_ENUM(name, number) COND_##name = number,
  CW_CONDITION_LIST(CW_CONDITION_ENUM)
#undef CW_CONDITION_ENUM
};

// Names of the value types, indexed by type ("Integer" ... "Unknown").
extern const char* const kTypeNames[TYPE_UNKNOWN + 1];
