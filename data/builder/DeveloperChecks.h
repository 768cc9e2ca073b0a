#pragma once
// The developer's two checks behind the main window's hidden buttons.
#include <filesystem>
#include <string>

#include "data/EntryTables.h"
#include "data/LetterTables.h"
#include "data/builder/Reporter.h"

// Reads every shipped description the way the display does and reports each
// one that does not read as rich text: "Problem with k=" and its table row.
// Rows of user entries (kind 'C') have their text in the user's own file and
// are skipped; the walk goes on until it has seen as many shipped rows as the
// letter table's last row of "z". A description longer than the 31,000 bytes
// the reader takes is reported as such and not read. False (and reported)
// when the description file cannot be opened, or when a description cannot
// be read whole (a read error, or a file that ends before it): the check
// ends there.
bool CheckAllDescriptions(const EntryTables& tables, const std::string& DescriptionHeader,
                          const LetterTables& letters, Reporter& reporter,
                          const std::filesystem::path& descrFile);

// The smallest and largest byte value in the lines of a text file; a byte that
// becomes the largest so far is never compared with the smallest, which
// starts at 200. Reports "smallest  -  largest".
struct ByteRange {
  int Smallest = 200;
  int Largest = 0;
};
// False (and reported) when the file cannot be opened or read.
bool CheckByteRange(const std::filesystem::path& file, Reporter& reporter, ByteRange* result = nullptr);
