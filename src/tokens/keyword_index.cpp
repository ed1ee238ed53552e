#include "tokens/keyword_index.h"

void IndexKeywords(const KeywordEntry* table, KeywordIndex* index) {
  index->clear();
  if (table == nullptr) return;
  size_t rows = 0;
  while (table[rows].id != -1) ++rows;
  index->Reserve(rows);
  // A later row of a text is left out: the first row of a text wins.
  for (const KeywordEntry* row = table; row->id != -1; ++row) {
    if (row->text != nullptr) index->Add(row->text, row);
  }
}
