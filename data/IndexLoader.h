#pragma once
// Loads the shipped English and Greek index files into the entry tables and
// merges the user's index files into them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntryTables.h"

struct IndexFilePaths {
  std::filesystem::path MainIndex, MainGreekIndex, CustomIndex, CustomGreekIndex;
};

// Rebuilds `tables` whole (30,002 zero rows each, 1,000 empty translation
// slots) and appends this load's user additions to `AdditionsList`. Nothing
// is thrown and nothing is reported: a missing shipped file or a corrupt
// shipped line ends the load there and the rows filled so far stay. An empty
// custom path, or one naming no file, merges nothing.
void LoadEntryIndexes(const IndexFilePaths& paths, EntryTables& tables, std::vector<std::string>& AdditionsList);

// One index file's bytes, for a load that needs no disk.
struct IndexFileBytes {
  bool Present = false;     // false: missing, or it could not be opened
  std::string_view Bytes;   // what could be read
  bool ReadFailed = false;  // reading stopped with an error after Bytes
};

struct IndexFileContents {
  IndexFileBytes MainIndex, MainGreekIndex, CustomIndex, CustomGreekIndex;
};

// The same load from bytes in memory; LoadEntryIndexes reads the files and calls it.
void LoadEntryIndexesFromBytes(const IndexFileContents& files, EntryTables& tables,
                               std::vector<std::string>& AdditionsList);
