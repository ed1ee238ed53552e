// The -showops listing: the image read back record by record. The reader gives
// 0 at size, so a misread stream ends the loop.

#include "objcode/listing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "objcode/code_buffer.h"
#include "objcode/object_reader.h"
#include "objcode/opcode_table.h"

namespace {

class Listing {
 public:
  Listing(const uint8_t* data, int32_t size, std::string* out)
      : in_(data, size), size_(size), out_(*out) {}

  void ShowOps();

 private:
  // Parts of the listing, each reading one record's operands.
  void ShowVariableRecord(int32_t* type);
  void ShowValue(int32_t type);
  void ShowPush();
  void ShowCondition(bool success);
  void ShowOn();
  void ShowField();

  // The numbers as printf's "%d", "%x" and "%f" write them.
  void Decimal(int32_t v) { Convert(v, 10); }
  void Hex(uint32_t v) { Convert(v, 16); }
  void Fixed(float v) {
    char digits[64];
    if (!std::isfinite(v)) {
      // The C libraries differ in how they spell these (the sign of a NaN).
      const int length = std::snprintf(digits, sizeof digits, "%f", v);
      if (length > 0) out_.append(digits, std::min<size_t>(length, sizeof digits - 1));
      return;
    }
    // Six decimals: to_chars with a precision writes what printf writes.
    const auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 6);
    out_.append(digits, end.ptr);
  }
  template <typename T>
  void Convert(T v, int base) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v, base);
    out_.append(digits, end.ptr);
  }
  void Text(std::string_view text) { out_.append(text); }
  // prefix, the text, a line end.
  void Line(std::string_view prefix, std::string_view text) {
    Text(prefix);
    Text(text);
    out_ += '\n';
  }
  // prefix, the number in decimal, a line end.
  void DecimalLine(std::string_view prefix, int32_t v) {
    Text(prefix);
    Decimal(v);
    out_ += '\n';
  }

  ObjectReader in_;
  int32_t size_;
  std::string& out_;
};

void Listing::ShowOps() {
  Text("\n\nAnalysis of code generated:\n\n");
  Text("VERSION: ");
  Decimal(in_.ReadInt());
  Text("\n\n");
  while (in_.GetPosition() < size_) {
    const int32_t offset = in_.GetPosition();
    const uint8_t code = in_.ReadByte();
    // "%-5d "
    const size_t start = out_.size();
    Decimal(offset);
    const size_t width = out_.size() - start;
    if (width < 5) out_.append(5 - width, ' ');
    out_ += ' ';
    const OpcodeInfo* op = FindOpcode(code);
    if (op == nullptr) {
      DecimalLine("UNKNOWN OpCode ", code);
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
        DecimalLine("   Pos: ", in_.ReadInt());
        break;
      case OperandLayout::kPush:
        ShowPush();
        break;
      case OperandLayout::kCondition:
        ShowCondition(false);
        break;
      case OperandLayout::kCount:
        DecimalLine("   Count: ", in_.ReadByte());
        break;
      case OperandLayout::kFlags:
        Text("   Flags: ");
        Hex(in_.ReadByte());
        out_ += '\n';
        break;
      case OperandLayout::kKind:
        DecimalLine("   Type: ", in_.ReadByte());
        break;
      case OperandLayout::kFlags32:
        Text("   Flags: ");
        Hex(static_cast<uint32_t>(in_.ReadInt()));
        out_ += '\n';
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
  DecimalLine("   Global Index: ", in_.ReadInt());
}

void Listing::ShowValue(int32_t type) {
  switch (type) {
    case TYPE_INT:
    case TYPE_ENTITY:
      DecimalLine("   Value: ", in_.ReadInt());
      break;
    case TYPE_FLOAT:
      Text("   Value: ");
      Fixed(in_.ReadFloat());
      out_ += '\n';
      break;
    case TYPE_VECTOR: {
      // Separate reads keep the file order x, y, z.
      const float x = in_.ReadFloat();
      const float y = in_.ReadFloat();
      const float z = in_.ReadFloat();
      Text("   Value: [ ");
      Fixed(x);
      Text(", ");
      Fixed(y);
      Text(", ");
      Fixed(z);
      Text(" ]\n");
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
    DecimalLine("   Type: PUSH_UNKNOWN ", kind);
    return;
  }
  Line("   Type: ", push->name);
  switch (push->layout) {
    case PushLayout::kConstant:
      ShowValue(kind);
      break;
    case PushLayout::kVariable:
      DecimalLine("   Index: ", in_.ReadInt());
      break;
    case PushLayout::kVariableWithField: {
      const int32_t variable = in_.ReadInt();
      const int32_t field = in_.ReadInt();
      DecimalLine("   Index: ", variable);
      DecimalLine("   Field: ", field);
      break;
    }
    case PushLayout::kFunction: {
      const uint8_t id = in_.ReadByte();
      const FunctionInfo* function = FindFunctionInfo(id);
      if (function == nullptr) {
        DecimalLine("   ID: FUNC_UNKNOWN ", id);
        break;
      }
      Line("   ID: ", function->name);
      if (function->hasFieldCount) DecimalLine("   Fields: ", in_.ReadByte());
      break;
    }
  }
}

void Listing::ShowCondition(bool success) {
  const uint8_t condition = in_.ReadByte();
  if (const char* name = FindConditionName(condition)) {
    Line("   Condition: ", name);
  } else {
    DecimalLine("   Condition: COND_UNKNOWN ", condition);
  }
  const int32_t offset = in_.ReadInt();
  DecimalLine(success ? "   Successful Jump: " : "   Failure Jump: ", offset);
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
  for (; pushes < 2; ++pushes) DecimalLine("   Expecting CODE_PUSH, got ", in_.PeekByte());
  ShowCondition(true);
}

void Listing::ShowField() {
  Line("   Name: ", in_.ReadString());
  const uint8_t type = in_.ReadByte();
  if (const char* word = FindFieldTypeWord(type)) {
    Line("   Type: ", word);
  } else {
    DecimalLine("   Type: unknown ", type);
  }
  DecimalLine("   Index: ", in_.ReadInt());
}

}  // namespace

void ListObject(const uint8_t* data, int32_t size, std::string* out) {
  Listing(data, size, out).ShowOps();
}

void ListObject(const uint8_t* data, int32_t size, std::ostream& out) {
  std::string text;
  ListObject(data, size, &text);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
