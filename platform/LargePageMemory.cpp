#include "platform/LargePageMemory.h"

#include <sys/mman.h>

#include <cstdint>

// The leak checker looks for pointers in the heap, the stacks and the
// globals, not in mappings of our own: strings whose only owner is a table
// in these pages would be taken for leaks unless it is told to look there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define NORVIKA_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(NORVIKA_LEAK_CHECKS)
#define NORVIKA_LEAK_CHECKS 1
#endif
#ifdef NORVIKA_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {
constexpr std::size_t LargePage = std::size_t{2} << 20;
// Below this the memory is the heap's: it would gain little, and a large
// page for it would be mostly unused.
constexpr std::size_t LargeBytes = 512 << 10;

std::size_t Mapped(std::size_t bytes) { return (bytes + LargePage - 1) / LargePage * LargePage; }
}  // namespace

void* AllocateLargePageMemory(std::size_t bytes) {
  if (bytes < LargeBytes) return ::operator new(bytes);
  const std::size_t length = Mapped(bytes);
  if (length < bytes || length > SIZE_MAX - LargePage) throw std::bad_alloc();
  // One large page more than needed, so that an aligned run of them fits;
  // what lies before and after the run is given back at once.
  void* raw = mmap(nullptr, length + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + LargePage - 1) & ~(std::uintptr_t{LargePage} - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + length + LargePage;
  if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
  void* p = reinterpret_cast<void*>(aligned);
  // Only a request: without large pages the memory is simply ordinary pages.
  madvise(p, length, MADV_HUGEPAGE);
#ifdef NORVIKA_LEAK_CHECKS
  __lsan_register_root_region(p, length);
#endif
  return p;
}

void FreeLargePageMemory(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < LargeBytes) {
    ::operator delete(p);
    return;
  }
#ifdef NORVIKA_LEAK_CHECKS
  __lsan_unregister_root_region(p, Mapped(bytes));
#endif
  munmap(p, Mapped(bytes));
}
