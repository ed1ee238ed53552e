/*
 * Parses exit, suspend, use, remove and debug and emits their code. As each Parse finishes, it
 * closes the statement with EndStatement and hands g_codeBuffer a new node of its own class, whose
 * GenerateCode writes the bytes. Use and remove push an entity before the opcode, exit and suspend
 * write the opcode alone, and debug packs its words into a flag byte after the opcode.
 */
#include "compiler/statements/simple.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

// exit
ExitStatement::ExitStatement() : Statement(KW_EXIT) {}

void ExitStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.EndStatement();
  // With no operands to carry, the node is built by the same default constructor as the parsing
  // object.
  g_codeBuffer.AddStatement(std::make_unique<ExitStatement>());
}

void ExitStatement::GenerateCode() {
  g_codeBuffer.WriteByte(CODE_EXIT);
}

// suspend
SuspendStatement::SuspendStatement() : Statement(KW_SUSPEND) {}

void SuspendStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<SuspendStatement>());
}

void SuspendStatement::GenerateCode() {
  g_codeBuffer.WriteByte(CODE_SUSPEND);
}

// use-statement -> "use" "entity" entity-value
UseStatement::UseStatement() : Statement(KW_USE) {}

void UseStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'use'");
  // Takes two messages, one for a missing value and one for a wrong type, where remove uses
  // ParseTyped with a single message.
  std::unique_ptr<Value> entity =
      ParseTypeOrResult(TYPE_ENTITY, "Expecting value after 'use entity'", "Expecting entity type");
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<UseStatement>(std::move(entity)));
}

void UseStatement::GenerateCode() {
  entity_->EmitPush();
  g_codeBuffer.WriteByte(CODE_USE);
}

// remove-statement -> "remove" "entity" entity-value   (no function result)
RemoveStatement::RemoveStatement() : Statement(KW_REMOVE) {}

void RemoveStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'remove'");
  std::unique_ptr<Value> entity = ParseTyped(TYPE_ENTITY, "Expecting value after 'remove entity'");
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<RemoveStatement>(std::move(entity)));
}

void RemoveStatement::GenerateCode() {
  entity_->EmitPush();
  g_codeBuffer.WriteByte(CODE_REMOVE);
}

// debug-statement -> "debug" "variables"
//                  | "debug" ("enable" | "disable") [item {"," item}]
// item -> "move" | "rotate" | "time" | "moverotate"
DebugStatement::DebugStatement() : Statement(KW_DEBUG) {}

void DebugStatement::Parse(Token* t) {
  Statement::Parse(t);
  int32_t flags = 0;
  bool list = false;
  Token* word = g_compiler.GetToken();
  switch (word->GetType()) {
    case KW_ENABLE:
      flags |= DEBUG_ENABLE;
      list = true;
      break;
    case KW_DISABLE:
      list = true;
      break;
    // Leaves list false and flags 0, so the item loop is skipped and the flag byte is 0x00.
    case KW_VARIABLES:
      break;
    default:
      g_compiler.Error("Expecting 'enable', 'disable', or 'variables' after 'debug' statement");
  }
  g_compiler.AcceptToken(word);

  // True right after an item. It rejects two items without a comma, and a comma that comes first
  // or follows another comma.
  bool needComma = false;
  while (list) {
    Token* item = g_compiler.GetToken();
    int32_t bit = 0;
    switch (item->GetType()) {
      case KW_MOVE:
        bit = DEBUG_MOVE;
        break;
      case KW_ROTATE:
        bit = DEBUG_ROTATE;
        break;
      case KW_TIME:
        bit = DEBUG_TIME;
        break;
      case KW_MOVEROTATE:
        bit = DEBUG_MOVEROTATE;
        break;
      case SYM_COMMA:
        if (!needComma) {
          g_compiler.Error(
              "Expecting 'move', 'rotate', or 'time' after 'enable' or 'disable' statement");
        }
        needComma = false;
        g_compiler.AcceptToken(item);
        continue;
      default:
        // The word belongs to the next statement, so it is put back. The continue then retests
        // list, now false, and ends the loop.
        g_compiler.UngetToken(item);
        list = false;
        continue;
    }
    if (needComma)
      g_compiler.Error("Expecting ',' after additional arguments in 'debug' statement");
    g_compiler.AcceptToken(item);
    // Items add up: 'debug enable move, rotate' gives 0x01 | 0x02 | 0x04 = 0x07, and 'debug
    // disable time' gives 0x08. Naming an item twice changes nothing.
    flags |= bit;
    needComma = true;
  }
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<DebugStatement>(flags));
}

// Nothing is pushed; the flags are known at compile time and follow the opcode as a plain byte.
// The defined bits reach 0x1F at most, so the mask loses none of them.
void DebugStatement::GenerateCode() {
  g_codeBuffer.WriteByte(CODE_DEBUG);
  g_codeBuffer.WriteByte(static_cast<uint8_t>(flags_ & 0xFF));
}
