#pragma once
// The index of a keyword table: answers the first row, in table order, whose
// text equals a word, as a walk of the rows with strcmp would.

#include <cstddef>
#include <cstdint>

#include "tokens/keyword_entry.h"
#include "tokens/name_index.h"

// Keywords are few and short: the length and three of the bytes are cheap,
// and enough to spread the rows of a table; the slot's full comparison
// decides.
struct KeywordHash {
  static uint32_t Hash(const char* text, size_t length) {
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
};

using KeywordIndex = NameIndex<const KeywordEntry, KeywordHash>;

// Indexes the rows of the table up to its end row (id -1) anew; rows without
// text are left out. nullptr leaves the index empty.
void IndexKeywords(const KeywordEntry* table, KeywordIndex* index);
