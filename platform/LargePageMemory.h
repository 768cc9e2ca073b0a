#pragma once
// Memory that is written end to end as soon as it is had: the bytes of a file
// read whole, the rows of a table made whole. Above a few hundred kilobytes
// it is taken from the system in 2 MB pages where the system offers them
// (transparent huge pages on request): one page fault for each 2 MB instead
// of one for each 4 KB. On a virtual machine a fault can cost ten
// microseconds, so the index tables' 3.4 MB alone cost the start-up some ten
// milliseconds in small pages and a fraction of one in large ones. Where no
// large pages are given it is ordinary memory. It is not cleared.
#include <cstddef>
#include <limits>
#include <new>

// Throws std::bad_alloc when no memory can be had.
void* AllocateLargePageMemory(std::size_t bytes);
// `bytes` is the size given to AllocateLargePageMemory.
void FreeLargePageMemory(void* p, std::size_t bytes) noexcept;

template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargePageMemory(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLargePageMemory(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }
};
