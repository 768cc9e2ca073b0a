#pragma once
// Per initial letter, the first and last rows of that letter in the shipped
// index files. The values hold for one set of shipped data only, so the
// search, the builder and the loader take them as a parameter; the program's
// own values are ShippedLetterTables().
#include <array>
#include <cstdint>

struct LetterRange {
  uint16_t First = 0;
  uint16_t Last = 0;
};

struct LetterTables {
  std::array<LetterRange, 26> English{};  // a..z, index = letter - 'a'
  std::array<LetterRange, 25> Greek{};    // 0xE1 (alpha) .. 0xF9 (omega), final sigma 0xF2 included
};

// The values of the dictionary built from utils/Docs. The build generates
// their source from the same sources as the shipped data (library
// norvika_letters), so the two always belong together.
const LetterTables& ShippedLetterTables();
