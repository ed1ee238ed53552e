/*
 * Declares four statements that own their operands through unique_ptr and pass them from Parse to
 * a new node by move. Play sound groups its operands in one struct because five of the six are
 * optional, while the others take theirs as plain constructor arguments.
 */
#pragma once
// play sound, playsong, setcvar and run console command.

#include <cstdint>
#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

// Bits of the play sound flag byte: which optional values were pushed.
enum PlaySoundFlag : uint8_t {
  // The bits rise in the order GenerateCode pushes the options, so the two must be changed
  // together. The required sound has no bit.
  PLAY_ENTITY = 0x01,
  PLAY_VOLUME = 0x02,
  PLAY_ATTENUATION = 0x04,
  PLAY_CHANNEL = 0x08,
  PLAY_DELAY = 0x10,
};

class PlayStatement : public Statement {
 public:
  // The operands of one statement; all but sound null when absent.
  struct Operands {
    // Must be set in a node, since GenerateCode dereferences it without a test.
    std::unique_ptr<Value> sound;
    std::unique_ptr<Value> entity;
    std::unique_ptr<Value> volume;
    std::unique_ptr<Value> attenuation;
    std::unique_ptr<Value> channel;
    std::unique_ptr<Value> delay;
  };

  PlayStatement();
  // Operands holds unique_ptr members and cannot be copied, so a caller with a named object has to
  // move it in.
  explicit PlayStatement(Operands operands) : operands_(std::move(operands)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  Operands operands_;
};

class PlaySongStatement : public Statement {
 public:
  PlaySongStatement();
  explicit PlaySongStatement(std::unique_ptr<Value> song) : song_(std::move(song)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> song_;
};

class SetCvarStatement : public Statement {
 public:
  SetCvarStatement();
  SetCvarStatement(std::unique_ptr<Value> name, std::unique_ptr<Value> value)
      : name_(std::move(name)), value_(std::move(value)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  // Pushed before value_.
  std::unique_ptr<Value> name_;
  std::unique_ptr<Value> value_;
};

class RunStatement : public Statement {
 public:
  RunStatement();
  explicit RunStatement(std::unique_ptr<Value> command) : command_(std::move(command)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> command_;
};
