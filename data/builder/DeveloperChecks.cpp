/*
 * Carries out the two developer checks. The description walk reads each counted row's bytes from
 * the scrambled file, unscrambles them by their file position, wraps them in the description
 * header and hands the result to the rich-text converter. ReadDescription is the only step that
 * turns a row into bytes; it returns an empty string when the read is whole, so the walk can tell
 * a short or failed read from a good one. The byte-range check scans one text file line by line.
 */
#include "data/builder/DeveloperChecks.h"

#include <cstdint>
#include <string>

#include "data/FileSizeLimits.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "data/SearchKeys.h"
#include "data/builder/BuilderText.h"
#include "data/builder/DataBuilder.h"
#include "platform/RegularFile.h"
#include "richtext/RtfPlainText.h"

namespace {

// The row's description into `buffer`; what kept it from being read whole,
// or nothing.
std::string ReadDescription(const RegularFile& in, const TEntryRec& row, std::string& buffer) {
  // Cleared first so that a row with no description leaves nothing from the previous row in the
  // buffer.
  buffer.clear();
  if (row.DescrLength == 0) return {};
  // This is checked before the cast below, because a negative offset would become a huge unsigned
  // position.
  if (row.DescrOffset < 0) return "offset " + std::to_string(row.DescrOffset) + " lies before the file";
  if (!in.ReadAt(static_cast<std::uint64_t>(row.DescrOffset), row.DescrLength, buffer)) return "a read error";
  // ReadAt can return fewer bytes at the end of the file, so only the exact length counts as a
  // whole read.
  if (buffer.size() == row.DescrLength) return {};
  return "the file ends after " + std::to_string(buffer.size()) + " of the " + std::to_string(row.DescrLength) +
         " bytes at offset " + std::to_string(row.DescrOffset);
}

}  // namespace

bool CheckAllDescriptions(const EntryTables& tables, const std::string& DescriptionHeader,
                          const LetterTables& letters, Reporter& reporter,
                          const std::filesystem::path& descrFile) {
  RegularFile in;
  if (in.Open(descrFile, MaxDescriptionFileBytes) != RegularFileStatus::Ok) {
    reporter.Message("Cannot open " + descrFile.generic_string());
    return false;
  }
  // The walk stops after this many rows that are not 'C', whatever the table's size. For example,
  // if z's Last is 4000, the walk stops after 4000 shipped rows.
  const int shippedRows = letters.English['z' - 'a'].Last;
  const auto& table = tables.EntryTable;
  std::string buffer;
  int seen = 0;
  for (size_t k = 1; k < table.size() && seen < shippedRows; ++k) {
    const TEntryRec& row = table[k];
    if (row.Number == 0) break;  // the end of the table
    if (row.Kind == 'C') continue;
    ++seen;
    // A row that is too long still counts toward `seen`, but it is never read.
    if (row.DescrLength > MaxDescriptionLength) {
      reporter.Message("Description too long at k=" + std::to_string(k) + ": " + std::to_string(row.DescrLength) +
                       " bytes, more than " + std::to_string(MaxDescriptionLength));
      continue;
    }
    // A file cut or changed since the load gives fewer bytes than the row
    // names; the rest of the walk would say nothing true of it.
    const std::string problem = ReadDescription(in, row, buffer);
    if (!problem.empty()) {
      reporter.Message("Cannot read " + descrFile.generic_string() + " at k=" + std::to_string(k) + ": " + problem);
      return false;
    }
    // Scrambling is keyed to the 1-based file position, so a slice that starts at offset o begins
    // at position o + 1.
    std::string text = UnscrambleDescrText(row.DescrOffset + 1, buffer);
    std::string doc = DescriptionHeader + "\r\n" + TrimLeft(text) + " \\par \\par}" + "\r\n";
    std::string plain = RtfPlainText(doc);
    // If the converter's output still starts with "{\rtf", the document was not taken as rich
    // text.
    if (plain.compare(0, 5, "{\\rtf") == 0) reporter.Message("Problem with k=" + std::to_string(k));
  }
  return true;
}

bool CheckByteRange(const std::filesystem::path& file, Reporter& reporter, ByteRange* result) {
  TextFileReader reader;
  if (!reader.Open(file)) {
    reporter.Message("Cannot open " + file.generic_string());
    return false;
  }
  ByteRange r;
  try {
    std::string line;
    while (reader.ReadLine(line)) {
      for (unsigned char b : line) {
        if (b > r.Largest)
          r.Largest = b;
        else if (b < r.Smallest)
          r.Smallest = b;
      }
    }
  } catch (const std::exception&) {
    reporter.Message("Cannot read " + file.generic_string());
    return false;
  }
  // An empty file still reports "200  -  0", because the starting values are never changed.
  reporter.Message(std::to_string(r.Smallest) + "  -  " + std::to_string(r.Largest));
  if (result) *result = r;
  return true;
}
