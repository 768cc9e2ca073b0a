#pragma once
// Lays the reader's document model out as a QTextDocument, and keeps the map
// between the QTextDocument's positions and the positions of the document's
// plain text (Windows-1253 bytes, paragraph breaks as CR LF).
#include <QFont>
#include <QTextDocument>
#include <cstddef>
#include <vector>

#include "richtext/RtfDocument.h"

namespace rtf {

// Where the family named in a font table is looked for: the name with any
// script suffix of the old Windows font names removed ("Arial Greek" is
// Arial), left to fontconfig, which gives metric-compatible or Greek-capable
// stand-ins, with the table's family as the fallback hint.
QString FontFamilyName(const Font& font);
QFont::StyleHint FontStyleHint(FontFamily family);

class PositionMap {
 public:
  struct Anchor {
    int qt;             // position in the QTextDocument
    std::size_t text;   // position in the plain text
    std::size_t length; // characters that follow one for one
  };
  void Clear() { anchors_.clear(); }
  void Add(int qt, std::size_t text, std::size_t length) { anchors_.push_back({qt, text, length}); }
  // A position inside a break that the other side does not have maps to
  // the end of the text before it.
  std::size_t ToText(int qt) const;
  int ToQt(std::size_t text) const;

 private:
  std::vector<Anchor> anchors_;
};

// Fills `out` (cleared first) with the document. A document loaded as plain
// text takes the QTextDocument's default font; an RTF document its own fonts.
void LayOut(const Document& doc, QTextDocument& out, PositionMap& map);

}  // namespace rtf
