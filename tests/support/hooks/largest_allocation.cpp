// Counts the largest block asked for. Under AddressSanitizer its allocation hooks see every
// request; otherwise the C library's allocation functions are replaced here by ones that note
// the size and call the C library's own (the program's definitions take precedence over the C
// library's for every shared library, libgdiplus loaded at run time included).
#include "largest_allocation.h"

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

std::atomic<bool> gWatching{false};
std::atomic<size_t> gLargest{0};

inline void Note(size_t size) {
  if (!gWatching.load(std::memory_order_relaxed)) return;
  size_t seen = gLargest.load(std::memory_order_relaxed);
  while (size > seen && !gLargest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void OnAllocate(const volatile void*, size_t size) { Note(size); }
void OnFree(const volatile void*) {}
[[maybe_unused]] const int gInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
}  // namespace

#else

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t size) {
  Note(size);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  size_t total = SIZE_MAX;
  __builtin_mul_overflow(count, size, &total);
  Note(total);
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  Note(size);
  return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) {
  Note(size);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Note(size);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  Note(size);
  void* block = __libc_memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}
}

#endif

namespace testing_support {

LargestAllocation::LargestAllocation() {
  gLargest.store(0);
  gWatching.store(true);
}

LargestAllocation::~LargestAllocation() { gWatching.store(false); }

size_t LargestAllocation::Bytes() const { return gLargest.load(); }

}  // namespace testing_support
