#pragma once
// Pure text functions that turn headwords and typed text into comparable keys.
// Windows-1253 bytes; every function reads its text up to its end or a NUL.
#include <string>
#include <string_view>

std::string GreekSearchKey(std::string_view Text, bool SkipLeadingDigits);
std::string EnglishSearchKey(std::string_view Text, bool SkipLeadingDigits);
std::string FoldGreek(std::string_view Text);
bool ContainsWholeWord(std::string_view Text, std::string_view Word);

// Helpers shared by the searches.
std::string TrimBoth(std::string_view s);   // removes bytes <= 0x20 at both ends
std::string_view TrimView(std::string_view s);  // TrimBoth without a copy
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string LowerAZ(std::string_view s);    // only A-Z change
// The system's lower-casing for the Greek code page: A-Z and the Greek capitals.
std::string LowerCp1253(std::string_view s);

// The fold tables: the byte at position i of a "from" string becomes the byte
// at position i of its "to" string. The key tables also turn the fourteen
// punctuation characters into blanks, which GreekSearchKey then drops.
extern const std::string_view KeyFoldFrom;    // 57 bytes
extern const std::string_view KeyFoldTo;
extern const std::string_view GreekFoldFrom;  // 43 bytes
extern const std::string_view GreekFoldTo;

// Byte-level forms for scans that compare many rows: no allocation per call.
inline unsigned char LowerAZByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 0x20) : c;
}
unsigned char LowerCp1253Byte(unsigned char c);
// GreekSearchKey written into `out` (its old content is replaced, its
// capacity reused). `Text` must not view into `out`.
void GreekSearchKeyInto(std::string_view Text, bool SkipLeadingDigits, std::string& out);
void EnglishSearchKeyInto(std::string_view Text, bool SkipLeadingDigits, std::string& out);
