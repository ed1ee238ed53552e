#pragma once
// An index from a name to the first entry added under it: open addressing
// over a table at most three quarters full, keyed by the name's bytes.
// A name is measured and hashed once, and the key can be looked up in several
// indexes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// A name as the index looks it up: its text, length and hash.
struct NameKey {
  explicit NameKey(const char* name) : text(name), length(std::strlen(name)) {
    // Eight bytes at a time, the last (partial) group read as whole words
    // that overlap, mixed by multiplication.
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    uint64_t h = length * kMultiplier;
    size_t n = length;
    const char* p = name;
    for (; n > 8; n -= 8, p += 8) h = (h ^ Load(p, 8)) * kMultiplier;
    if (n >= 4) {
      h = (h ^ Load(p, 4) ^ (Load(p + n - 4, 4) << 32)) * kMultiplier;
    } else if (n > 0) {
      const uint64_t bytes = static_cast<unsigned char>(p[0]) |
                             static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                             static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
      h = (h ^ bytes) * kMultiplier;
    }
    hash = static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h);
  }

  const char* text;
  size_t length;
  uint32_t hash;

 private:
  static uint64_t Load(const char* p, size_t bytes) {
    uint64_t v = 0;
    std::memcpy(&v, p, bytes);
    return v;
  }
};

// Entries are borrowed; each name text must stay valid and unchanged while
// the index holds it.
template <typename T>
class NameIndex {
 public:
  // The entry added first under the key's name, or nullptr.
  T* Find(const NameKey& key) const {
    if (count_ == 0) return nullptr;
    for (size_t i = key.hash & mask_;; i = (i + 1) & mask_) {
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
    mask_ = 0;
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
    size_t i = slot.hash & mask_;
    while (slots_[i].entry != nullptr) i = (i + 1) & mask_;
    slots_[i] = slot;
  }

  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2, Slot{nullptr, nullptr, 0, 0});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.entry != nullptr) Place(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;  // slots_.size() - 1 once there are slots
  size_t count_ = 0;
};
