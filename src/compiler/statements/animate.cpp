/*
 * Reads an animate statement into a set of operands and later writes it as pushes followed by an
 * opcode and a flag word. The registered handler's Parse fills a local Operands and moves it into
 * a new AnimateStatement, which it hands to the code buffer. GenerateCode works on that second
 * object; the handler's own operands stay empty. An absent option is a null pointer from parsing
 * to output, and the flag word records which ones were there.
 */
#include "compiler/statements/animate.h"

#include "animreport/anim_list.h"
#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "options/options.h"
#include "tokens/token.h"

namespace {

// Any variable reference, of any type, else the message.
std::unique_ptr<Value> ParseVariable(const char* message) {
  // A null result means no variable reference was found. The message goes through "%s" so that a
  // percent sign in it is not read as a format.
  std::unique_ptr<Value> v = ParseVariableRef();
  if (!v) g_compiler.Error("%s", message);
  return v;
}

}  // namespace

// animate-statement -> "animate" "entity" entity-value
//                      ("showing" "emotion" int-value | "performing" "action" int-value)
//                      {option}
// option -> "by" "turning" vector-value | "by" "moving" ["to"] vector-value
//         | "signaling" variable | "repeating" ["for" int-value "times"]
//         | "from" "source" "entity" variable | "holding" ["for" float-value]
//         | "targeting" "entity" variable | "kill" | "nulltarget" int-value
AnimateStatement::AnimateStatement() : Statement(KW_ANIMATE) {}

void AnimateStatement::Parse(Token* t) {
  Statement::Parse(t);
  // One handler parses every animate statement, so the operands start afresh here with no option
  // left over from the previous one.
  Operands op;
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'animate'");
  op.entity = ParseTyped(TYPE_ENTITY, "Expecting value after 'animate entity'");

  Token* form = g_compiler.GetToken();
  if (form->GetType() == KW_SHOWING) {
    g_compiler.AcceptToken(form);
    g_compiler.Expect(KW_EMOTION, "Expecting 'emotion' after 'showing'");
    op.action = ParseTyped(TYPE_INT, "Expecting integer value after 'showing emotion'");
    // A plain pointer into action. It stays valid when op is moved below, since the move transfers
    // ownership and leaves the Value where it is.
    op.emotion = op.action.get();
  } else {
    if (form->GetType() != KW_PERFORMING) {
      g_compiler.Error("Expecting 'performing' after 'animate entity #'");
    }
    g_compiler.AcceptToken(form);
    g_compiler.Expect(KW_ACTION, "Expecting 'action' after 'performing'");
    // The animation number is the literal's value; any other value counts as 0.
    int32_t anim = 0;
    // Looks one token ahead for the number, then puts the token back so that ParseTyped can read
    // the same operand as usual.
    if (g_listAnims) {
      Token* ahead = g_compiler.GetToken();
      anim = ahead->GetInt();
      g_compiler.UngetToken(ahead);
    }
    op.action = ParseTyped(TYPE_INT, "Expecting integer value after 'performing action'");
    // The reference is recorded after the operand has passed its type check; -1 means the list
    // refused the number.
    if (g_listAnims && g_animList.AddReference(anim) == -1) {
      g_compiler.Error("Bad anim value...can't list this anim");
    }
  }

  // The callback returns true for an option it has consumed and false, with the token not
  // accepted, for anything else. Options may come in any order, and a repeated value option
  // replaces the earlier value.
  g_compiler.ParseOptions([&op](Token* option) {
    switch (option->GetType()) {
      case KW_BY: {
        g_compiler.AcceptToken(option);
        Token* how = g_compiler.GetToken();
        if (how->GetType() == KW_TURNING) {
          g_compiler.AcceptToken(how);
          op.turn = ParseTyped(TYPE_VECTOR,
                               "Expecting vector value after 'by turning' in 'animate' statement");
        } else if (how->GetType() == KW_MOVING) {
          g_compiler.AcceptToken(how);
          // "to" changes a flag and nothing else; the vector is parsed and pushed the same way in
          // both forms.
          if (g_compiler.AcceptIf(KW_TO)) op.moveTo = 1;
          op.move = ParseTyped(TYPE_VECTOR,
                               "Expecting vector value after 'by moving' in 'animate' statement");
        } else {
          g_compiler.Error("Expecting 'turning' or 'moving' after 'by' in 'animate' statement");
        }
        return true;
      }
      case KW_SIGNALING:
        g_compiler.AcceptToken(option);
        op.signaler = ParseSignaler();
        return true;
      case KW_REPEATING:
        g_compiler.AcceptToken(option);
        // Both forms set op.repeat, so ANIMATE_REPEAT is set either way and the pushed number
        // tells them apart.
        if (g_compiler.AcceptIf(KW_FOR)) {
          op.repeat = ParseTyped(
              TYPE_INT, "Expecting integer value after 'repeating for' in 'animate' statement");
          g_compiler.Expect(KW_TIMES,
                            "Expecting 'times' after 'repeating for #' in 'animate' statement");
        } else {
          op.repeat = std::make_unique<IntConstant>(-1);  // repeat without end
        }
        return true;
      case KW_FROM:
        g_compiler.AcceptToken(option);
        g_compiler.Expect(KW_SOURCE, "Expecting 'source' after 'from' in 'animate' statement");
        g_compiler.Expect(KW_ENTITY,
                          "Expecting 'entity' after 'from source' in 'animate' statement");
        op.source = ParseVariable("Expecting variable for source entity");
        return true;
      case KW_HOLDING:
        g_compiler.AcceptToken(option);
        if (g_compiler.AcceptIf(KW_FOR)) {
          op.hold = ParseTyped(TYPE_FLOAT,
                               "Expecting float value after 'holding for' in 'animate' statement");
        } else {
          // A bare "holding" still pushes a value, 0.0, with ANIMATE_HOLD set. Without the option
          // nothing is pushed and the bit stays clear.
          op.hold = std::make_unique<FloatConstant>(0.0f);
        }
        return true;
      case KW_TARGETING:
        g_compiler.AcceptToken(option);
        g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'targeting' in 'animate' statement");
        op.target = ParseVariable("Expecting variable for target entity");
        return true;
      case KW_KILL:
        g_compiler.AcceptToken(option);
        op.kill = 1;
        return true;
      case KW_NULLTARGET:
        g_compiler.AcceptToken(option);
        op.nulltarget =
            ParseTyped(TYPE_INT, "Expecting integer nulltarget value after 'nulltarget'");
        return true;
      default:
        return false;
    }
  });
  // The end of the statement is checked before the item is added, so a statement that fails there
  // adds no code.
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<AnimateStatement>(std::move(op)));
}

// entity, action, then the present options in this order (not bit order),
// CODE_ANIMATE and the flag word.
void AnimateStatement::GenerateCode() {
  Operands& op = operands_;
  // Entity and action are pushed without a null check because Parse requires both. The registered
  // handler has neither, so this must run on code items alone.
  op.entity->EmitPush();
  op.action->EmitPush();
  uint32_t flags = 0;
  // Sets the bit and pushes the value together, so the flag word always agrees with what is on the
  // stack. For "performing action 5 repeating holding for 2.0" the pushes are entity, 5, 2.0, -1
  // and the word is 0x040 | 0x001 = 0x041.
  auto push = [&flags](Value* v, uint32_t bit) {
    if (v == nullptr) return;
    flags |= bit;
    v->EmitPush();
  };
  push(op.hold.get(), ANIMATE_HOLD);
  push(op.repeat.get(), ANIMATE_REPEAT);
  push(op.turn.get(), ANIMATE_TURN);
  push(op.move.get(), ANIMATE_MOVE);
  push(op.signaler.get(), ANIMATE_SIGNALER);
  push(op.source.get(), ANIMATE_SOURCE);
  // Moving to a vector gives one push but two bits, 0x004 | 0x020 = 0x024.
  if (op.moveTo) flags |= ANIMATE_MOVE_TO;
  if (op.kill) flags |= ANIMATE_KILL;
  push(op.target.get(), ANIMATE_TARGET);
  push(op.nulltarget.get(), ANIMATE_NULLTARGET);
  // "showing emotion 3" pushes entity, 3 as the action, and 3 again here, with 0x400 in the word.
  push(op.emotion, ANIMATE_EMOTION);
  g_codeBuffer.WriteByte(CODE_ANIMATE);
  g_codeBuffer.WriteInt(flags);
}
