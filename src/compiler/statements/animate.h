#pragma once
// animate.

#include <cstdint>
#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

// Bits of the animate flag word: which optional values were pushed.
enum AnimateFlag : uint32_t {
  ANIMATE_REPEAT = 0x001,
  ANIMATE_TURN = 0x002,
  ANIMATE_MOVE = 0x004,
  ANIMATE_SIGNALER = 0x008,
  ANIMATE_SOURCE = 0x010,
  ANIMATE_MOVE_TO = 0x020,  // no push of its own
  ANIMATE_HOLD = 0x040,
  ANIMATE_TARGET = 0x080,
  ANIMATE_KILL = 0x100,  // no push of its own
  ANIMATE_NULLTARGET = 0x200,
  ANIMATE_EMOTION = 0x400,
};

class AnimateStatement : public Statement {
 public:
  // The operands of one statement; absent options are null.
  struct Operands {
    std::unique_ptr<Value> entity;
    std::unique_ptr<Value> action;  // in the emotion form the emotion value itself
    std::unique_ptr<Value> repeat;
    std::unique_ptr<Value> signaler;
    std::unique_ptr<Value> turn;
    std::unique_ptr<Value> move;
    std::unique_ptr<Value> source;
    std::unique_ptr<Value> hold;
    std::unique_ptr<Value> target;
    std::unique_ptr<Value> nulltarget;
    Value* emotion = nullptr;  // borrowed from action; pushed a second time
    uint8_t moveTo = 0;
    uint8_t kill = 0;
  };

  AnimateStatement();
  explicit AnimateStatement(Operands operands) : operands_(std::move(operands)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  Operands operands_;
};
