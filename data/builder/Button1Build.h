#pragma once
// The whole developer build: the unscrambled files from the sources, then the
// three shipped files.
#include <filesystem>

#include "data/LetterTables.h"
#include "data/builder/BuilderState.h"
#include "data/builder/Reporter.h"

// Works in `folder` (the program folder): reads utils/Docs/OLO2.tbo and
// utils/Docs/Greek.txt, makes Data/*_un.tbo, Data/NorvikaI.tbo,
// Data/NorvikaHI.tbo and Data/Norvika.tbo beside their places first, and
// moves them all into place only when the whole build succeeded. After a
// stop, a refusal, a Greek list without Greek rows or any failure no file is
// replaced, and the last message says so. True when they were replaced.

// The last message of every build that replaced nothing.
inline constexpr const char* BuildNotDoneMessage = "Build not done: the data files were not replaced";

// The main window's hidden Button1: looks letters up in the program's own
// tables, and refuses data that they do not describe.
bool RunButton1Build(Reporter& reporter, const LetterTables& letters, BuilderState& state,
                     const std::filesystem::path& folder = ".");

// A dictionary from its sources alone: the letter tables are made from what
// the build reads (see BuildDataFiles) and left in `tables`.
bool BuildFromSources(Reporter& reporter, BuilderState& state, LetterTables& tables,
                      const std::filesystem::path& folder = ".");
