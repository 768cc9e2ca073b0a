#pragma once
// The search that fills the entry list: a linear scan of the English or the
// Greek table that returns the rows to list. The window only moves the rows
// into Entries_List (Text) and EntryIndexList (EntryRow).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntryTables.h"
#include "data/LetterTables.h"

// One scan lists at most this many rows.
inline constexpr int MaxListedRows = 32736;

struct ListRow {
  std::string Text;  // the headword as stored, plus " *" for a user entry (kind 'C')
  int EntryRow = 0;  // EntryTable row of the row's English entry
};

// The criteria of the criteria search, exactly as the user typed them.
struct SearchCriteria {
  std::string Start, Contain, End;
};

// The language a "MULTI" search must switch to (true: Greek), taken from the
// first character of the first criterion that is not empty; nullopt when no
// criterion is set, and the language then stays as it is.
std::optional<bool> MultiSearchIsGreek(const SearchCriteria& criteria);

// The list of one fill.
//   mode: "START", "CONTAIN", "END", "MULTI" or anything else (lists nothing).
//     "SPECIFIC" with text in the box is SpecificEntry's job: here it lists
//     nothing. With an empty box every mode follows the empty-box rules.
//   boxText: the search box, already trimmed at the left (trimmed again here).
//   greekMode: the search language; for "MULTI" the value MultiSearchIsGreek gave.
//   customOnly: only user entries and entries with a user addition; with an
//     empty box, all of them in the current language.
//   criteria: read by "MULTI" only, which runs only with an empty box.
//
// A "MULTI" criterion whose key comes out empty (a Greek criterion without a
// Greek letter, an English one of blanks only) is left out as if it had not
// been given; when every given criterion is left out so, nothing is listed,
// as when no criterion is set at all.
std::vector<ListRow> SearchEntries(const EntryTables& tables, const LetterTables& letters,
                                   std::string_view mode, std::string_view boxText, bool greekMode,
                                   bool customOnly, const SearchCriteria& criteria);

// Mode "SPECIFIC" with text in the box: the one row of `specificIndex` and the
// text the search box then shows (the entry's English headword, or in Greek
// mode the Greek headword its GreekLink names). A row past the last entry gives
// its empty headword; an index outside the table gives an empty row for row 0.
struct SpecificResult {
  ListRow Row;
  std::string ShownText;
};
SpecificResult SpecificEntry(const EntryTables& tables, int specificIndex, bool greekMode);

// The listing of the hidden "all headwords" button: every English headword as
// stored, without the user mark, in table order.
std::vector<ListRow> AllEnglishHeadwords(const EntryTables& tables);
