#include "data/search/ExactMatch.h"

#include "data/SearchKeys.h"

namespace {

// A listed row's headword: its text without the user-entry mark.
std::string_view RowHeadword(std::string_view row) {
  if (row.size() >= 2 && row.substr(row.size() - 2) == " *") row.remove_suffix(2);
  return row;
}

// The key a headword is compared by, made as for row 0's headword below.
std::string HeadwordKey(std::string_view headword, bool greekMode) {
  return greekMode ? GreekSearchKey(headword, true) : LowerCp1253(EnglishSearchKey(headword, true));
}

}  // namespace

ExactMatch FindExactMatch(const EntryTables& tables, std::string_view boxText, bool greekMode,
                          const std::vector<std::string>& rowTexts, int firstEntryRow) {
  ExactMatch m;
  if (rowTexts.empty() || firstEntryRow < 0 || static_cast<size_t>(firstEntryRow) >= tables.EntryTable.size())
    return m;
  const TEntryRec& e = tables.EntryTable[static_cast<size_t>(firstEntryRow)];
  // A: the typed text; B: the key of row 0's entry's headword (in Greek mode
  // the Greek headword the entry links to). The typed English text is not
  // keyed: punctuation and leading digits stay in it.
  std::string typedKey, firstKey;
  if (!greekMode) {
    typedKey = LowerCp1253(TrimBoth(boxText));
    firstKey = HeadwordKey(e.Headword, false);
  } else {
    if (e.GreekLink >= tables.GreekTable.size()) return m;
    typedKey = FoldGreek(TrimBoth(GreekSearchKey(boxText, true)));
    firstKey = HeadwordKey(tables.GreekTable[e.GreekLink].Headword, true);
  }
  if (typedKey != firstKey) return m;
  m.Show = true;
  const std::string_view typed = TrimView(boxText);
  auto spelledAsTyped = [typed](std::string_view row) { return TrimView(RowHeadword(row)) == typed; };
  if (spelledAsTyped(rowTexts[0])) return m;
  for (size_t k = 1; k < rowTexts.size(); ++k) {
    if (spelledAsTyped(rowTexts[k]) && HeadwordKey(RowHeadword(rowTexts[k]), greekMode) == typedKey) {
      m.Row = static_cast<int>(k);
      break;
    }
  }
  return m;
}
