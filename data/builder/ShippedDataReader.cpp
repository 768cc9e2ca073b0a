#include "data/builder/ShippedDataReader.h"

#include <fstream>
#include <vector>

#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/DataBuilder.h"

bool LoadShippedForChecks(const std::filesystem::path& folder, EntryTables& tables, std::string& descriptionHeader) {
  std::ifstream in(folder / ShippedDescrFile, std::ios::binary);
  if (!in || !std::filesystem::exists(folder / ShippedEnglishIndexFile)) return false;
  std::vector<std::string> additions;
  LoadEntryIndexes({folder / ShippedEnglishIndexFile, folder / ShippedGreekIndexFile, {}, {}}, tables, additions);
  std::string header(HeaderLength, '\0');
  in.read(header.data(), HeaderLength);
  header.resize(static_cast<size_t>(in.gcount()));
  descriptionHeader = "{" + UnscrambleDescrText(1, header);
  return true;
}
