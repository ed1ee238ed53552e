// The -showops listing: the image read back record by record. The reader gives
// 0 at size, so a misread stream ends the loop.

#include "objcode/listing.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "objcode/code_buffer.h"
#include "objcode/object_reader.h"
#include "objcode/opcode_table.h"

namespace {

class Listing {
 public:
  Listing(const uint8_t* data, int32_t size, std::ostream& out)
      : in_(data, size), size_(size), out_(out) {}

  void ShowOps();

 private:
  // Parts of the listing, each reading one record's operands.
  void ShowVariableRecord(int32_t* type);
  void ShowValue(int32_t type);
  void ShowPush();
  void ShowCondition(bool success);
  void ShowOn();
  void ShowField();

  // Numbers only: every format here prints a few dozen characters at most.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Text(std::string_view text) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // prefix, the text, a line end.
  void Line(std::string_view prefix, std::string_view text) {
    Text(prefix);
    Text(text);
    out_.put('\n');
  }

  ObjectReader in_;
  int32_t size_;
  std::ostream& out_;
};

void Listing::Print(const char* format, ...) {
  char buffer[96];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length > 0) Text(std::string_view(buffer, std::min<size_t>(length, sizeof buffer - 1)));
}

void Listing::ShowOps() {
  Text("\n\nAnalysis of code generated:\n\n");
  Print("VERSION: %d\n\n", in_.ReadInt());
  while (in_.GetPosition() < size_) {
    const int32_t offset = in_.GetPosition();
    const uint8_t code = in_.ReadByte();
    Print("%-5d ", offset);
    const OpcodeInfo* op = FindOpcode(code);
    if (op == nullptr) {
      Print("UNKNOWN OpCode %d\n", code);
      Line("   Name: ", in_.ReadString());
      continue;
    }
    Line(op->name, "");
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
        Print("   Pos: %d\n", in_.ReadInt());
        break;
      case OperandLayout::kPush:
        ShowPush();
        break;
      case OperandLayout::kCondition:
        ShowCondition(false);
        break;
      case OperandLayout::kCount:
        Print("   Count: %d\n", in_.ReadByte());
        break;
      case OperandLayout::kFlags:
        Print("   Flags: %x\n", in_.ReadByte());
        break;
      case OperandLayout::kKind:
        Print("   Type: %d\n", in_.ReadByte());
        break;
      case OperandLayout::kFlags32:
        Print("   Flags: %x\n", static_cast<unsigned>(in_.ReadInt()));
        break;
      case OperandLayout::kText:
        Line("   Text: ", in_.ReadString());
        break;
      case OperandLayout::kOn:
        ShowOn();
        break;
    }
  }
}

void Listing::ShowVariableRecord(int32_t* type) {
  Line("   Name: ", in_.ReadString());
  *type = in_.ReadByte();
  const int32_t name = *type < TYPE_UNKNOWN ? *type : TYPE_UNKNOWN;
  Line("   Type: ", kTypeNames[name]);
  Print("   Global Index: %d\n", in_.ReadInt());
}

void Listing::ShowValue(int32_t type) {
  switch (type) {
    case TYPE_INT:
    case TYPE_ENTITY:
      Print("   Value: %d\n", in_.ReadInt());
      break;
    case TYPE_FLOAT:
      Print("   Value: %0f\n", in_.ReadFloat());
      break;
    case TYPE_VECTOR: {
      // Separate reads keep the file order x, y, z.
      const float x = in_.ReadFloat();
      const float y = in_.ReadFloat();
      const float z = in_.ReadFloat();
      Print("   Value: [ %0f, ", x);
      Print("%0f, ", y);
      Print("%0f ]\n", z);
      break;
    }
    case TYPE_STRING:
      Line("   Value: ", in_.ReadString());
      break;
    default:
      break;
  }
}

void Listing::ShowPush() {
  const uint8_t kind = in_.ReadByte();
  const PushKindInfo* push = FindPushKind(kind);
  if (push == nullptr) {
    Print("   Type: PUSH_UNKNOWN %d\n", kind);
    return;
  }
  Line("   Type: ", push->name);
  switch (push->layout) {
    case PushLayout::kConstant:
      ShowValue(kind);
      break;
    case PushLayout::kVariable:
      Print("   Index: %d\n", in_.ReadInt());
      break;
    case PushLayout::kVariableWithField: {
      const int32_t variable = in_.ReadInt();
      const int32_t field = in_.ReadInt();
      Print("   Index: %d\n", variable);
      Print("   Field: %d\n", field);
      break;
    }
    case PushLayout::kFunction: {
      const uint8_t id = in_.ReadByte();
      const FunctionInfo* function = FindFunctionInfo(id);
      if (function == nullptr) {
        Print("   ID: FUNC_UNKNOWN %d\n", id);
        break;
      }
      Line("   ID: ", function->name);
      if (function->hasFieldCount) Print("   Fields: %d\n", in_.ReadByte());
      break;
    }
  }
}

void Listing::ShowCondition(bool success) {
  const uint8_t condition = in_.ReadByte();
  if (const char* name = FindConditionName(condition)) {
    Line("   Condition: ", name);
  } else {
    Print("   Condition: COND_UNKNOWN %d\n", condition);
  }
  const int32_t offset = in_.ReadInt();
  Print(success ? "   Successful Jump: %d\n" : "   Failure Jump: %d\n", offset);
}

void Listing::ShowOn() {
  // A function operand with arguments stands as several push records; all of
  // them are listed. The byte that ends the run of pushes is left for the
  // condition.
  int pushes = 0;
  while (in_.PeekByte() == CODE_PUSH) {
    in_.ReadByte();
    ShowPush();
    ++pushes;
  }
  for (; pushes < 2; ++pushes) Print("   Expecting CODE_PUSH, got %d\n", in_.PeekByte());
  ShowCondition(true);
}

void Listing::ShowField() {
  Line("   Name: ", in_.ReadString());
  const uint8_t type = in_.ReadByte();
  if (const char* word = FindFieldTypeWord(type)) {
    Line("   Type: ", word);
  } else {
    Print("   Type: unknown %d\n", type);
  }
  Print("   Index: %d\n", in_.ReadInt());
}

}  // namespace

void ListObject(const uint8_t* data, int32_t size, std::ostream& out) {
  Listing(data, size, out).ShowOps();
}
