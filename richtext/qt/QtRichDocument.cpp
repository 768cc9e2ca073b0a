/*
 * Turns the document model into a QTextDocument and records a PositionMap between Qt positions and
 * byte positions of the plain text. LayOut clears both and runs Builder, which walks the blocks in
 * order. A paragraph becomes a text block, and consecutive rows with the same cell edges become
 * one QTextTable. Each inserted piece adds an anchor; runs of one-for-one characters get a length,
 * while breaks take 2 bytes in the text but one position in Qt and are bridged by anchors of
 * length 0. ToText and ToQt binary-search the anchors, so they rely on both coordinates rising in
 * the order Add is called.
 */
#include "richtext/qt/QtRichDocument.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>

#include "platform/qt/QtText.h"

namespace rtf {
namespace {

// Twips to the document's pixels (96 per inch).
constexpr double kTwipsPerPixel = 15.0;

// Only an RTF document sets a font family and size; a plain-text document keeps the
// QTextDocument's default font. A size of 24 half-points becomes 12 pt. Colour index 0, an
// out-of-range index and an automatic entry all leave Qt's default foreground.
QTextCharFormat CharFormatOf(const Document& doc, const CharFormat& f) {
  QTextCharFormat q;
  if (doc.loadedAsRtf) {
    const Font* font = doc.FindFont(f.font < 0 ? doc.defaultFont : f.font);
    if (font == nullptr) font = doc.FindFont(doc.defaultFont);
    if (font != nullptr) {
      q.setFontFamilies(QStringList{FontFamilyName(*font)});
      q.setFontStyleHint(FontStyleHint(font->family));
    }
    q.setFontPointSize(f.halfPoints / 2.0);
  }
  q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  q.setFontItalic(f.italic);
  q.setFontUnderline(f.underline);
  if (f.color > 0 && static_cast<std::size_t>(f.color) < doc.colors.size() && !doc.colors[f.color].automatic) {
    const Color& c = doc.colors[f.color];
    q.setForeground(QColor(c.red, c.green, c.blue));
  }
  if (f.vertical == VerticalPosition::Super) q.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (f.vertical == VerticalPosition::Sub) q.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  return q;
}

QTextBlockFormat BlockFormatOf(const ParaFormat& p) {
  QTextBlockFormat b;
  switch (p.alignment) {
    case Alignment::Left: b.setAlignment(Qt::AlignLeft); break;
    case Alignment::Center: b.setAlignment(Qt::AlignHCenter); break;
    case Alignment::Right: b.setAlignment(Qt::AlignRight); break;
    case Alignment::Justify: b.setAlignment(Qt::AlignJustify); break;
  }
  // At 15 twips per pixel, \li720 becomes a 48 px margin. Negative left and right indents are
  // clamped to 0, while a negative first-line indent (a hanging indent) is kept.
  b.setLeftMargin(std::max(0, p.leftIndent) / kTwipsPerPixel);
  b.setRightMargin(std::max(0, p.rightIndent) / kTwipsPerPixel);
  b.setTextIndent(p.firstLineIndent / kTwipsPerPixel);
  b.setTopMargin(p.spaceBefore / kTwipsPerPixel);
  b.setBottomMargin(p.spaceAfter / kTwipsPerPixel);
  return b;
}

class Builder {
 public:
  Builder(const Document& doc, QTextDocument& out, PositionMap& map) : doc_(doc), out_(out), map_(map) {}

  void Run() {
    QTextCursor c(&out_);
    // QTextDocument starts with one empty block, and the cursor also sits in one after a table.
    // Reusing that block for the next paragraph avoids a stray empty line.
    bool fresh = true;  // the cursor's block is empty and still to be used
    const auto& blocks = doc_.blocks;
    for (std::size_t i = 0; i < blocks.size();) {
      if (!blocks[i].isRow) {
        Paragraph(c, blocks[i].paragraph, fresh);
        fresh = false;
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      while (j < blocks.size() && blocks[j].isRow && SameShape(blocks[i], blocks[j])) ++j;
      // A table goes in a block of its own: Qt lays the block it is
      // inserted into under the table, which would hide an empty paragraph.
      if (!fresh) c.insertBlock();
      Table(c, i, j);
      // This moves past the table into the block Qt places after it, which the next paragraph then
      // reuses.
      c.movePosition(QTextCursor::End);
      fresh = true;
      i = j;
    }
  }

 private:
  static bool SameShape(const Block& a, const Block& b) {
    if (a.cells.size() != b.cells.size()) return false;
    for (std::size_t k = 0; k < a.cells.size(); ++k)
      if (a.cells[k].rightEdge != b.cells[k].rightEdge) return false;
    return true;
  }

  // The block's char format is taken from the first run, or from the mark format for an empty
  // paragraph, so that an empty line gets its own height. The length-0 anchor at the block start
  // makes the Qt block separator and the text's CR LF meet at p.textStart.
  void Paragraph(QTextCursor& c, const rtf::Paragraph& p, bool fresh) {
    const QTextCharFormat first =
        CharFormatOf(doc_, p.runs.empty() ? p.markFormat : p.runs.front().format);
    if (fresh) {
      c.setBlockFormat(BlockFormatOf(p.format));
      c.setBlockCharFormat(first);
    } else {
      c.insertBlock(BlockFormatOf(p.format), first);
    }
    map_.Add(c.position(), p.textStart, 0);
    for (const rtf::Run& r : p.runs) {
      const QTextCharFormat f = CharFormatOf(doc_, r.format);
      if (r.kind == Run::Kind::LineBreak) {
        c.insertText(QString(QChar::LineSeparator), f);
        // The line separator is one Qt position but CR LF is two text bytes, so the next anchor
        // jumps the text position by 2.
        map_.Add(c.position(), r.textStart + 2, 0);  // after the CR LF
        continue;
      }
      if (r.text.empty()) continue;
      Text(c, r, f);
    }
  }

  // A run's text, with the characters the code page lacks in their places.
  // One beyond 16 bits takes two positions in the view and one in the text,
  // so the text goes in pieces around it.
  void Text(QTextCursor& c, const rtf::Run& r, const QTextCharFormat& f) {
    const auto& wide = doc_.wide;
    auto w = std::lower_bound(wide.begin(), wide.end(), r.textStart,
                              [](const WideChar& x, std::size_t at) { return x.at < at; });
    const std::size_t end = r.textStart + r.text.size();
    QString q = ToQ(r.text);
    std::size_t from = 0;  // where the piece not yet inserted begins, in the run
    // Inserts the run's bytes [from, to) with an anchor of that length. For example, a run at 100
    // with a wide character beyond 16 bits at 102 gives an anchor (q, 100, 2), then anchors (q+2,
    // 102, 0) and (q+4, 103, 0) around the surrogate pair, and finally (q+4, 103, 1).
    auto piece = [&](std::size_t to) {
      if (to <= from) return;
      map_.Add(c.position(), r.textStart + from, to - from);
      c.insertText(q.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(to - from)), f);
    };
    for (; w != wide.end() && w->at < end; ++w) {
      const std::size_t k = w->at - r.textStart;
      if (w->codePoint < 0x10000) {
        // A character within 16 bits takes one position on both sides, so it replaces the byte in
        // place and needs no anchor of its own.
        q[static_cast<qsizetype>(k)] = QChar(static_cast<char16_t>(w->codePoint));
        continue;
      }
      piece(k);
      map_.Add(c.position(), w->at, 0);
      c.insertText(QString::fromUcs4(&w->codePoint, 1), f);
      map_.Add(c.position(), w->at + 1, 0);  // a position between the halves is none of the text's
      from = k + 1;
    }
    piece(r.text.size());
  }

  void Table(QTextCursor& c, std::size_t from, std::size_t to) {
    const Block& shape = doc_.blocks[from];
    const int cols = static_cast<int>(shape.cells.size());
    const int rows = static_cast<int>(to - from);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(1);
    tf.setCellSpacing(0);
    tf.setAlignment(Qt::AlignLeft);
    QList<QTextLength> widths;
    int left = 0;
    for (const TableCell& cell : shape.cells) {
      // Each width is the distance from the previous right edge. For example, edges 1440 and 2880
      // give 96 px each. A width that would be under 8 px, including one from an edge lying left
      // of an earlier one, becomes 8 px.
      widths.append(QTextLength(QTextLength::FixedLength, std::max(8.0, (cell.rightEdge - left) / kTwipsPerPixel)));
      left = std::max(left, cell.rightEdge);
    }
    tf.setColumnWidthConstraints(widths);
    QTextTable* table = c.insertTable(rows, cols, tf);
    for (int r = 0; r < rows; ++r) {
      const Block& row = doc_.blocks[from + r];
      for (int k = 0; k < cols; ++k) {
        QTextCursor cc = table->cellAt(r, k).firstCursorPosition();
        bool fresh = true;
        // The first paragraph reuses the block every new cell starts with; a cell without
        // paragraphs stays empty.
        for (const rtf::Paragraph& p : row.cells[k].paragraphs) {
          Paragraph(cc, p, fresh);
          fresh = false;
        }
      }
    }
  }

  const Document& doc_;
  QTextDocument& out_;
  PositionMap& map_;
};

}  // namespace

// Only the first matching suffix is removed, regardless of case, and a name that is empty after
// trimming gives Arial.
QString FontFamilyName(const Font& font) {
  QString name = ToQ(font.name).trimmed();
  static const char* const kScripts[] = {" Greek", " CE", " Cyr", " Baltic", " Tur", " Western"};
  for (const char* s : kScripts) {
    if (name.endsWith(QLatin1String(s), Qt::CaseInsensitive)) {
      name.chop(static_cast<int>(qstrlen(s)));
      break;
    }
  }
  return name.isEmpty() ? QStringLiteral("Arial") : name;
}

QFont::StyleHint FontStyleHint(FontFamily family) {
  switch (family) {
    case FontFamily::Roman: return QFont::Serif;
    case FontFamily::Modern: return QFont::TypeWriter;
    case FontFamily::Script: return QFont::Cursive;
    case FontFamily::Decor: return QFont::Decorative;
    // Swiss, Tech, Bidi and Nil all map to sans serif.
    default: return QFont::SansSerif;
  }
}

// Uses the last anchor at or before qt; positions past that anchor's length stay at its end. For
// example, with an anchor (10, 40, 5), qt 13 gives 43 and qt 17 gives 45. A position before the
// first anchor gives 0.
std::size_t PositionMap::ToText(int qt) const {
  auto it = std::upper_bound(anchors_.begin(), anchors_.end(), qt,
                             [](int p, const Anchor& a) { return p < a.qt; });
  if (it == anchors_.begin()) return 0;
  --it;
  return it->text + std::min<std::size_t>(static_cast<std::size_t>(qt - it->qt), it->length);
}

// The mirror of ToText. For example, with anchors (0, 0, 5) and (6, 7, 0) around a CR LF at bytes
// 5 and 6, text position 6 clamps to qt 5, the end of the paragraph.
int PositionMap::ToQt(std::size_t text) const {
  auto it = std::upper_bound(anchors_.begin(), anchors_.end(), text,
                             [](std::size_t t, const Anchor& a) { return t < a.text; });
  if (it == anchors_.begin()) return 0;
  --it;
  return it->qt + static_cast<int>(std::min(text - it->text, it->length));
}

void LayOut(const Document& doc, QTextDocument& out, PositionMap& map) {
  // The document and the map are cleared together so that no anchor from an earlier layout
  // remains.
  out.clear();
  map.Clear();
  Builder(doc, out, map).Run();
}

}  // namespace rtf
