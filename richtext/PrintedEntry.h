#pragma once
// The document the print command prints: the description's RTF as the
// display control saves it, with a copyright heading and a table of the
// headword, its translation and the description put in front of its body.
// Windows-1253 bytes throughout.
#include <string>
#include <string_view>

// The printed document's copyright heading.
inline constexpr std::string_view PrintCopyrightLine = "Copyright \xA9 \xC5\xEA\xE4\xFC\xF3\xE5\xE9\xF2 Velmora";
// At most this much of the description's RTF is printed.
inline constexpr std::size_t MaxPrintedBody = 20000;

// Every byte as \'HH (upper-case hex); an empty text gives nothing.
std::string HexEscapeRtf(std::string_view text);

// The text as a string list reads it back and joins it: every line (split
// at CR LF, CR or LF) followed by CR LF.
std::string JoinedLines(std::string_view text);

// The font number the inserted texts use: the one-digit font declared
// nearest before the first "\fcharset161"; '0' when there is none.
char PrintFontNumber(std::string_view rtf);

// The three lines of the printed document, each followed by CR LF: the
// heading line (the description's head, the copyright line, the headword
// and translation rows and the opening of the description row), the
// description's body from the split point on (at most MaxPrintedBody
// characters), and "}}}".
std::string PrintedEntryDocument(std::string_view descriptionRtf, std::string_view headwordCell,
                                 std::string_view translationCell,
                                 std::string_view copyrightLine = PrintCopyrightLine);
