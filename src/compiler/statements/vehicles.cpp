/*
 * Parses the helicopter, tank and snowcat statements and writes their object code through two
 * shared functions. Each Parse calls ParseVehicle with its own row of kVehicleForms and hands the
 * operands to the code buffer in a new node; GenerateCode on that node passes them to
 * GenerateVehicle with the same row. The row supplies just the opcode and the error texts, so a
 * change to either shared function reaches all three commands.
 */
#include "compiler/statements/vehicles.h"

#include "compiler/compiler.h"
#include "compiler/keywords.h"
#include "objcode/code_buffer.h"
#include "objcode/opcodes.h"
#include "tokens/token.h"

// Rows are picked by VehicleKind, so their order must match that enum; swapping two rows would
// swap the opcodes and messages of two commands.
const VehicleForm kVehicleForms[3] = {
    {KW_HELICOPTER, CODE_HELICOPTER, "Expecting 'entity' after 'helicopter'",
     "Expecting value after 'helicopter entity'",
     "Expecting command after 'helicopter entity value'"},
    {KW_TANK, CODE_TANK, "Expecting 'entity' after 'tank'", "Expecting value after 'tank entity'",
     "Expecting command after 'tank entity value'"},
    {KW_SNOWCAT, CODE_SNOWCAT, "Expecting 'entity' after 'snowcat'",
     "Expecting value after 'snowcat entity'", "Expecting command after 'snowcat entity value'"},
};

// vehicle -> keyword "entity" entity-value int-value {option}
// option -> "targetname" entity-value | ("to" | "facing") vector-value
//         | "for" value ("second" | "seconds" | "unit" | "units") | "signaling" variable
VehicleOperands ParseVehicle(const VehicleForm& form) {
  VehicleOperands ops;
  g_compiler.Expect(KW_ENTITY, form.noEntityWord);

  // ParseTyped compares types exactly, so a function result, which has TYPE_UNKNOWN, is refused
  // for both operands. GenerateVehicle relies on both being non-null.
  ops.entity = ParseTyped(TYPE_ENTITY, form.badEntity);
  ops.command = ParseTyped(TYPE_INT, form.badCommand);

  // A repeated option replaces the earlier value.
  g_compiler.ParseOptions([&ops](Token* option) {
    switch (option->GetType()) {
      case KW_TARGETNAME:
        g_compiler.AcceptToken(option);
        ops.targetname = ParseTyped(TYPE_ENTITY, "Expecting entity value for targetname");
        return true;
      case KW_TO:
      // Both words fill one slot: after "to" and then "facing" the second vector is kept, and the
      // object code does not tell which word was used.
      case KW_FACING:
        g_compiler.AcceptToken(option);
        ops.vector = ParseTyped(TYPE_VECTOR, "Expecting vector value after 'to/facing'");
        return true;
      case KW_FOR: {
        g_compiler.AcceptToken(option);
        // A value of any type passes here, a function result included.
        ops.duration = ParseValue();
        if (!ops.duration) g_compiler.Error("Expecting value after 'for'");
        Token* unit = g_compiler.GetToken();
        // The unit is checked but not stored: "for 3 seconds" and "for 3 units" give the same
        // operands.
        switch (unit->GetType()) {
          case KW_SECOND:
          case KW_SECONDS:
          case KW_UNIT:
          case KW_UNITS:
            break;
          default:
            g_compiler.Error("Expecting 'seconds or units' after duration/length value");
        }
        g_compiler.AcceptToken(unit);
        return true;
      }
      case KW_SIGNALING:
        g_compiler.AcceptToken(option);
        ops.signaler = ParseSignaler();
        return true;
      default:
        // The token has not been accepted at this point, so it is left to ParseOptions.
        return false;
    }
  });
  g_compiler.EndStatement();
  return ops;
}

// Pushes in fixed order: entity, command, targetname, vector, duration,
// signaler; then the opcode and the flag byte of the options pushed.
void GenerateVehicle(const VehicleOperands& ops, const VehicleForm& form) {
  // Each bit is set beside its push, so the byte matches the pushes whatever order the source
  // used. With a duration and then a targetname, the targetname is still pushed first and flags is
  // 0x01 | 0x04 = 0x05.
  uint8_t flags = 0;
  ops.entity->EmitPush();
  ops.command->EmitPush();
  if (ops.targetname) {
    ops.targetname->EmitPush();
    flags |= VEHICLE_TARGETNAME;
  }
  if (ops.vector) {
    ops.vector->EmitPush();
    flags |= VEHICLE_VECTOR;
  }
  if (ops.duration) {
    ops.duration->EmitPush();
    flags |= VEHICLE_DURATION;
  }
  if (ops.signaler) {
    ops.signaler->EmitPush();
    flags |= VEHICLE_SIGNALER;
  }
  g_codeBuffer.WriteByte(form.opcode);
  g_codeBuffer.WriteByte(flags);
}

HelicopterStatement::HelicopterStatement() : Statement(KW_HELICOPTER) {}

void HelicopterStatement::Parse(Token* t) {
  Statement::Parse(t);
  // The operands go into a new node, not into the object that is parsing.
  g_codeBuffer.AddStatement(
      std::make_unique<HelicopterStatement>(ParseVehicle(kVehicleForms[VEHICLE_HELICOPTER])));
}

// Needs a node built from operands: entity and command are pushed without a null test, and the
// keyword constructor leaves them null.
void HelicopterStatement::GenerateCode() {
  GenerateVehicle(operands_, kVehicleForms[VEHICLE_HELICOPTER]);
}

TankStatement::TankStatement() : Statement(KW_TANK) {}

void TankStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_codeBuffer.AddStatement(
      std::make_unique<TankStatement>(ParseVehicle(kVehicleForms[VEHICLE_TANK])));
}

void TankStatement::GenerateCode() {
  GenerateVehicle(operands_, kVehicleForms[VEHICLE_TANK]);
}

SnowcatStatement::SnowcatStatement() : Statement(KW_SNOWCAT) {}

void SnowcatStatement::Parse(Token* t) {
  Statement::Parse(t);
  g_codeBuffer.AddStatement(
      std::make_unique<SnowcatStatement>(ParseVehicle(kVehicleForms[VEHICLE_SNOWCAT])));
}

void SnowcatStatement::GenerateCode() {
  GenerateVehicle(operands_, kVehicleForms[VEHICLE_SNOWCAT]);
}
