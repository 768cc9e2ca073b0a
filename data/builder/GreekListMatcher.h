#pragma once
// Matches every line of the developer's Greek list ("Greek = English" or
// "Greek = English = compared Greek") to an English entry of BuildEntries,
// fills BuildGreekEntries and the entries' GreekLinks slots, and writes the
// two reports for the developer into reportFolder.
#include <filesystem>

#include "data/LetterTables.h"
#include "data/builder/BuilderState.h"
#include "data/builder/Reporter.h"

#include <string>

// How a matching that gave 0 ended, for the caller to say so: the matching
// itself reports only its stops.
struct GreekMatchOutcome {
  bool Stopped = false;  // one of the stops, already reported
  std::string Failure;   // an error that ended it unreported: what it was
};

// Returns the number of BuildGreekEntries rows filled from row 1 on; 0 after a
// stop (reported) or an error (not reported). Expects the GreekLinks slots and
// the Greek rows to be clear, as BuildDataFiles leaves them.
int MatchGreekList(const std::filesystem::path& GreekListFile, BuilderState& state,
                   const LetterTables& letters, Reporter& reporter,
                   const std::filesystem::path& reportFolder, GreekMatchOutcome* outcome = nullptr);
