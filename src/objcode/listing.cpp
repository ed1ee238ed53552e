// The -showops listing: the image read back record by record with the
// buffer's readers, which give 0 at size, so a misread stream ends the loop.

#include <cstdio>

#include "objcode/code_buffer.h"
#include "objcode/opcode_table.h"

void CodeBuffer::ShowOps() {
  pos_ = 0;
  std::printf("\n\nAnalysis of code generated:\n\n");
  std::printf("VERSION: %d\n\n", ReadInt());
  while (pos_ < size_) {
    const int32_t offset = pos_;
    const uint8_t code = ReadByte();
    std::printf("%-5d ", offset);
    const OpcodeInfo* op = FindOpcode(code);
    if (op == nullptr) {
      std::printf("UNKNOWN OpCode %d\n", code);
      std::printf("   Name: %s\n", ReadString());
      continue;
    }
    std::printf("%s\n", op->name);
    int32_t type = 0;
    switch (op->layout) {
      case OperandLayout::kNone:
      case OperandLayout::kUnlisted:
        break;
      case OperandLayout::kVariableRecord:
        ShowVariableRecord(&type);
        break;
      case OperandLayout::kVariableRecordWithValue:
        ShowVariableRecord(&type);
        ShowValue(type);
        break;
      case OperandLayout::kField:
        ShowField();
        break;
      case OperandLayout::kJump:
        std::printf("   Pos: %d\n", ReadInt());
        break;
      case OperandLayout::kPush:
        ShowPush();
        break;
      case OperandLayout::kCondition:
        ShowCondition(false);
        break;
      case OperandLayout::kCount:
        std::printf("   Count: %d\n", ReadByte());
        break;
      case OperandLayout::kFlags:
        std::printf("   Flags: %x\n", ReadByte());
        break;
      case OperandLayout::kKind:
        std::printf("   Type: %d\n", ReadByte());
        break;
      case OperandLayout::kFlags32:
        std::printf("   Flags: %x\n", static_cast<unsigned>(ReadInt()));
        break;
      case OperandLayout::kText:
        std::printf("   Text: %s\n", ReadString());
        break;
      case OperandLayout::kOn:
        ShowOn();
        break;
    }
  }
}

void CodeBuffer::ShowVariableRecord(int32_t* type) {
  std::printf("   Name: %s\n", ReadString());
  *type = ReadByte();
  const int32_t name = *type < TYPE_UNKNOWN ? *type : TYPE_UNKNOWN;
  std::printf("   Type: %s\n", kTypeNames[name]);
  std::printf("   Global Index: %d\n", ReadInt());
}

void CodeBuffer::ShowValue(int32_t type) {
  switch (type) {
    case TYPE_INT:
    case TYPE_ENTITY:
      std::printf("   Value: %d\n", ReadInt());
      break;
    case TYPE_FLOAT:
      std::printf("   Value: %0f\n", ReadFloat());
      break;
    case TYPE_VECTOR: {
      // Separate reads keep the file order x, y, z.
      const float x = ReadFloat();
      const float y = ReadFloat();
      const float z = ReadFloat();
      std::printf("   Value: [ %0f, %0f, %0f ]\n", x, y, z);
      break;
    }
    case TYPE_STRING:
      std::printf("   Value: %s\n", ReadString());
      break;
    default:
      break;
  }
}

void CodeBuffer::ShowPush() {
  const uint8_t kind = ReadByte();
  const PushKindInfo* push = FindPushKind(kind);
  if (push == nullptr) {
    std::printf("   Type: PUSH_UNKNOWN %d\n", kind);
    return;
  }
  std::printf("   Type: %s\n", push->name);
  switch (push->layout) {
    case PushLayout::kConstant:
      ShowValue(kind);
      break;
    case PushLayout::kVariable:
      std::printf("   Index: %d\n", ReadInt());
      break;
    case PushLayout::kVariableWithField: {
      const int32_t variable = ReadInt();
      const int32_t field = ReadInt();
      std::printf("   Index: %d\n", variable);
      std::printf("   Field: %d\n", field);
      break;
    }
    case PushLayout::kFunction: {
      const uint8_t id = ReadByte();
      std::printf("   ID: ");
      const FunctionInfo* function = FindFunctionInfo(id);
      if (function == nullptr) {
        std::printf("FUNC_UNKNOWN %d\n", id);
        break;
      }
      std::printf("%s\n", function->name);
      if (function->hasFieldCount) std::printf("   Fields: %d\n", ReadByte());
      break;
    }
  }
}

void CodeBuffer::ShowCondition(bool success) {
  const uint8_t condition = ReadByte();
  const char* name = FindConditionName(condition);
  if (name != nullptr) {
    std::printf("   Condition: %s\n", name);
  } else {
    std::printf("   Condition: COND_UNKNOWN %d\n", condition);
  }
  const int32_t offset = ReadInt();
  if (success) {
    std::printf("   Successful Jump: %d\n", offset);
  } else {
    std::printf("   Failure Jump: %d\n", offset);
  }
}

void CodeBuffer::ShowOn() {
  // A function operand with arguments stands as several push records; all of
  // them are listed. The byte that ends the run of pushes is left for the
  // condition.
  int pushes = 0;
  while (PeekByte() == CODE_PUSH) {
    ReadByte();
    ShowPush();
    ++pushes;
  }
  for (; pushes < 2; ++pushes) std::printf("   Expecting CODE_PUSH, got %d\n", PeekByte());
  ShowCondition(true);
}

void CodeBuffer::ShowField() {
  std::printf("   Name: %s\n", ReadString());
  const uint8_t type = ReadByte();
  if (const char* word = FindFieldTypeWord(type)) {
    std::printf("   Type: %s\n", word);
  } else {
    std::printf("   Type: unknown %d\n", type);
  }
  std::printf("   Index: %d\n", ReadInt());
}
