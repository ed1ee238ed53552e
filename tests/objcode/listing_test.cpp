/*
 * Checks the text listing of object images, and the buffer's own readers at the end of its array.
 * Small helpers encode numbers, texts and records as bytes; Listing joins them behind a version
 * word, runs ListObject on the result and strips the fixed header. The table tests compare the
 * complete remaining text. Records in it begin with their byte position, so an operand read with
 * the wrong length shows up in the position of the next record as well as in its own lines.
 */
#include "objcode/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first, so 28 becomes 1C 00 00 00. The shift works on the unsigned value, which keeps
// negative numbers well defined, and the product 8 * i is formed before the shift.
Bytes I32(int32_t v) {
  Bytes b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> 8 * i));
  return b;
}
// Takes the float's bits unchanged and stores them in the same byte order as an integer: 1.5 is
// 0x3FC00000 and becomes 00 00 C0 3F. Copying with memcpy avoids reading a float through an
// integer pointer.
Bytes F32(float v) {
  int32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return I32(bits);
}
// The length excludes the terminator, so it is added by hand; an empty text is therefore one byte,
// not none.
Bytes Str(const char* s) {
  Bytes b(s, s + std::strlen(s));
  b.push_back(0);
  return b;
}
// Appends the parts in order with nothing between them, so the split into parts is for the reader
// of a case only and leaves no trace in the image.
Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A field record, or a variable record without its payload.
Bytes Field(const char* name, uint8_t type, int32_t index) {
  // With a one-letter name this is 1 + 2 + 1 + 4 = 8 bytes, which is why consecutive records are
  // listed at 4, 12 and 20.
  return Join({{CODE_FIELD}, Str(name), {type}, I32(index)});
}
// Same layout as a field record, but with the opcode chosen by the caller. An initial value, where
// the opcode has one, follows as a separate part of the case.
Bytes Var(uint8_t op, const char* name, uint8_t type, int32_t index) {
  return Join({{op}, Str(name), {type}, I32(index)});
}
// Only the opcode and the kind. What follows depends on the kind: four bytes for an integer,
// twelve for a vector, a terminated text for a string.
Bytes Push(uint8_t kind) {
  return {CODE_PUSH, kind};
}

// The listing of an image of the version word and the parts' bytes, after
// its header. The image is exactly as long as its bytes, so a read past it
// is a sanitizer error.
std::string Listing(const std::vector<Bytes>& parts) {
  // The version word takes the first four bytes, so the first record of a case is listed at
  // position 4.
  const Bytes bytes = Join({I32(3), Join(parts)});
  std::ostringstream out;
  ListObject(bytes.data(), static_cast<int32_t>(bytes.size()), out);
  const std::string header = "\n\nAnalysis of code generated:\n\nVERSION: 3\n\n";
  EXPECT_EQ(out.str().compare(0, header.size(), header), 0) << out.str();
  // Clamped to the length of the output, because substr throws when its start lies past the end.
  // Output shorter than the header then fails as a mismatch rather than as an exception.
  return out.str().substr(std::min(out.str().size(), header.size()));
}

// One image and its listing, shared by the table tests. The name is used only to label a failure.
struct Case {
  const char* name;
  std::vector<Bytes> parts;
  const char* expected;
};

// Covers the choices the listing makes by kind. Field types print as lower-case words and variable
// types as capitalised ones, and the index of a local or a parameter is also labelled "Global
// Index". A variable of unknown type prints no value, even with an opcode that announces one.
// Flags print in hexadecimal without a prefix, so 0x1F gives "1f", while counts print as unsigned
// decimals, so 130 stays 130. The spawn function is the one with an extra byte, its field count,
// which moves the next record from 19 to 23 rather than to 22.
TEST(ListingTest, ListsEveryRecordKind) {
  // The "on" cases show that a byte which is not a push is reported but not consumed. In the
  // record at 16 the byte 3 is reported twice, once for each value expected, and then read as the
  // condition, greater than; the jump fills 18 to 21 and the exit follows at 22. Unknown opcodes
  // are taken to carry a text: after 255 the exit opcode, 20, is read as a one-character name up
  // to the zero, so the listing picks up again at 14 with the second exit.
  const Case cases[] = {
      {"empty script",
       {Field("x", 1, 0), Field("y", 1, 1), Field("z", 1, 2), {CODE_EXIT}},
       "4     CODE_FIELD\n   Name: x\n   Type: float\n   Index: 0\n"
       "12    CODE_FIELD\n   Name: y\n   Type: float\n   Index: 1\n"
       "20    CODE_FIELD\n   Name: z\n   Type: float\n   Index: 2\n"
       "28    CODE_EXIT\n"},
      {"field type words",
       {Field("a", 0, 3), Field("b", 2, 4), Field("c", 3, 5), Field("d", 4, 6), Field("e", 7, 7)},
       "4     CODE_FIELD\n   Name: a\n   Type: int\n   Index: 3\n"
       "12    CODE_FIELD\n   Name: b\n   Type: vector\n   Index: 4\n"
       "20    CODE_FIELD\n   Name: c\n   Type: entity\n   Index: 5\n"
       "28    CODE_FIELD\n   Name: d\n   Type: string\n   Index: 6\n"
       "36    CODE_FIELD\n   Name: e\n   Type: unknown 7\n   Index: 7\n"},
      {"variable records",
       {Var(CODE_NEW_GLOBAL, "g", 0, 0), Var(CODE_NEW_GLOBAL_PLUS_ASSIGNMENT, "a", 0, 1), I32(5),
        Var(CODE_NEW_LOCAL, "e", 3, 2), Var(CODE_NEW_LOCAL_PLUS_ASSIGNMENT, "f", 1, 3), F32(1.5f),
        Var(CODE_NEW_PARAMETER, "p", 2, 4), Var(CODE_NEW_PARAMETER_PLUS_DEFAULT, "v", 2, 5), F32(1),
        F32(2), F32(-3), Var(CODE_NEW_GLOBAL_PLUS_ASSIGNMENT, "n", 3, 6), I32(-1),
        Var(CODE_NEW_GLOBAL_PLUS_ASSIGNMENT, "q", 9, 7)},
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
       {{CODE_ASSIGNMENT, CODE_ADD, CODE_SUBTRACT, CODE_MULTIPLY},
        {CODE_DIVIDE, CODE_ADD_ASSIGNMENT, CODE_SUBTRACT_ASSIGNMENT, CODE_MULTIPLY_ASSIGNMENT},
        {CODE_DIVIDE_ASSIGNMENT, CODE_EXIT, CODE_SUSPEND, CODE_WAIT_SECONDS},
        {CODE_USE, CODE_CACHE_SOUND, CODE_COPY_PLAYER_ATTRIBUTES, CODE_SET_VIEW_ANGLES},
        {CODE_SET_CACHE_SIZE, CODE_REMOVE, CODE_PLAYSONG, CODE_SETCVAR},
        {CODE_UNLOAD_SOUND, CODE_CACHE_ROFF, CODE_CACHE_STRING_PACKAGE, CODE_CONSOLE_COMMAND},
        {CODE_UNLOAD_ROFF, CODE_RESUME, CODE_RESET_AI}},
       "4     CODE_ASSIGNMENT\n5     CODE_ADD\n6     CODE_SUBTRACT\n7     CODE_MULTIPLY\n"
       "8     CODE_DIVIDE\n9     CODE_ADD_ASSIGNMENT\n10    CODE_SUBTRACT_ASSIGNMENT\n"
       "11    CODE_MULTIPLY_ASSIGNMENT\n12    CODE_DIVIDE_ASSIGNMENT\n13    CODE_EXIT\n"
       "14    CODE_SUSPEND\n15    CODE_WAIT_SECONDS\n16    CODE_USE\n17    CODE_CACHE_SOUND\n"
       "18    CODE_COPY_PLAYER_ATTRIBUTES\n19    CODE_SET_VIEW_ANGLES\n20    CODE_SET_CACHE_SIZE\n"
       "21    CODE_REMOVE\n22    CODE_PLAYSONG\n23    CODE_SETCVAR\n24    CODE_UNLOAD_SOUND\n"
       "25    CODE_CACHE_ROFF\n26    CODE_CACHE_STRING_PACKAGE\n27    CODE_CONSOLE_COMMAND\n"
       "28    CODE_UNLOAD_ROFF\n29    CODE_RESUME\n30    CODE_RESET_AI\n"},
      {"operations with operands",
       {{CODE_GOTO},
        I32(28),
        {CODE_WAIT_ALL, 130, CODE_WAIT_ANY, 2},
        {CODE_MOVE, 0x1F},
        {CODE_DEBUG, 1, CODE_ROTATE, 0x10, CODE_PRINT, 3, CODE_PLAY_SOUND, 0xFF},
        {CODE_ENABLE, 0, CODE_DISABLE, 3},
        {CODE_ANIMATE},
        I32(0x12345),
        {CODE_DEBUG_STATEMENT},
        Str("wait 1"),
        {CODE_HELICOPTER, 0xA, CODE_MOVEROTATE, 1, CODE_TANK, 0x20},
        {CODE_SNOWCAT, 0, CODE_EXIT}},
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
       {Push(0), I32(-7), Push(1), F32(0.5f), Push(2), F32(1), F32(2), F32(3), Push(3), I32(12),
        Push(4), Str("hi"), Push(5), I32(4), Push(6), I32(2), I32(9), Push(8)},
       "4     CODE_PUSH\n   Type: PUSH_CONST_INT\n   Value: -7\n"
       "10    CODE_PUSH\n   Type: PUSH_CONST_FLOAT\n   Value: 0.500000\n"
       "16    CODE_PUSH\n   Type: PUSH_CONST_VECTOR\n   Value: [ 1.000000, 2.000000, 3.000000 ]\n"
       "30    CODE_PUSH\n   Type: PUSH_CONST_ENTITY\n   Value: 12\n"
       "36    CODE_PUSH\n   Type: PUSH_CONST_STRING\n   Value: hi\n"
       "41    CODE_PUSH\n   Type: PUSH_VAR\n   Index: 4\n"
       "47    CODE_PUSH\n   Type: PUSH_VAR_WITH_FIELD\n   Index: 2\n   Field: 9\n"
       "57    CODE_PUSH\n   Type: PUSH_UNKNOWN 8\n"},
      {"functions",
       {Push(7), {0}, Push(7), {1}, Push(7), {2}, Push(7), {3}, Push(7), {4},  Push(7),    {5, 3},
        Push(7), {6}, Push(7), {7}, Push(7), {8}, Push(7), {9}, Push(7), {10}, {CODE_EXIT}},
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
       {{CODE_IF, 0},
        I32(100),
        {CODE_IF, 1},
        I32(101),
        {CODE_IF, 2},
        I32(102),
        {CODE_IF, 3},
        I32(103),
        {CODE_IF, 4},
        I32(104),
        {CODE_IF, 5},
        I32(105),
        {CODE_IF, 6},
        I32(106)},
       "4     CODE_IF\n   Condition: COND_EQUAL\n   Failure Jump: 100\n"
       "10    CODE_IF\n   Condition: COND_LESS_THAN\n   Failure Jump: 101\n"
       "16    CODE_IF\n   Condition: COND_LESS_THAN_EQUAL\n   Failure Jump: 102\n"
       "22    CODE_IF\n   Condition: COND_GREATER_THAN\n   Failure Jump: 103\n"
       "28    CODE_IF\n   Condition: COND_GREATER_THAN_EQUAL\n   Failure Jump: 104\n"
       "34    CODE_IF\n   Condition: COND_NOT_EQUAL\n   Failure Jump: 105\n"
       "40    CODE_IF\n   Condition: COND_UNKNOWN 6\n   Failure Jump: 106\n"},
      {"on with one record per value",
       {{CODE_ON}, Push(5), I32(0), Push(0), I32(1), {0}, I32(28), {CODE_EXIT}},
       "4     CODE_ON\n   Type: PUSH_VAR\n   Index: 0\n"
       "   Type: PUSH_CONST_INT\n   Value: 1\n"
       "   Condition: COND_EQUAL\n   Successful Jump: 28\n"
       "22    CODE_EXIT\n"},
      {"on with a function of arguments",
       {{CODE_ON}, Push(1), F32(2), Push(7), {1}, Push(0), I32(0), {1}, I32(40), {CODE_EXIT}},
       "4     CODE_ON\n   Type: PUSH_CONST_FLOAT\n   Value: 2.000000\n"
       "   Type: PUSH_FUNCTION\n   ID: FUNC_SIN\n"
       "   Type: PUSH_CONST_INT\n   Value: 0\n"
       "   Condition: COND_LESS_THAN\n   Successful Jump: 40\n"
       "25    CODE_EXIT\n"},
      {"on with missing records",
       {{CODE_ON}, Push(0), I32(1), {5}, I32(40), {CODE_ON, 3}, I32(50), {CODE_EXIT}},
       "4     CODE_ON\n   Type: PUSH_CONST_INT\n   Value: 1\n"
       "   Expecting CODE_PUSH, got 5\n   Condition: COND_NOT_EQUAL\n   Successful Jump: 40\n"
       "16    CODE_ON\n   Expecting CODE_PUSH, got 3\n   Expecting CODE_PUSH, got 3\n"
       "   Condition: COND_GREATER_THAN\n   Successful Jump: 50\n"
       "22    CODE_EXIT\n"},
      {"unknown opcodes",
       {{CODE_RESERVED}, Str("abc"), {54}, Str(""), {255, CODE_EXIT, 0, CODE_EXIT}},
       "4     UNKNOWN OpCode 18\n   Name: abc\n"
       "9     UNKNOWN OpCode 54\n   Name: \n"
       "11    UNKNOWN OpCode 255\n   Name: \x14\n"
       "14    CODE_EXIT\n"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, since all of them share the one comparison below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Listing(c.parts), c.expected);
  }
}

// A stream cut short: reads at the end give 0 and an empty text, and the
// listing stops there.
TEST(ListingTest, ReadsNothingPastTheImage) {
  // Missing bytes count as zero while those present keep their place. The cut jump has 1C 01 and
  // so reads 0x011C, which is 284. A lone "on" finds 0 where each of its two pushes should be,
  // then takes 0 as its condition, equal, and 0 as its jump. The cut vector keeps its first
  // component and gets zeros for the other two. In each case the record is still printed in full,
  // and no further one follows it.
  const Case cases[] = {
      {"cut jump", {{CODE_GOTO, 0x1C, 0x01}}, "4     CODE_GOTO\n   Pos: 284\n"},
      {"unended text",
       {{CODE_DEBUG_STATEMENT, 'a', 'b'}},
       "4     CODE_DEBUG_STATEMENT\n   Text: ab\n"},
      {"name at the end", {{200}}, "4     UNKNOWN OpCode 200\n   Name: \n"},
      {"cut variable record",
       {{CODE_NEW_LOCAL_PLUS_ASSIGNMENT, 'n', 0}},
       "4     CODE_NEW_LOCAL_PLUS_ASSIGNMENT\n   Name: n\n   Type: Integer\n"
       "   Global Index: 0\n   Value: 0\n"},
      {"on at the end",
       {{CODE_ON}},
       "4     CODE_ON\n   Expecting CODE_PUSH, got 0\n   Expecting CODE_PUSH, got 0\n"
       "   Condition: COND_EQUAL\n   Successful Jump: 0\n"},
      {"cut vector",
       {Push(2), F32(1)},
       "4     CODE_PUSH\n   Type: PUSH_CONST_VECTOR\n   Value: [ 1.000000, 0.000000, 0.000000 ]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Listing(c.parts), c.expected);
  }
}

// Numbers are written as printf's "%d", "%x" and "%f" write them, also at the
// ends of their ranges and for the float values printf spells out.
TEST(ListingTest, NumbersAsPrintfWritesThem) {
  // Chosen for the places where formatting tends to differ: the sign of negative zero, values too
  // small for six decimals, values close to a rounding border in the sixth decimal, the largest
  // magnitudes, and infinities and NaNs of both signs. -16777217 has no exact float and is stored
  // as -16777216.
  const float floats[] = {0.0f,
                          -0.0f,
                          1e-7f,
                          -5e-7f,
                          0.1f,
                          2.5e-6f,
                          123456.789f,
                          -16777217.0f,
                          1e30f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN()};
  for (const float f : floats) {
    // Large enough for the longest value: the lowest finite float has a sign, 39 digits, a point
    // and six decimals, 47 characters beside about 50 of fixed text.
    char expected[128];
    // The expected text comes from the C library itself, so the spelling of infinities and NaNs
    // follows the platform the test runs on.
    std::snprintf(expected, sizeof expected,
                  "4     CODE_PUSH\n   Type: PUSH_CONST_FLOAT\n   Value: %f\n", f);
    EXPECT_EQ(Listing({Push(1), F32(f)}), expected) << f;
  }
  // The same four bytes are listed twice, signed as a pushed value and unsigned in hexadecimal as
  // flags: -1 gives "-1" and "ffffffff". The push takes 4 to 9, which puts the second record at
  // 10.
  for (const int32_t v : {0, -1, 7, INT32_MAX, INT32_MIN}) {
    char expected[128];
    std::snprintf(expected, sizeof expected,
                  "4     CODE_PUSH\n   Type: PUSH_CONST_INT\n   Value: %d\n"
                  "10    CODE_ANIMATE\n   Flags: %x\n",
                  v, static_cast<unsigned>(v));
    EXPECT_EQ(Listing({Push(0), I32(v), {CODE_ANIMATE}, I32(v)}), expected) << v;
  }
}

TEST(ListingTest, ReadersStopAtSizeEvenAtTheEndOfTheArray) {
  // There is no fixture here, so the test clears the global buffer itself, now and again at its
  // end.
  g_codeBuffer.Reset();
  while (g_codeBuffer.GetSize() < CodeBuffer::kCapacity - 2) g_codeBuffer.WriteByte(0);
  g_codeBuffer.WriteByte('a');
  g_codeBuffer.WriteByte('b');  // the last byte of the array, no NUL after it
  // Back to the "a", leaving exactly two unread bytes before the end of the array.
  g_codeBuffer.SetPosition(CodeBuffer::kCapacity - 2);
  // The text ends at the size just as it would at a terminator, and it is still handed out
  // properly terminated.
  EXPECT_STREQ(g_codeBuffer.ReadString(), "ab");
  EXPECT_EQ(g_codeBuffer.GetPosition(), CodeBuffer::kCapacity);
  // At the end the readers yield an empty text or zero and leave the position where it is;
  // otherwise it would run past the size.
  EXPECT_STREQ(g_codeBuffer.ReadString(), "");
  EXPECT_EQ(g_codeBuffer.ReadByte(), 0);
  EXPECT_EQ(g_codeBuffer.ReadInt(), 0);
  EXPECT_EQ(g_codeBuffer.GetPosition(), CodeBuffer::kCapacity);
  g_codeBuffer.Reset();
}

}  // namespace
