#include "data/search/ExactMatch.h"

#include "data/SearchKeys.h"

namespace {

// A listed row's headword: its text without the user-entry mark.
std::string_view RowHeadword(std::string_view row) {
  if (row.size() >= 2 && row.substr(row.size() - 2) == " *") row.remove_suffix(2);
  return row;
}

// The key a listed headword is compared by.
std::string HeadwordKey(std::string_view headword, bool greekMode) {
  return greekMode ? GreekSearchKey(headword, true) : LowerCp1253(EnglishSearchKey(headword, true));
}

}  // namespace

ExactMatch FindExactMatch(const EntryTables& tables, std::string_view boxText, bool greekMode,
                          const std::vector<std::string>& rowTexts, int firstEntryRow) {
  ExactMatch m;
  if (rowTexts.empty() || firstEntryRow < 0 || static_cast<size_t>(firstEntryRow) >= tables.EntryTable.size())
    return m;
  // The typed text as it is compared. The typed English text is not keyed:
  // punctuation and leading digits stay in it.
  const std::string typedKey = greekMode ? FoldGreek(TrimBoth(GreekSearchKey(boxText, true)))
                                         : LowerCp1253(TrimBoth(boxText));
  // The row that stands for the typed text: the first one spelled exactly as
  // typed, else row 0. It is shown when its own headword, as listed, keys to
  // the typed text. In Greek mode the row's headword is one of its English
  // entry's Greek headwords, not necessarily the one the entry links to.
  const std::string_view typed = TrimView(boxText);
  for (size_t k = 0; k < rowTexts.size(); ++k) {
    const std::string_view headword = RowHeadword(rowTexts[k]);
    if (TrimView(headword) == typed && HeadwordKey(headword, greekMode) == typedKey) {
      m.Row = static_cast<int>(k);
      m.Show = true;
      return m;
    }
  }
  m.Show = HeadwordKey(RowHeadword(rowTexts[0]), greekMode) == typedKey;
  return m;
}
