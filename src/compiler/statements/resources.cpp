/*
 * Compiles statements that cache or unload named resources, drive an entity from a file, copy
 * player attributes, set view angles or the cache size, and reset an entity's AI. Parse checks the
 * fixed words in order, gathers typed operands, ends the statement and adds a new node to
 * g_codeBuffer. GenerateCode pushes that node's operands and then writes the opcode. cache and
 * unload share both steps in ResourceStatement, which finds words and opcodes in a table and
 * leaves the creation of the node to the derived class.
 */
#include "compiler/statements/resources.h"

#include <iterator>

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

namespace {

// Both the words and the kinds must be unique within a table: Parse searches by word and
// GenerateCode by kind.
const ResourceForm kCacheRows[] = {
    {KW_SOUND, 0, "Expecting name after 'cache sound'", CODE_CACHE_SOUND},
    {KW_ROFF, 1, "Expecting name after 'cache roff'", CODE_CACHE_ROFF},
    {KW_STRINGS, 2, "Expecting name after 'cache strings'", CODE_CACHE_STRING_PACKAGE},
};
// The count is taken from the array, so a new row is picked up without another edit. Nodes keep a
// pointer to this object, which works because it lives for the whole run of the program.
const ResourceForms kCacheForms = {kCacheRows, static_cast<int32_t>(std::size(kCacheRows)),
                                   "Expecting 'sound', 'roff', or 'strings' after 'cache' command"};

// There is no strings row here, so "unload strings" ends in the badWord message.
const ResourceForm kUnloadRows[] = {
    {KW_SOUND, 0, "Expecting text after 'unload sound'", CODE_UNLOAD_SOUND},
    {KW_ROFF, 1, "Expecting text 'unload roff'", CODE_UNLOAD_ROFF},
};
const ResourceForms kUnloadForms = {kUnloadRows, static_cast<int32_t>(std::size(kUnloadRows)),
                                    "Expecting 'sound' or 'roff' after 'unload' command"};

}  // namespace

// cache-statement  -> "cache" ("sound" | "roff" | "strings") string-value
// unload-statement -> "unload" ("sound" | "roff") string-value
void ResourceStatement::Parse(Token* t) {
  Statement::Parse(t);
  Token* word = g_compiler.GetToken();
  // form stays null when no row has the word. The lines after the check dereference it, so they
  // rely on Error not returning.
  const ResourceForm* form = nullptr;
  for (int32_t i = 0; i < forms_->count; ++i) {
    if (forms_->rows[i].word == word->GetType()) form = &forms_->rows[i];
  }
  if (form == nullptr) g_compiler.Error("%s", forms_->badWord);
  g_compiler.AcceptToken(word);
  std::unique_ptr<Value> name = ParseTyped(TYPE_STRING, form->message);
  g_compiler.EndStatement();
  // MakeNode is virtual, so this shared code can create a CacheStatement or an UnloadStatement.
  // The handler's own name_ stays null; the name goes to the new node.
  g_codeBuffer.AddStatement(MakeNode(form->kind, std::move(name)));
}

// Maps the stored kind back to an opcode: "cache strings" stored 2, which finds the third row and
// writes CODE_CACHE_STRING_PACKAGE. The loop does not stop at a match, so two rows with one kind
// would write two opcodes. No flag byte follows.
void ResourceStatement::GenerateCode() {
  name_->EmitPush();
  for (int32_t i = 0; i < forms_->count; ++i) {
    if (forms_->rows[i].kind == kind_) g_codeBuffer.WriteByte(forms_->rows[i].opcode);
  }
}

// The handler's constructor passes the keyword id; the one below builds a node and passes the kind
// and name instead. Both must name the same table, or the node would look up its opcode in the
// wrong one.
CacheStatement::CacheStatement() : ResourceStatement(KW_CACHE, kCacheForms) {}
CacheStatement::CacheStatement(int32_t kind, std::unique_ptr<Value> name)
    : ResourceStatement(kCacheForms, kind, std::move(name)) {}
std::unique_ptr<Statement> CacheStatement::MakeNode(int32_t kind, std::unique_ptr<Value> name) {
  return std::make_unique<CacheStatement>(kind, std::move(name));
}

UnloadStatement::UnloadStatement() : ResourceStatement(KW_UNLOAD, kUnloadForms) {}
UnloadStatement::UnloadStatement(int32_t kind, std::unique_ptr<Value> name)
    : ResourceStatement(kUnloadForms, kind, std::move(name)) {}
std::unique_ptr<Statement> UnloadStatement::MakeNode(int32_t kind, std::unique_ptr<Value> name) {
  return std::make_unique<UnloadStatement>(kind, std::move(name));
}

// moverotate-statement -> "moverotate" "entity" entity-value "from" "file" string-value
//                         {"signaling" variable}
MoveRotateStatement::MoveRotateStatement() : Statement(KW_MOVEROTATE) {}

void MoveRotateStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'moverotate'");
  std::unique_ptr<Value> entity =
      ParseTyped(TYPE_ENTITY, "Expecting value after 'moverotate entity'");
  g_compiler.Expect(KW_FROM, "Expecting 'from' after 'moverotate entity <ent>' statement");
  g_compiler.Expect(KW_FILE, "Expecting 'file' after 'moverotate entity <ent> from' statement");
  std::unique_ptr<Value> file =
      ParseTyped(TYPE_STRING, "Expecting string after 'moverotate entity <ent> from file'");
  // Stays null without a "signaling" clause; a repeated clause replaces the earlier signaler.
  std::unique_ptr<Value> signaler;
  // Any other word begins the next statement.
  while (g_compiler.AcceptIf(KW_SIGNALING)) signaler = ParseSignaler();
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<MoveRotateStatement>(
      std::move(entity), std::move(file), std::move(signaler)));
}

// Pushes entity, file and then the signaler if there is one. The flag byte is written even when it
// is 0, so the instruction keeps the same length with or without a signaler.
void MoveRotateStatement::GenerateCode() {
  uint8_t flags = 0;
  entity_->EmitPush();
  file_->EmitPush();
  if (signaler_) {
    flags |= MOVEROTATE_SIGNALER;
    signaler_->EmitPush();
  }
  g_codeBuffer.WriteByte(CODE_MOVEROTATE);
  g_codeBuffer.WriteByte(flags);
}

// copy-statement -> "copy" "player" "attributes" "from" "entity" entity-value
//                   "to" "entity" entity-value
CopyStatement::CopyStatement() : Statement(KW_COPY) {}

void CopyStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.Expect(KW_PLAYER, "Expecting 'player' after 'copy' statement");
  g_compiler.Expect(KW_ATTRIBUTES, "Expecting 'attributes' after 'copy player' statement");
  g_compiler.Expect(KW_FROM, "Expecting 'from' after 'copy player attributes'");
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'copy player attributes from'");
  std::unique_ptr<Value> from =
      ParseTyped(TYPE_ENTITY, "Expecting entity after 'copy player attributes from entity'");
  g_compiler.Expect(KW_TO, "Expecting 'to' after 'copy player attributes from entity <>'");
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'to' in 'copy' statement");
  std::unique_ptr<Value> to =
      ParseTyped(TYPE_ENTITY, "Expecting entity after 'to entity' in 'copy' statement");
  g_compiler.EndStatement();
  // Both operands are entity values, so the compiler would not notice them being exchanged; the
  // source entity comes first here and in the constructor.
  g_codeBuffer.AddStatement(std::make_unique<CopyStatement>(std::move(from), std::move(to)));
}

// The source is pushed before the destination, and both are required, so no flag byte is needed.
void CopyStatement::GenerateCode() {
  from_->EmitPush();
  to_->EmitPush();
  g_codeBuffer.WriteByte(CODE_COPY_PLAYER_ATTRIBUTES);
}

// set-statement -> "set" "view" "angles" "of" "entity" entity-value "to" vector-value
//                | "set" "cache" "size" "to" int-value
SetStatement::SetStatement() : Statement(KW_SET) {}

// The word after "set" picks the form, and the number of constructor arguments carries that choice
// into the node: two for view angles, one for the cache size.
void SetStatement::Parse(Token* t) {
  Statement::Parse(t);
  Token* form = g_compiler.GetToken();
  if (form->GetType() == KW_VIEW) {
    g_compiler.AcceptToken(form);
    g_compiler.Expect(KW_ANGLES, "Expecting 'angles' after 'set view' statement");
    g_compiler.Expect(KW_OF, "Expecting 'of' after 'set view angles'");
    g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'set view angles of'");
    std::unique_ptr<Value> entity =
        ParseTyped(TYPE_ENTITY, "Expecting entity after 'set view angles of entity'");
    g_compiler.Expect(KW_TO, "Expecting 'to' after 'set view angles of entity entity <>'");
    std::unique_ptr<Value> vector =
        ParseTyped(TYPE_VECTOR, "Expecting vector after 'to' in 'set' statement");
    g_compiler.EndStatement();
    g_codeBuffer.AddStatement(std::make_unique<SetStatement>(std::move(entity), std::move(vector)));
  } else if (form->GetType() == KW_CACHE) {
    g_compiler.AcceptToken(form);
    g_compiler.Expect(KW_SIZE, "Expecting 'size' after 'set cache' statement");
    g_compiler.Expect(KW_TO, "Expecting 'to' after 'set cache to' statement");
    std::unique_ptr<Value> size =
        ParseTyped(TYPE_INT, "Expecting integer after 'to' in 'set' statement");
    g_compiler.EndStatement();
    // The one-argument constructor leaves entity_ null, which is how GenerateCode recognises this
    // form.
    g_codeBuffer.AddStatement(std::make_unique<SetStatement>(std::move(size)));
  } else {
    g_compiler.Error("Expecting 'view' or 'cache' after 'set' statement");
  }
}

// A non-null entity_ marks the view angles form, where vector_ is set as well; otherwise size_ is
// the one operand. Another form would need its own mark, because the else branch takes whatever
// has no entity.
void SetStatement::GenerateCode() {
  if (entity_) {
    entity_->EmitPush();
    vector_->EmitPush();
    g_codeBuffer.WriteByte(CODE_SET_VIEW_ANGLES);
  } else {
    size_->EmitPush();
    g_codeBuffer.WriteByte(CODE_SET_CACHE_SIZE);
  }
}

// reset-statement -> "reset" "ai" "for" "entity" entity-value
ResetStatement::ResetStatement() : Statement(KW_RESET) {}

void ResetStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.Expect(KW_AI, "Expecting 'ai' after 'reset' statement");
  g_compiler.Expect(KW_FOR, "Expecting 'for' after 'reset ai' statement");
  g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'reset ai for' statement");
  std::unique_ptr<Value> entity =
      ParseTyped(TYPE_ENTITY, "Expecting value after 'reset ai for entity'");
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<ResetStatement>(std::move(entity)));
}

// The single operand is required, so the opcode stands without a flag byte.
void ResetStatement::GenerateCode() {
  entity_->EmitPush();
  g_codeBuffer.WriteByte(CODE_RESET_AI);
}
