/*
 * Parses both forms of the wait statement and later writes their object code. The object whose
 * Parse runs does not keep the result: Parse builds a separate node and hands it to the code
 * buffer, whose WriteObject calls GenerateCode on it. Compiler::Error throws, so parsing does not
 * continue past a failed check.
 */
#include "compiler/statements/wait.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

// wait-statement -> "wait" number ("second" | "seconds")
//                 | "wait" "for" ("all" | "any") ["clearing"] value {"," value}
WaitStatement::WaitStatement() : Statement(KW_WAIT) {}

void WaitStatement::Parse(Token* t) {
  Statement::Parse(t);
  // An operand right after the keyword selects the timed form. On nullptr the token is back, so
  // Expect below still sees the 'for'.
  if (std::unique_ptr<Value> time = ParseValue()) {
    if (!IsTypeOrResult(*time, TYPE_INT, TYPE_FLOAT)) {
      g_compiler.Error("Expecting numeric value for 'wait'");
    }
    // The word after the time joins the text before it is checked.
    Token* unit = g_compiler.GetToken();
    const int32_t unitType = unit->GetType();
    g_compiler.AcceptToken(unit);
    if (unitType != KW_SECOND && unitType != KW_SECONDS) {
      g_compiler.Error("Expecing 'seconds' after 'wait #'");
    }
    g_compiler.EndStatement();
    g_codeBuffer.AddStatement(std::make_unique<WaitStatement>(std::move(time)));
    return;
  }

  g_compiler.Expect(KW_FOR, "Expecting 'for' after 'wait'");
  Token* word = g_compiler.GetToken();
  uint8_t all = 0;
  if (word->GetType() == KW_ALL) {
    all = 1;
  } else if (word->GetType() != KW_ANY) {
    g_compiler.Error("Expecting 'all' or 'any' after 'wait for'");
  }
  g_compiler.AcceptToken(word);

  const uint8_t clearing = g_compiler.AcceptIf(KW_CLEARING) ? 1 : 0;
  auto node = std::make_unique<WaitStatement>(all, clearing);
  size_t count = 0;
  do {
    std::unique_ptr<Value> value = ParseValue();
    if (!value) g_compiler.Error("Expecting additional value for 'wait'");
    node->AddValue(std::move(value));
    // Up to 127 values fit the low seven bits; a 128th would spill into the clearing bit, so it
    // fails here.
    if (++count > kMaxWaitValues) g_compiler.Error("Too many values for 'wait'");
  } while (g_compiler.AcceptIf(SYM_COMMA));
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::move(node));
}

void WaitStatement::GenerateCode() {
  if (single_) {
    single_->EmitPush();
    g_codeBuffer.WriteByte(CODE_WAIT_SECONDS);
    return;
  }
  // The pushes come before the opcode, in source order.
  for (const auto& value : values_) value->EmitPush();
  g_codeBuffer.WriteByte(all_ ? CODE_WAIT_ALL : CODE_WAIT_ANY);
  // Three values with clearing give 3 | 0x80 = 0x83.
  g_codeBuffer.WriteByte(static_cast<uint8_t>(values_.size() | (clearing_ ? kWaitClearing : 0)));
}
