#pragma once
// helicopter, tank and snowcat: one grammar, one node layout, one code shape;
// the three differ only in the row of kVehicleForms they use.

#include <cstdint>
#include <memory>

#include "compiler/statement.h"
#include "compiler/value.h"

// Bits of the vehicle flag byte: which options were pushed.
enum VehicleFlag : uint8_t {
  VEHICLE_TARGETNAME = 0x01,
  VEHICLE_VECTOR = 0x02,
  VEHICLE_DURATION = 0x04,
  VEHICLE_SIGNALER = 0x08,
};

// What tells the three commands apart.
struct VehicleForm {
  int32_t keyword;
  uint8_t opcode;
  const char* noEntityWord;
  const char* badEntity;
  const char* badCommand;
};

enum VehicleKind { VEHICLE_HELICOPTER = 0, VEHICLE_TANK = 1, VEHICLE_SNOWCAT = 2 };
extern const VehicleForm kVehicleForms[3];

// The operands of one statement; the options null when absent.
struct VehicleOperands {
  std::unique_ptr<Value> entity;
  std::unique_ptr<Value> command;
  std::unique_ptr<Value> targetname;
  std::unique_ptr<Value> vector;  // "to" or "facing"
  std::unique_ptr<Value> duration;
  std::unique_ptr<Value> signaler;
};

// Reads the statement after its accepted keyword, up to and including EndStatement.
VehicleOperands ParseVehicle(const VehicleForm& form);
void GenerateVehicle(const VehicleOperands& operands, const VehicleForm& form);

class HelicopterStatement : public Statement {
 public:
  HelicopterStatement();
  explicit HelicopterStatement(VehicleOperands operands) : operands_(std::move(operands)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  VehicleOperands operands_;
};

class TankStatement : public Statement {
 public:
  TankStatement();
  explicit TankStatement(VehicleOperands operands) : operands_(std::move(operands)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  VehicleOperands operands_;
};

class SnowcatStatement : public Statement {
 public:
  SnowcatStatement();
  explicit SnowcatStatement(VehicleOperands operands) : operands_(std::move(operands)) {}
  void Parse(Token* t) override;
  void GenerateCode() override;

 private:
  VehicleOperands operands_;
};
