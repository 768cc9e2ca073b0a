#pragma once
// The rows the builder fills while it reads the source and matches the Greek
// list. The main window keeps one BuilderState for the whole run; every build
// starts by clearing it, so a second build never sees links of the first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int BuildRows = 28000;          // rows 1..28000; row 0 unused
inline constexpr int MaxBuildHeadword = 123;
inline constexpr int MaxBuildTranslation = 114;
inline constexpr int MaxBuildGreekHeadword = 114;
inline constexpr int GreekLinkSlots = 5;

struct TBuildEntryRec {
  uint16_t Number = 0;
  std::string Headword;      // at most 123 characters
  std::string Translation;   // at most 114 characters
  int32_t DescrOffset = 0;   // 0-based in the description file
  uint16_t DescrLength = 0;
  std::array<uint16_t, GreekLinkSlots> GreekLinks{};  // rows of BuildGreekEntries, 0 = free
};

struct TBuildGreekRec {
  uint16_t Number = 0;
  std::string Headword;      // at most 114 characters
  std::string English;       // the English text that matched
  uint16_t EntryLink1 = 0;   // BuildEntries row of the matched entry
  uint16_t EntryLink2 = 0;   // a second matched entry, else 0
};

struct BuilderState {
  std::vector<TBuildEntryRec> BuildEntries;       // BuildRows + 1 rows
  std::vector<TBuildGreekRec> BuildGreekEntries;  // BuildRows + 1 rows

  BuilderState() { Clear(); }
  void Clear() {
    BuildEntries.assign(BuildRows + 1, TBuildEntryRec{});
    BuildGreekEntries.assign(BuildRows + 1, TBuildGreekRec{});
  }
};
