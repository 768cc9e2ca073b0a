#pragma once
// The dictionary's whole index in memory: English headwords, Greek headwords,
// the translation texts carried by index lines, and the user's additions.
// Every text is Windows-1253 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LargePageMemory.h"

inline constexpr int EntryTableRows = 30002;  // rows 0..30001; row 0 never used
inline constexpr int MaxTableEntries = 30000; // so a row with Number 0 always follows the last
inline constexpr int TranslationSlots = 1000; // slot 0 never used
inline constexpr int MaxEnglishHeadword = 115;
inline constexpr int MaxGreekHeadword = 114;

struct TEntryRec {
  uint16_t Number = 0;       // 0: no entry here, and the end of every scan
  std::string Headword;      // at most 115 characters
  int32_t DescrOffset = 0;   // 0-based in the shipped file ('L','A'); 1-based in the user file ('C')
  uint16_t DescrLength = 0;
  char Kind = 0;             // 'L' dictionary, 'C' user entry, 'A' dictionary entry with a user addition
  uint8_t MatchStart = 0;    // 1-based
  int32_t AdditionIndex = 0; // 'A' only: row of AdditionsList
  uint16_t GreekLink = 0;    // row of GreekTable, 0 = none
  uint16_t TranslationIndex = 0;  // slot of TranslationTexts, 0 = none
};

struct TGreekRec {
  uint16_t Number = 0;     // number of the English entry it translates
  std::string Headword;    // at most 114 characters
  uint16_t EntryLink = 0;  // row of EntryTable, 0 = none
};

// The two tables' rows, in large pages where the system gives them: every
// row is written when a table is made.
using EntryRowVector = std::vector<TEntryRec, LargePageAllocator<TEntryRec>>;
using GreekRowVector = std::vector<TGreekRec, LargePageAllocator<TGreekRec>>;

// EntryTable and GreekTable always hold EntryTableRows rows once loaded;
// TranslationTexts holds TranslationSlots slots.
struct EntryTables {
  EntryRowVector EntryTable;
  GreekRowVector GreekTable;
  std::vector<std::string> TranslationTexts;
  // Rows past these were never written by the last load and are zero, so the
  // next load clears only the rows before them.
  int FilledEntryRows = 0;
  int FilledGreekRows = 0;
};
