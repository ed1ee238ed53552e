// The allocation operators of the cw program. Every script makes and frees
// some thousands of small objects (tokens' texts, code items, values, list
// nodes); the general-purpose allocator spends more on each of them than the
// compiler does. Small blocks come from free lists by size class, carved
// from large chunks that are kept for the whole run; larger blocks go to the
// C library. One thread only. Builds with a sanitizer keep its allocator.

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
#include <cstdlib>
#include <new>

namespace {

// Each block starts with a header of one alignment unit that holds its size
// class, so that a delete without a size finds it too.
constexpr size_t kUnit = alignof(std::max_align_t);
constexpr size_t kClasses = 16;  // payloads up to 16 units (256 bytes)
constexpr size_t kLarge = kClasses;
constexpr size_t kChunk = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_free[kClasses];
char* g_chunkNext = nullptr;
char* g_chunkEnd = nullptr;

void* Allocate(size_t size) noexcept {
  const size_t units = size == 0 ? 1 : (size + kUnit - 1) / kUnit;
  if (units > kClasses) {
    char* block = static_cast<char*>(std::malloc(size + kUnit));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<size_t*>(block) = kLarge;
    return block + kUnit;
  }
  const size_t cls = units - 1;
  if (FreeBlock* block = g_free[cls]) {
    g_free[cls] = block->next;
    return block;
  }
  const size_t bytes = (units + 1) * kUnit;
  if (static_cast<size_t>(g_chunkEnd - g_chunkNext) < bytes) {
    // The rest of the old chunk stays unused.
    char* chunk = static_cast<char*>(std::malloc(kChunk));
    if (chunk == nullptr) return nullptr;
    g_chunkNext = chunk;
    g_chunkEnd = chunk + kChunk;
  }
  char* block = g_chunkNext;
  g_chunkNext += bytes;
  *reinterpret_cast<size_t*>(block) = cls;
  return block + kUnit;
}

void Deallocate(void* p) noexcept {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - kUnit;
  const size_t cls = *reinterpret_cast<size_t*>(block);
  if (cls == kLarge) {
    std::free(block);
    return;
  }
  FreeBlock* free = static_cast<FreeBlock*>(p);
  free->next = g_free[cls];
  g_free[cls] = free;
}

void* AllocateOrThrow(size_t size) {
  for (;;) {
    if (void* p = Allocate(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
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
