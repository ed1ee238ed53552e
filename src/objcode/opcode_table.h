#pragma once
// Listing names and operand layouts of the object format: one row per opcode,
// push kind, built-in function and condition, made from the lists of
// opcodes.h. Code generation writes the numbers; the -showops listing reads
// them back with these rows.

#include <cstdint>

#include "objcode/opcodes.h"

// The operand bytes that follow an opcode, as the listing decodes them.
enum class OperandLayout : uint8_t {
  kNone,
  kVariableRecord,           // str name, u8 type, u32 index
  kVariableRecordWithValue,  // the same, then the value's payload by its type
  kField,                    // str name, u8 type, u32 index
  kJump,                     // u32 offset
  kPush,                     // u8 push kind, payload
  kCondition,                // u8 condition, u32 offset taken when it fails
  kCount,                    // u8 number of values (0x80 added for `clearing`)
  kFlags,                    // u8 flags
  kKind,                     // u8 kind
  kFlags32,                  // u32 flags
  kText,                     // str
  kOn,                       // push records, u8 condition, u32 offset taken when it holds
  kUnlisted,                 // never written; the listing has no name for it
};

struct OpcodeInfo {
  uint8_t code;
  const char* name;
  OperandLayout layout;
};

// Row of an opcode, or nullptr when it has no listing name (kUnlisted).
const OpcodeInfo* FindOpcode(uint8_t code);

// The payload that follows a push kind.
enum class PushLayout : uint8_t {
  kConstant,           // the constant's payload; its type equals the kind
  kVariable,           // u32 variable index
  kVariableWithField,  // u32 variable index, u32 field index
  kFunction,           // u8 function id (and what the function row adds)
};

struct PushKindInfo {
  uint8_t kind;
  const char* name;
  PushLayout layout;
};

// Row of a push kind, or nullptr for an unknown kind.
const PushKindInfo* FindPushKind(uint8_t kind);

struct FunctionInfo {
  uint8_t id;
  const char* name;
  bool hasFieldCount;  // a u8 count of field pairs follows the id
};

// Row of a built-in function, or nullptr for an unknown id.
const FunctionInfo* FindFunctionInfo(uint8_t id);

// Name of a condition code, or nullptr for an unknown one.
const char* FindConditionName(uint8_t condition);

// The word of a field record's type byte ("int" ... "string"), or nullptr
// for a byte that names no field type.
const char* FindFieldTypeWord(uint8_t type);
