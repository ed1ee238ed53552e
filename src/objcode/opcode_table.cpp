/*
 * Expands the lists of opcodes.h into constant tables and looks up their rows by a byte read from
 * an object image. Compile-time checks hold each row's number equal to its index, so a lookup
 * needs just a bounds test and an array access. A number past the end of its table gives nullptr,
 * which the listing prints as unknown.
 */
#include "objcode/opcode_table.h"

#include <cstddef>
#include <iterator>

const char* const kTypeNames[TYPE_UNKNOWN + 1] = {
#define CW_TYPE_NAME(name, number, typeName, word) typeName,
    CW_VALUE_TYPE_LIST(CW_TYPE_NAME)
#undef CW_TYPE_NAME
};

namespace {

using L = OperandLayout;
using P = PushLayout;

// Each table is indexed by its number.
constexpr OpcodeInfo kOpcodes[] = {
#define CW_OPCODE_ROW(name, number, layout) {CODE_##name, "CODE_" #name, L::layout},
    CW_OPCODE_LIST(CW_OPCODE_ROW)
#undef CW_OPCODE_ROW
};

constexpr PushKindInfo kPushKinds[] = {
#define CW_PUSH_KIND_ROW(name, number, layout) {PUSH_##name, "PUSH_" #name, P::layout},
    CW_PUSH_KIND_LIST(CW_PUSH_KIND_ROW)
#undef CW_PUSH_KIND_ROW
};

constexpr FunctionInfo kFunctions[] = {
#define CW_FUNCTION_ROW(name, number, fieldCount) {FUNC_##name, "FUNC_" #name, fieldCount},
    CW_FUNCTION_LIST(CW_FUNCTION_ROW)
#undef CW_FUNCTION_ROW
};

struct ConditionInfo {
  uint8_t code;
  const char* name;
};

constexpr ConditionInfo kConditions[] = {
#define CW_CONDITION_ROW(name, number) {COND_##name, "COND_" #name},
    CW_CONDITION_LIST(CW_CONDITION_ROW)
#undef CW_CONDITION_ROW
};

struct ValueTypeInfo {
  int32_t type;
  const char* fieldWord;  // nullptr: no field has this type
};

constexpr ValueTypeInfo kValueTypes[] = {
#define CW_VALUE_TYPE_ROW(name, number, typeName, word) {TYPE_##name, word},
    CW_VALUE_TYPE_LIST(CW_VALUE_TYPE_ROW)
#undef CW_VALUE_TYPE_ROW
};

// A list written out of number order, or with a gap, is a build error.
template <typename Row, size_t N, typename Key>
constexpr bool InNumberOrder(const Row (&rows)[N], Key Row::*key) {
  // Numbers 0, 1, 3 would fail at i = 2, where the row holds 3.
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<size_t>(rows[i].*key) != i) return false;
  }
  return true;
}
static_assert(InNumberOrder(kOpcodes, &OpcodeInfo::code));
static_assert(InNumberOrder(kPushKinds, &PushKindInfo::kind));
static_assert(InNumberOrder(kFunctions, &FunctionInfo::id));
static_assert(InNumberOrder(kConditions, &ConditionInfo::code));
static_assert(InNumberOrder(kValueTypes, &ValueTypeInfo::type));
// UNKNOWN has to stay the last row because it sizes kTypeNames: its number 5 makes room for 6
// names.
static_assert(std::size(kValueTypes) == std::size(kTypeNames));

}  // namespace

const OpcodeInfo* FindOpcode(uint8_t code) {
  // The bound is tested first, so 54 never indexes the table; 18 is in range but kUnlisted, and
  // gives nullptr too.
  if (code >= std::size(kOpcodes) || kOpcodes[code].layout == L::kUnlisted) return nullptr;
  return &kOpcodes[code];
}

const PushKindInfo* FindPushKind(uint8_t kind) {
  return kind < std::size(kPushKinds) ? &kPushKinds[kind] : nullptr;
}

const FunctionInfo* FindFunctionInfo(uint8_t id) {
  return id < std::size(kFunctions) ? &kFunctions[id] : nullptr;
}

const char* FindConditionName(uint8_t condition) {
  return condition < std::size(kConditions) ? kConditions[condition].name : nullptr;
}

const char* FindFieldTypeWord(uint8_t type) {
  // Type 5 is in range, yet its word is nullptr, so callers see the same answer as for 6.
  return type < std::size(kValueTypes) ? kValueTypes[type].fieldWord : nullptr;
}
