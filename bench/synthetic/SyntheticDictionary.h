#pragma once
// A deterministic, seeded, full-size dictionary in the shipped file formats, for
// benchmarks and scale tests: 23,177 English entries and 21,493 Greek headwords
// whose per-letter row ranges equal FullSizeLetterTables().
//
// English row n holds entry n; its headword begins with the letter whose range
// holds n (lower case, now and then in capitals), and the headwords of a
// letter are sorted. Greek rows of a letter's range begin with that small
// letter; the one row outside every range, 4124 between gamma and delta, holds
// a headword that begins with a Latin abbreviation. Final sigma keeps the
// placeholder range 1..1 (no headword begins with it). Every Greek line names an
// English entry that exists, no two lines the same one, and some name a second
// entry; about 800 English lines carry a translation from column 150 on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/LetterTables.h"

// The letter table of a dictionary of the full size.
const LetterTables& FullSizeLetterTables();

inline constexpr int SyntheticEnglishEntries = 23177;
inline constexpr int SyntheticGreekHeadwords = 21493;
inline constexpr int SyntheticGapRow = 4124;  // the Greek row between gamma and delta

struct SyntheticDictionary {
  // Plain (unscrambled) contents.
  std::string DescriptionHeader511;         // exactly 511 bytes, without the leading "{"
  std::vector<std::string> EnglishLines;    // plain English index lines, line n-1 = entry n
  std::vector<std::string> GreekLines;      // plain Greek index lines
  std::vector<std::string> Descriptions;    // entry n-1's RTF fragment
};

SyntheticDictionary MakeSyntheticDictionary(uint32_t seed = 1);

// Writes Data/NorvikaI.tbo, Data/NorvikaHI.tbo and Data/Norvika.tbo, scrambled
// as shipped, under `folder` (created when missing).
void WriteSyntheticDictionary(const SyntheticDictionary& d, const std::filesystem::path& folder);
