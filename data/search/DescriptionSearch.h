#pragma once
// The full-text search: every description of the entry table, from the
// shipped and the user description file, restored, turned into plain text,
// keyed and tested for a whole word. The window only shows the found rows.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntryTables.h"
#include "data/search/EntrySearch.h"
#include "platform/RegularFile.h"

// One full-text search lists at most this many rows.
inline constexpr int MaxFullTextHits = 32000;

// The word as it is looked for: in Greek its letters folded (and trimmed at
// both ends), in English only A-Z lower-cased, trailing blanks kept.
std::string FullTextNeedle(std::string_view word, bool greekMode);

struct FullTextSources {
  std::string Header;      // the description header ("{" + 511 bytes)
  std::string MainFile;    // the shipped description file
  std::string CustomFile;  // the user description file; empty or missing: none
  // When given, the user description file as the caller holds it open (the
  // one its tables were loaded with), read in place of CustomFile.
  const HeldRegularFile* HeldCustom = nullptr;
};

struct FullTextResult {
  std::vector<ListRow> Rows;  // headword (" *" for a user entry) and EntryTable row, in table order
  bool MainOpened = false;    // false: the shipped file could not be read, nothing was searched
  bool Stopped = false;       // keepGoing said no: the rows so far
  // Rows with a text that could not be read, which the search went past: a
  // description outside its file skips its row; an addition that cannot be
  // read leaves the entry's own description to be searched alone.
  int Unreadable = 0;
};

// The two description files of one search, each read once, whole, when
// this is made and kept until it goes.
class FullTextFiles {
 public:
  explicit FullTextFiles(const FullTextSources& sources);
  ~FullTextFiles();
  FullTextFiles(const FullTextFiles&) = delete;
  FullTextFiles& operator=(const FullTextFiles&) = delete;

  bool MainOpen() const { return main_.open; }
  bool CustomOpen() const { return custom_.open; }
  // The user description file is there but was not read (no plain file,
  // too large, or unreadable).
  bool CustomRefused() const { return custom_.refused; }
  std::string_view Main() const { return {main_.data, main_.size}; }
  std::string_view Custom() const { return {custom_.data, custom_.size}; }
  const std::string& Header() const { return header_; }

 private:
  struct Mapping {
    const char* data = nullptr;
    size_t size = 0;
    bool open = false;
    bool refused = false;
  };
  static Mapping Map(const std::string& path);
  static Mapping Map(const RegularFile& file, RegularFileStatus status);
  std::string header_;
  Mapping main_, custom_;
};

// Searches `tables` from row 1 to the first row with Number 0, and stops at
// MaxFullTextHits hits. `additions` is the window's AdditionsList.
// A description or addition lying outside its file, or an unreadable
// additions item, is passed over and counted in Unreadable. A user
// description file that is missing is no such text: user entries then have
// no text, and additions are left out. One that is there but cannot be read
// leaves them out too, and counts each of its texts in Unreadable.
// `keepGoing`, when given, is asked on the calling thread now and then (first
// before row 1); false ends the search there. A few helper threads share the
// rows; the result is the same as one thread's.
FullTextResult SearchDescriptions(const EntryTables& tables, const std::vector<std::string>& additions,
                                  const FullTextFiles& files, std::string_view needle, bool greekMode,
                                  const std::function<bool()>& keepGoing = {});
// The same, opening the files first.
FullTextResult SearchDescriptions(const EntryTables& tables, const std::vector<std::string>& additions,
                                  const FullTextSources& sources, std::string_view needle, bool greekMode,
                                  const std::function<bool()>& keepGoing = {});

// How many texts a user addition's AdditionsList item names: one per 13
// characters (an entry with several addition lines has several, shown one
// after the other); 0 when the item is not made of whole pieces.
size_t AdditionPieces(std::string_view item);
// Offset (1-based) and length of text `piece` of a user addition from its
// AdditionsList item (8 digits, then 5; leading blanks allowed).
bool ParseAdditionItem(std::string_view item, long long& offset, long long& length, size_t piece = 0);
