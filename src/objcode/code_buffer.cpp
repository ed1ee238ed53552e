#include "objcode/code_buffer.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "objcode/listing.h"
#include "objcode/object_reader.h"
#include "platform/output_file.h"
#include "platform/path.h"

CodeBuffer g_codeBuffer;

namespace {

// Constant-initialized, so it holds whatever the compiler installs however
// the globals' constructors are ordered.
CodeBuffer::ErrorCallback g_errorCallback = nullptr;

}  // namespace

CodeBuffer::ErrorCallback CodeBuffer::SetErrorCallback(ErrorCallback callback) {
  const ErrorCallback previous = g_errorCallback;
  g_errorCallback = callback;
  return previous;
}

CodeBuffer::CodeBuffer() {
  WriteInt(kVersion);
}

CodeBuffer::~CodeBuffer() {
  // Items may refer to variables, never the other way round.
  statements_.clear();
  variables_.clear();
}

void CodeBuffer::Reset() {
  statements_.clear();
  codeItems_ = 0;
  variables_.clear();
  pos_ = 0;
  size_ = 0;
  outputDirectory_.clear();
  readText_.clear();
  WriteInt(kVersion);
}

int32_t CodeBuffer::Overflow(int32_t at) {
  if (g_errorCallback != nullptr) g_errorCallback("Object code exceeds 32768 bytes");
  return at;
}

int32_t CodeBuffer::WriteIntByBytes(uint32_t v) {
  const int32_t at = pos_;
  for (int i = 0; i < 4; ++i) WriteByte(static_cast<uint8_t>(v >> (8 * i)));
  return at;
}

int32_t CodeBuffer::WriteFloat(float v) {
  static_assert(sizeof(float) == sizeof(uint32_t));
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return WriteInt(bits);
}

int32_t CodeBuffer::WriteString(const char* s) {
  const int32_t at = pos_;
  const size_t bytes = std::strlen(s) + 1;
  if (pos_ >= 0 && bytes <= static_cast<size_t>(kCapacity - pos_)) {
    // The text and its NUL fit: as byte-by-byte writing would leave it.
    std::memcpy(data_ + pos_, s, bytes);
    pos_ += static_cast<int32_t>(bytes);
    if (pos_ > size_) size_ = pos_;
    return at;
  }
  do {
    WriteByte(static_cast<uint8_t>(*s));
  } while (*s++ != '\0');
  return at;
}

void CodeBuffer::AddLabel(std::unique_ptr<CodeItem> label) {
  statements_.push_back(std::move(label));
}

void CodeBuffer::AddVariable(std::unique_ptr<DeclarationRecord> v) {
  variables_.push_back(std::move(v));
}

void CodeBuffer::SetOutputDirectory(const char* text) {
  outputDirectory_ = platform::FullPath(text);
  if (outputDirectory_.empty()) outputDirectory_ = text;  // no current directory to join
  if (!outputDirectory_.empty()) outputDirectory_ += platform::kPathSeparator;
}

void CodeBuffer::WriteObject() {
  for (const auto& v : variables_) v->EmitDeclaration();
  for (const auto& item : statements_) item->GenerateCode();
  // Patching moves pos back to each placeholder; nothing is written after.
  for (const auto& item : statements_) item->Resolve();
}

bool CodeBuffer::SaveObject(const char* outName,
                            const std::vector<platform::FileIdentity>* inputs) {
  std::string full = platform::FullPath(outName);
  if (full.empty()) full = outName;
  // The name's own directory never counts: the object goes to the output
  // directory, or the current one when that is empty.
  const std::string path = outputDirectory_ + std::string(platform::FileNamePart(full));

  platform::ReplacementFile file;
  // A file that could not be created commits as not created.
  if (file.Create(
          path, platform::OutputMode::kBinary,
          inputs != nullptr ? std::span(*inputs) : std::span<const platform::FileIdentity>())) {
    file.Write(data_, static_cast<size_t>(size_));
  }
  switch (file.Commit()) {
    case platform::OutputResult::kWritten:
      break;
    case platform::OutputResult::kNotCreated:
      std::printf("Could not create %s\n", path.c_str());
      return false;
    case platform::OutputResult::kNotWritten:
      std::printf("Could not write %s\n", path.c_str());
      return false;
  }
  std::printf("Wrote %s...\n", path.c_str());
  std::printf("   Size: %d\n", size_);
  return true;
}

void CodeBuffer::ShowOps() {
  std::string text;
  ListObject(data_, size_, &text);
  std::fwrite(text.data(), 1, text.size(), stdout);
  pos_ = size_;
}

uint8_t CodeBuffer::ReadByte() {
  ObjectReader in(data_, size_, pos_);
  const uint8_t b = in.ReadByte();
  pos_ = in.GetPosition();
  return b;
}

int32_t CodeBuffer::ReadInt() {
  ObjectReader in(data_, size_, pos_);
  const int32_t v = in.ReadInt();
  pos_ = in.GetPosition();
  return v;
}

float CodeBuffer::ReadFloat() {
  ObjectReader in(data_, size_, pos_);
  const float v = in.ReadFloat();
  pos_ = in.GetPosition();
  return v;
}

const char* CodeBuffer::ReadString() {
  ObjectReader in(data_, size_, pos_);
  const std::string_view text = in.ReadString();
  const bool ended = in.GetPosition() > pos_ + static_cast<int32_t>(text.size());
  pos_ = in.GetPosition();
  if (ended) return text.data();  // inside data, ended by its own NUL
  // A text that runs into size has no NUL of its own.
  readText_.assign(text);
  return readText_.c_str();
}
