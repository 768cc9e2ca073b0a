// libFuzzer target for the index loader. The input is one flags byte and the
// four index files separated by "\n@@\n": shipped English, shipped Greek, user
// English, user Greek. Flags: bits 0-3 say which files exist; bit 4 makes the
// files plain text that is scrambled here first, so that the fuzzer reaches
// the field parsing and the merge (ScrambledFile has one shorthand for many
// lines); bits 5 and 6 report a read error after the bytes of the shipped
// English and the user English file; bit 7 pads the shipped Greek file behind
// a Ctrl-Z to the size at which the loader decodes it on a second thread, so
// that small inputs reach that road too. fuzz/corpus/make_seeds.py writes
// the seeds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"

namespace {

constexpr size_t ThreadedGreekBytes = 64 * 1024;

// In the plain form a line "#R" and three digits N stands for N copies of
// the line after it, whose first five columns, when digits, count up from
// copy to copy: a few bytes then make the rows that reach the link search's
// index. (Whole tables of 30,000 rows cost too much per input; the tests of
// the loader fill them.)
std::string ScrambledFile(std::string_view plain, bool shipped) {
  std::string out;
  out.reserve(plain.size() + plain.size() / 4);
  TextLineCursor cursor(plain);
  std::string_view line;
  int key = 0, copies = 1;
  auto digits = [](std::string_view s, size_t n) {
    if (s.size() < n) return -1;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
      if (s[i] < '0' || s[i] > '9') return -1;
      v = v * 10 + (s[i] - '0');
    }
    return v;
  };
  while (cursor.Next(line)) {
    if (line.size() >= 5 && line.substr(0, 2) == "#R" && digits(line.substr(2), 3) >= 0) {
      copies = digits(line.substr(2), 3);
      continue;
    }
    const int first = digits(line, 5);
    std::string copy(line);
    for (int i = 0; i < copies; ++i) {
      if (first >= 0) {
        const std::string n = std::to_string(100000 + (first + i) % 100000);
        copy.replace(0, 5, n, 1, 5);
      }
      out += shipped ? ScrambleIndexLine(++key, copy) : ScrambleUserText(copy, false);
      out += "\r\n";
    }
    copies = 1;
  }
  return out;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool IsZero(const TEntryRec& e) {
  return e.Number == 0 && e.Headword.empty() && e.DescrOffset == 0 && e.DescrLength == 0 && e.Kind == 0 &&
         e.MatchStart == 0 && e.AdditionIndex == 0 && e.GreekLink == 0 && e.TranslationIndex == 0;
}
bool IsZero(const TGreekRec& g) { return g.Number == 0 && g.Headword.empty() && g.EntryLink == 0; }

// Rows 1..filled must make sense; every row after them up to `upTo` must be
// zero, whatever an earlier input left there.
void CheckTables(const EntryTables& t, const std::vector<std::string>& additions, int upTo) {
  Check(t.EntryTable.size() == EntryTableRows && t.GreekTable.size() == EntryTableRows);
  Check(t.TranslationTexts.size() == TranslationSlots);
  Check(t.FilledEntryRows >= 0 && t.FilledEntryRows <= MaxTableEntries);
  Check(t.FilledGreekRows >= 0 && t.FilledGreekRows <= MaxTableEntries);
  Check(IsZero(t.EntryTable[0]) && IsZero(t.GreekTable[0]));
  for (int r = 1; r <= t.FilledEntryRows; ++r) {
    const TEntryRec& e = t.EntryTable[r];
    Check(e.Headword.size() <= MaxEnglishHeadword);
    Check(e.GreekLink <= t.FilledGreekRows);
    Check(e.TranslationIndex < TranslationSlots);
    if (e.Kind == 'A') {
      Check(e.AdditionIndex >= 0 && static_cast<size_t>(e.AdditionIndex) < additions.size());
      // One 13-column piece per addition line of the entry.
      Check(!additions[e.AdditionIndex].empty() && additions[e.AdditionIndex].size() % 13 == 0);
    }
  }
  for (int r = 1; r <= t.FilledGreekRows; ++r) {
    const TGreekRec& g = t.GreekTable[r];
    Check(g.Headword.size() <= MaxGreekHeadword);
    Check(g.EntryLink <= t.FilledEntryRows);
    if (g.EntryLink) Check(t.EntryTable[g.EntryLink].Number != 0);
  }
  for (int r = t.FilledEntryRows + 1; r <= upTo; ++r) Check(IsZero(t.EntryTable[r]));
  for (int r = t.FilledGreekRows + 1; r <= upTo; ++r) Check(IsZero(t.GreekTable[r]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string files[4];
  for (int i = 0; i < 4; ++i) {
    const size_t cut = i < 3 ? rest.find("\n@@\n") : std::string_view::npos;
    files[i] = std::string(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 4);
  }
  if (flags & 0x10)
    for (int i = 0; i < 4; ++i) files[i] = ScrambledFile(files[i], i < 2);
  static std::string paddedGreek;  // kept, so its pages are not new every time
  paddedGreek.clear();
  if ((flags & 0x80) && files[1].size() < ThreadedGreekBytes) {
    paddedGreek = files[1];
    paddedGreek += '\x1a';
    paddedGreek.resize(ThreadedGreekBytes, 'z');
  }

  IndexFileContents c;
  IndexFileBytes* slots[4] = {&c.MainIndex, &c.MainGreekIndex, &c.CustomIndex, &c.CustomGreekIndex};
  for (int i = 0; i < 4; ++i) {
    slots[i]->Present = flags & (1 << i);
    slots[i]->Bytes = files[i];
  }
  c.MainIndex.ReadFailed = flags & 0x20;
  c.CustomIndex.ReadFailed = flags & 0x40;
  if (!paddedGreek.empty()) c.MainGreekIndex.Bytes = paddedGreek;

  // The tables live on from input to input, as they do from load to load in
  // the program: each load must leave nothing of the one before. The rows
  // past what any load filled are never touched, so each input checks the
  // rows up to the highest any input filled, and now and then all of them.
  static EntryTables tables, again;
  static std::vector<std::string> additions;
  static int highest = 0;
  static unsigned inputs = 0;
  LoadEntryIndexesFromBytes(c, tables, additions);
  const int filled = std::max(tables.FilledEntryRows, tables.FilledGreekRows);
  highest = std::max(highest, filled);
  const int upTo = ++inputs % 1024 == 0 ? EntryTableRows - 1 : std::min(highest + 1, EntryTableRows - 1);
  CheckTables(tables, additions, upTo);

  // A padded Greek file, decoded alongside the English pass, gives the same
  // tables as the file without its padding decoded after it.
  if (!paddedGreek.empty()) {
    c.MainGreekIndex.Bytes = files[1];
    LoadEntryIndexesFromBytes(c, again, additions);
    Check(again.FilledEntryRows == tables.FilledEntryRows && again.FilledGreekRows == tables.FilledGreekRows);
    for (int r = 0; r <= filled; ++r) {
      const TEntryRec &a = tables.EntryTable[r], &b = again.EntryTable[r];
      Check(a.Number == b.Number && a.Headword == b.Headword && a.Kind == b.Kind && a.GreekLink == b.GreekLink &&
            a.DescrOffset == b.DescrOffset && a.TranslationIndex == b.TranslationIndex);
      Check(tables.GreekTable[r].EntryLink == again.GreekTable[r].EntryLink &&
            tables.GreekTable[r].Headword == again.GreekTable[r].Headword);
    }
    Check(tables.TranslationTexts == again.TranslationTexts);
  }
  if (additions.size() > 100000) additions.clear();
  return 0;
}
