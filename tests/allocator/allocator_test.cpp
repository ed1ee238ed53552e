// The program's own allocation operators, linked into this test alone: every
// allocation of the test, GoogleTest's own too, goes through them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The allocator's layout: small blocks in 16 size classes one alignment unit
// apart, anything larger from the C library.
constexpr size_t kUnit = alignof(std::max_align_t);
constexpr size_t kClasses = 16;
constexpr size_t kLargestSmall = kClasses * kUnit;

// One pair of allocation and deallocation operators.
struct Form {
  const char* name;
  void* (*allocate)(size_t);
  void (*release)(void*, size_t);
  bool nothrow;
};

const Form kForms[] = {
    {"new, delete", [](size_t n) { return ::operator new(n); },
     [](void* p, size_t) { ::operator delete(p); }, false},
    {"new, sized delete", [](size_t n) { return ::operator new(n); },
     [](void* p, size_t n) { ::operator delete(p, n); }, false},
    {"new[], delete[]", [](size_t n) { return ::operator new[](n); },
     [](void* p, size_t) { ::operator delete[](p); }, false},
    {"new[], sized delete[]", [](size_t n) { return ::operator new[](n); },
     [](void* p, size_t n) { ::operator delete[](p, n); }, false},
    {"nothrow new, nothrow delete", [](size_t n) { return ::operator new(n, std::nothrow); },
     [](void* p, size_t) { ::operator delete(p, std::nothrow); }, true},
    {"nothrow new[], nothrow delete[]", [](size_t n) { return ::operator new[](n, std::nothrow); },
     [](void* p, size_t) { ::operator delete[](p, std::nothrow); }, true},
};

// Read through a volatile, so that no size is known to the compiler.
size_t Opaque(size_t size) {
  volatile size_t held = size;
  return held;
}

struct Block {
  unsigned char* bytes;
  size_t size;
  unsigned char fill;
  const Form* form;
};

// Every size across the small classes and past them, with large sizes up to
// beyond a chunk and the C library's own mapping threshold.
std::vector<size_t> SweepSizes() {
  std::vector<size_t> sizes;
  for (size_t size = 0; size <= kLargestSmall + 2 * kUnit; ++size) sizes.push_back(size);
  for (size_t size : {1000, 4096, 65535, 65536, 65537, 300000}) sizes.push_back(size);
  return sizes;
}

// Blocks of every size from every form, all live at once, are aligned, do not
// overlap and keep what was written into them; freeing them all finds every
// header whole.
TEST(Allocator, BlocksOfEverySizeAreAlignedApartAndKeepTheirBytes) {
  const std::vector<size_t> sizes = SweepSizes();
  std::vector<Block> blocks;
  for (const Form& form : kForms) {
    for (size_t size : sizes) {
      for (int copy = 0; copy < 3; ++copy) {
        void* p = form.allocate(size);
        ASSERT_NE(p, nullptr) << form.name << " " << size;
        const auto fill = static_cast<unsigned char>(blocks.size() * 37 + 1);
        std::memset(p, fill, size);
        blocks.push_back({static_cast<unsigned char*>(p), size, fill, &form});
      }
    }
  }

  for (const Block& block : blocks) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block.bytes) % kUnit, 0u)
        << block.form->name << " " << block.size;
    const unsigned char* wrong =
        std::find_if(block.bytes, block.bytes + block.size,
                     [&](unsigned char byte) { return byte != block.fill; });
    EXPECT_EQ(static_cast<size_t>(wrong - block.bytes), block.size)
        << block.form->name << " " << block.size;
  }
  std::vector<Block> byAddress = blocks;
  std::sort(byAddress.begin(), byAddress.end(),
            [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
  for (size_t i = 1; i < byAddress.size(); ++i) {
    const Block& before = byAddress[i - 1];
    const auto start = reinterpret_cast<uintptr_t>(before.bytes);
    const auto next = reinterpret_cast<uintptr_t>(byAddress[i].bytes);
    EXPECT_LT(start, next) << before.form->name << " " << before.size;
    EXPECT_LE(start + before.size, next)
        << before.form->name << " " << before.size << " overlaps " << byAddress[i].size;
  }

  for (const Block& block : blocks) block.form->release(block.bytes, block.size);
}

// A freed block is the next one handed out for any size of its class, and for
// no size of the next class; every form gives its blocks back and takes them.
TEST(Allocator, FreedBlocksComeBackWithinTheirClass) {
  for (size_t top = kUnit; top <= kLargestSmall; top += kUnit) {
    void* p = ::operator new(Opaque(top));
    ::operator delete(p);
    void* bottom = ::operator new(Opaque(top - kUnit + 1));
    ::operator delete(bottom);
    void* next = ::operator new(Opaque(top + 1));
    EXPECT_EQ(bottom, p) << top;
    EXPECT_NE(next, p) << top;
    ::operator delete(next);
  }
  void* one = ::operator new(Opaque(1));
  ::operator delete(one);
  void* zero = ::operator new(Opaque(0));
  EXPECT_EQ(zero, one);
  ::operator delete(zero);

  for (const Form& form : kForms) {
    void* p = form.allocate(Opaque(40));
    form.release(p, 40);
    void* again = form.allocate(Opaque(40));
    EXPECT_EQ(again, p) << form.name;
    form.release(again, 40);
  }
}

// Freed blocks are used again before any new memory: freeing a thousand
// blocks and asking for as many again gives back the same blocks.
TEST(Allocator, FreedBlocksAreUsedBeforeNewOnes) {
  constexpr size_t kCount = 1000;
  for (size_t size : {size_t{1}, 3 * kUnit, kLargestSmall}) {
    std::vector<void*> first;
    std::vector<void*> second;
    first.reserve(kCount);  // no allocation of the vectors' own between the two
    second.reserve(kCount);
    for (size_t i = 0; i < kCount; ++i) first.push_back(::operator new(Opaque(size)));
    for (void* p : first) ::operator delete(p);
    for (size_t i = 0; i < kCount; ++i) second.push_back(::operator new(Opaque(size)));
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second) << size;
    for (void* p : second) ::operator delete(p);
  }
}

// Sizes whose block or header no address space can hold: bad_alloc, or null
// from the nothrow forms. More than half the address space is never there.
TEST(Allocator, HugeSizesFailAsOutOfMemory) {
  const size_t sizes[] = {SIZE_MAX,         SIZE_MAX - 1,         SIZE_MAX - kUnit + 1,
                          SIZE_MAX - kUnit, SIZE_MAX - kUnit - 1, SIZE_MAX - 2 * kUnit,
                          SIZE_MAX / 2 + 1, SIZE_MAX / 2};
  for (const Form& form : kForms) {
    for (size_t size : sizes) {
      if (form.nothrow) {
        EXPECT_EQ(form.allocate(Opaque(size)), nullptr) << form.name << " " << size;
      } else {
        EXPECT_THROW(form.allocate(Opaque(size)), std::bad_alloc) << form.name << " " << size;
      }
    }
  }
}

int g_handlerCalls = 0;

void GiveUpOnTheThirdCall() {
  if (++g_handlerCalls == 3) std::set_new_handler(nullptr);
}

void ThrowBadAlloc() {
  ++g_handlerCalls;
  throw std::bad_alloc();
}

// A failed allocation calls the new-handler until there is none, then fails;
// a handler's bad_alloc makes a nothrow form answer null.
TEST(Allocator, FailureRunsTheNewHandlerUntilItGivesUp) {
  for (const Form& form : kForms) {
    for (std::new_handler handler : {&GiveUpOnTheThirdCall, &ThrowBadAlloc}) {
      g_handlerCalls = 0;
      std::set_new_handler(handler);
      if (form.nothrow) {
        EXPECT_EQ(form.allocate(Opaque(SIZE_MAX)), nullptr) << form.name;
      } else {
        EXPECT_THROW(form.allocate(Opaque(SIZE_MAX)), std::bad_alloc) << form.name;
      }
      std::set_new_handler(nullptr);
      EXPECT_EQ(g_handlerCalls, handler == &ThrowBadAlloc ? 1 : 3) << form.name;
    }
  }
}

// Frees the block twice; for a large block, one made after it stays, so that
// the C library keeps the first one's memory in place.
void FreeTwice(const Form& form, size_t size) {
  void* p = form.allocate(size);
  void* after = form.allocate(size);
  form.release(p, size);
  form.release(p, size);
  form.release(after, size);
}

TEST(AllocatorDeathTest, ABlockFreedTwiceEndsTheProcess) {
  struct Case {
    const Form& form;
    size_t size;
    const char* message;
  };
  // The C library may take a large block's header over when it frees it: the
  // second free finds either its mark or no tag at all.
  const Case cases[] = {
      {kForms[0], 0, "Memory block freed twice"},
      {kForms[1], 1, "Memory block freed twice"},
      {kForms[2], kLargestSmall, "Memory block freed twice"},
      {kForms[4], kUnit + 1, "Memory block freed twice"},
      {kForms[0], kLargestSmall + 1, "Memory block freed"},
      {kForms[3], 4096, "Memory block freed"},
      {kForms[5], 20000, "Memory block freed"},
  };
  for (const Case& test : cases) {
    EXPECT_DEATH(FreeTwice(test.form, test.size), test.message)
        << test.form.name << " " << test.size;
  }
}

TEST(AllocatorDeathTest, AHeaderWrittenOverEndsTheProcess) {
  for (size_t size : {size_t{8}, kLargestSmall + 1}) {
    EXPECT_DEATH(
        {
          void* p = ::operator new(size);
          unsigned char* volatile header = static_cast<unsigned char*>(p) - kUnit;
          std::memset(header, 0, kUnit);  // as a write before the block's start would
          ::operator delete(p);
        },
        "Memory block freed that is not in use")
        << size;
  }
}

}  // namespace
