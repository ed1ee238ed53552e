// The allocation operators of the cw program. Every script makes and frees
// some thousands of small objects (tokens' texts, code items, values, list
// nodes); the general-purpose allocator spends more on each of them than the
// compiler does. Small blocks come from free lists by size class, carved
// from large chunks that are kept for the whole run; larger blocks go to the
// C library. One thread only. Builds with a sanitizer keep its allocator.
//
// What it saves, by callgrind over the 500 scripts (4.4 MB) of the tree that
// `bench/run --quick` makes: `cw -dir 1` runs 455.6 million instructions with
// these operators and 588.6 million with the C library's, 22.6% fewer. Its
// peak resident memory is 32 KB higher (1748 KB against 1716 KB).

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define CW_SYSTEM_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CW_SYSTEM_ALLOCATOR 1
#endif

#ifndef CW_SYSTEM_ALLOCATOR

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Each block starts with a header of one alignment unit whose first word is
// its tag: whether it is small or large, in use or free, and a small block's
// size class, so that a delete without a size finds it too. The tags lie in
// the top half of the address space, where no count and no address of the
// program falls, so a header that the C library took over when it freed a
// large block does not pass for a block in use.
constexpr size_t kUnit = alignof(std::max_align_t);
constexpr size_t kClasses = 16;  // payloads up to 16 units
constexpr size_t kLargestSmall = kClasses * kUnit;
constexpr size_t kChunk = 64 * 1024;

// 0xC3A50000 with every higher bit set, at any width: an immediate operand on
// x86-64.
constexpr size_t kTagBase = SIZE_MAX - 0x3C5AFFFF;
constexpr size_t kSmallInUse = kTagBase;        // plus the size class
constexpr size_t kSmallFree = kTagBase + 0x10;  // plus the size class
constexpr size_t kLargeInUse = kTagBase + 0x20;
constexpr size_t kLargeFree = kTagBase + 0x21;
static_assert(kClasses <= 0x10 && sizeof(size_t) <= kUnit);

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_free[kClasses];
char* g_chunkNext = nullptr;
char* g_chunkEnd = nullptr;

size_t& TagOf(char* block) {
  return *reinterpret_cast<size_t*>(block);
}

size_t ClassOf(size_t size) {
  return size == 0 ? 0 : (size - 1) / kUnit;
}

// A block of the class from its free list, or null.
void* Pop(size_t cls) noexcept {
  FreeBlock* block = g_free[cls];
  if (block == nullptr) return nullptr;
  g_free[cls] = block->next;
  TagOf(reinterpret_cast<char*>(block) - kUnit) = kSmallInUse + cls;
  return block;
}

void* Allocate(size_t size) noexcept {
  if (size > kLargestSmall) {
    if (size > SIZE_MAX - kUnit) return nullptr;  // no room for the header
    char* block = static_cast<char*>(std::malloc(size + kUnit));
    if (block == nullptr) return nullptr;
    TagOf(block) = kLargeInUse;
    return block + kUnit;
  }
  const size_t cls = ClassOf(size);
  if (void* p = Pop(cls)) return p;
  const size_t bytes = (cls + 2) * kUnit;
  if (static_cast<size_t>(g_chunkEnd - g_chunkNext) < bytes) {
    // The rest of the old chunk stays unused.
    char* chunk = static_cast<char*>(std::malloc(kChunk));
    if (chunk == nullptr) return nullptr;
    g_chunkNext = chunk;
    g_chunkEnd = chunk + kChunk;
  }
  char* block = g_chunkNext;
  g_chunkNext += bytes;
  TagOf(block) = kSmallInUse + cls;
  return block + kUnit;
}

// Ends the process as the C library does when it finds a double free.
[[noreturn, gnu::cold, gnu::noinline]] void BadDelete(size_t tag) noexcept {
  const bool freed = tag - kSmallFree < kClasses || tag == kLargeFree;
  std::fputs(freed ? "Memory block freed twice\n" : "Memory block freed that is not in use\n",
             stderr);
  std::fflush(stderr);
  std::abort();
}

void Deallocate(void* p) noexcept {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - kUnit;
  const size_t tag = TagOf(block);
  const size_t cls = tag - kSmallInUse;
  if (cls < kClasses) {
    TagOf(block) = kSmallFree + cls;
    FreeBlock* free = static_cast<FreeBlock*>(p);
    free->next = g_free[cls];
    g_free[cls] = free;
    return;
  }
  if (tag != kLargeInUse) BadDelete(tag);
  // Marked for a second delete in case the C library leaves the header as it
  // is; volatile, as a store just before free would be dropped.
  *reinterpret_cast<volatile size_t*>(block) = kLargeFree;
  std::free(block);
}

// Any block that no free list holds, with the new-handler loop when there is
// none to be had.
[[gnu::noinline]] void* AllocateSlow(size_t size) {
  for (;;) {
    if (void* p = Allocate(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

// A block taken from a free list costs no call and no stack frame.
inline void* AllocateOrThrow(size_t size) {
  if (size <= kLargestSmall) {
    if (void* p = Pop(ClassOf(size))) return p;
  }
  return AllocateSlow(size);
}

}  // namespace

void* operator new(size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return AllocateOrThrow(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return AllocateOrThrow(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  Deallocate(p);
}
void operator delete[](void* p) noexcept {
  Deallocate(p);
}
void operator delete(void* p, size_t) noexcept {
  Deallocate(p);
}
void operator delete[](void* p, size_t) noexcept {
  Deallocate(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Deallocate(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Deallocate(p);
}

#endif  // CW_SYSTEM_ALLOCATOR
