#pragma once
// Loads the shipped English and Greek index files into the entry tables and
// merges the user's index files into them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntryTables.h"
#include "data/FileSizeLimits.h"

struct IndexFilePaths {
  std::filesystem::path MainIndex, MainGreekIndex, CustomIndex, CustomGreekIndex;
};

// What the load tells its caller. The shipped files need no word: a damaged
// one shows as a dictionary that ends early.
struct IndexLoadReport {
  bool CustomUnreadable = false;  // a user index file exists but was refused or could not be read
  // User entries, and Greek headwords of user entries, that the table had no
  // room for beside the shipped ones and left out.
  int UserRowsLeftOut = 0;
};

// Rebuilds `tables` whole (30,002 zero rows each, 1,000 empty translation
// slots) and appends this load's user additions to `AdditionsList`. Nothing
// is thrown: a missing or refused shipped file or a corrupt shipped line
// ends the load there and the rows filled so far stay. An empty custom path,
// or one naming no file, merges nothing. Each file is read only when it is a
// regular file of at most MaxIndexFileBytes; a user file that is there but
// refused, or cannot be opened or read to its end, merges nothing after what
// could be read, and the report says so.
IndexLoadReport LoadEntryIndexes(const IndexFilePaths& paths, EntryTables& tables,
                                 std::vector<std::string>& AdditionsList);

// One index file's bytes, for a load that needs no disk.
struct IndexFileBytes {
  bool Present = false;     // false: missing, refused, or it could not be opened
  std::string_view Bytes;   // what could be read
  bool ReadFailed = false;  // reading stopped with an error after Bytes
  bool Unreadable = false;  // not Present, yet there: refused, or it could not be opened
};

struct IndexFileContents {
  IndexFileBytes MainIndex, MainGreekIndex, CustomIndex, CustomGreekIndex;
};

// The same load from bytes in memory; LoadEntryIndexes reads the files and
// calls it. CustomUnreadable: a user file is Unreadable or ReadFailed.
IndexLoadReport LoadEntryIndexesFromBytes(const IndexFileContents& files, EntryTables& tables,
                                          std::vector<std::string>& AdditionsList);
