#pragma once
// The object-code buffer: the image of one script's .os file, the code items
// and declared variables of that script, and its output directory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objcode/code_item.h"

namespace platform {
struct FileIdentity;
}

class CodeBuffer {
 public:
  static constexpr int32_t kCapacity = 32768;
  static constexpr uint32_t kVersion = 3;

  // Gets the message of a write that would pass the capacity; the compiler
  // installs its fatal report. A write it returns from is dropped. Answers
  // the previous callback.
  using ErrorCallback = void (*)(const char* message);
  static ErrorCallback SetErrorCallback(ErrorCallback callback);

  CodeBuffer();
  ~CodeBuffer();
  CodeBuffer(const CodeBuffer&) = delete;
  CodeBuffer& operator=(const CodeBuffer&) = delete;

  // Back to the constructed state; frees the items and variables it owns.
  void Reset();

  // Each returns the position of its first byte.
  int32_t WriteByte(uint8_t b) {
    const int32_t at = pos_;
    if (pos_ < 0 || pos_ >= kCapacity) return Overflow(at);
    data_[pos_++] = b;
    if (pos_ > size_) size_ = pos_;
    return at;
  }
  int32_t WriteInt(uint32_t v) {
    const int32_t at = pos_;
    if (pos_ < 0 || pos_ > kCapacity - 4) return WriteIntByBytes(v);
    // All four bytes fit: as four WriteByte calls would leave it.
    for (int i = 0; i < 4; ++i) data_[pos_ + i] = static_cast<uint8_t>(v >> (8 * i));
    pos_ += 4;
    if (pos_ > size_) size_ = pos_;
    return at;
  }
  int32_t WriteFloat(float v);
  int32_t WriteString(const char* s);

  int32_t GetPosition() const { return pos_; }
  void SetPosition(int32_t p) { pos_ = p; }
  int32_t GetSize() const { return size_; }
  const uint8_t* GetData() const { return data_; }

  // The buffer owns the items and variables it is given until Reset. Every
  // code item writes at least one byte, so once the items kept would pass the
  // capacity the code pass is certain to fail at or before the last of them:
  // later items are not kept (they are destroyed at once).
  void AddStatement(std::unique_ptr<CodeItem>&& item) {
    if (!KeepsItems()) {
      item.reset();
      return;
    }
    statements_.push_back(std::move(item));
    ++codeItems_;
  }
  // A label writes no code and is always kept: jumps look it up by name.
  void AddLabel(std::unique_ptr<CodeItem> label);
  // False once code items are no longer kept.
  bool KeepsItems() const {
    // The code pass starts at pos, after the field records.
    return static_cast<int64_t>(pos_) + codeItems_ <= kCapacity;
  }
  void AddVariable(std::unique_ptr<DeclarationRecord> v);

  void SetOutputDirectory(const char* text);
  const std::string& GetOutputDirectory() const { return outputDirectory_; }

  // Declaration, code and resolve passes.
  void WriteObject();
  // Writes the image as the .os file, whole or not at all; false when it
  // could not be made. It never replaces one of inputs (the files that the
  // script was read from).
  bool SaveObject(const char* outName, const std::vector<platform::FileIdentity>* inputs = nullptr);
  // The -showops listing of the image on standard output; leaves pos at size.
  void ShowOps();

  // Readers at pos; a read at or past size gives 0 (empty text).
  uint8_t ReadByte();
  int32_t ReadInt();
  float ReadFloat();
  const char* ReadString();

 private:
  // A byte that would pass the capacity: reported, and dropped.
  int32_t Overflow(int32_t at);
  int32_t WriteIntByBytes(uint32_t v);

  uint8_t data_[kCapacity];
  int32_t pos_ = 0;
  int32_t size_ = 0;
  std::vector<std::unique_ptr<CodeItem>> statements_;
  int32_t codeItems_ = 0;  // items kept that write code (all but labels)
  std::vector<std::unique_ptr<DeclarationRecord>> variables_;
  std::string outputDirectory_;
  std::string readText_;  // a text that runs into size, ended for ReadString
};

extern CodeBuffer g_codeBuffer;
