#include "compiler/compiler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "compiler/control_flow.h"
#include "compiler/core_nodes.h"
#include "compiler/declarations.h"
#include "compiler/expressions.h"
#include "compiler/keywords.h"
#include "compiler/statements/animate.h"
#include "compiler/statements/builtins.h"
#include "compiler/statements/enable_print.h"
#include "compiler/statements/motion.h"
#include "compiler/statements/resources.h"
#include "compiler/statements/simple.h"
#include "compiler/statements/sound.h"
#include "compiler/statements/vehicles.h"
#include "compiler/statements/wait.h"
#include "compiler/value.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "options/options.h"
#include "platform/console.h"
#include "platform/probe.h"
#include "tokens/format_text.h"
#include "tokens/token_parser.h"

Compiler g_compiler;

namespace {

FatalExitHook g_fatalExit = nullptr;

// The error callback of the token parser and of the code buffer: the text is
// printed as it comes.
void ReportError(const char* message) {
  g_compiler.Error("%s", message);
}

// Holds back the first report of the parser while it is installed, then
// puts the compiler's own callback back.
class HeldReport {
 public:
  explicit HeldReport(TokenParser* parser) : parser_(parser) {
    g_text.clear();
    g_held = false;
    parser_->SetErrorCallback(Hold);
  }
  ~HeldReport() { Restore(); }
  void Restore() {
    if (parser_ != nullptr) parser_->SetErrorCallback(ReportError);
    parser_ = nullptr;
  }
  bool IsHeld() const { return g_held; }
  const char* Text() const { return g_text.c_str(); }

 private:
  static void Hold(const char* message) {
    if (g_held) return;
    g_text = message;
    g_held = true;
  }
  static inline std::string g_text;
  static inline bool g_held = false;
  TokenParser* parser_;
};

// The token types the handler's Matches can answer for, each once, in order.
void MatchTypesOf(const Statement& handler, std::vector<int32_t>* types) {
  types->clear();
  handler.AddMatchTypes(types);
  if (types->size() > 1) {
    std::sort(types->begin(), types->end());
    types->erase(std::unique(types->begin(), types->end()), types->end());
  }
}

// Each handler with each token type its Matches can answer for, in the
// handlers' order.
template <typename Handler>
void IndexByType(const std::vector<std::unique_ptr<Handler>>& handlers,
                 std::vector<std::pair<int32_t, Handler*>>* index) {
  index->clear();
  std::vector<int32_t> types;
  for (const auto& handler : handlers) {
    MatchTypesOf(*handler, &types);
    for (const int32_t type : types) index->emplace_back(type, handler.get());
  }
}

}  // namespace

void Compiler::ParserRelease::operator()(TokenParser* p) const {
  p->Release();
}

Compiler::Compiler() {
  CodeBuffer::SetErrorCallback(ReportError);
  RegisterHandlers();
}

Compiler::~Compiler() {
  // The run has ended: a frame still open now is released without a report.
  if (tokens_) tokens_->SetErrorCallback(nullptr);
  FreeHandlers();
}

void Compiler::RegisterHandlers() {
  codeStarted_ = 0;
  tokens_.reset(TokenParser::Create(0));
  tokens_->SetErrorCallback(ReportError);
  tokens_->SetKeywordTable(kKeywords);
  tokens_->SetSymbolTable(kSymbols);

  auto globals = std::make_unique<VariableDeclaration>(KW_GLOBAL);
  auto locals = std::make_unique<LocalDeclaration>();
  auto parameters = std::make_unique<ParameterDeclaration>();
  auto fields = std::make_unique<FieldDeclaration>();
  globalVariables_ = globals.get();
  localVariables_ = locals.get();
  parameters_ = parameters.get();
  fields_ = fields.get();

  // The order is the matching order.
  statements_.push_back(std::make_unique<EndOfFileStatement>());
  statements_.push_back(std::make_unique<OutputDirective>());
  statements_.push_back(std::move(fields));
  statements_.push_back(std::move(globals));
  statements_.push_back(std::move(locals));
  statements_.push_back(std::move(parameters));
  statements_.push_back(std::make_unique<LabelStatement>());
  statements_.push_back(std::make_unique<GotoStatement>());
  statements_.push_back(std::make_unique<IfStatement>());
  statements_.push_back(std::make_unique<WhileStatement>());
  statements_.push_back(std::make_unique<OnStatement>());
  statements_.push_back(std::make_unique<ExitStatement>());
  statements_.push_back(std::make_unique<SuspendStatement>());
  statements_.push_back(std::make_unique<DebugStatement>());
  statements_.push_back(std::make_unique<WaitStatement>());
  statements_.push_back(std::make_unique<MoveStatement>());
  statements_.push_back(std::make_unique<RotateStatement>());
  statements_.push_back(std::make_unique<UseStatement>());
  statements_.push_back(std::make_unique<EnableStatement>());
  statements_.push_back(std::make_unique<PrintStatement>());
  statements_.push_back(std::make_unique<AnimateStatement>());
  statements_.push_back(std::make_unique<ResetStatement>());
  statements_.push_back(std::make_unique<RemoveStatement>());
  statements_.push_back(std::make_unique<HelicopterStatement>());
  statements_.push_back(std::make_unique<TankStatement>());
  statements_.push_back(std::make_unique<SnowcatStatement>());
  statements_.push_back(std::make_unique<MoveRotateStatement>());
  statements_.push_back(std::make_unique<PlaySongStatement>());
  statements_.push_back(std::make_unique<SetCvarStatement>());
  statements_.push_back(std::make_unique<RunStatement>());
  statements_.push_back(std::make_unique<PlayStatement>());
  statements_.push_back(std::make_unique<CacheStatement>());
  statements_.push_back(std::make_unique<CopyStatement>());
  statements_.push_back(std::make_unique<SetStatement>());
  statements_.push_back(std::make_unique<UnloadStatement>());

  IndexHandlers();

  operators_.push_back(std::make_unique<AssignOperator>());
  operators_.push_back(std::make_unique<AddOperator>());
  operators_.push_back(std::make_unique<SubtractOperator>());
  operators_.push_back(std::make_unique<MultiplyOperator>());
  operators_.push_back(std::make_unique<DivideOperator>());

  functions_.push_back(std::make_unique<FindFunction>());
  functions_.push_back(std::make_unique<SinFunction>());
  functions_.push_back(std::make_unique<CosFunction>());
  functions_.push_back(std::make_unique<SpawnFunction>());
  functions_.push_back(std::make_unique<GetFunction>());
  functions_.push_back(std::make_unique<RandomFunction>());

  IndexByType(operators_, &operatorTypes_);
  IndexByType(functions_, &functionTypes_);
}

namespace {

// The highest token type that the handler index holds.
constexpr int32_t kMaxIndexedType = 4095;

}  // namespace

void Compiler::IndexHandlers() {
  handlerList_.clear();
  handlerStart_.clear();
  allTypes_ = false;
  std::vector<std::pair<int32_t, Statement*>> entries;
  entries.reserve(statements_.size() * 2);
  IndexByType(statements_, &entries);
  int32_t highest = TOKEN_END_OF_FILE;
  for (const auto& [type, handler] : entries) {
    if (type < TOKEN_END_OF_FILE || type > kMaxIndexedType) allTypes_ = true;
    highest = std::max(highest, type);
  }
  if (allTypes_) {
    for (const auto& handler : statements_) handlerList_.push_back(handler.get());
    return;
  }
  // Counted by type, then placed in registration order.
  handlerStart_.assign(static_cast<size_t>(highest) + 3, 0);
  for (const auto& entry : entries) ++handlerStart_[static_cast<size_t>(entry.first) + 2];
  for (size_t i = 1; i < handlerStart_.size(); ++i) handlerStart_[i] += handlerStart_[i - 1];
  std::vector<uint32_t> next(handlerStart_);
  handlerList_.resize(entries.size());
  for (const auto& [type, handler] : entries) {
    handlerList_[next[static_cast<size_t>(type) + 1]++] = handler;
  }
}

void Compiler::FreeHandlers() {
  fields_ = nullptr;
  globalVariables_ = nullptr;
  localVariables_ = nullptr;
  parameters_ = nullptr;
  handlerList_.clear();
  handlerStart_.clear();
  allTypes_ = false;
  statements_.clear();
  operatorTypes_.clear();
  functionTypes_.clear();
  operators_.clear();
  functions_.clear();
  held_.clear();
  heldCount_ = 0;
  // Detached first: the release may report (and throw) and must never run twice.
  if (TokenParser* parser = tokens_.release()) parser->Release();
}

void Compiler::Reset() {
  // The release of the parser reports a conditional block still open; that
  // report leaves only once the reset is whole.
  std::exception_ptr report;
  try {
    FreeHandlers();
  } catch (...) {
    report = std::current_exception();
  }
  // A fatal error may have cut a statement short.
  statementText_.clear();
  g_labels.clear();
  g_nextVariableIndex = 0;
  g_nextFieldIndex = 0;
  RegisterHandlers();
  if (report) {
    // The caller's own reset of the code buffer does not run after the report.
    g_codeBuffer.Reset();
    std::rethrow_exception(report);
  }
}

void Compiler::CompileFile(const char* path, const char* openName) {
  const char* name = openName != nullptr ? openName : path;
  // The script is opened once. Only when it cannot be pushed is it tested
  // as a plain open, which tells a file that cannot be opened ("Could not
  // open") from a failure of the parser's own, reported as it came.
  HeldReport held(tokens_.get());
  const bool pushed = tokens_->PushFile(name, 0);
  held.Restore();
  if (!pushed) {
    if (!platform::CanOpenForReading(name)) Error("Could not open %s\n", path);
    if (held.IsHeld()) Error("%s", held.Text());
  }
  ParseStatements(nullptr);
}

void Compiler::CompileBuffer(std::string_view text) {
  if (text.size() > static_cast<size_t>(INT32_MAX))
    throw std::length_error("script of 2 GiB or more");
  tokens_->PushBuffer(text.data(), static_cast<int32_t>(text.size()));
  ParseStatements(nullptr);
}

void Compiler::ParseStatements(Statement* owner) {
  for (;;) {
    Token* t = GetToken();
    if (owner != nullptr) {
      const int32_t r = owner->MatchesBlockEnd(t);
      if (r != MATCH_NONE) {
        owner->ParseBlockEnd(t);
        if (r == MATCH_END) return;
        continue;
      }
    }
    bool handled = false;
    // Only the handlers that can match the token's type are asked.
    size_t first = 0;
    size_t end = 0;
    if (allTypes_) {
      end = handlerList_.size();
    } else {
      const int64_t slot = static_cast<int64_t>(t->GetType()) + 1;
      if (slot >= 0 && slot + 1 < static_cast<int64_t>(handlerStart_.size())) {
        first = handlerStart_[static_cast<size_t>(slot)];
        end = handlerStart_[static_cast<size_t>(slot) + 1];
      }
    }
    for (size_t i = first; i < end; ++i) {
      Statement* handler = handlerList_[i];
      const int32_t r = handler->Matches(t);
      if (r == MATCH_NONE) continue;
      handler->Parse(t);
      if (r == MATCH_END) return;
      handled = true;
      break;
    }
    if (handled) continue;
    UngetToken(t);
    if (!ParseAssignmentStatement()) {
      t = GetToken();
      Error("Unknown identifier '%s'\n", t->GetText());
    }
  }
}

void Compiler::GrowHeld() {
  held_.resize(std::max<size_t>(16, held_.size() * 2));
}

void Compiler::ForgetEarlier(Token* t) {
  const auto first = held_.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(heldCount_);
  const auto it = std::find(std::make_reverse_iterator(last), std::make_reverse_iterator(first), t);
  if (it == std::make_reverse_iterator(first)) return;
  std::copy(it.base(), last, std::prev(it.base()));
  --heldCount_;
}

void Compiler::AppendStatementText(Token* t) {
  const char* text = t->GetText();
  const bool joins = (text[0] == '.' || text[0] == ',') && text[1] == '\0';
  if (!statementText_.empty() && !joins) statementText_ += ' ';
  statementText_ += text;
}

bool Compiler::AcceptIf(int32_t id) {
  Token* t = GetToken();
  if (t->GetType() != id) {
    UngetToken(t);
    return false;
  }
  AcceptToken(t);
  return true;
}

void Compiler::ExpectOneOf(int32_t id1, int32_t id2, const char* message) {
  Token* t = GetToken();
  const int32_t type = t->GetType();
  if (type != id1 && type != (id2 == -1 ? id1 : id2)) Error("%s", message);
  AcceptToken(t);
}

void Compiler::EndStatement() {
  if (g_debug) g_codeBuffer.AddStatement(std::make_unique<DebugTextNode>(statementText_));
  statementText_.clear();
}

void Compiler::SetCodeStarted(int32_t v) {
  codeStarted_ = v;
  if (v == 1) {
    fields_->GenerateCode();
    parameters_->GenerateCode();
    globalVariables_->GenerateCode();
    localVariables_->GenerateCode();
  }
}

int32_t Compiler::GetLine() const {
  return tokens_ ? tokens_->GetLine() : 0;
}

void Compiler::Error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = FormatTextV(format, args);
  va_end(args);

  std::printf("ERROR\n");
  std::printf("   Line %d:\n", GetLine());
  std::printf("   %s\n", message.c_str());
  std::fflush(stdout);
  if (g_keyPress) platform::WaitForKey();

  // The run of this script ends here: its parser, released later, reports no
  // open conditional block on top of this report.
  if (tokens_) tokens_->SetErrorCallback(nullptr);
  // Tokens in the handlers' hands at this moment are given back to their pools.
  std::vector<Token*> held;
  held.swap(held_);
  held.resize(heldCount_);
  heldCount_ = 0;
  for (Token* t : held) t->Release();
  if (g_fatalExit != nullptr) g_fatalExit(1);
  throw FatalError{1};
}

void SetFatalExitHook(FatalExitHook hook) {
  g_fatalExit = hook;
}
