#pragma once
// A hash index over a keyword table: answers the first row, in table order,
// whose text equals a word, as a walk of the rows with strcmp would.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "tokens/keyword_entry.h"

class KeywordIndex {
 public:
  // Indexes the rows up to the end row (id -1); rows without text are left
  // out. nullptr empties the index.
  void Build(const KeywordEntry* table);
  // The first row whose text is the length bytes of word; nullptr when none.
  const KeywordEntry* Find(const char* word, size_t length) const {
    if (slots_.empty()) return nullptr;
    const uint32_t hash = Hash(word, length);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.row == nullptr) return nullptr;
      if (slot.hash == hash && slot.length == length && Same(slot.row->text, word, length)) {
        return slot.row;
      }
    }
  }

  // An index of the table as it is now, shared with every earlier caller
  // that asked for the same table with the same rows: a table installed into
  // a new parser for every script is indexed once.
  static std::shared_ptr<const KeywordIndex> Shared(const KeywordEntry* table);

 private:
  struct Slot {
    const KeywordEntry* row = nullptr;  // nullptr: an empty slot
    uint32_t hash = 0;
    uint32_t length = 0;
  };

  static uint32_t Hash(const char* text, size_t length) {
    // The length and three of the bytes: cheap, and enough to spread the
    // rows of a keyword table; the slot's full comparison decides.
    if (length == 0) return 0;
    const auto byte = [text](size_t i) {
      return static_cast<uint32_t>(static_cast<unsigned char>(text[i]));
    };
    uint32_t h = static_cast<uint32_t>(length) * 0x9E3779B1u;
    h ^= byte(0) * 0x85EBCA6Bu;
    h ^= byte(length - 1) * 0xC2B2AE35u;
    h ^= byte(length / 2) * 0x27D4EB2Fu;
    return h ^ (h >> 15);
  }
  // Keywords are short: loads of four bytes, the last of them overlapping
  // the one before, are cheaper than a call.
  static bool Same(const char* a, const char* b, size_t length) {
    if (length < 4) {
      for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return false;
      }
      return true;
    }
    for (size_t i = 0; i + 4 < length; i += 4) {
      if (Load4(a + i) != Load4(b + i)) return false;
    }
    return Load4(a + length - 4) == Load4(b + length - 4);
  }
  static uint32_t Load4(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }

  std::vector<Slot> slots_;  // open addressing; the size is a power of two
  size_t mask_ = 0;
};
