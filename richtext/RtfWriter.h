#pragma once
// The RTF serialization of a document, written the way a rich edit control
// writes its content: "{\rtf1\ansi\ansicpg1253\deff0" with a font table of
// the fonts the text uses, renumbered from 0 in order of use, each with its
// family and \fcharset; the colour table; then "\viewkind4\uc1\pard" and the
// text with \f, \fs, \b, \i, \ul, \cf, \super/\sub as they change, every byte
// above 0x7F as \'hh, paragraphs ended by "\par" and a line end.
// Reading the result back gives the same plain text.
#include <cstddef>
#include <string>

#include "richtext/RtfDocument.h"

namespace rtf {

// What a document without a font table (one loaded as plain text) is
// written with: the control's own font.
struct WriterDefaults {
  std::string fontName = "Arial";
  FontFamily family = FontFamily::Swiss;
  int halfPoints = 24;
};

std::string SaveRtf(const Document& doc, const WriterDefaults& defaults = {});

// Only the part of the document between two positions of its plain text
// (from inclusive, to exclusive), as a document of its own.
std::string SaveRtfRange(const Document& doc, std::size_t from, std::size_t to,
                         const WriterDefaults& defaults = {});

}  // namespace rtf
