#include "data/builder/ShippedDataReader.h"

#include <fstream>
#include <vector>

#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/BuilderText.h"
#include "data/builder/DataBuilder.h"

namespace {

bool Number(const std::string& line, size_t from, size_t width, long long& value) {
  if (line.size() < from + width) return false;
  value = 0;
  for (size_t i = from; i < from + width; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    value = value * 10 + (line[i] - '0');
  }
  return true;
}

}  // namespace

bool LoadShippedForChecks(const std::filesystem::path& folder, EntryTables& tables, std::string& descriptionHeader) {
  tables.EntryTable.assign(EntryTableRows, TEntryRec{});
  tables.GreekTable.assign(EntryTableRows, TGreekRec{});
  tables.TranslationTexts.assign(TranslationSlots, std::string());
  std::vector<std::string> lines;
  if (!ReadTextLines(folder / ShippedEnglishIndexFile, lines)) return false;
  for (size_t n = 0; n < lines.size() && n < static_cast<size_t>(MaxTableEntries); ++n) {
    std::string plain = UnscrambleIndexLine(static_cast<int>(n + 1), lines[n]);
    long long number, offset, length;
    if (!Number(plain, 0, 5, number) || !Number(plain, 128, 8, offset) || !Number(plain, 136, 5, length)) return false;
    TEntryRec& row = tables.EntryTable[n + 1];
    row.Number = static_cast<uint16_t>(number);
    row.Headword = buildtext::Cut(buildtext::Trim(plain.substr(5, 123)), MaxEnglishHeadword);
    row.DescrOffset = static_cast<int32_t>(offset);
    row.DescrLength = static_cast<uint16_t>(length);
    row.Kind = 'L';
    row.MatchStart = 1;
  }

  std::ifstream in(folder / ShippedDescrFile, std::ios::binary);
  if (!in) return false;
  std::string header(HeaderLength, '\0');
  in.read(header.data(), HeaderLength);
  header.resize(static_cast<size_t>(in.gcount()));
  descriptionHeader = "{" + UnscrambleDescrText(1, header);
  return true;
}
