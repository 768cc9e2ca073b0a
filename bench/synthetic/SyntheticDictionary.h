#pragma once
// A deterministic, seeded, full-size dictionary in the shipped file formats, for
// benchmarks and scale tests: 23,177 English entries and 21,493 Greek headwords
// whose per-letter row ranges equal FullSizeLetterTables().
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/LetterTables.h"

// The letter table of a dictionary of the full size.
const LetterTables& FullSizeLetterTables();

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
