// The -showops listing: the image read back record by record. The reader gives
// 0 at size, so a misread stream ends the loop.

#include "objcode/listing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "objcode/code_buffer.h"
#include "objcode/object_reader.h"
#include "objcode/opcode_table.h"

namespace {

class Listing {
 public:
  Listing(const uint8_t* data, int32_t size, std::string* out)
      : in_(data, size), size_(size), out_(*out) {
    cur_ = end_ = out_.data() + out_.size();
  }
  ~Listing() { out_.resize(static_cast<size_t>(cur_ - out_.data())); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  void ShowOps();

 private:
  // Parts of the listing, each reading one record's operands.
  void ShowVariableRecord(int32_t* type);
  void ShowValue(int32_t type);
  void ShowPush();
  void ShowCondition(bool success);
  void ShowOn();
  void ShowField();

  // The listing goes straight into out_, which is grown ahead of need: it is
  // written up to cur_, and end_ is its end.
  char* Room(size_t n) {
    if (static_cast<size_t>(end_ - cur_) < n) Grow(n);
    return cur_;
  }
  void Grow(size_t n) {
    const size_t used = static_cast<size_t>(cur_ - out_.data());
    out_.resize(std::max(out_.size() * 2, used + n + 4096));
    cur_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }
  void Text(std::string_view text) {
    if (text.empty()) return;  // its data may be null, which memcpy never takes
    std::memcpy(Room(text.size()), text.data(), text.size());
    cur_ += text.size();
  }
  void Char(char c) {
    *Room(1) = c;
    ++cur_;
  }
  // The numbers as printf's "%d", "%x" and "%f" write them.
  void Decimal(int32_t v) { Convert(v, 10); }
  void Hex(uint32_t v) { Convert(v, 16); }
  void Fixed(float v) {
    constexpr size_t kRoom = 64;  // the longest, -FLT_MAX, takes 47
    char* at = Room(kRoom);
    if (!std::isfinite(v)) {
      // The C libraries differ in how they spell these (the sign of a NaN).
      const int length = std::snprintf(at, kRoom, "%f", v);
      if (length > 0) cur_ += std::min<size_t>(length, kRoom - 1);
      return;
    }
    // Six decimals: to_chars with a precision writes what printf writes.
    cur_ = std::to_chars(at, at + kRoom, v, std::chars_format::fixed, 6).ptr;
  }
  template <typename T>
  void Convert(T v, int base) {
    char* at = Room(16);
    cur_ = std::to_chars(at, at + 16, v, base).ptr;
  }
  // prefix, the text, a line end.
  void Line(std::string_view prefix, std::string_view text) {
    Text(prefix);
    Text(text);
    Char('\n');
  }
  // prefix, the number in decimal, a line end.
  void DecimalLine(std::string_view prefix, int32_t v) {
    Text(prefix);
    Decimal(v);
    Char('\n');
  }

  ObjectReader in_;
  int32_t size_;
  std::string& out_;
  char* cur_;
  char* end_;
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
    char* start = Room(32);  // the number and its padding fit: start stays valid
    Decimal(offset);
    for (ptrdiff_t width = cur_ - start; width < 5; ++width) Char(' ');
    Char(' ');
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
        Char('\n');
        break;
      case OperandLayout::kKind:
        DecimalLine("   Type: ", in_.ReadByte());
        break;
      case OperandLayout::kFlags32:
        Text("   Flags: ");
        Hex(static_cast<uint32_t>(in_.ReadInt()));
        Char('\n');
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
      Char('\n');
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
