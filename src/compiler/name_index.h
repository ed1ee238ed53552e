#pragma once
// An index from a name to the first entry added under it: open addressing
// over a table of at most three quarters full, keyed by the name's bytes.
// A name is hashed once (with its length, in the same pass) and the key can
// be looked up in several indexes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// A name as the index looks it up: its text, length and hash.
struct NameKey {
  explicit NameKey(const char* name) : text(name) {
    uint32_t h = 2166136261u;  // FNV-1a
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    for (; *p != 0; ++p) h = (h ^ *p) * 16777619u;
    length = static_cast<size_t>(p - reinterpret_cast<const unsigned char*>(name));
    hash = h;
  }

  const char* text;
  size_t length;
  uint32_t hash;
};

// Entries are borrowed; each name text must stay valid and unchanged while
// the index holds it.
template <typename T>
class NameIndex {
 public:
  // The entry added first under the key's name, or nullptr.
  T* Find(const NameKey& key) const {
    if (count_ == 0) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.entry == nullptr) return nullptr;
      if (slot.hash == key.hash && slot.length == key.length &&
          std::memcmp(slot.name, key.text, key.length) == 0) {
        return slot.entry;
      }
    }
  }

  // Indexes entry under name unless the name is there already (the first
  // entry of a name is the one found); false then.
  bool Add(const char* name, T* entry) {
    const NameKey key(name);
    if (Find(key) != nullptr) return false;
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    Place(Slot{name, entry, key.length, key.hash});
    ++count_;
    return true;
  }

  void clear() {
    std::vector<Slot>().swap(slots_);
    count_ = 0;
  }

 private:
  struct Slot {
    const char* name;
    T* entry;  // nullptr: an empty slot
    size_t length;
    uint32_t hash;
  };

  void Place(const Slot& slot) {
    const size_t mask = slots_.size() - 1;
    size_t i = slot.hash & mask;
    while (slots_[i].entry != nullptr) i = (i + 1) & mask;
    slots_[i] = slot;
  }

  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2, Slot{nullptr, nullptr, 0, 0});
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.entry != nullptr) Place(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};
