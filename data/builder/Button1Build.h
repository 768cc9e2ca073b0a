#pragma once
// The whole developer build behind the main window's hidden Button1: the
// unscrambled files from the sources, then the three shipped files.
#include <filesystem>

#include "data/LetterTables.h"
#include "data/builder/BuilderState.h"
#include "data/builder/Reporter.h"

// Works in `folder` (the program folder): reads utils/Docs/OLO2.tbo and
// utils/Docs/Greek.txt, writes Data/*_un.tbo, then Data/NorvikaI.tbo,
// Data/NorvikaHI.tbo and Data/Norvika.tbo. The shipped files are replaced only
// after a complete build, and only by complete files. True when they were.
bool RunButton1Build(Reporter& reporter, const LetterTables& letters, BuilderState& state,
                     const std::filesystem::path& folder = ".");
