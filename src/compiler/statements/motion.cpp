/*
 * Compiles move and rotate through one shared parser and one shared generator, steered by a row of
 * kMotionForms. Parse in either class accepts the keyword through the base, lets ParseMotion
 * collect the operands, and stores them in a new node. GenerateMotion then pushes those operands
 * and writes the row's opcode and a flag byte.
 */
#include "compiler/statements/motion.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

// Indexed by MotionKind, so the move row must stay at 0 and the rotate row at 1.
const MotionForm kMotionForms[2] = {
    {KW_MOVE, CODE_MOVE, "Expecting 'entity' after 'move'", "Expecting value after 'move entity'",
     "Expecting 'to' or 'by' after 'move entity #'",
     "Expecting value after 'move entity # to/by''"},
    {KW_ROTATE, CODE_ROTATE, "Expecting 'entity' after 'rotate'",
     "Expecting value after 'rotate entity'", "Expecting 'to' or 'by' after 'rotate entity #'",
     "Expecting value after 'rotate entity # to/by''"},
};

// motion-statement -> ("move" | "rotate") "entity" entity-value ("to" | "by") vector-value
//                     {"over" value ("second" | "seconds") | "at" number "speed"
//                      | "signaling" variable}
MotionOperands ParseMotion(const MotionForm& form) {
  MotionOperands ops;
  g_compiler.Expect(KW_ENTITY, form.noEntityWord);
  ops.entity = ParseTypeOrResult(TYPE_ENTITY, form.noEntityValue, "Expecting entity type");

  Token* word = g_compiler.GetToken();
  // ops.to starts at 0, so "by" needs no branch of its own; the word is accepted once, below, for
  // both.
  if (word->GetType() == KW_TO) {
    ops.to = 1;
  } else if (word->GetType() != KW_BY) {
    g_compiler.Error("%s", form.noToOrBy);
  }
  g_compiler.AcceptToken(word);

  ops.vector = ParseTypeOrResult(TYPE_VECTOR, form.noVector, "Expecting vector type");

  // A repeated option replaces the earlier value.
  g_compiler.ParseOptions([&ops](Token* option) {
    switch (option->GetType()) {
      case KW_OVER:
        g_compiler.AcceptToken(option);
        // The duration is checked for presence but not for type, unlike the rate below.
        ops.duration = ParseValue();
        if (!ops.duration) g_compiler.Error("Expecting value for duration");
        g_compiler.ExpectOneOf(KW_SECOND, KW_SECONDS, "Expecting 'seconds' after duration");
        return true;
      case KW_AT:
        g_compiler.AcceptToken(option);
        ops.rate = ParseValue();
        // The null test must come first, since the type test dereferences the value.
        if (!ops.rate || !IsTypeOrResult(*ops.rate, TYPE_INT, TYPE_FLOAT))
          g_compiler.Error("Expecting numeric value for rate");
        g_compiler.Expect(KW_SPEED, "Expecting 'speed' after value");
        return true;
      case KW_SIGNALING:
        g_compiler.AcceptToken(option);
        ops.signaler = ParseSignaler();
        return true;
      default:
        return false;
    }
  });
  g_compiler.EndStatement();
  return ops;
}

// Pushes entity, vector, then the present options in this fixed order.
void GenerateMotion(const MotionOperands& ops, const MotionForm& form) {
  ops.entity->EmitPush();
  ops.vector->EmitPush();
  // The flag byte records which optional operands were pushed. "move entity e to v over 2 seconds"
  // pushes e, v and 2, and writes CODE_MOVE with 0x01 | 0x08 = 0x09.
  uint8_t flags = 0;
  if (ops.duration) {
    flags |= MOTION_DURATION;
    ops.duration->EmitPush();
  }
  if (ops.rate) {
    flags |= MOTION_RATE;
    ops.rate->EmitPush();
  }
  if (ops.signaler) {
    flags |= MOTION_SIGNALER;
    ops.signaler->EmitPush();
  }
  // "to" sets a bit but pushes nothing; a clear bit means "by".
  if (ops.to) flags |= MOTION_TO;
  g_codeBuffer.WriteByte(form.opcode);
  g_codeBuffer.WriteByte(flags);
}

MoveStatement::MoveStatement() : Statement(kMotionForms[MOTION_MOVE].keyword) {}

void MoveStatement::Parse(Token* t) {
  Statement::Parse(t);
  MotionOperands ops = ParseMotion(kMotionForms[MOTION_MOVE]);
  // The operands hold unique_ptrs and cannot be copied, so they are moved into the node.
  g_codeBuffer.AddStatement(std::make_unique<MoveStatement>(std::move(ops)));
}

void MoveStatement::GenerateCode() {
  GenerateMotion(operands_, kMotionForms[MOTION_MOVE]);
}

RotateStatement::RotateStatement() : Statement(kMotionForms[MOTION_ROTATE].keyword) {}

void RotateStatement::Parse(Token* t) {
  Statement::Parse(t);
  MotionOperands ops = ParseMotion(kMotionForms[MOTION_ROTATE]);
  g_codeBuffer.AddStatement(std::make_unique<RotateStatement>(std::move(ops)));
}

// Uses the same push order and flag bits as move; the opcode alone differs.
void RotateStatement::GenerateCode() {
  GenerateMotion(operands_, kMotionForms[MOTION_ROTATE]);
}
