/*
 * Reads a built folder's shipped files for the developer checks, without user files: the English
 * and Greek index files give the entry tables, and the description file's opening bytes give the
 * header.
 */
#include "data/builder/ShippedDataReader.h"

#include <vector>

#include "data/FileSizeLimits.h"
#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/DataBuilder.h"
#include "platform/RegularFile.h"

bool LoadShippedForChecks(const std::filesystem::path& folder, EntryTables& tables, std::string& descriptionHeader) {
  RegularFile descriptions;
  if (descriptions.Open(folder / ShippedDescrFile, MaxDescriptionFileBytes) != RegularFileStatus::Ok ||
      !std::filesystem::exists(folder / ShippedEnglishIndexFile))
    return false;
  std::string header;
  if (!descriptions.ReadAt(0, HeaderLength, header)) return false;
  std::vector<std::string> additions;
  // The two empty paths leave user files out; the additions gathered are dropped.
  LoadEntryIndexes({folder / ShippedEnglishIndexFile, folder / ShippedGreekIndexFile, {}, {}}, tables, additions);
  // Key 1 because the header starts at 1-based file position 1.
  descriptionHeader = "{" + UnscrambleDescrText(1, header);
  return true;
}
