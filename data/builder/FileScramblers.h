#pragma once
// Scramble the unscrambled data files into the shipped ones. Each writes a
// temporary file beside Dst, reads it back to prove the reader restores the
// source exactly, and only then renames it over Dst, so Dst is either the old
// file or the complete new one. Failures throw std::runtime_error.
#include <filesystem>

#include "data/builder/Reporter.h"

// Line n of Src becomes ScrambleIndexLine(n, line) as line n of Dst.
void ScrambleIndexFile(const std::filesystem::path& Src, const std::filesystem::path& Dst);

// Every byte of Src, CR and LF included, scrambled for its 1-based file
// position; then reports "ok".
void ScrambleDescrFile(const std::filesystem::path& Src, const std::filesystem::path& Dst, Reporter& reporter);
