/*
 * Builds variables and entity fields and writes their records to the code buffer. A variable's
 * type is that of the value it holds, so the constructor supplies a default value. Its index stays
 * 0 until SetIndex, which must come before code is written.
 */
#include "compiler/variable.h"

#include <cstring>

#include "compiler/compiler.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"

void CheckNameLength(const char* name) {
  if (std::strlen(name) > kMaxNameLength) {
    g_compiler.Error("Name '%s' is longer than %d characters", name,
                     static_cast<int>(kMaxNameLength));
  }
}

Variable::Variable(int32_t type, const char* name, int32_t kind) : name_(name), kind_(kind) {
  switch (type) {
    case TYPE_INT:
      value_ = std::make_unique<IntConstant>(0);
      break;
    case TYPE_FLOAT:
      value_ = std::make_unique<FloatConstant>(0.0f);
      break;
    case TYPE_VECTOR:
      value_ = std::make_unique<VectorConstant>(0.0f, 0.0f, 0.0f);
      break;
    default:
      value_ = std::make_unique<EntityConstant>(-1);
      break;
  }
}

void Variable::SetValue(std::unique_ptr<Value> v) {
  // v must not be null, since GetType reads through it; a value of another type changes the
  // variable's type.
  value_ = std::move(v);
  hasInitializer_ = 1;
}

// opcode (2 * kind + hasInitializer), name, type, index, [initial value]
void Variable::EmitDeclaration() {
  // A local (1) with an initializer gives 1 * 2 + 1 = 3; a parameter (2) without one gives 4.
  g_codeBuffer.WriteByte(static_cast<uint8_t>(kind_ * 2 + hasInitializer_));
  g_codeBuffer.WriteString(name_.c_str());
  g_codeBuffer.WriteByte(static_cast<uint8_t>(GetType()));
  g_codeBuffer.WriteInt(static_cast<uint32_t>(index_));
  // A default value is not written; the opcode's low bit tells whether a payload follows.
  if (hasInitializer_ == 1) value_->EmitPayload();
}

Field::Field(const char* name, int32_t type) : name_(name), type_(type), index_(g_nextFieldIndex) {
  ++g_nextFieldIndex;
}

// CODE_FIELD, name, type, index
void Field::Emit() {
  g_codeBuffer.WriteByte(CODE_FIELD);
  g_codeBuffer.WriteString(name_.c_str());
  g_codeBuffer.WriteByte(static_cast<uint8_t>(type_));
  g_codeBuffer.WriteInt(static_cast<uint32_t>(index_));
}
