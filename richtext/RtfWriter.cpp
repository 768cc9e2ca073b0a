/*
 * Serializes the document model into RTF text. Writer::Write first collects the fonts the runs use
 * into a table renumbered from 0 (CollectFonts, Use, index_), then writes the header, the font and
 * colour tables, and the blocks. WriteFormat and WriteParaFormat emit only the control words whose
 * values differ from the state in cur_, curSize_ and curPara_. space_ records whether the last
 * output was a control word, so that following text gets a delimiting blank. SaveRtfRange builds a
 * separate Document from a range of the plain text with Clip and Touches, then writes it through
 * the same Writer.
 */
#include "richtext/RtfWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace rtf {
namespace {

// Nil, and any value the switch does not list, falls through to \fnil.
const char* FamilyWord(FontFamily f) {
  switch (f) {
    case FontFamily::Roman: return "\\froman";
    case FontFamily::Swiss: return "\\fswiss";
    case FontFamily::Modern: return "\\fmodern";
    case FontFamily::Script: return "\\fscript";
    case FontFamily::Decor: return "\\fdecor";
    case FontFamily::Tech: return "\\ftech";
    case FontFamily::Bidi: return "\\fbidi";
    case FontFamily::Nil: break;
  }
  return "\\fnil";
}

void AppendInt(std::string& out, long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%ld", v);
  out += buf;
}

// The three RTF specials are escaped with a backslash, tab becomes \tab, and 0xA0 and 0xAD become
// their control symbols. Every other byte below 0x20 or above 0x7F becomes \'hh in lowercase hex;
// for example, 0xE1 is written as \'e1.
void AppendEscaped(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  for (unsigned char b : bytes) {
    switch (b) {
      case '\\': out += "\\\\"; break;
      case '{': out += "\\{"; break;
      case '}': out += "\\}"; break;
      case '\t': out += "\\tab "; break;
      case 0xA0: out += "\\~"; break;
      case 0xAD: out += "\\-"; break;
      default:
        if (b >= 0x80 || b < 0x20) {
          out += "\\'";
          out += kHex[b >> 4];
          out += kHex[b & 15];
        } else {
          out += static_cast<char>(b);
        }
    }
  }
}

// A character the code page lacks, as \uN with '?' for readers that do not
// know it (\uc1); beyond 16 bits, as its two surrogate halves.
void AppendUnicode(std::string& out, char32_t cp) {
  auto one = [&out](long unit) {
    out += "\\u";
    AppendInt(out, unit > 32767 ? unit - 65536 : unit);
    out += '?';
  };
  // For example, U+1F600 gives 0xF600 after the subtraction, so the halves are 0xD800+0x3D =
  // 0xD83D and 0xDC00+0x200 = 0xDE00.
  if (cp >= 0x10000) {
    one(0xD800 + static_cast<long>((cp - 0x10000) >> 10));
    one(0xDC00 + static_cast<long>((cp - 0x10000) & 0x3FF));
  } else {
    one(static_cast<long>(cp));
  }
}

// Used once per document: Write moves out_ away. doc_ and defaults_ are references, so both must
// outlive the Writer.
class Writer {
 public:
  Writer(const Document& doc, const WriterDefaults& defaults) : doc_(doc), defaults_(defaults) {}

  // CollectFonts must run before anything is written, because the font table and every \f number
  // come from index_. The header's \pard is recorded in startedPara_ with a default curPara_, so a
  // first paragraph with default format writes no second \pard. space_ starts true because the
  // header ends in a control word.
  std::string Write() {
    CollectFonts();
    out_ += "{\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032{\\fonttbl";
    for (std::size_t k = 0; k < used_.size(); ++k) {
      const Font& f = used_[k];
      out_ += "{\\f";
      AppendInt(out_, static_cast<long>(k));
      out_ += FamilyWord(f.family);
      out_ += "\\fcharset";
      AppendInt(out_, f.charset);
      out_ += ' ';
      AppendEscaped(out_, f.name);
      out_ += ";}";
    }
    out_ += "}\r\n";
    if (!doc_.colors.empty()) {
      out_ += "{\\colortbl ";
      // An automatic colour is written as a bare ';' so that each entry keeps its position and
      // every \cf number still points at the same colour.
      for (const Color& c : doc_.colors) {
        if (!c.automatic) {
          out_ += "\\red";
          AppendInt(out_, c.red);
          out_ += "\\green";
          AppendInt(out_, c.green);
          out_ += "\\blue";
          AppendInt(out_, c.blue);
        }
        out_ += ';';
      }
      out_ += "}\r\n";
    }
    out_ += "\\viewkind4\\uc1\\pard";
    startedPara_ = true;
    space_ = true;
    for (const Block& b : doc_.blocks) {
      if (b.isRow) WriteRow(b);
      else WriteParagraph(b.paragraph, false);
    }
    if (!started_) WriteFormat(CharFormat{});  // an empty document still names its font and size
    out_ += "}\r\n";
    return std::move(out_);
  }

 private:
  // A negative font number in a run means the document's default font.
  int Resolve(int font) const { return font < 0 ? doc_.defaultFont : font; }

  // The first time a document font number is seen, it gets the next table index. A number missing
  // from the document falls back to the default font's entry, and then to the defaults_ font with
  // charset 161.
  void Use(int number) {
    if (index_.count(number)) return;
    Font f;
    if (const Font* found = doc_.FindFont(number)) {
      f = *found;
    } else if (const Font* def = doc_.FindFont(doc_.defaultFont)) {
      f = *def;
    } else {
      f.name = defaults_.fontName;
      f.family = defaults_.family;
      f.charset = 161;
    }
    index_[number] = static_cast<int>(used_.size());
    used_.push_back(std::move(f));
  }

  void CollectFonts() {
    // The default font is collected first so that it becomes \f0, the font that \deff0 in the
    // header names.
    Use(doc_.defaultFont);
    auto scan = [&](const Paragraph& p) {
      for (const Run& r : p.runs) Use(Resolve(r.format.font));
    };
    for (const Block& b : doc_.blocks) {
      if (!b.isRow) scan(b.paragraph);
      for (const TableCell& c : b.cells)
        for (const Paragraph& p : c.paragraphs) scan(p);
    }
  }

  // Returns 24 half-points (12 pt) for an RTF document and the control's size otherwise.
  // WriteFormat takes run sizes only from RTF documents.
  int DefaultSize() const { return doc_.loadedAsRtf ? 24 : defaults_.halfPoints; }

  void Word(const char* w) {
    out_ += w;
    space_ = true;
  }
  void Word(const char* w, long v) {
    out_ += w;
    AppendInt(out_, v);
    space_ = true;
  }

  // On the first call (started_ false), the font and size are always written, and bold, italic,
  // underline, colour and position only when set, because those default to off. After that, only
  // changes are written: for example, bold to not bold gives \b0. The size is compared with
  // curSize_ because a plain-text document substitutes one size for all runs.
  void WriteFormat(const CharFormat& f) {
    const CharFormat& c = cur_;
    const bool first = !started_;
    const int size = doc_.loadedAsRtf ? f.halfPoints : DefaultSize();
    if (first || Resolve(f.font) != Resolve(c.font)) Word("\\f", index_[Resolve(f.font)]);
    if (first || size != curSize_) Word("\\fs", size);
    if (f.bold != c.bold || (first && f.bold)) Word(f.bold ? "\\b" : "\\b0");
    if (f.italic != c.italic || (first && f.italic)) Word(f.italic ? "\\i" : "\\i0");
    if (f.underline != c.underline || (first && f.underline)) Word(f.underline ? "\\ul" : "\\ulnone");
    if (f.color != c.color || (first && f.color)) Word("\\cf", f.color);
    if (f.vertical != c.vertical || (first && f.vertical != VerticalPosition::Normal))
      Word(f.vertical == VerticalPosition::Super ? "\\super"
           : f.vertical == VerticalPosition::Sub ? "\\sub"
                                                  : "\\nosupersub");
    cur_ = f;
    curSize_ = size;
    started_ = true;
  }

  // \pard resets every paragraph property, so after it only the non-default values are written,
  // and \intbl is repeated for each paragraph in a cell. An unchanged format and table state
  // writes nothing.
  void WriteParaFormat(const ParaFormat& p, bool inTable) {
    if (startedPara_ && p == curPara_ && inTable == curInTable_) return;
    Word("\\pard");
    if (inTable) Word("\\intbl");
    switch (p.alignment) {
      case Alignment::Center: Word("\\qc"); break;
      case Alignment::Right: Word("\\qr"); break;
      case Alignment::Justify: Word("\\qj"); break;
      case Alignment::Left: break;
    }
    if (p.leftIndent) Word("\\li", p.leftIndent);
    if (p.rightIndent) Word("\\ri", p.rightIndent);
    if (p.firstLineIndent) Word("\\fi", p.firstLineIndent);
    if (p.spaceBefore) Word("\\sb", p.spaceBefore);
    if (p.spaceAfter) Word("\\sa", p.spaceAfter);
    curPara_ = p;
    curInTable_ = inTable;
    startedPara_ = true;
  }

  void WriteParagraph(const Paragraph& p, bool inTable) {
    WriteParaFormat(p.format, inTable);
    // An empty paragraph has no runs, so its mark format is written so that the \par that follows
    // carries it.
    if (p.runs.empty()) WriteFormat(p.markFormat);
    for (const Run& r : p.runs) {
      WriteFormat(r.format);
      if (r.kind == Run::Kind::LineBreak) {
        Word("\\line");
        continue;
      }
      if (r.text.empty()) continue;
      // Without this blank, text after a control word would be read as part of it: "\b" followed
      // by "Hello" would become the word \bHello.
      if (space_) out_ += ' ';
      space_ = false;
      WriteText(r);
    }
    // An unended paragraph (the last one of a document, or a clipped one) gets no \par, so reading
    // back adds no break.
    if (p.ended) {
      out_ += "\\par\r\n";
      space_ = false;
    }
  }

  // The run's bytes, with the characters of the document's wide list in
  // their places.
  void WriteText(const Run& r) {
    const auto& wide = doc_.wide;
    auto w = std::lower_bound(wide.begin(), wide.end(), r.textStart,
                              [](const WideChar& c, std::size_t at) { return c.at < at; });
    const std::size_t end = r.textStart + r.text.size();
    std::size_t k = 0;
    for (; w != wide.end() && w->at < end; ++w) {
      const std::size_t i = w->at - r.textStart;
      AppendEscaped(out_, std::string_view(r.text).substr(k, i - k));
      AppendUnicode(out_, w->codePoint);
      k = i + 1;
    }
    AppendEscaped(out_, std::string_view(r.text).substr(k));
  }

  void WriteRow(const Block& b) {
    // \trowd opens the row definition, and each \cellx gives a cell's right edge in twips.
    Word("\\trowd");
    for (const TableCell& c : b.cells) Word("\\cellx", c.rightEdge);
    for (const TableCell& c : b.cells) {
      for (const Paragraph& p : c.paragraphs) WriteParagraph(p, true);
      if (c.ended) Word("\\cell");
    }
    // A row that the following text closed has no \row of its own; a new
    // row definition closes it the same way on reading.
    if (b.rowEnded) {
      out_ += "\\row\r\n";
      space_ = false;
    } else {
      Word("\\trowd");
    }
  }

  const Document& doc_;
  const WriterDefaults& defaults_;
  std::string out_;
  std::vector<Font> used_;
  std::map<int, int> index_;
  CharFormat cur_;
  int curSize_ = 24;
  bool started_ = false;
  ParaFormat curPara_;
  bool curInTable_ = false;
  bool startedPara_ = false;
  bool space_ = false;
};

// The paragraph cut to [from, to); its break stays when it lies inside.
Paragraph Clip(const Paragraph& p, std::size_t from, std::size_t to) {
  Paragraph out;
  out.format = p.format;
  out.markFormat = p.markFormat;
  // A clipped paragraph starts at from when from lies inside it.
  out.textStart = std::max(p.textStart, from);
  for (const Run& r : p.runs) {
    const std::size_t s = r.textStart, e = RunEnd(r);
    if (e <= from || s >= to) continue;
    Run c = r;
    // Only text runs are cut. For example, a run covering [5,12) clipped to [8,20) keeps
    // substr(3,4) and starts at 8. Other runs are kept whole.
    if (r.kind == Run::Kind::Text) {
      const std::size_t a = std::max(s, from), z = std::min(e, to);
      c.text = r.text.substr(a - s, z - a);
      c.textStart = a;
    }
    out.runs.push_back(std::move(c));
  }
  const std::size_t end = ParagraphEnd(p);
  // The break lies at the paragraph's end, so a paragraph ending at 20 keeps its \par for the
  // range [0,21) but not for [0,20).
  out.ended = p.ended && end >= from && end < to;
  return out;
}

bool Touches(const Paragraph& p, std::size_t from, std::size_t to) {
  // The span includes the 2 bytes of CR LF, so a selection of only the break still takes the
  // paragraph. An unended, empty paragraph at from does not touch the range.
  const std::size_t end = ParagraphEnd(p) + (p.ended ? 2 : 0);
  return end > from && p.textStart < to;
}

}  // namespace

std::string SaveRtf(const Document& doc, const WriterDefaults& defaults) { return Writer(doc, defaults).Write(); }

std::string SaveRtfRange(const Document& doc, std::size_t from, std::size_t to, const WriterDefaults& defaults) {
  Document part;
  // The font and colour tables are copied whole so that \f and \cf numbers still resolve;
  // CollectFonts then keeps only the fonts the clipped runs use.
  part.fonts = doc.fonts;
  part.fontIndex = doc.fontIndex;
  part.defaultFont = doc.defaultFont;
  part.colors = doc.colors;
  part.loadedAsRtf = doc.loadedAsRtf;
  if (to > from) {
    // When to <= from, nothing here runs, and the result is a document with only its tables. A
    // from beyond the text gives an empty text.
    part.text = doc.text.substr(std::min(from, doc.text.size()), to - from);
    // The clipped runs keep their places in the whole text, and so do these.
    for (const WideChar& w : doc.wide)
      if (w.at >= from && w.at < to) part.wide.push_back(w);
    for (const Block& b : doc.blocks) {
      if (!b.isRow) {
        if (Touches(b.paragraph, from, to)) {
          Block c;
          c.paragraph = Clip(b.paragraph, from, to);
          part.blocks.push_back(std::move(c));
        }
        continue;
      }
      // A cell's TAB stands where its text ends, the row's CR LF right after
      // the last cell; each stays only when selected.
      Block row;
      row.isRow = true;
      bool any = false;
      std::size_t rowBreak = 0;
      for (const TableCell& cell : b.cells) {
        TableCell c;
        c.rightEdge = cell.rightEdge;
        std::size_t tab = 0;  // where the cell's own text, breaks included, ends
        if (!cell.paragraphs.empty()) {
          const Paragraph& last = cell.paragraphs.back();
          tab = ParagraphEnd(last) + (last.ended ? 2 : 0);
        }
        c.ended = cell.ended && tab >= from && tab < to;
        // rowBreak is overwritten for each cell, so it ends up one past the last cell's TAB. For
        // example, a last cell ending at 30 has its TAB at 30 and the row's break at 31, so [0,31)
        // keeps the \cell but not the \row.
        rowBreak = tab + (cell.ended ? 1 : 0);
        for (const Paragraph& p : cell.paragraphs)
          if (Touches(p, from, to)) c.paragraphs.push_back(Clip(p, from, to));
        // Cells with nothing selected are dropped, so a partly selected row is written with fewer
        // cells, each keeping its own right edge.
        if (c.paragraphs.empty() && !c.ended) continue;
        any = true;
        row.cells.push_back(std::move(c));
      }
      row.rowEnded = b.rowEnded && rowBreak >= from && rowBreak < to;
      any = any || row.rowEnded;
      if (any) part.blocks.push_back(std::move(row));
    }
  }
  return SaveRtf(part, defaults);
}

}  // namespace rtf
