#pragma once
// An index from a name to the first entry added under it: open addressing
// over a table at most three quarters full, keyed by the name's bytes. The
// hash is a policy: the keywords of a table are few, short and known, the
// names of a script many and alike. A key is measured and hashed once and
// can be looked up in several indexes of its policy.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Every byte of the name: eight at a time, the last (partial) group read as
// whole words that overlap, mixed by multiplication.
struct NameHash {
  static uint32_t Hash(const char* text, size_t length) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    uint64_t h = length * kMultiplier;
    size_t n = length;
    const char* p = text;
    for (; n > 8; n -= 8, p += 8) h = (h ^ Load(p, 8)) * kMultiplier;
    if (n >= 4) {
      h = (h ^ Load(p, 4) ^ (Load(p + n - 4, 4) << 32)) * kMultiplier;
    } else if (n > 0) {
      const uint64_t bytes = static_cast<unsigned char>(p[0]) |
                             static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                             static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
      h = (h ^ bytes) * kMultiplier;
    }
    return static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h);
  }

 private:
  static uint64_t Load(const char* p, size_t bytes) {
    uint64_t v = 0;
    std::memcpy(&v, p, bytes);
    return v;
  }
};

// A name as an index of that policy looks it up: its text, length and hash.
template <typename Policy>
struct IndexKey {
  IndexKey(const char* name, size_t size)
      : text(name), length(size), hash(Policy::Hash(name, size)) {}
  explicit IndexKey(const char* name) : IndexKey(name, std::strlen(name)) {}

  const char* text;
  size_t length;
  uint32_t hash;
};

using NameKey = IndexKey<NameHash>;

// Entries are borrowed; each name text must stay valid and unchanged while
// the index holds it.
template <typename T, typename Policy = NameHash>
class NameIndex {
 public:
  using Key = IndexKey<Policy>;

  // The entry added first under the key's name, or nullptr.
  T* Find(const Key& key) const {
    if (count_ == 0) return nullptr;
    for (size_t i = key.hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.entry == nullptr) return nullptr;
      if (slot.hash == key.hash && slot.length == key.length &&
          Same(slot.name, key.text, key.length)) {
        return slot.entry;
      }
    }
  }
  // The length bytes at text, which need not end there.
  T* Find(const char* text, size_t length) const { return Find(Key(text, length)); }

  // Indexes entry under name unless the name is there already (the first
  // entry of a name is the one found); false then.
  bool Add(const char* name, T* entry) {
    const Key key(name);
    if (Find(key) != nullptr) return false;
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow(slots_.empty() ? 16 : slots_.size() * 2);
    Place(Slot{name, entry, static_cast<uint32_t>(key.length), key.hash});
    ++count_;
    return true;
  }

  // Room for count entries without growing.
  void Reserve(size_t count) {
    size_t size = slots_.empty() ? 16 : slots_.size();
    while (count * 4 > size * 3) size *= 2;
    if (size > slots_.size()) Grow(size);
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
    uint32_t length;
    uint32_t hash;
  };

  // Names are mostly short: loads of four bytes, the last of them
  // overlapping the one before, are cheaper than a call.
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

  void Place(const Slot& slot) {
    size_t i = slot.hash & mask_;
    while (slots_[i].entry != nullptr) i = (i + 1) & mask_;
    slots_[i] = slot;
  }

  void Grow(size_t size) {
    std::vector<Slot> old(size, Slot{nullptr, nullptr, 0, 0});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.entry != nullptr) Place(slot);
    }
  }

  std::vector<Slot> slots_;  // the size is a power of two
  size_t mask_ = 0;          // slots_.size() - 1 once there are slots
  size_t count_ = 0;
};
