/*
 * Compiles play sound, playsong, setcvar and run console command. Parse reads the operands, ends
 * the statement and passes a new node to g_codeBuffer; GenerateCode on that node pushes the
 * operands and writes the opcode. Only play sound has options, so it alone adds a flag byte that
 * tells which of them were pushed.
 */
#include "compiler/statements/sound.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

namespace {

// An int or a float.
std::unique_ptr<Value> ParseNumber(const char* message) {
  // Used for volume, attenuation, channel and delay, so each of them takes either numeric type.
  return ParseTypedOneOf(TYPE_INT, TYPE_FLOAT, message);
}

}  // namespace

// play-statement -> "play" "sound" string-value {option}
// option -> "for" "entity" entity-value | "at" "volume" number | "at" "attenuation" number
//         | "on" "channel" number | "after" number ("second" | "seconds")
PlayStatement::PlayStatement() : Statement(KW_PLAY) {}

// The sound name is required and comes first; the options may follow in any order. An option not
// given leaves its operand null, and one given twice keeps the later value.
void PlayStatement::Parse(Token* t) {
  Statement::Parse(t);
  Operands op;
  g_compiler.Expect(KW_SOUND, "Expecting 'sound' after 'play'");
  op.sound = ParseTyped(TYPE_STRING, "Expecting sound name after 'play sound'");

  g_compiler.ParseOptions([&op](Token* option) {
    switch (option->GetType()) {
      case KW_FOR:
        g_compiler.AcceptToken(option);
        g_compiler.Expect(KW_ENTITY, "Expecting 'entity' after 'for' in 'play sound' statement");
        op.entity = ParseTyped(TYPE_ENTITY,
                               "Expecting entity after 'for entity' in 'play sound' statement");
        return true;
      // The braces give the variable what its own scope; without them the later case labels would
      // jump past its initialisation, which C++ does not allow.
      case KW_AT: {
        g_compiler.AcceptToken(option);
        // "at" introduces two options, so a second word decides between them. One "at" covers one
        // option: setting both takes "at volume 1 at attenuation 2".
        Token* what = g_compiler.GetToken();
        if (what->GetType() == KW_VOLUME) {
          g_compiler.AcceptToken(what);
          op.volume = ParseNumber("Expecting value after 'at volume' in 'play sound' statement");
        } else if (what->GetType() == KW_ATTENUATION) {
          g_compiler.AcceptToken(what);
          op.attenuation =
              ParseNumber("Expecting value after 'at attenuation' in 'play sound' statement");
        } else {
          g_compiler.Error(
              "Expecting 'attenuation' or 'volume' after 'at' in 'play sound' statement");
        }
        return true;
      }
      case KW_ON:
        g_compiler.AcceptToken(option);
        g_compiler.Expect(KW_CHANNEL, "Expecting 'channel' after 'on' in 'play sound' statement");
        op.channel = ParseNumber("Expecting value after 'on channel' in 'play sound' statement");
        return true;
      case KW_AFTER:
        g_compiler.AcceptToken(option);
        // The number is stored as written, and "second" or "seconds" must follow it; neither word
        // changes the value.
        op.delay = ParseNumber("Expecting value after 'after' in 'play sound' statement");
        g_compiler.ExpectOneOf(KW_SECOND, KW_SECONDS,
                               "Expecting 'seconds' after 'after <x>' in 'play sound' statement");
        return true;
      default:
        // The word is left unaccepted, because it is not part of this statement's options.
        return false;
    }
  });
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<PlayStatement>(std::move(op)));
}

// The present options in bit order, the sound name last, CODE_PLAY_SOUND and
// the flag byte.
void PlayStatement::GenerateCode() {
  uint8_t flags = 0;
  // Setting the bit and pushing the value in one place keeps them in step: a null operand gives
  // neither.
  auto push = [&flags](Value* v, uint8_t bit) {
    if (v == nullptr) return;
    flags |= bit;
    v->EmitPush();
  };
  // This order is fixed whatever order the source used. "play sound s after 2 seconds at volume 1"
  // pushes 1, 2 and s, and writes PLAY_VOLUME | PLAY_DELAY as the flags.
  push(operands_.entity.get(), PLAY_ENTITY);
  push(operands_.volume.get(), PLAY_VOLUME);
  push(operands_.attenuation.get(), PLAY_ATTENUATION);
  push(operands_.channel.get(), PLAY_CHANNEL);
  push(operands_.delay.get(), PLAY_DELAY);
  // The name has no flag bit because it is present in every play statement.
  operands_.sound->EmitPush();
  g_codeBuffer.WriteByte(CODE_PLAY_SOUND);
  g_codeBuffer.WriteByte(flags);
}

// playsong-statement -> "playsong" int-value
PlaySongStatement::PlaySongStatement() : Statement(KW_PLAYSONG) {}

void PlaySongStatement::Parse(Token* t) {
  Statement::Parse(t);
  std::unique_ptr<Value> song = ParseTyped(TYPE_INT, "Expecting integer after 'playsong'");
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<PlaySongStatement>(std::move(song)));
}

// One required operand, so nothing follows the opcode.
void PlaySongStatement::GenerateCode() {
  song_->EmitPush();
  g_codeBuffer.WriteByte(CODE_PLAYSONG);
}

// setcvar-statement -> "setcvar" "cvar" string-value "to" (float-value | string-value)
SetCvarStatement::SetCvarStatement() : Statement(KW_SETCVAR) {}

void SetCvarStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.Expect(KW_CVAR, "Expecting 'cvar' after 'setcvar'");
  std::unique_ptr<Value> name = ParseTyped(TYPE_STRING, "Expecting string after 'setcvar cvar'");
  g_compiler.Expect(KW_TO, "Expecting 'to' after 'setcvar cvar string'");
  // The value may be a float or a string, and both give the same kind of node.
  std::unique_ptr<Value> value = ParseTypedOneOf(
      TYPE_FLOAT, TYPE_STRING, "Expecting float or string value after 'setcvar cvarname'");
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<SetCvarStatement>(std::move(name), std::move(value)));
}

// Pushes the name before the value. The opcode is the same for a float and a string, and no byte
// written here tells them apart.
void SetCvarStatement::GenerateCode() {
  name_->EmitPush();
  value_->EmitPush();
  g_codeBuffer.WriteByte(CODE_SETCVAR);
}

// run-statement -> "run" "console" "command" string-value
RunStatement::RunStatement() : Statement(KW_RUN) {}

void RunStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_compiler.Expect(KW_CONSOLE, "Expecting 'console' after 'run' statement");
  g_compiler.Expect(KW_COMMAND, "Expecting 'command' after 'run console' statement");
  std::unique_ptr<Value> command =
      ParseTyped(TYPE_STRING, "Expecting string after 'run console command'");
  g_compiler.EndStatement();
  g_codeBuffer.AddStatement(std::make_unique<RunStatement>(std::move(command)));
}

// The command text is pushed as an ordinary string value, and the opcode follows with no further
// bytes.
void RunStatement::GenerateCode() {
  command_->EmitPush();
  g_codeBuffer.WriteByte(CODE_CONSOLE_COMMAND);
}
