#pragma once
// Turns the developer's rich-text source (line 1 the description file's RTF
// header, then one entry per line: "headword [translation]. description")
// and the Greek list into the three unscrambled data files.
#include <filesystem>

#include "data/LetterTables.h"
#include "data/builder/BuilderState.h"
#include "data/builder/Reporter.h"

enum class BuildResult {
  Completed,    // all three files written, "ok" reported
  Stopped,      // a source line without "[" or "]"; the files hold what was written before it
  Refused,      // the source would give files the reader cannot read back; reported why
  Failed,       // a file could not be opened, read or written; reported which
  NoGreekRows,  // the Greek list stopped, failed or matched nothing; reported which
};

// Limits of what the reader of the shipped files takes back.
inline constexpr int HeaderLength = 511;
inline constexpr int MaxDescriptionLength = 31000;
inline constexpr int MaxIndexTranslations = 999;
inline constexpr long long MaxDescrOffset = 99999999;  // 8 digits in the index

// Clears `state` first, then fills its rows. Messages go to `reporter`: the
// offending line, the 26 boxes of the letters' last rows, the stops of the
// Greek list matching, "ok". The matching's reports go into reportFolder.
// A Greek list that gives no Greek row ends the build without "ok": a
// dictionary without its Greek side is no result.
//
// With `derived`, the build looks letters up in tables made from what it
// reads instead of `letters`: the English ranges from the source's headwords
// before the Greek list is matched, the Greek ranges from the Greek rows
// after; it refuses rows out of alphabetical order or without a start
// letter, and leaves the tables in *derived.
BuildResult BuildDataFiles(const std::filesystem::path& SourceFile,
                           const std::filesystem::path& GreekListFile,
                           const std::filesystem::path& EnglishIndexFile,
                           const std::filesystem::path& DescrFile,
                           const std::filesystem::path& GreekIndexFile, BuilderState& state,
                           const LetterTables& letters, Reporter& reporter,
                           const std::filesystem::path& reportFolder, LetterTables* derived = nullptr);

// Headword and translation of one source line, as the builder takes them from
// the line's plain text; and where the description starts in the raw line.
struct SourceEntry {
  std::string Headword;     // trimmed, cut to 123
  std::string Translation;  // trimmed, cut to 114
  std::string Description;  // raw RTF after the first "]"
};
// `header` is line 1 of the source; `line` must hold "[" and "]". Removes up to
// four "\-" before anything else.
SourceEntry ParseSourceLine(const std::string& header, std::string line);
