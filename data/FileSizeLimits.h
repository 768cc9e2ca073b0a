#pragma once
// The largest data files the readers take. Each limit follows from the file's
// format, with room to spare, so that no real file is ever refused while a
// file of gigabytes (or one that never ends) is refused before it is read.
#include <cstdint>

#include "data/EntryTables.h"

// The widest index line any writer makes is a shipped English line: 149
// columns, a translation of at most 114 characters, CR LF (265 bytes). User
// lines are narrower (103 and 90 columns). Twice that leaves room for lines
// written by hand.
inline constexpr std::uint64_t MaxIndexLineBytes = 512;

// A table holds at most MaxTableEntries rows. Some lines make no row: a user
// addition, a user line held back behind one that names no shipped entry,
// the lines past a full table. At most as many again are allowed for them.
inline constexpr std::uint64_t MaxIndexLines = std::uint64_t{MaxTableEntries} * 2;

// Any of the four index files, shipped or the user's: about 29 MB.
inline constexpr std::uint64_t MaxIndexFileBytes = MaxIndexLineBytes * MaxIndexLines;

// Description offsets have 8 digits and lengths 16 bits: no text can begin
// past byte 99,999,999 of the file, nor run more than 65,535 bytes beyond it.
// The shipped and the user description files alike.
inline constexpr std::uint64_t MaxDescriptionFileBytes = 100'000'000 + 65'535;
