#pragma once
// The three scrambling rules of the data files. Every rule keeps the length of
// what it scrambles, so offsets and lengths recorded for the plain text hold for
// the stored bytes too. Each function returns a new string; a NUL byte ends the
// input as described per function.
#include <string>
#include <string_view>

// One line of a shipped index file; Key is its 1-based line number.
// A NUL and everything after it is left unchanged.
std::string UnscrambleIndexLine(int Key, std::string_view Line);
std::string ScrambleIndexLine(int Key, std::string_view Line);
// UnscrambleIndexLine written into `out` (its capacity reused), for loops
// over many lines. `Line` must not view into `out`.
// `mayHoldNul` false promises that Line holds no NUL (the caller has looked
// through the whole file once), which spares looking for one per line.
void UnscrambleIndexLineInto(int Key, std::string_view Line, std::string& out, bool mayHoldNul = true);

// A stretch of the shipped description file; StartPos is the absolute 1-based
// file position of its first byte. The result ends before the first NUL.
std::string UnscrambleDescrText(int StartPos, std::string_view Text);
// The same written into `out` (its capacity reused), for loops over many
// descriptions. `Text` must not view into `out`.
void UnscrambleDescrTextInto(long long StartPos, std::string_view Text, std::string& out);
// The forward rule for one byte at absolute 1-based position Pos.
unsigned char ScrambleDescrByte(long long Pos, unsigned char Plain);

// One user index line or one user text as a whole: Unscramble false scrambles
// (writing), true restores (reading). The result ends before the first NUL.
std::string ScrambleUserText(std::string_view Text, bool Unscramble);
