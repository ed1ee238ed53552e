#pragma once
// A read cursor over an object image data[0 .. size). Reads at or past size
// give 0 (a text read there is empty) and leave the cursor where it is, so a
// misread stream never reads outside the image.

#include <cstdint>
#include <cstring>
#include <string_view>

class ObjectReader {
 public:
  ObjectReader(const uint8_t* data, int32_t size, int32_t pos = 0)
      : data_(data), size_(size), pos_(pos) {}

  int32_t GetPosition() const { return pos_; }
  bool AtEnd() const { return pos_ < 0 || pos_ >= size_; }

  uint8_t PeekByte() const { return AtEnd() ? 0 : data_[pos_]; }
  uint8_t ReadByte() {
    if (AtEnd()) return 0;
    return data_[pos_++];
  }
  // Little-endian, least significant byte first.
  int32_t ReadInt() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return static_cast<int32_t>(v);
  }
  float ReadFloat() {
    const uint32_t bits = static_cast<uint32_t>(ReadInt());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // The text up to its NUL, the cursor past the NUL; a text without a NUL
  // before size runs to size.
  std::string_view ReadString() {
    if (AtEnd()) return std::string_view();
    const char* text = reinterpret_cast<const char*>(data_ + pos_);
    const size_t left = static_cast<size_t>(size_ - pos_);
    const void* end = std::memchr(text, 0, left);
    const size_t length = end != nullptr ? static_cast<const char*>(end) - text : left;
    pos_ += static_cast<int32_t>(end != nullptr ? length + 1 : length);
    return std::string_view(text, length);
  }

 private:
  const uint8_t* data_;
  int32_t size_;
  int32_t pos_;
};
