/*
 * Gives the compiler one set of integers for its words and punctuation, usable as enum constants
 * in code and as data in lookup tables. The two list macros generate nothing alone: they take the
 * name of another macro and apply it to each row, so the enum here and the arrays in keywords.cpp
 * come from the same text and cannot disagree. The extern declarations do not tell an array's
 * size, so code that walks one has to stop at the end row. Adding or removing a row changes both
 * enum and table; moving one alters only the table order, as each id is written out.
 */
#pragma once
// The language's keyword and punctuation tables, installed into the token
// parser. Each is written once in a list below, which yields the token ids
// and the table rows in table order: the scanner takes the first row whose
// text matches, so the order counts.

#include "tokens/keyword_entry.h"

// KEYWORD(name, text, id): the keyword KW_<name>. Ids run from 9 to 121;
// "skin" and "skins" share one.
#define CW_KEYWORD_LIST(KEYWORD)            \
  KEYWORD(LOCAL, "local", 9)                \
  KEYWORD(GLOBAL, "global", 10)             \
  KEYWORD(PARAMETER, "parameter", 11)       \
  KEYWORD(INT, "int", 12)                   \
  KEYWORD(FLOAT, "float", 13)               \
  KEYWORD(VECTOR, "vector", 14)             \
  KEYWORD(ENTITY, "entity", 15)             \
  KEYWORD(LABEL, "label", 16)               \
  KEYWORD(GOTO, "goto", 17)                 \
  KEYWORD(FIND, "find", 18)                 \
  KEYWORD(WITH, "with", 19)                 \
  KEYWORD(TARGETNAME, "targetname", 20)     \
  KEYWORD(IF, "if", 21)                     \
  KEYWORD(ELSE, "else", 22)                 \
  KEYWORD(ENDIF, "endif", 23)               \
  KEYWORD(WHILE, "while", 24)               \
  KEYWORD(ENDWHILE, "endwhile", 25)         \
  KEYWORD(EXIT, "exit", 26)                 \
  KEYWORD(SUSPEND, "suspend", 27)           \
  KEYWORD(DEBUG, "debug", 28)               \
  KEYWORD(WAIT, "wait", 29)                 \
  KEYWORD(SECOND, "second", 30)             \
  KEYWORD(SECONDS, "seconds", 31)           \
  KEYWORD(FOR, "for", 32)                   \
  KEYWORD(ANY, "any", 33)                   \
  KEYWORD(ALL, "all", 34)                   \
  KEYWORD(MOVE, "move", 35)                 \
  KEYWORD(TO, "to", 36)                     \
  KEYWORD(BY, "by", 37)                     \
  KEYWORD(OVER, "over", 38)                 \
  KEYWORD(AT, "at", 39)                     \
  KEYWORD(SPEED, "speed", 40)               \
  KEYWORD(SIGNALING, "signaling", 41)       \
  KEYWORD(CLEARING, "clearing", 42)         \
  KEYWORD(USE, "use", 43)                   \
  KEYWORD(ROTATE, "rotate", 44)             \
  KEYWORD(OUTPUT, "output", 45)             \
  KEYWORD(FIELD, "field", 46)               \
  KEYWORD(PRINT, "print", 47)               \
  KEYWORD(CENTERED, "centered", 48)         \
  KEYWORD(LEVEL, "level", 49)               \
  KEYWORD(SIN, "sin", 50)                   \
  KEYWORD(COS, "cos", 51)                   \
  KEYWORD(PLAY, "play", 52)                 \
  KEYWORD(SOUND, "sound", 53)               \
  KEYWORD(ON, "on", 54)                     \
  KEYWORD(CHANNEL, "channel", 55)           \
  KEYWORD(VOLUME, "volume", 56)             \
  KEYWORD(ATTENUATION, "attenuation", 57)   \
  KEYWORD(AFTER, "after", 58)               \
  KEYWORD(TRIGGER, "trigger", 59)           \
  KEYWORD(ENABLE, "enable", 60)             \
  KEYWORD(DISABLE, "disable", 61)           \
  KEYWORD(ANIMATE, "animate", 62)           \
  KEYWORD(PERFORMING, "performing", 63)     \
  KEYWORD(ACTION, "action", 64)             \
  KEYWORD(TURNING, "turning", 65)           \
  KEYWORD(MOVING, "moving", 66)             \
  KEYWORD(REPEATING, "repeating", 67)       \
  KEYWORD(TIMES, "times", 68)               \
  KEYWORD(SCRIPTTARGET, "scripttarget", 69) \
  KEYWORD(TIME, "time", 70)                 \
  KEYWORD(VARIABLES, "variables", 71)       \
  KEYWORD(SPAWN, "spawn", 72)               \
  KEYWORD(FIELDS, "fields", 73)             \
  KEYWORD(AMBIENT, "ambient", 74)           \
  KEYWORD(SOUNDS, "sounds", 75)             \
  KEYWORD(GET, "get", 76)                   \
  KEYWORD(OTHER, "other", 77)               \
  KEYWORD(ACTIVATOR, "activator", 78)       \
  KEYWORD(CACHE, "cache", 79)               \
  KEYWORD(CINEMATICS, "cinematics", 80)     \
  KEYWORD(FROM, "from", 81)                 \
  KEYWORD(SOURCE, "source", 82)             \
  KEYWORD(COPY, "copy", 83)                 \
  KEYWORD(PLAYER, "player", 84)             \
  KEYWORD(ATTRIBUTES, "attributes", 85)     \
  KEYWORD(CAPTIONED, "captioned", 86)       \
  KEYWORD(PLAGUE, "plague", 87)             \
  KEYWORD(SKIN, "skin", 88)                 \
  KEYWORD(SKINS, "skins", 88)               \
  KEYWORD(SET, "set", 89)                   \
  KEYWORD(VIEW, "view", 90)                 \
  KEYWORD(ANGLES, "angles", 91)             \
  KEYWORD(OF, "of", 92)                     \
  KEYWORD(SIZE, "size", 93)                 \
  KEYWORD(HOLDING, "holding", 94)           \
  KEYWORD(FACING, "facing", 95)             \
  KEYWORD(REMOVE, "remove", 96)             \
  KEYWORD(HELICOPTER, "helicopter", 97)     \
  KEYWORD(UNITS, "units", 98)               \
  KEYWORD(UNIT, "unit", 99)                 \
  KEYWORD(FILE, "file", 100)                \
  KEYWORD(MOVEROTATE, "moverotate", 101)    \
  KEYWORD(PLAYSONG, "playsong", 102)        \
  KEYWORD(SETCVAR, "setcvar", 103)          \
  KEYWORD(CVAR, "cvar", 104)                \
  KEYWORD(TARGETING, "targeting", 105)      \
  KEYWORD(UNLOAD, "unload", 106)            \
  KEYWORD(KILL, "kill", 107)                \
  KEYWORD(TANK, "tank", 108)                \
  KEYWORD(SNOWCAT, "snowcat", 109)          \
  KEYWORD(NULLTARGET, "nulltarget", 110)    \
  KEYWORD(SHOWING, "showing", 111)          \
  KEYWORD(EMOTION, "emotion", 112)          \
  KEYWORD(RANDOM, "random", 113)            \
  KEYWORD(ROFF, "roff", 114)                \
  KEYWORD(STRINGS, "strings", 115)          \
  KEYWORD(RUN, "run", 116)                  \
  KEYWORD(CONSOLE, "console", 117)          \
  KEYWORD(COMMAND, "command", 118)          \
  KEYWORD(RESET, "reset", 120)              \
  KEYWORD(AI, "ai", 121)

// SYMBOL(name, text, id): the punctuation mark SYM_<name>, ids 122 to 135.
#define CW_SYMBOL_LIST(SYMBOL)    \
  SYMBOL(ASSIGN, "=", 122)        \
  SYMBOL(OPEN_PAREN, "(", 123)    \
  SYMBOL(CLOSE_PAREN, ")", 124)   \
  SYMBOL(COMMA, ",", 125)         \
  SYMBOL(OPEN_BRACKET, "[", 126)  \
  SYMBOL(CLOSE_BRACKET, "]", 127) \
  SYMBOL(DOT, ".", 128)           \
  SYMBOL(PLUS, "+", 129)          \
  SYMBOL(MINUS, "-", 130)         \
  SYMBOL(STAR, "*", 131)          \
  SYMBOL(SLASH, "/", 132)         \
  SYMBOL(LESS, "<", 133)          \
  SYMBOL(GREATER, ">", 134)       \
  SYMBOL(BANG, "!", 135)

// Keyword and symbol ids share one enum so that a token's type can be compared with either kind,
// as ParseComparison does with the SYM_ constants and the MatchesBlockEnd methods with the KW_
// constants. The two ranges must therefore stay apart: keywords end at 121 and symbols begin at
// 122. An enum accepts two names with the same value without complaint, so an id reused by mistake
// would show only as a duplicate case label, or as one word being taken for another. The end rows
// of the tables carry -1, which lies outside both ranges.
enum KeywordId : int32_t {
// Takes three arguments because each list row passes three, although the text is not needed here.
// The row for "if" becomes KW_IF = 21, followed by the comma that parts it from the next
// enumerator. Operands of ## are not macro-expanded first, so a row name that some library header
// also defines as a macro still gives the intended constant. The prefix keeps plain words such as
// INT or FILE from becoming global names.
#define CW_KEYWORD_ENUM(name, text, id) KW_##name = id,
  // Yields 113 enumerators. The ids from 9 to 121 span 113 values, of which 119 has no row and 88
  // has two, so the count comes out the same. KW_SKIN and KW_SKINS are equal: the type of a token
  // cannot tell the two spellings apart, and a switch can have only one of them as a case. A new
  // row also needs the count in the static_assert of keywords.cpp raised.
  CW_KEYWORD_LIST(CW_KEYWORD_ENUM)
#undef CW_KEYWORD_ENUM
#define CW_SYMBOL_ENUM(name, text, id) SYM_##name = id,
      CW_SYMBOL_LIST(CW_SYMBOL_ENUM)
#undef CW_SYMBOL_ENUM
};

// 113 keyword rows, then the end row.
extern const KeywordEntry kKeywords[];
// 14 single-character symbol rows, then the end row.
extern const KeywordEntry kSymbols[];
