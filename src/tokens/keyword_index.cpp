#include "tokens/keyword_index.h"

#include <cstring>
#include <string>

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

namespace {

// An index with the rows it was built from, to tell whether a table at the
// same address still holds them.
struct SharedIndex {
  const KeywordEntry* table = nullptr;
  std::vector<int32_t> ids;
  std::vector<const char*> textPointers;
  std::vector<std::string> texts;
  std::shared_ptr<const KeywordIndex> index;

  bool Holds(const KeywordEntry* t) const {
    if (t != table) return false;
    size_t i = 0;
    for (; t[i].id != -1; ++i) {
      if (i == ids.size() || t[i].id != ids[i] || t[i].text != textPointers[i]) return false;
      if (t[i].text != nullptr && texts[i] != t[i].text) return false;
    }
    return i == ids.size();
  }
};

// The few tables indexed last, the latest first.
constexpr size_t kSharedIndexes = 4;

}  // namespace

std::shared_ptr<const KeywordIndex> KeywordIndex::Shared(const KeywordEntry* table) {
  static std::vector<SharedIndex> cache;
  for (size_t i = 0; i < cache.size(); ++i) {
    if (!cache[i].Holds(table)) continue;
    if (i != 0) std::swap(cache[0], cache[i]);
    return cache[0].index;
  }
  SharedIndex entry;
  entry.table = table;
  if (table != nullptr) {
    for (const KeywordEntry* row = table; row->id != -1; ++row) {
      entry.ids.push_back(row->id);
      entry.textPointers.push_back(row->text);
      entry.texts.emplace_back(row->text != nullptr ? row->text : "");
    }
  }
  auto index = std::make_shared<KeywordIndex>();
  index->Build(table);
  entry.index = std::move(index);
  if (cache.size() == kSharedIndexes) cache.pop_back();
  cache.insert(cache.begin(), std::move(entry));
  return cache[0].index;
}
