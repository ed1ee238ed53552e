/*
 * Turns end of input, the output directory, debug text and single value pushes into work on the
 * shared code buffer. The Parse methods run while the script is read and accept tokens through the
 * compiler; the GenerateCode methods belong to items already appended and write their bytes. End
 * of input appends its exit as such an item.
 */
#include "compiler/core_nodes.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "compiler/statements/simple.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "platform/console.h"
#include "tokens/token.h"

int32_t EndOfFileStatement::Matches(Token* t) {
  return t->GetType() == TOKEN_END_OF_FILE ? MATCH_END : MATCH_NONE;
}

void EndOfFileStatement::AddMatchTypes(std::vector<int32_t>* types) const {
  types->push_back(TOKEN_END_OF_FILE);
}

// Every open statement loop meets an end of input and ends with an exit.
void EndOfFileStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<ExitStatement>());
}

OutputDirective::OutputDirective() : Statement(KW_OUTPUT) {}

// output-directive -> "output" any-token
void OutputDirective::Parse(Token* t) {
  if (g_compiler.IsCodeStarted() == 1)
    g_compiler.Error("Cannot use directives after start of code");
  g_compiler.AcceptToken(t);
  Token* directory = g_compiler.GetToken();
  // Copied first, because AcceptToken releases the token and the text is still needed afterwards.
  const std::string text = directory->GetText();
  g_compiler.AcceptToken(directory);
  g_compiler.EndStatement();
  g_codeBuffer.SetOutputDirectory(text.c_str());
}

DebugTextNode::DebugTextNode(const std::string& text) : text_(text) {
  platform::DebugOutput(text_);
  platform::DebugOutput("\n");
}

void DebugTextNode::GenerateCode() {
  g_codeBuffer.WriteByte(CODE_DEBUG_STATEMENT);
  g_codeBuffer.WriteString(text_.c_str());
}

void PushNode::GenerateCode() {
  value_->EmitPush();
}
