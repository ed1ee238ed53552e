#include "tokens/keyword_index.h"

#include <cstring>

uint32_t KeywordIndex::Hash(const char* text, size_t length) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (size_t i = 0; i < length; ++i) {
    h ^= static_cast<unsigned char>(text[i]);
    h *= 16777619u;
  }
  return h;
}

void KeywordIndex::Build(const KeywordEntry* table) {
  slots_.clear();
  mask_ = 0;
  if (table == nullptr) return;
  size_t rows = 0;
  while (table[rows].id != -1) ++rows;
  size_t size = 16;
  while (size < rows * 2) size *= 2;
  slots_.assign(size, Slot{});
  mask_ = size - 1;
  for (const KeywordEntry* row = table; row->id != -1; ++row) {
    if (row->text == nullptr) continue;
    const size_t length = std::strlen(row->text);
    // The first row of a text wins: a later row of the same text is left out.
    if (Find(row->text, length) != nullptr) continue;
    const uint32_t hash = Hash(row->text, length);
    size_t i = hash & mask_;
    while (slots_[i].row != nullptr) i = (i + 1) & mask_;
    slots_[i] = Slot{row, hash, static_cast<uint32_t>(length)};
  }
}

const KeywordEntry* KeywordIndex::Find(const char* word, size_t length) const {
  if (slots_.empty()) return nullptr;
  const uint32_t hash = Hash(word, length);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.row == nullptr) return nullptr;
    if (slot.hash == hash && slot.length == length &&
        std::memcmp(slot.row->text, word, length) == 0) {
      return slot.row;
    }
  }
}
