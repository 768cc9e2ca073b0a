#pragma once
// Derives the letter tables from the headwords of a built dictionary, checks
// a letter table against them, and writes one as C++ source.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/LetterTables.h"

// The first 'a'..'z' among the first five characters after lower-casing A-Z
// (the rule the Greek list matching looks entries up by); 0 when none.
char EnglishStartLetter(std::string_view headword);
// The first character of the headword's Greek search key; 0 when the key is empty.
unsigned char GreekStartLetter(std::string_view headword);

// Index of final sigma in LetterTables::Greek; its range is the placeholder (1, 1).
inline constexpr int FinalSigmaIndex = 0xF2 - 0xE1;

struct DerivedLetterTables {
  LetterTables Tables;
  std::vector<std::string> Problems;  // rows out of order or without a start letter
};
// Rows are 1-based: headword i-1 is row i. A letter without headwords gets
// First = the row where it would start and Last = First - 1.
DerivedLetterTables DeriveLetterTables(const std::vector<std::string>& english,
                                       const std::vector<std::string>& greek);

// Empty when every row from First to Last has that start letter and the
// ranges ascend without gaps over every row.
std::vector<std::string> CheckLetterTables(const LetterTables& tables, const std::vector<std::string>& english,
                                           const std::vector<std::string>& greek);

// The headwords of the scrambled index files Data/NorvikaI.tbo and
// Data/NorvikaHI.tbo in `folder`, trimmed as the loader takes them. False
// when a file cannot be read.
bool ReadShippedHeadwords(const std::filesystem::path& folder, std::vector<std::string>& english,
                          std::vector<std::string>& greek);

// A complete source of ShippedLetterTables() for these tables.
std::string LetterTablesSource(const LetterTables& tables);
