#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes I32(int32_t v) {
  Bytes b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> 8 * i));
  return b;
}
Bytes F32(float v) {
  int32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return I32(bits);
}
Bytes Str(const char* s) {
  Bytes b(s, s + std::strlen(s));
  b.push_back(0);
  return b;
}
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A field record, or a variable record without its payload.
Bytes Field(const char* name, uint8_t type, int32_t index) {
  return Join({{CODE_FIELD}, Str(name), {type}, I32(index)});
}
Bytes Var(uint8_t op, const char* name, uint8_t type, int32_t index) {
  return Join({{op}, Str(name), {type}, I32(index)});
}
Bytes Push(uint8_t kind) { return {CODE_PUSH, kind}; }

// The listing of an image of the version word and the parts' bytes, after
// its header.
std::string Listing(std::initializer_list<Bytes> parts) {
  const Bytes bytes = Join(parts);
  // Stale bytes past the image must never show: fill the array first.
  g_codeBuffer.Reset();
  while (g_codeBuffer.GetSize() < 512) g_codeBuffer.WriteByte(CODE_PUSH);
  g_codeBuffer.Reset();
  for (uint8_t b : bytes) g_codeBuffer.WriteByte(b);
  const int32_t size = g_codeBuffer.GetSize();
  ::testing::internal::CaptureStdout();
  g_codeBuffer.ShowOps();
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(g_codeBuffer.GetSize(), size);
  EXPECT_GE(g_codeBuffer.GetPosition(), size);
  g_codeBuffer.Reset();
  const std::string header = "\n\nAnalysis of code generated:\n\nVERSION: 3\n\n";
  EXPECT_EQ(out.compare(0, header.size(), header), 0) << out;
  return out.substr(std::min(out.size(), header.size()));
}

struct Case {
  const char* name;
  std::vector<Bytes> parts;
  const char* expected;
};

TEST(ListingTest, ListsEveryRecordKind) {
  const Case cases[] = {
      {"empty script", Bytes().field("x", 1, 0).field("y", 1, 1).field("z", 1, 2).u8(CODE_EXIT),
       "4     CODE_FIELD\n   Name: x\n   Type: float\n   Index: 0\n"
       "12    CODE_FIELD\n   Name: y\n   Type: float\n   Index: 1\n"
       "20    CODE_FIELD\n   Name: z\n   Type: float\n   Index: 2\n"
       "28    CODE_EXIT\n"},
      {"field type words",
       Bytes().field("a", 0, 3).field("b", 2, 4).field("c", 3, 5).field("d", 4, 6).field("e", 7, 7),
       "4     CODE_FIELD\n   Name: a\n   Type: int\n   Index: 3\n"
       "12    CODE_FIELD\n   Name: b\n   Type: vector\n   Index: 4\n"
       "20    CODE_FIELD\n   Name: c\n   Type: entity\n   Index: 5\n"
       "28    CODE_FIELD\n   Name: d\n   Type: string\n   Index: 6\n"
       "36    CODE_FIELD\n   Name: e\n   Type: unknown 7\n   Index: 7\n"},
      {"variable records",
       Bytes()
           .u8(CODE_NEW_GLOBAL)
           .str("g")
           .u8(0)
           .i32(0)
           .u8(CODE_NEW_GLOBAL_PLUS_ASSIGNMENT)
           .str("a")
           .u8(0)
           .i32(1)
           .i32(5)
           .u8(CODE_NEW_LOCAL)
           .str("e")
           .u8(3)
           .i32(2)
           .u8(CODE_NEW_LOCAL_PLUS_ASSIGNMENT)
           .str("f")
           .u8(1)
           .i32(3)
           .f32(1.5f)
           .u8(CODE_NEW_PARAMETER)
           .str("p")
           .u8(2)
           .i32(4)
           .u8(CODE_NEW_PARAMETER_PLUS_DEFAULT)
           .str("v")
           .u8(2)
           .i32(5)
           .f32(1)
           .f32(2)
           .f32(-3)
           .u8(CODE_NEW_GLOBAL_PLUS_ASSIGNMENT)
           .str("n")
           .u8(3)
           .i32(6)
           .i32(-1)
           .u8(CODE_NEW_GLOBAL_PLUS_ASSIGNMENT)
           .str("q")
           .u8(9)
           .i32(7),
       "4     CODE_NEW_GLOBAL\n   Name: g\n   Type: Integer\n   Global Index: 0\n"
       "12    CODE_NEW_GLOBAL_PLUS_ASSIGNMENT\n   Name: a\n   Type: Integer\n"
       "   Global Index: 1\n   Value: 5\n"
       "24    CODE_NEW_LOCAL\n   Name: e\n   Type: Entity\n   Global Index: 2\n"
       "32    CODE_NEW_LOCAL_PLUS_ASSIGNMENT\n   Name: f\n   Type: Float\n"
       "   Global Index: 3\n   Value: 1.500000\n"
       "44    CODE_NEW_PARAMETER\n   Name: p\n   Type: Vector\n   Global Index: 4\n"
       "52    CODE_NEW_PARAMETER_PLUS_DEFAULT\n   Name: v\n   Type: Vector\n"
       "   Global Index: 5\n   Value: [ 1.000000, 2.000000, -3.000000 ]\n"
       "72    CODE_NEW_GLOBAL_PLUS_ASSIGNMENT\n   Name: n\n   Type: Entity\n"
       "   Global Index: 6\n   Value: -1\n"
       "84    CODE_NEW_GLOBAL_PLUS_ASSIGNMENT\n   Name: q\n   Type: Unknown\n"
       "   Global Index: 7\n"},
      {"operations without operands",
       Bytes()
           .u8(CODE_ASSIGNMENT)
           .u8(CODE_ADD)
           .u8(CODE_SUBTRACT)
           .u8(CODE_MULTIPLY)
           .u8(CODE_DIVIDE)
           .u8(CODE_ADD_ASSIGNMENT)
           .u8(CODE_SUBTRACT_ASSIGNMENT)
           .u8(CODE_MULTIPLY_ASSIGNMENT)
           .u8(CODE_DIVIDE_ASSIGNMENT)
           .u8(CODE_EXIT)
           .u8(CODE_SUSPEND)
           .u8(CODE_WAIT_SECONDS)
           .u8(CODE_USE)
           .u8(CODE_CACHE_SOUND)
           .u8(CODE_COPY_PLAYER_ATTRIBUTES)
           .u8(CODE_SET_VIEW_ANGLES)
           .u8(CODE_SET_CACHE_SIZE)
           .u8(CODE_REMOVE)
           .u8(CODE_PLAYSONG)
           .u8(CODE_SETCVAR)
           .u8(CODE_UNLOAD_SOUND)
           .u8(CODE_CACHE_ROFF)
           .u8(CODE_CACHE_STRING_PACKAGE)
           .u8(CODE_CONSOLE_COMMAND)
           .u8(CODE_UNLOAD_ROFF)
           .u8(CODE_RESUME)
           .u8(CODE_RESET_AI),
       "4     CODE_ASSIGNMENT\n5     CODE_ADD\n6     CODE_SUBTRACT\n7     CODE_MULTIPLY\n"
       "8     CODE_DIVIDE\n9     CODE_ADD_ASSIGNMENT\n10    CODE_SUBTRACT_ASSIGNMENT\n"
       "11    CODE_MULTIPLY_ASSIGNMENT\n12    CODE_DIVIDE_ASSIGNMENT\n13    CODE_EXIT\n"
       "14    CODE_SUSPEND\n15    CODE_WAIT_SECONDS\n16    CODE_USE\n17    CODE_CACHE_SOUND\n"
       "18    CODE_COPY_PLAYER_ATTRIBUTES\n19    CODE_SET_VIEW_ANGLES\n20    CODE_SET_CACHE_SIZE\n"
       "21    CODE_REMOVE\n22    CODE_PLAYSONG\n23    CODE_SETCVAR\n24    CODE_UNLOAD_SOUND\n"
       "25    CODE_CACHE_ROFF\n26    CODE_CACHE_STRING_PACKAGE\n27    CODE_CONSOLE_COMMAND\n"
       "28    CODE_UNLOAD_ROFF\n29    CODE_RESUME\n30    CODE_RESET_AI\n"},
      {"operations with operands",
       Bytes()
           .u8(CODE_GOTO)
           .i32(28)
           .u8(CODE_WAIT_ALL)
           .u8(130)
           .u8(CODE_WAIT_ANY)
           .u8(2)
           .u8(CODE_MOVE)
           .u8(0x1F)
           .u8(CODE_DEBUG)
           .u8(1)
           .u8(CODE_ROTATE)
           .u8(0x10)
           .u8(CODE_PRINT)
           .u8(3)
           .u8(CODE_PLAY_SOUND)
           .u8(0xFF)
           .u8(CODE_ENABLE)
           .u8(0)
           .u8(CODE_DISABLE)
           .u8(3)
           .u8(CODE_ANIMATE)
           .i32(0x12345)
           .u8(CODE_DEBUG_STATEMENT)
           .str("wait 1")
           .u8(CODE_HELICOPTER)
           .u8(0xA)
           .u8(CODE_MOVEROTATE)
           .u8(1)
           .u8(CODE_TANK)
           .u8(0x20)
           .u8(CODE_SNOWCAT)
           .u8(0)
           .u8(CODE_EXIT),
       "4     CODE_GOTO\n   Pos: 28\n"
       "9     CODE_WAIT_ALL\n   Count: 130\n11    CODE_WAIT_ANY\n   Count: 2\n"
       "13    CODE_MOVE\n   Flags: 1f\n15    CODE_DEBUG\n   Flags: 1\n"
       "17    CODE_ROTATE\n   Flags: 10\n19    CODE_PRINT\n   Flags: 3\n"
       "21    CODE_PLAY_SOUND\n   Flags: ff\n23    CODE_ENABLE\n   Type: 0\n"
       "25    CODE_DISABLE\n   Type: 3\n27    CODE_ANIMATE\n   Flags: 12345\n"
       "32    CODE_DEBUG_STATEMENT\n   Text: wait 1\n"
       "40    CODE_HELICOPTER\n   Flags: a\n42    CODE_MOVEROTATE\n   Flags: 1\n"
       "44    CODE_TANK\n   Flags: 20\n46    CODE_SNOWCAT\n   Flags: 0\n48    CODE_EXIT\n"},
      {"push kinds",
       Bytes()
           .u8(CODE_PUSH)
           .u8(0)
           .i32(-7)
           .u8(CODE_PUSH)
           .u8(1)
           .f32(0.5f)
           .u8(CODE_PUSH)
           .u8(2)
           .f32(1)
           .f32(2)
           .f32(3)
           .u8(CODE_PUSH)
           .u8(3)
           .i32(12)
           .u8(CODE_PUSH)
           .u8(4)
           .str("hi")
           .u8(CODE_PUSH)
           .u8(5)
           .i32(4)
           .u8(CODE_PUSH)
           .u8(6)
           .i32(2)
           .i32(9)
           .u8(CODE_PUSH)
           .u8(8),
       "4     CODE_PUSH\n   Type: PUSH_CONST_INT\n   Value: -7\n"
       "10    CODE_PUSH\n   Type: PUSH_CONST_FLOAT\n   Value: 0.500000\n"
       "16    CODE_PUSH\n   Type: PUSH_CONST_VECTOR\n   Value: [ 1.000000, 2.000000, 3.000000 ]\n"
       "30    CODE_PUSH\n   Type: PUSH_CONST_ENTITY\n   Value: 12\n"
       "36    CODE_PUSH\n   Type: PUSH_CONST_STRING\n   Value: hi\n"
       "41    CODE_PUSH\n   Type: PUSH_VAR\n   Index: 4\n"
       "47    CODE_PUSH\n   Type: PUSH_VAR_WITH_FIELD\n   Index: 2\n   Field: 9\n"
       "57    CODE_PUSH\n   Type: PUSH_UNKNOWN 8\n"},
      {"functions",
       Bytes()
           .u8(CODE_PUSH)
           .u8(7)
           .u8(0)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(1)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(2)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(3)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(4)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(5)
           .u8(3)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(6)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(7)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(8)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(9)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(10)
           .u8(CODE_EXIT),
       "4     CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_FIND_ENTITY_WITH_TARGET\n"
       "7     CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_SIN\n"
       "10    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_COS\n"
       "13    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_FIND_ENTITY_WITH_SCRIPT\n"
       "16    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_FIND_PLAYER\n"
       "19    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_SPAWN\n   Fields: 3\n"
       "23    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_GET_OTHER\n"
       "26    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_GET_ACTIVATOR\n"
       "29    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_RANDOM\n"
       "32    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_GET_PLAYER\n"
       "35    CODE_PUSH\n   Type: PUSH_FUNCTION\n   ID: FUNC_UNKNOWN 10\n"
       "38    CODE_EXIT\n"},
      {"conditions of if",
       Bytes()
           .u8(CODE_IF)
           .u8(0)
           .i32(100)
           .u8(CODE_IF)
           .u8(1)
           .i32(101)
           .u8(CODE_IF)
           .u8(2)
           .i32(102)
           .u8(CODE_IF)
           .u8(3)
           .i32(103)
           .u8(CODE_IF)
           .u8(4)
           .i32(104)
           .u8(CODE_IF)
           .u8(5)
           .i32(105)
           .u8(CODE_IF)
           .u8(6)
           .i32(106),
       "4     CODE_IF\n   Condition: COND_EQUAL\n   Failure Jump: 100\n"
       "10    CODE_IF\n   Condition: COND_LESS_THAN\n   Failure Jump: 101\n"
       "16    CODE_IF\n   Condition: COND_LESS_THAN_EQUAL\n   Failure Jump: 102\n"
       "22    CODE_IF\n   Condition: COND_GREATER_THAN\n   Failure Jump: 103\n"
       "28    CODE_IF\n   Condition: COND_GREATER_THAN_EQUAL\n   Failure Jump: 104\n"
       "34    CODE_IF\n   Condition: COND_NOT_EQUAL\n   Failure Jump: 105\n"
       "40    CODE_IF\n   Condition: COND_UNKNOWN 6\n   Failure Jump: 106\n"},
      {"on with one record per value",
       Bytes().u8(CODE_ON).u8(CODE_PUSH).u8(5).i32(0).u8(CODE_PUSH).u8(0).i32(1).u8(0).i32(28).u8(
           CODE_EXIT),
       "4     CODE_ON\n   Type: PUSH_VAR\n   Index: 0\n"
       "   Type: PUSH_CONST_INT\n   Value: 1\n"
       "   Condition: COND_EQUAL\n   Successful Jump: 28\n"
       "22    CODE_EXIT\n"},
      {"on with a function of arguments",
       Bytes()
           .u8(CODE_ON)
           .u8(CODE_PUSH)
           .u8(1)
           .f32(2)
           .u8(CODE_PUSH)
           .u8(7)
           .u8(1)
           .u8(CODE_PUSH)
           .u8(0)
           .i32(0)
           .u8(1)
           .i32(40)
           .u8(CODE_EXIT),
       "4     CODE_ON\n   Type: PUSH_CONST_FLOAT\n   Value: 2.000000\n"
       "   Type: PUSH_FUNCTION\n   ID: FUNC_SIN\n"
       "   Type: PUSH_CONST_INT\n   Value: 0\n"
       "   Condition: COND_LESS_THAN\n   Successful Jump: 40\n"
       "25    CODE_EXIT\n"},
      {"on with missing records",
       Bytes().u8(CODE_ON).u8(CODE_PUSH).u8(0).i32(1).u8(5).i32(40).u8(CODE_ON).u8(3).i32(50).u8(
           CODE_EXIT),
       "4     CODE_ON\n   Type: PUSH_CONST_INT\n   Value: 1\n"
       "   Expecting CODE_PUSH, got 5\n   Condition: COND_NOT_EQUAL\n   Successful Jump: 40\n"
       "16    CODE_ON\n   Expecting CODE_PUSH, got 3\n   Expecting CODE_PUSH, got 3\n"
       "   Condition: COND_GREATER_THAN\n   Successful Jump: 50\n"
       "22    CODE_EXIT\n"},
      {"unknown opcodes",
       Bytes()
           .u8(CODE_RESERVED)
           .str("abc")
           .u8(54)
           .str("")
           .u8(255)
           .u8(CODE_EXIT)
           .u8(0)
           .u8(CODE_EXIT),
       "4     UNKNOWN OpCode 18\n   Name: abc\n"
       "9     UNKNOWN OpCode 54\n   Name: \n"
       "11    UNKNOWN OpCode 255\n   Name: \x14\n"
       "14    CODE_EXIT\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Listing(c.parts), c.expected);
  }
}

// A stream cut short: reads at the end give 0 and an empty text, and the
// listing stops there.
TEST(ListingTest, ReadsNothingPastTheImage) {
  const Case cases[] = {
      {"cut jump", Bytes().u8(CODE_GOTO).u8(0x1C).u8(0x01), "4     CODE_GOTO\n   Pos: 284\n"},
      {"unended text", Bytes().u8(CODE_DEBUG_STATEMENT).u8('a').u8('b'),
       "4     CODE_DEBUG_STATEMENT\n   Text: ab\n"},
      {"name at the end", Bytes().u8(200), "4     UNKNOWN OpCode 200\n   Name: \n"},
      {"cut variable record", Bytes().u8(CODE_NEW_LOCAL_PLUS_ASSIGNMENT).u8('n').u8(0),
       "4     CODE_NEW_LOCAL_PLUS_ASSIGNMENT\n   Name: n\n   Type: Integer\n"
       "   Global Index: 0\n   Value: 0\n"},
      {"on at the end", Bytes().u8(CODE_ON),
       "4     CODE_ON\n   Expecting CODE_PUSH, got 0\n   Expecting CODE_PUSH, got 0\n"
       "   Condition: COND_EQUAL\n   Successful Jump: 0\n"},
      {"cut vector", Bytes().u8(CODE_PUSH).u8(2).f32(1),
       "4     CODE_PUSH\n   Type: PUSH_CONST_VECTOR\n   Value: [ 1.000000, 0.000000, 0.000000 ]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Listing(c.parts), c.expected);
  }
}

TEST(ListingTest, ReadersStopAtSizeEvenAtTheEndOfTheArray) {
  g_codeBuffer.Reset();
  while (g_codeBuffer.GetSize() < CodeBuffer::kCapacity - 2) g_codeBuffer.WriteByte(0);
  g_codeBuffer.WriteByte('a');
  g_codeBuffer.WriteByte('b');  // the last byte of the array, no NUL after it
  g_codeBuffer.SetPosition(CodeBuffer::kCapacity - 2);
  EXPECT_STREQ(g_codeBuffer.ReadString(), "ab");
  EXPECT_EQ(g_codeBuffer.GetPosition(), CodeBuffer::kCapacity);
  EXPECT_STREQ(g_codeBuffer.ReadString(), "");
  EXPECT_EQ(g_codeBuffer.ReadByte(), 0);
  EXPECT_EQ(g_codeBuffer.ReadInt(), 0);
  EXPECT_EQ(g_codeBuffer.GetPosition(), CodeBuffer::kCapacity);
  g_codeBuffer.Reset();
}

}  // namespace
