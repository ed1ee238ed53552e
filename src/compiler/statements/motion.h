#pragma once
// move and rotate: one grammar, one node layout, one code shape; the two
// differ only in the row of kMotionForms they use.

#include <cstdint>
#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

// Bits of the move/rotate flag byte: which options were pushed, and "to".
enum MotionFlag : uint8_t {
  MOTION_DURATION = 0x01,
  MOTION_RATE = 0x02,
  MOTION_SIGNALER = 0x04,
  MOTION_TO = 0x08,
};

// What tells move from rotate.
struct MotionForm {
  int32_t keyword;
  uint8_t opcode;
  const char* noEntityWord;
  const char* noEntityValue;
  const char* noToOrBy;
  const char* noVector;
};

enum MotionKind { MOTION_MOVE = 0, MOTION_ROTATE = 1 };
extern const MotionForm kMotionForms[2];

// The operands of one statement; duration, rate and signaler null when absent.
struct MotionOperands {
  std::unique_ptr<Value> entity;
  std::unique_ptr<Value> vector;
  std::unique_ptr<Value> duration;
  std::unique_ptr<Value> rate;
  std::unique_ptr<Value> signaler;
  uint8_t to = 0;  // 1 after "to", 0 after "by"
};

// Reads the statement after its accepted keyword, up to and including EndStatement.
MotionOperands ParseMotion(const MotionForm& form);
void GenerateMotion(const MotionOperands& operands, const MotionForm& form);

class MoveStatement : public Statement {
 public:
  MoveStatement();
  explicit MoveStatement(MotionOperands operands) : operands_(std::move(operands)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  MotionOperands operands_;
};

class RotateStatement : public Statement {
 public:
  RotateStatement();
  explicit RotateStatement(MotionOperands operands) : operands_(std::move(operands)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  MotionOperands operands_;
};
