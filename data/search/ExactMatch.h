#pragma once
// What the incremental search shows after its "START" fill: row 0 is
// selected, and it is shown when the typed text, keyed, is the key of its
// headword as listed (in Greek mode the row's own Greek headword, whichever of
// its English entry's Greek headwords that is). Keys fold accents and
// capitals, so two headwords that differ only by them ("απόχη", "αποχή";
// "ένωση", "Ένωση"; "Bay", "bay") share a key, and the one listed first would
// be shown whichever was typed; when another listed row is spelled exactly as
// typed, that row is selected and shown instead.
#include <string>
#include <string_view>
#include <vector>

#include "data/EntryTables.h"

struct ExactMatch {
  int Row = 0;        // the row to select
  bool Show = false;  // whether to show it
};

// rowTexts: the listed rows as Entries_List holds them (" *" after a user
//   entry); not empty.
// firstEntryRow: the EntryTable row of row 0's entry.
// boxText: the search box as it stands.
// A row whose entry cannot be read shows nothing, as when the test fails.
ExactMatch FindExactMatch(const EntryTables& tables, std::string_view boxText, bool greekMode,
                          const std::vector<std::string>& rowTexts, int firstEntryRow);
