#pragma once
// wait: the timed form and the "for all/any" list form.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "compiler/statement.h"
#include "compiler/value.h"

// The count byte of CODE_WAIT_ALL / CODE_WAIT_ANY: the number of values in
// the low seven bits, the clearing flag in the top bit.
constexpr uint8_t kWaitClearing = 0x80;
constexpr size_t kMaxWaitValues = 0x7F;

class WaitStatement : public Statement {
 public:
  WaitStatement();
  explicit WaitStatement(std::unique_ptr<Value> time) : single_(std::move(time)) {}
  WaitStatement(uint8_t all, uint8_t clearing) : all_(all), clearing_(clearing) {}
  void Parse(Token* t) override;
  void AddValue(std::unique_ptr<Value> value) { values_.push_back(std::move(value)); }
  void GenerateCode() override;

 private:
  std::unique_ptr<Value> single_;  // the timed form's time; null in the list form
  std::vector<std::unique_ptr<Value>> values_;
  uint8_t all_ = 0;
  uint8_t clearing_ = 0;
};
