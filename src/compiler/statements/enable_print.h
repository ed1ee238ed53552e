#pragma once
// enable / disable (one handler for both words) and print.

#include <cstdint>
#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

// The byte after CODE_ENABLE / CODE_DISABLE: what is switched.
enum EnableKind : int32_t {
  ENABLE_TRIGGER = 0,
  ENABLE_AMBIENT_SOUNDS = 1,
  ENABLE_CINEMATICS = 2,
  ENABLE_PLAGUE_SKINS = 3,
};

class EnableStatement : public Statement {
 public:
  EnableStatement() = default;
  EnableStatement(int32_t kind, std::unique_ptr<Value> entity, uint8_t enable)
      : entity_(std::move(entity)), enable_(enable), kind_(kind) {}
  EnableStatement(int32_t kind, uint8_t enable) : enable_(enable), kind_(kind) {}
  // Answers "enable" and "disable"; notes which for the Parse that follows.
  int32_t Matches(Token* t) override;
  void AddMatchTypes(std::vector<int32_t>* types) const override;
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> entity_;  // the trigger; null for the other kinds
  uint8_t enable_ = 0;
  int32_t kind_ = 0;
};

// Bits of the print flag byte.
enum PrintFlag : uint8_t {
  PRINT_ENTITY = 0x01,
  PRINT_CENTERED = 0x02,
  PRINT_LEVEL = 0x04,
  PRINT_CAPTIONED = 0x08,
};

class PrintStatement : public Statement {
 public:
  PrintStatement();
  PrintStatement(std::unique_ptr<Value> text, uint8_t centered, std::unique_ptr<Value> entity,
                 std::unique_ptr<Value> level, uint8_t captioned)
      : text_(std::move(text)),
        entity_(std::move(entity)),
        level_(std::move(level)),
        centered_(centered),
        captioned_(captioned) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> text_;
  std::unique_ptr<Value> entity_;  // null when absent
  std::unique_ptr<Value> level_;   // null when absent
  uint8_t centered_ = 0;
  uint8_t captioned_ = 0;
};
