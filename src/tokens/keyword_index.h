#pragma once
// A hash index over a keyword table: answers the first row, in table order,
// whose text equals a word, as a walk of the rows with strcmp would.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tokens/keyword_entry.h"

class KeywordIndex {
 public:
  // Indexes the rows up to the end row (id -1); rows without text are left
  // out. nullptr empties the index.
  void Build(const KeywordEntry* table);
  // The first row whose text is the length bytes of word; nullptr when none.
  const KeywordEntry* Find(const char* word, size_t length) const;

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

  static uint32_t Hash(const char* text, size_t length);

  std::vector<Slot> slots_;  // open addressing; the size is a power of two
  size_t mask_ = 0;
};
