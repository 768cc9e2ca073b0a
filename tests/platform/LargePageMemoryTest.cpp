/*
 * Exercises AllocateLargePageMemory and FreeLargePageMemory on sizes on both sides of half a
 * megabyte and of 2 MB. Each block must be writable end to end. Blocks of half a megabyte or more
 * must start on a 2 MB boundary and, once freed, must leave no mapping in /proc/self/maps.
 * LargePageAllocator is also used inside a std::vector through fill, move, resize and copy, and
 * sizes that cannot be served must throw std::bad_alloc.
 */
#include "platform/LargePageMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether any mapping of this process overlaps [p, p + bytes).
bool Mapped(const void* p, std::size_t bytes) {
  const auto lo = reinterpret_cast<std::uintptr_t>(p), hi = lo + bytes;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream in(line);
    std::uintptr_t a = 0, b = 0;
    char dash = 0;
    in >> std::hex >> a >> dash >> b;
    // Two half-open ranges overlap exactly when each one starts before the other ends.
    if (a < hi && lo < b) return true;
  }
  return false;
}

constexpr std::size_t MB = std::size_t{1} << 20;

TEST(LargePageMemoryTest, EverySizeIsWholeWritableMemoryAndGoesBackWhole) {
  for (const std::size_t bytes : {std::size_t{1}, 100 * std::size_t{1024}, MB / 2 - 1, MB / 2, 30002 * std::size_t{64},
                                  2 * MB, 2 * MB + 1, 5 * MB + 3}) {
    SCOPED_TRACE(bytes);
    auto* p = static_cast<unsigned char*>(AllocateLargePageMemory(bytes));
    ASSERT_NE(p, nullptr);
    std::memset(p, 0xA5, bytes);
    EXPECT_EQ(p[0], 0xA5);
    EXPECT_EQ(p[bytes - 1], 0xA5);
    if (bytes >= MB / 2) {
      // A large table starts on a large page, and freeing it gives back every
      // large page of its run.
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (2 * MB), 0u);
      // Rounds up to whole 2 MB pages, so 5 MB + 3 gives 6 MB and MB / 2 gives 2 MB.
      const std::size_t whole = (bytes + 2 * MB - 1) / (2 * MB) * (2 * MB);
      FreeLargePageMemory(p, bytes);
      EXPECT_FALSE(Mapped(p, whole));
    } else {
      FreeLargePageMemory(p, bytes);
    }
  }
  // Freeing a null pointer must do nothing, whatever size is passed.
  FreeLargePageMemory(nullptr, 4 * MB);
}

TEST(LargePageMemoryTest, ATableOfStringsBuildsMovesAndGrows) {
  std::vector<std::string, LargePageAllocator<std::string>> rows;
  rows.assign(30002, std::string());
  for (size_t i = 0; i < rows.size(); i += 997) rows[i] = "headword number " + std::to_string(i) + " long enough for the heap";
  auto moved = std::move(rows);
  EXPECT_EQ(moved.size(), 30002u);
  // 2991 is 3 × 997, so the loop filled it before the move.
  EXPECT_EQ(moved[997 * 3], "headword number 2991 long enough for the heap");
  moved.resize(90000);
  // 29910 is below the old size of 30002, so resize kept it.
  EXPECT_EQ(moved[997 * 30], "headword number 29910 long enough for the heap");
  EXPECT_TRUE(moved[89999].empty());
  std::vector<std::string, LargePageAllocator<std::string>> copy(moved);
  EXPECT_EQ(copy, moved);
}

TEST(LargePageMemoryTest, AnImpossibleSizeThrows) {
  LargePageAllocator<std::uint64_t> a;
  // SIZE_MAX / 4 eight-byte elements come to more bytes than size_t can hold, so the request can
  // never succeed.
  EXPECT_THROW(a.allocate(SIZE_MAX / 4), std::bad_alloc);
  EXPECT_THROW(AllocateLargePageMemory(SIZE_MAX - 10), std::bad_alloc);
}

}  // namespace
