#include "data/search/EntrySearch.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "data/SearchKeys.h"

namespace {

inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

std::string_view TrimLeftView(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && U(s[b]) <= 0x20) ++b;
  return s.substr(b);
}

// The first character of a "MULTI" criterion that makes the search Greek:
// "αβγδεζηθικλμνξοπρστυφχψωςάέήίόύώϊϋ" and "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ".
constexpr std::string_view kGreekSmallInitials =
    "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1"
    "\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xF2\xDC\xDD\xDE\xDF\xFC\xFD\xFE\xFA\xFB";
constexpr std::string_view kGreekCapitalInitials =
    "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1"
    "\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xA2\xB8\xB9\xBA\xBC\xBE\xBF\xDA\xDB";
static_assert(kGreekSmallInitials.size() == 34 && kGreekCapitalInitials.size() == 33);

// The code page's lower-casing as a table of its own, so the comparison loops
// inline it.
struct LowerTable {
  unsigned char map[256];
  LowerTable() {
    for (int i = 0; i < 256; ++i) map[i] = LowerCp1253Byte(static_cast<unsigned char>(i));
  }
};
const LowerTable kLower;

// Walks one table row by row and builds each row's candidate into a buffer
// that lives for the whole scan, so a scan allocates only for what it lists.
// English candidate: the headword trimmed at the left, lower-cased A-Z.
// Greek candidate: the Greek search key of the headword trimmed at the left.
class RowScanner {
 public:
  RowScanner(const EntryTables& t, bool greek) : t_(t), greek_(greek) {}

  // False at the first row with Number 0, which ends every scan (and at the
  // end of a table that holds fewer rows than it should).
  bool HasRow(size_t r) const {
    if (greek_) return r < t_.GreekTable.size() && t_.GreekTable[r].Number != 0;
    return r < t_.EntryTable.size() && t_.EntryTable[r].Number != 0;
  }

  std::string_view Candidate(size_t r) {
    if (greek_) {
      GreekSearchKeyInto(TrimLeftView(t_.GreekTable[r].Headword), true, buf_);
    } else {
      std::string_view h = TrimLeftView(t_.EntryTable[r].Headword);
      buf_.resize(h.size());
      for (size_t i = 0; i < h.size(); ++i) buf_[i] = static_cast<char>(LowerAZByte(U(h[i])));
    }
    return buf_;
  }

  // The starts-with side of a row without building its candidate: English
  // headwords are lower-cased while they are compared (`Raw` true), Greek
  // ones need their key.
  std::string_view PrefixSide(size_t r, bool& raw) {
    raw = !greek_;
    if (raw) return TrimLeftView(t_.EntryTable[r].Headword);
    return Candidate(r);
  }

  // 0-based position where the starts-with comparison begins.
  size_t MatchFrom(size_t r) const {
    if (greek_) return 0;
    int m = t_.EntryTable[r].MatchStart;
    return m > 1 ? static_cast<size_t>(m - 1) : 0;
  }

  int EntryRowOf(size_t r) const {
    return greek_ ? t_.GreekTable[r].EntryLink : static_cast<int>(r);
  }

  char KindOf(size_t r) const {
    size_t e = static_cast<size_t>(EntryRowOf(r));
    return e < t_.EntryTable.size() ? t_.EntryTable[e].Kind : 0;
  }

  bool IsCustom(size_t r) const {
    char k = KindOf(r);
    return k == 'C' || k == 'A';
  }

  ListRow RowOf(size_t r) const {
    ListRow row;
    const std::string& h = greek_ ? t_.GreekTable[r].Headword : t_.EntryTable[r].Headword;
    row.Text.reserve(h.size() + 2);
    row.Text = h;
    if (KindOf(r) == 'C') row.Text += " *";
    row.EntryRow = EntryRowOf(r);
    return row;
  }

  bool Greek() const { return greek_; }

 private:
  const EntryTables& t_;
  bool greek_;
  std::string buf_;
};

// How many characters of `key` the candidate matches from `from` on. A raw
// English headword is lower-cased A-Z as it is compared; the Greek side
// compares the key of the headword lower-cased by the code page's rules.
size_t CommonPrefix(std::string_view cand, size_t from, std::string_view key, bool greek,
                    bool raw = false) {
  if (from >= cand.size()) return 0;
  size_t n = std::min(cand.size() - from, key.size());
  const char* c = cand.data() + from;
  size_t i = 0;
  if (greek) {
    while (i < n && kLower.map[U(c[i])] == U(key[i])) ++i;
  } else if (raw) {
    while (i < n && LowerAZByte(U(c[i])) == U(key[i])) ++i;
  } else {
    while (i < n && c[i] == key[i]) ++i;
  }
  return i;
}

bool StartsWith(std::string_view cand, size_t from, std::string_view key, bool greek) {
  return CommonPrefix(cand, from, key, greek) == key.size();
}

bool EndsWith(std::string_view cand, std::string_view key) {
  return cand.size() >= key.size() && cand.substr(cand.size() - key.size()) == key;
}

// The rows of one scan become list rows only once the scan is done, so the
// result is allocated once at its final size.
void AppendRows(const RowScanner& s, const std::vector<uint32_t>& hits, std::vector<ListRow>& out) {
  out.reserve(out.size() + hits.size());
  for (uint32_t r : hits) out.push_back(s.RowOf(r));
}

// Lists every row from `start` on for which `match(candidate, row)` holds.
template <class Match>
void ScanFrom(RowScanner& s, size_t start, bool customOnly, std::vector<ListRow>& out,
              Match match) {
  std::vector<uint32_t> hits;
  for (size_t r = start; s.HasRow(r) && hits.size() < size_t(MaxListedRows); ++r) {
    if (customOnly && !s.IsCustom(r)) continue;
    if (!match(s.Candidate(r), r)) continue;
    hits.push_back(static_cast<uint32_t>(r));
  }
  AppendRows(s, hits, out);
}

// The row a starts-with scan begins at: the letter table's First for the
// key's first character. A character without a letter entry, and a First that
// does not name a filled row of this table (a letter table that belongs to
// other data), start at row 1, which scans the whole table and finds every hit.
size_t StartRow(const EntryTables& t, const LetterTables& letters, bool greek, unsigned char first) {
  size_t row = 1;
  if (greek) {
    if (first >= 0xE1 && first <= 0xF9) row = letters.Greek[first - 0xE1].First;
  } else if (first >= 'a' && first <= 'z') {
    row = letters.English[first - 'a'].First;
  }
  RowScanner probe(t, greek);
  if (row < 1 || !probe.HasRow(row)) row = 1;
  return row;
}

// "START": the rows that begin with the key; when none does, those that begin
// with the longest beginning of the key that some row begins with. One pass
// finds, per row, how much of the key it matches; the rows that match the most
// are exactly what the scans with ever shorter keys would list.
void StartSearch(RowScanner& s, size_t start, std::string_view key, bool customOnly,
                 std::vector<ListRow>& out) {
  if (key.empty()) return;
  std::vector<uint16_t> matched;
  matched.reserve(EntryTableRows);
  size_t best = 0;
  for (size_t r = start; s.HasRow(r); ++r) {
    size_t m = 0;
    if (!customOnly || s.IsCustom(r)) {
      bool raw = false;
      std::string_view side = s.PrefixSide(r, raw);
      m = std::min<size_t>(CommonPrefix(side, s.MatchFrom(r), key, s.Greek(), raw), 0xFFFF);
      best = std::max(best, m);
    }
    matched.push_back(static_cast<uint16_t>(m));
  }
  if (best == 0) return;
  std::vector<uint32_t> hits;
  for (size_t i = 0; i < matched.size() && hits.size() < size_t(MaxListedRows); ++i)
    if (matched[i] >= best) hits.push_back(static_cast<uint32_t>(start + i));
  AppendRows(s, hits, out);
}

std::string EnglishKey(std::string_view text) { return LowerAZ(TrimLeftView(text)); }

void MultiSearch(const EntryTables& t, bool greek, const SearchCriteria& c,
                 std::vector<ListRow>& out) {
  auto keyOf = [greek](const std::string& crit) -> std::optional<std::string> {
    if (crit.empty()) return std::nullopt;
    std::string k = greek ? GreekSearchKey(crit, true) : EnglishKey(crit);
    if (k.empty()) return std::nullopt;  // nothing searchable: no condition
    return k;
  };
  std::optional<std::string> start = keyOf(c.Start), contain = keyOf(c.Contain),
                             end = keyOf(c.End);
  if (!start && !contain && !end) return;
  RowScanner s(t, greek);
  ScanFrom(s, 1, false, out, [&](std::string_view cand, size_t r) {
    if (start && !StartsWith(cand, s.MatchFrom(r), *start, greek)) return false;
    if (contain && cand.find(*contain) == std::string_view::npos) return false;
    if (end && !EndsWith(cand, *end)) return false;
    return true;
  });
}

// One fill, the modes and the empty-box rules.
void Fill(const EntryTables& tables, const LetterTables& letters, std::string_view mode,
          std::string_view boxText, bool greekMode, bool customOnly, const SearchCriteria& criteria,
          std::vector<ListRow>& out) {
  std::string_view box = TrimLeftView(boxText);

  if (box.empty()) {
    if (customOnly) {
      RowScanner s(tables, greekMode);
      std::vector<uint32_t> hits;
      for (size_t r = 1; s.HasRow(r) && hits.size() < size_t(MaxListedRows); ++r)
        if (s.IsCustom(r)) hits.push_back(static_cast<uint32_t>(r));
      AppendRows(s, hits, out);
    } else if (mode == "MULTI") {
      MultiSearch(tables, greekMode, criteria, out);
    }
    return;
  }

  // English keys keep their trailing blanks, so they are never empty here;
  // a Greek key may be.
  const std::string key = greekMode ? GreekSearchKey(box, true) : LowerAZ(box);
  RowScanner s(tables, greekMode);
  if (mode == "START") {
    if (key.empty()) return;
    StartSearch(s, StartRow(tables, letters, greekMode, U(key[0])), key, customOnly, out);
  } else if (mode == "CONTAIN") {
    if (key.empty()) return;
    ScanFrom(s, 1, customOnly, out, [&](std::string_view cand, size_t) {
      return cand.find(key) != std::string_view::npos;
    });
  } else if (mode == "END") {
    ScanFrom(s, 1, customOnly, out,
             [&](std::string_view cand, size_t) { return EndsWith(cand, key); });
  }
}

}  // namespace

std::optional<bool> MultiSearchIsGreek(const SearchCriteria& c) {
  for (const std::string* crit : {&c.Start, &c.Contain, &c.End}) {
    if (crit->empty()) continue;
    char first = (*crit)[0];
    return kGreekSmallInitials.find(first) != std::string_view::npos ||
           kGreekCapitalInitials.find(first) != std::string_view::npos;
  }
  return std::nullopt;
}

std::vector<ListRow> SearchEntries(const EntryTables& tables, const LetterTables& letters,
                                   std::string_view mode, std::string_view boxText, bool greekMode,
                                   bool customOnly, const SearchCriteria& criteria) {
  std::vector<ListRow> out;
  try {
    Fill(tables, letters, mode, boxText, greekMode, customOnly, criteria, out);
  } catch (const std::exception&) {
    // Out of memory: the rows listed so far stay, as after any failed fill.
  }
  return out;
}

SpecificResult SpecificEntry(const EntryTables& tables, int specificIndex, bool greekMode) {
  SpecificResult res;
  if (specificIndex < 0 || static_cast<size_t>(specificIndex) >= tables.EntryTable.size()) {
    res.Row.EntryRow = 0;
    return res;
  }
  const TEntryRec& e = tables.EntryTable[static_cast<size_t>(specificIndex)];
  if (greekMode) {
    if (e.GreekLink < tables.GreekTable.size()) res.ShownText = tables.GreekTable[e.GreekLink].Headword;
  } else {
    res.ShownText = e.Headword;
  }
  res.Row.Text = res.ShownText;
  if (e.Kind == 'C') res.Row.Text += " *";
  res.Row.EntryRow = specificIndex;
  return res;
}

std::vector<ListRow> AllEnglishHeadwords(const EntryTables& tables) {
  std::vector<ListRow> out;
  RowScanner s(tables, false);
  for (size_t r = 1; s.HasRow(r) && static_cast<int>(out.size()) < MaxListedRows; ++r)
    out.push_back(ListRow{tables.EntryTable[r].Headword, static_cast<int>(r)});
  return out;
}
