#pragma once
// Memory for a large table that is filled end to end as soon as it is made,
// such as the dictionary's index tables. Above a few hundred kilobytes it is
// taken from the system in 2 MB pages where the system offers them
// (transparent huge pages on request): one page fault for each 2 MB instead
// of one for each 4 KB. On a virtual machine a fault can cost ten
// microseconds, so the index tables' 3.4 MB cost the start-up some ten
// milliseconds in small pages and a fraction of one in large ones. Where no
// large pages are given the memory is ordinary memory.
#include <cstddef>
#include <limits>
#include <new>

// Throws std::bad_alloc when no memory can be had.
void* AllocateTableMemory(std::size_t bytes);
// `bytes` is the size given to AllocateTableMemory.
void FreeTableMemory(void* p, std::size_t bytes) noexcept;

template <class T>
struct TableAllocator {
  using value_type = T;
  TableAllocator() = default;
  template <class U>
  TableAllocator(const TableAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateTableMemory(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeTableMemory(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const TableAllocator<U>&) const noexcept {
    return true;
  }
};
