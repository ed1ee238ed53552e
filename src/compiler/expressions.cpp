/*
 * Parses assignments and their expressions of at most one operator, and emits them as pushes
 * followed by an opcode. The compiler reads the left value, finds the operator that matches the
 * next token and hands over both; the operator parses the rest and appends items to the code
 * buffer. The expression's items come first, then the push of the target, then the assigning
 * opcode. Operator classes serve both as handlers and, in new instances, as the items that write
 * the opcode.
 */
#include "compiler/expressions.h"

#include "compiler/compiler.h"
#include "compiler/core_nodes.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

namespace {

// Row numbers of kArithmeticCodes: both must keep the same order, or an operator would take
// another's token and opcodes.
enum ArithmeticRow { ROW_ADD, ROW_SUBTRACT, ROW_MULTIPLY, ROW_DIVIDE };

const ArithmeticCodes kArithmeticCodes[] = {
    {SYM_PLUS, CODE_ADD, CODE_ADD_ASSIGNMENT},
    {SYM_MINUS, CODE_SUBTRACT, CODE_SUBTRACT_ASSIGNMENT},
    {SYM_STAR, CODE_MULTIPLY, CODE_MULTIPLY_ASSIGNMENT},
    {SYM_SLASH, CODE_DIVIDE, CODE_DIVIDE_ASSIGNMENT},
};

void AppendPush(std::unique_ptr<Value> value) {
  g_codeBuffer.AddStatement(std::make_unique<PushNode>(std::move(value)));
}

}  // namespace

// assignment -> variable ("=" | "+" "=" | "-" "=" | "*" "=" | "/" "=") expression
bool Compiler::ParseAssignmentStatement() {
  std::unique_ptr<Value> target = ParseVariableRef();
  // False means only that no variable was read; past this point the method returns true or ends in
  // Error.
  if (!target) return false;
  Token* op = GetToken();
  const int32_t type = op->GetType();
  for (const auto& [matched, handler] : operatorTypes_) {
    // The target is moved only on a match, and that path returns, so no later round sees an
    // emptied pointer.
    if (matched != type || handler->Matches(op) != MATCH_OK) continue;
    handler->ParseAssignment(op, std::move(target));
    return true;
  }
  Error("Missing assignment");
}

// expression -> value [("+" | "-" | "*" | "/") value]
void Compiler::ParseExpression() {
  std::unique_ptr<Value> left = ParseValue();
  if (!left) Error("Constant or variable required for assignment");
  Token* op = GetToken();
  const int32_t type = op->GetType();
  for (const auto& [matched, handler] : operatorTypes_) {
    if (matched != type || handler->Matches(op) != MATCH_OK) continue;
    handler->ParseOperator(op, std::move(left));
    return;
  }
  // No operator follows: the token goes back for whatever is parsed next, and the value alone is
  // the expression.
  UngetToken(op);
  AppendPush(std::move(left));
}

// compound-assignment -> variable op "=" expression
void Operator::ParseAssignment(Token* op, std::unique_ptr<Value> target) {
  Statement::Parse(op);
  Token* t = g_compiler.GetToken();
  // The compound form is two tokens: in a -= b the '-' selected this handler and the '=' is
  // checked here.
  if (t->GetType() != SYM_ASSIGN) g_compiler.Error("Expecting '=' token, found '%s'", t->GetText());
  g_compiler.AcceptToken(t);
  g_compiler.ParseExpression();
  EmitCompound(std::move(target));
}

// binary -> value op value   (no second operator: the next token begins a statement)
void Operator::ParseOperator(Token* op, std::unique_ptr<Value> left) {
  g_compiler.AcceptToken(op);
  std::unique_ptr<Value> right = ParseValue();
  if (!right) g_compiler.Error("Expecting value after operator");
  if (left->GetType() != right->GetType()) {
    g_compiler.Error("Types do not match up on either side of operator");
  }
  EmitBinary(std::move(left), std::move(right));
}

// The empty defaults serve operators that override the parse methods instead, as AssignOperator
// does.
void Operator::EmitBinary(std::unique_ptr<Value>, std::unique_ptr<Value>) {}

void Operator::EmitCompound(std::unique_ptr<Value>) {}

// simple-assignment -> variable "=" expression
AssignOperator::AssignOperator() : Operator(SYM_ASSIGN) {}

void AssignOperator::ParseAssignment(Token* op, std::unique_ptr<Value> target) {
  Statement::Parse(op);
  g_compiler.ParseExpression();
  // For a = b - c the items are push c, push b, CODE_SUBTRACT, push a, CODE_ASSIGNMENT.
  AppendPush(std::move(target));
  // The statement text ends after the pushes, directly before the assigning opcode.
  g_compiler.EndStatement();
  // A new instance is needed because the buffer takes ownership, while the handler itself stays
  // with the compiler.
  g_codeBuffer.AddStatement(std::make_unique<AssignOperator>(0));
}

// Reached when '=' follows a value inside an expression, as in a = b = c.
void AssignOperator::ParseOperator(Token*, std::unique_ptr<Value>) {
  g_compiler.Error("Illegal use of '=' operator");
}

void AssignOperator::GenerateCode() {
  g_codeBuffer.WriteByte(CODE_ASSIGNMENT);
}

void ArithmeticOperator::EmitBinary(std::unique_ptr<Value> left, std::unique_ptr<Value> right) {
  // The right value goes first, so the left one is on top of the stack; for subtraction and
  // division this order matters.
  AppendPush(std::move(right));
  AppendPush(std::move(left));
  g_codeBuffer.AddStatement(NewItem(0));
}

void ArithmeticOperator::EmitCompound(std::unique_ptr<Value> target) {
  AppendPush(std::move(target));
  // Only the compound form ends the statement text; a binary operation is just part of a statement
  // still being parsed.
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(NewItem(1));
}

void ArithmeticOperator::GenerateCode() {
  g_codeBuffer.WriteByte(compound_ != 0 ? codes_.compound : codes_.binary);
}

AddOperator::AddOperator() : ArithmeticOperator(kArithmeticCodes[ROW_ADD]) {}
AddOperator::AddOperator(int32_t compound)
    : ArithmeticOperator(kArithmeticCodes[ROW_ADD], compound) {}
// Lets the shared emit methods create an item of the concrete class: 0 selects the binary opcode,
// 1 the compound one.
std::unique_ptr<Statement> AddOperator::NewItem(int32_t compound) const {
  return std::make_unique<AddOperator>(compound);
}

SubtractOperator::SubtractOperator() : ArithmeticOperator(kArithmeticCodes[ROW_SUBTRACT]) {}
SubtractOperator::SubtractOperator(int32_t compound)
    : ArithmeticOperator(kArithmeticCodes[ROW_SUBTRACT], compound) {}
std::unique_ptr<Statement> SubtractOperator::NewItem(int32_t compound) const {
  return std::make_unique<SubtractOperator>(compound);
}

MultiplyOperator::MultiplyOperator() : ArithmeticOperator(kArithmeticCodes[ROW_MULTIPLY]) {}
MultiplyOperator::MultiplyOperator(int32_t compound)
    : ArithmeticOperator(kArithmeticCodes[ROW_MULTIPLY], compound) {}
std::unique_ptr<Statement> MultiplyOperator::NewItem(int32_t compound) const {
  return std::make_unique<MultiplyOperator>(compound);
}

DivideOperator::DivideOperator() : ArithmeticOperator(kArithmeticCodes[ROW_DIVIDE]) {}
DivideOperator::DivideOperator(int32_t compound)
    : ArithmeticOperator(kArithmeticCodes[ROW_DIVIDE], compound) {}
// For a /= b, the item made with 1 writes CODE_DIVIDE_ASSIGNMENT after push b and push a.
std::unique_ptr<Statement> DivideOperator::NewItem(int32_t compound) const {
  return std::make_unique<DivideOperator>(compound);
}
