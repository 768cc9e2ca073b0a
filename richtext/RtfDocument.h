#pragma once
// What the RTF reader makes of a document: the font and colour tables, and the
// text as paragraphs of formatted runs and table rows of cells. Every run and
// paragraph knows where its text stands in the document's plain text, so a
// view that shows the document can translate its own positions into positions
// of that text. All text is Windows-1253 bytes; a character the code page
// cannot hold stands there as '?', and the document keeps what it is beside
// the text, so a view can show it and a copy can carry it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace rtf {

enum class FontFamily : std::uint8_t { Nil, Roman, Swiss, Modern, Script, Decor, Tech, Bidi };

struct Font {
  int number = 0;          // the \fN of the font table
  std::string name;        // as written, without the closing ';'
  int charset = 1;         // \fcharsetN; 1 = default
  FontFamily family = FontFamily::Nil;
};

struct Color {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool automatic = true;  // the empty first entry: the text's own colour
};

enum class VerticalPosition : std::uint8_t { Normal, Super, Sub };

// A font of -1 is the document's default font (\deff).
struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  VerticalPosition vertical = VerticalPosition::Normal;
  int font = -1;
  int halfPoints = 24;  // \fs
  int color = 0;        // index into the colour table; 0 = automatic
  bool operator==(const CharFormat&) const = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };

// Lengths in twips, as RTF gives them.
struct ParaFormat {
  Alignment alignment = Alignment::Left;
  int leftIndent = 0;       // \li
  int rightIndent = 0;      // \ri
  int firstLineIndent = 0;  // \fi
  int spaceBefore = 0;      // \sb
  int spaceAfter = 0;       // \sa
  bool inTable = false;     // \intbl
  bool operator==(const ParaFormat&) const = default;
};

struct Run {
  enum class Kind : std::uint8_t { Text, LineBreak };
  Kind kind = Kind::Text;
  std::string text;        // empty for a line break
  CharFormat format;
  std::size_t textStart = 0;  // of `text` (or of the line break's CR LF) in Document::text
};

struct Paragraph {
  ParaFormat format;
  CharFormat markFormat;  // in effect at the paragraph's end: an empty paragraph's height
  std::vector<Run> runs;
  std::size_t textStart = 0;  // where the paragraph's first character stands
  bool ended = false;         // closed by a paragraph break (CR LF in the text)
};

struct TableCell {
  std::vector<Paragraph> paragraphs;
  int rightEdge = 0;   // \cellx in twips from the row's left edge
  bool ended = true;   // closed by \cell (TAB in the text)
};

struct Block {
  bool isRow = false;
  Paragraph paragraph;           // when !isRow
  std::vector<TableCell> cells;  // when isRow
  bool rowEnded = false;         // closed by \row (CR LF in the text), not by what followed it
};

// Where a run's text ends in Document::text (a line break takes CR LF).
inline std::size_t RunEnd(const Run& r) {
  return r.textStart + (r.kind == Run::Kind::LineBreak ? 2 : r.text.size());
}
// Where a paragraph's own text ends: its break, when it has one, starts there.
inline std::size_t ParagraphEnd(const Paragraph& p) {
  return p.runs.empty() ? p.textStart : RunEnd(p.runs.back());
}

// A character of the text that Windows-1253 cannot hold: the text has '?'
// at `at`, the character itself is `codePoint`.
struct WideChar {
  std::size_t at = 0;
  char32_t codePoint = 0;
  bool operator==(const WideChar&) const = default;
};

struct Document {
  std::vector<Font> fonts;
  std::unordered_map<int, std::size_t> fontIndex;  // \fN -> its first entry in `fonts`
  int defaultFont = 0;  // \deffN
  std::vector<Color> colors;
  std::vector<Block> blocks;
  std::string text;      // the plain text, exactly as RtfPlainText gives it
  std::vector<WideChar> wide;  // ascending `at`; positions in `text`
  bool loadedAsRtf = false;

  const Font* FindFont(int number) const;  // nullptr when the table lacks it
  // The characters between two positions of `text` (from inclusive, to
  // exclusive) as they are, UTF-16: the code page's characters and the
  // wide ones in their places.
  std::u16string UnicodeText(std::size_t from, std::size_t to) const;
  void AddFont(Font font);
  void Clear();
};

}  // namespace rtf
