#pragma once

#include <cstdint>

// One row of a keyword, punctuation or directive table. A table ends at the
// first row whose id is -1; that row's text is never read.
struct KeywordEntry {
  const char* text;
  int32_t id;
};

// One row of an error-message table; a client's table ends at code -1.
struct ErrorEntry {
  const char* text;
  int32_t code;
};
