#pragma once
// Small text helpers of the builder, on Windows-1253 bytes. Positions in the
// builder's rules are 1-based; these keep the rules readable in 0-based C++.
#include <string>
#include <string_view>

namespace buildtext {

// Trimming and A-Z lower-casing are the search keys' own helpers
// (TrimBoth, TrimLeft, LowerAZ in data/SearchKeys.h).
// Replaces the first occurrence of `from`; false when there was none.
bool ReplaceFirst(std::string& s, std::string_view from, std::string_view to);
// At most `width` characters.
std::string Cut(std::string_view s, size_t width);
// Every control byte inside a field becomes a blank, so an index line keeps
// one line and scrambles without line breaks.
std::string BlankControls(std::string_view s);
// Zero-padded decimal of exactly `width` digits (the caller checks the range).
std::string Digits(long long value, int width);
// Pads with blanks to `width` characters.
std::string PadRight(std::string_view s, size_t width);

}  // namespace buildtext
