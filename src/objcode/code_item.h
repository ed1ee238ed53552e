#pragma once
// What the code buffer holds of a script: code items, which write the code,
// and declaration records, which come ahead of it. The compiler's statements
// and variables implement them; the buffer knows them only by these
// operations.

// One item of the code, in source order.
class CodeItem {
 public:
  CodeItem() = default;
  virtual ~CodeItem() = default;
  CodeItem(const CodeItem&) = delete;
  CodeItem& operator=(const CodeItem&) = delete;

  // The code pass: the item's bytes at the buffer's position. A forward jump
  // writes a placeholder there.
  virtual void GenerateCode() = 0;
  // The resolve pass, once every item's code is written: a jump patches its
  // placeholder.
  virtual void Resolve() = 0;
};

// One record of the declaration pass, written before the code.
class DeclarationRecord {
 public:
  DeclarationRecord() = default;
  virtual ~DeclarationRecord() = default;
  DeclarationRecord(const DeclarationRecord&) = delete;
  DeclarationRecord& operator=(const DeclarationRecord&) = delete;

  virtual void EmitDeclaration() = 0;
};
