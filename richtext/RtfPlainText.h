#pragma once
// The plain-C++ path of the rich-text layer, for the uses that only need text
// (the data builder, the developer checks, the full-text search): loads a
// stream as the rich-text control would, with its plain-text mode off, and
// gives the control's text. A stream that cannot be read as RTF is taken as
// plain text, so the text then begins with the RTF source itself.
#include <string>
#include <string_view>

// Windows-1253 bytes; paragraphs separated by CR LF.
std::string RtfPlainText(std::string_view stream);
