#pragma once
// The compiler object: owns the token parser of the current script and the
// handler prototypes, runs the statement loop and gives handlers the shared
// services (tokens, statement text, code start, the fatal report).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/statement.h"
#include "options/options.h"
#include "tokens/token.h"
#include "tokens/token_parser.h"

class FieldDeclaration;
class Function;
class Operator;
class Value;
class VariableDeclaration;

// Thrown by Compiler::Error after the report is printed; main turns it into
// exit status 1.
struct FatalError {
  int status = 1;
};

// When set, Compiler::Error calls it with the exit status once the report is
// printed, instead of throwing FatalError; it is expected not to return. The
// program sets one that ends the process there, so that nothing unwinds
// through the compiler's frames; a compile inside a process that goes on
// (tests, fuzz targets) keeps the exception.
using FatalExitHook = void (*)(int status);
void SetFatalExitHook(FatalExitHook hook);

class Compiler {
 public:
  Compiler();
  ~Compiler();
  Compiler(const Compiler&) = delete;
  Compiler& operator=(const Compiler&) = delete;

  void RegisterHandlers();
  void FreeHandlers();
  // Back to the state of a fresh run, also after a FatalError (the next
  // compile needs it then). A conditional block left open by the script is
  // reported once everything is reset, the code buffer included.
  void Reset();

  // Compiles one script into code items of g_codeBuffer; every failure is the
  // fatal report. The path is the name reported; openName, when given, is the
  // name by which the file is opened from the current directory (a walk's
  // entry name).
  void CompileFile(const char* path, const char* openName = nullptr);
  // The script and every file it included, so far: no output may replace one.
  const std::vector<platform::FileIdentity>& InputFiles() const { return tokens_->InputFiles(); }
  // Compiles a script held in memory as CompileFile does a file; the text is
  // borrowed until the next Reset.
  void CompileBuffer(std::string_view text);
  // The statement loop; owner is the block whose body is read, or nullptr.
  void ParseStatements(Statement* owner);

  Token* GetToken();
  void UngetToken(Token* t);
  // Appends the token's text to the statement text (kept only with -debug)
  // and releases it.
  void AcceptToken(Token* t);
  void Expect(int32_t id, const char* message);
  // Accepts the next token when it has the id; otherwise gives it back.
  bool AcceptIf(int32_t id);
  void ExpectOneOf(int32_t id1, int32_t id2, const char* message);
  // The option loop of a statement: options come in any order, each any
  // number of times. option(t) is handed each next token: for one that begins
  // an option it accepts it, reads the rest of the option and answers true;
  // for any other it answers false and leaves it, and the loop gives it back
  // (it begins the next statement).
  template <typename Option>
  void ParseOptions(Option option);
  // Ends the statement text: with -debug a CODE_DEBUG_STATEMENT item.
  void EndStatement();

  void SetCodeStarted(int32_t v);
  int32_t IsCodeStarted() const { return codeStarted_; }

  // The fatal report: prints it, then calls the fatal exit hook when one is
  // set, or throws FatalError. The script's token parser reports nothing more
  // after it.
  [[noreturn]] void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));

  bool ParseAssignmentStatement();
  void ParseExpression();
  std::unique_ptr<Value> ParseFunctionCall();

  // The current line of the token parser (0 once the input is exhausted).
  int32_t GetLine() const;

  // The declaration handlers of the script, which are also its field table
  // and its three variable tables.
  FieldDeclaration& Fields() const { return *fields_; }
  VariableDeclaration& GlobalVariables() const { return *globalVariables_; }
  VariableDeclaration& LocalVariables() const { return *localVariables_; }
  VariableDeclaration& Parameters() const { return *parameters_; }

  // The statement handlers, operators and functions, each in matching order.
  const std::vector<std::unique_ptr<Statement>>& StatementHandlers() const { return statements_; }
  const std::vector<std::unique_ptr<Operator>>& Operators() const { return operators_; }
  const std::vector<std::unique_ptr<Function>>& Functions() const { return functions_; }

 private:
  struct ParserRelease {
    void operator()(TokenParser* p) const;
  };

  std::unique_ptr<TokenParser, ParserRelease> tokens_;
  std::vector<std::unique_ptr<Statement>> statements_;
  // The declaration handlers among statements_.
  FieldDeclaration* fields_ = nullptr;
  VariableDeclaration* globalVariables_ = nullptr;
  VariableDeclaration* localVariables_ = nullptr;
  VariableDeclaration* parameters_ = nullptr;
  // For each token type t, the handlers of statements_ whose Matches can
  // answer other than MATCH_NONE for it, in matching order: handlerList_
  // from handlerStart_[t + 1] up to handlerStart_[t + 2]. With allTypes_ (a
  // handler declared a type out of the index's range) every handler, for
  // every type.
  std::vector<Statement*> handlerList_;
  std::vector<uint32_t> handlerStart_;
  bool allTypes_ = false;
  // Built with the handlers of every script.
  void IndexHandlers();
  std::vector<std::unique_ptr<Operator>> operators_;
  std::vector<std::unique_ptr<Function>> functions_;
  // Each operator and function with each token type it can match, in
  // matching order: only these are asked about a token of that type.
  std::vector<std::pair<int32_t, Operator*>> operatorTypes_;
  std::vector<std::pair<int32_t, Function*>> functionTypes_;
  int32_t codeStarted_ = 0;
  std::string statementText_;
  // Tokens taken with GetToken and neither accepted nor given back yet, the
  // first heldCount_ of held_; a fatal error releases them.
  std::vector<Token*> held_;
  size_t heldCount_ = 0;

  void Hold(Token* t) {
    if (heldCount_ == held_.size()) GrowHeld();
    held_[heldCount_++] = t;
  }
  void GrowHeld();
  void Forget(Token* t) {
    // Most often the token taken last.
    if (heldCount_ != 0 && held_[heldCount_ - 1] == t) {
      --heldCount_;
      return;
    }
    ForgetEarlier(t);
  }
  void ForgetEarlier(Token* t);
  void AppendStatementText(Token* t);
};

extern Compiler g_compiler;

// Taken for every token of a script: inline.
inline Token* Compiler::GetToken() {
  Token* t = tokens_->NextToken(0, 0);
  Hold(t);
  return t;
}

inline void Compiler::UngetToken(Token* t) {
  Forget(t);
  tokens_->PushBack(t, false, nullptr);
}

template <typename Option>
void Compiler::ParseOptions(Option option) {
  for (;;) {
    Token* t = GetToken();
    if (!option(t)) {
      UngetToken(t);
      return;
    }
  }
}

inline void Compiler::Expect(int32_t id, const char* message) {
  ExpectOneOf(id, -1, message);
}

inline void Compiler::AcceptToken(Token* t) {
  Forget(t);
  // Only -debug puts the statement text to use.
  if (g_debug) AppendStatementText(t);
  t->Release();
}
