#pragma once
// Windows-1253 (Greek) is the one encoding of every text this program keeps in
// memory and in files. Text becomes Unicode only where a widget shows it or a
// user types it; these functions are that edge.
//
// Bytes the code page leaves unassigned (0x81, 0x88, 0x8A, 0x8C-0x90, 0x98,
// 0x9A, 0x9C-0x9F, 0xAA, 0xD2, 0xFF) decode to the private-use code point
// U+F700 + byte, and encode back to the same byte, so a user's file that holds
// them survives any round trip through a widget unchanged.
// A character the code page cannot hold encodes to '?'. Callers that must
// see Greek typed with oxia or combining accents normalise to NFC first
// (the Qt edge does), which turns those into the tonos letters the code page has.
#include <string>
#include <string_view>

namespace cp1253 {

// The private-use block that carries the unassigned bytes.
inline constexpr char32_t UnassignedBase = 0xF700;

char32_t ToUnicode(unsigned char byte);
// True when the code point has a byte; the byte is written to `out`.
bool FromUnicode(char32_t cp, unsigned char& out);
bool IsAssigned(unsigned char byte);

std::u16string DecodeUtf16(std::string_view bytes);
std::string EncodeUtf16(std::u16string_view text, char replacement = '?');

std::string ToUtf8(std::string_view bytes);
std::string FromUtf8(std::string_view utf8, char replacement = '?');

}  // namespace cp1253
