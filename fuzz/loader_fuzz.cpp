// libFuzzer target for the index loader. The input is one flags byte and the
// four index files separated by "\n@@\n": shipped English, shipped Greek, user
// English, user Greek. Flags: bits 0-3 say which files exist; bit 4 makes the
// files plain text that is scrambled here first, so that the fuzzer reaches the
// field parsing and the merge; bits 5 and 6 report a read error after the
// bytes of the shipped English and the user English file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"

namespace {

std::string ScrambledFile(std::string_view plain, bool shipped) {
  std::string out;
  TextLineCursor cursor(plain);
  std::string_view line;
  int key = 0;
  while (cursor.Next(line)) {
    out += shipped ? ScrambleIndexLine(++key, line) : ScrambleUserText(line, false);
    out += "\r\n";
  }
  return out;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckTables(const EntryTables& t, const std::vector<std::string>& additions) {
  Check(t.EntryTable.size() == EntryTableRows && t.GreekTable.size() == EntryTableRows);
  Check(t.TranslationTexts.size() == TranslationSlots);
  Check(t.EntryTable[0].Number == 0 && t.EntryTable[EntryTableRows - 1].Number == 0);
  Check(t.GreekTable[0].Number == 0 && t.GreekTable[EntryTableRows - 1].Number == 0);
  for (const TEntryRec& e : t.EntryTable) {
    Check(e.Headword.size() <= MaxEnglishHeadword);
    Check(e.GreekLink < EntryTableRows - 1);
    Check(e.TranslationIndex < TranslationSlots);
    if (e.Kind == 'A') {
      Check(e.AdditionIndex >= 0 && static_cast<size_t>(e.AdditionIndex) < additions.size());
      Check(additions[e.AdditionIndex].size() == 13);
    }
  }
  for (size_t r = 0; r < t.GreekTable.size(); ++r) {
    const TGreekRec& g = t.GreekTable[r];
    Check(g.Headword.size() <= MaxGreekHeadword);
    Check(g.EntryLink < EntryTableRows - 1);
    if (g.EntryLink) Check(t.EntryTable[g.EntryLink].Number != 0);
  }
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

  IndexFileContents c;
  IndexFileBytes* slots[4] = {&c.MainIndex, &c.MainGreekIndex, &c.CustomIndex, &c.CustomGreekIndex};
  for (int i = 0; i < 4; ++i) {
    slots[i]->Present = flags & (1 << i);
    slots[i]->Bytes = files[i];
  }
  c.MainIndex.ReadFailed = flags & 0x20;
  c.CustomIndex.ReadFailed = flags & 0x40;

  // The tables live on from input to input, as they do from load to load in
  // the program: each load must leave nothing of the one before.
  static EntryTables tables, again;
  static std::vector<std::string> additions;
  LoadEntryIndexesFromBytes(c, tables, additions);
  CheckTables(tables, additions);
  LoadEntryIndexesFromBytes(c, again, additions);
  for (size_t r = 0; r < tables.EntryTable.size(); ++r) {
    const TEntryRec &a = tables.EntryTable[r], &b = again.EntryTable[r];
    Check(a.Number == b.Number && a.Headword == b.Headword && a.Kind == b.Kind && a.GreekLink == b.GreekLink &&
          a.DescrOffset == b.DescrOffset && a.TranslationIndex == b.TranslationIndex);
  }
  for (size_t r = 0; r < tables.GreekTable.size(); ++r)
    Check(tables.GreekTable[r].EntryLink == again.GreekTable[r].EntryLink &&
          tables.GreekTable[r].Headword == again.GreekTable[r].Headword);
  Check(tables.TranslationTexts == again.TranslationTexts);
  if (additions.size() > 100000) additions.clear();
  return 0;
}
