/*
 * Turns enable, disable and print statements into nodes, and those nodes into bytecode. Parse runs
 * on a handler object, reads the words after the keyword, then gives g_codeBuffer a separate node
 * of the same class, whose fields GenerateCode works from. For enable and disable, Matches must
 * run before Parse on the same handler, because it leaves the chosen word in enable_. Operands are
 * pushed ahead of the opcode, and one more byte after it says what is switched or which print
 * options apply.
 */
#include "compiler/statements/enable_print.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

// Two keywords share this handler, so the match itself records in enable_ which one was seen. A
// token that is neither leaves the earlier value as it was.
int32_t EnableStatement::Matches(Token* t) {
  switch (t->GetType()) {
    case KW_ENABLE:
      enable_ = 1;
      return MATCH_OK;
    case KW_DISABLE:
      enable_ = 0;
      return MATCH_OK;
    default:
      return MATCH_NONE;
  }
}

// Must list the same ids that Matches answers.
void EnableStatement::AddMatchTypes(std::vector<int32_t>* types) const {
  types->push_back(KW_ENABLE);
  types->push_back(KW_DISABLE);
}

// enable-statement -> ("enable" | "disable") ("trigger" "entity" entity-value
//                     | "ambient" ("sound" | "sounds") | "cinematics" | "plague" ("skin" |
//                     "skins"))
void EnableStatement::Parse(Token* t) {
  Statement::Parse(t);
  Token* word = g_compiler.GetToken();
  std::unique_ptr<EnableStatement> node;
  switch (word->GetType()) {
    case KW_TRIGGER: {
      g_compiler.AcceptToken(word);
      g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'trigger'");
      std::unique_ptr<Value> entity = ParseTypeOrResult(
          TYPE_ENTITY, "Expecting value after 'trigger entity'", "Expecting entity type");
      g_compiler.EndStatement();
      // The handler's enable_ is copied into the node, so "disable trigger entity e" gives kind 0
      // with enable_ 0. The other kinds use the constructor that leaves entity_ null.
      node = std::make_unique<EnableStatement>(ENABLE_TRIGGER, std::move(entity), enable_);
      break;
    }
    case KW_AMBIENT:
      g_compiler.AcceptToken(word);
      g_compiler.ExpectOneOf(KW_SOUND, KW_SOUNDS, "Expecting 'sounds' after 'ambient'");
      g_compiler.EndStatement();
      node = std::make_unique<EnableStatement>(ENABLE_AMBIENT_SOUNDS, enable_);
      break;
    case KW_CINEMATICS:
      g_compiler.AcceptToken(word);
      g_compiler.EndStatement();
      node = std::make_unique<EnableStatement>(ENABLE_CINEMATICS, enable_);
      break;
    case KW_PLAGUE:
      g_compiler.AcceptToken(word);
      g_compiler.Expect(KW_SKINS, "Expecting 'skins' after 'plague'");  // "skin" has the same id
      g_compiler.EndStatement();
      node = std::make_unique<EnableStatement>(ENABLE_PLAGUE_SKINS, enable_);
      break;
    default:
      g_compiler.Error("Expecting 'trigger' or 'ambient' after 'enable/disable'");
  }
  g_codeBuffer.AddStatement(std::move(node));
}

// "enable trigger entity e" pushes e and writes CODE_ENABLE, 0; "disable plague skins" pushes
// nothing and writes CODE_DISABLE, 3.
void EnableStatement::GenerateCode() {
  if (kind_ == ENABLE_TRIGGER) entity_->EmitPush();
  g_codeBuffer.WriteByte(enable_ ? CODE_ENABLE : CODE_DISABLE);
  g_codeBuffer.WriteByte(static_cast<uint8_t>(kind_ & 0xFF));
}

// print-statement -> "print" (string | integer)
//                    {"to" "entity" entity-value | "at" "level" integer | "centered" | "captioned"}
PrintStatement::PrintStatement() : Statement(KW_PRINT) {}

void PrintStatement::Parse(Token* t) {
  Statement::Parse(t);
  std::unique_ptr<Value> text =
      ParseTypedOneOf(TYPE_STRING, TYPE_INT, "Expecting text or integer after 'print'");

  // A repeated option replaces the earlier value.
  std::unique_ptr<Value> entity;
  std::unique_ptr<Value> level;
  uint8_t centered = 0;
  uint8_t captioned = 0;
  // Options may come in any order. The callback returns true once it has consumed a whole option,
  // and false with the word still unaccepted when it is not one.
  g_compiler.ParseOptions([&](Token* option) {
    switch (option->GetType()) {
      case KW_TO:
        g_compiler.AcceptToken(option);
        g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'to' in 'print' statement");
        entity = ParseTyped(TYPE_ENTITY, "Expecting entity after 'to' in 'print' statement");
        return true;
      case KW_AT:
        g_compiler.AcceptToken(option);
        g_compiler.Expect(KW_LEVEL, "Expecting 'level' after 'at' in 'print' statement");
        level = ParseTyped(TYPE_INT, "Expecting integer after 'at level' in 'print' statement");
        return true;
      case KW_CENTERED:
        g_compiler.AcceptToken(option);
        centered = 1;
        return true;
      case KW_CAPTIONED:
        g_compiler.AcceptToken(option);
        captioned = 1;
        return true;
      default:
        return false;
    }
  });
  g_compiler.EndStatement();
  // entity and level have the same type, so swapping them here would compile and exchange the two
  // operands.
  g_codeBuffer.AddStatement(std::make_unique<PrintStatement>(
      std::move(text), centered, std::move(entity), std::move(level), captioned));
}

// The text goes last: entity, level, text.
void PrintStatement::GenerateCode() {
  // Each operand's flag is set beside its push, so the two cannot disagree. With an entity, a
  // level and "centered" the byte is 0x01 | 0x04 | 0x02 = 0x07; a bare print still writes 0.
  uint8_t flags = 0;
  if (centered_) flags |= PRINT_CENTERED;
  if (captioned_) flags |= PRINT_CAPTIONED;
  if (entity_) {
    flags |= PRINT_ENTITY;
    entity_->EmitPush();
  }
  if (level_) {
    flags |= PRINT_LEVEL;
    level_->EmitPush();
  }
  text_->EmitPush();
  g_codeBuffer.WriteByte(CODE_PRINT);
  g_codeBuffer.WriteByte(flags);
}
