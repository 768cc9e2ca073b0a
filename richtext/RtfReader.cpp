/*
 * Reads an RTF byte stream in a single pass and turns it into Windows-1253 text, or into a
 * document model as well. Parser walks the bytes with a stack of Group entries: each '{' pushes a
 * copy of the current group and each '}' pops it, so formatting and destination end with their
 * group. Text goes into the caller's string, and the same events go to a sink. PlainSink ignores
 * them, so ReadText and the prefix reads produce only text. ModelSink builds paragraphs, table
 * rows, fonts, colours and wide characters into a Document. Streams that do not start with "{\rtf"
 * are reported as NotRtf, and LoadText and LoadDocument then fall back to PlainInto, which only
 * splits lines.
 */
#include "richtext/RtfReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Cp1253.h"

namespace rtf {

// Where a group's plain characters go: Text writes them to the output, Skip drops them, and the
// two tables collect them into the parser's font_ or color_ entry.
enum class Dest : std::uint8_t { Text, Skip, FontTable, ColorTable };

// One entry of the group stack. A nested group starts as a copy of its parent, so a format or
// destination set inside it is undone at its '}'.
struct Reader::Group {
  CharFormat chr;
  ParaFormat para;
  Dest dest = Dest::Text;
  int uc = 1;  // fallback characters after \uN
};

namespace {

// Bytes that end a stretch of plain text in the source.
constexpr std::array<bool, 256> MakeSpecial() {
  std::array<bool, 256> t{};
  // Backslash and braces start tokens, and raw CR, LF and NUL are dropped by the loop, so each of
  // them must end a span.
  t['\\'] = t['{'] = t['}'] = t['\r'] = t['\n'] = t[0] = true;
  return t;
}
constexpr std::array<bool, 256> kSpecial = MakeSpecial();

// The first position from `j` on that holds a special byte, or `n`.
inline std::size_t PlainSpanEnd(const char* p, std::size_t j, std::size_t n) {
#if defined(__SSE2__)
  const __m128i bs = _mm_set1_epi8('\\'), lb = _mm_set1_epi8('{'), rb = _mm_set1_epi8('}');
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
  // Compares 16 bytes at once with all six special bytes; the movemask bit of the first hit gives
  // its offset, e.g. a brace at j+5 sets bit 5 and ctz returns 5. Fewer than 16 remaining bytes
  // are left to the scalar loop.
  for (; j + 16 <= n; j += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j));
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(x, bs), _mm_cmpeq_epi8(x, lb));
    hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(x, rb), _mm_cmpeq_epi8(x, cr)));
    hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, nul)));
    const int mask = _mm_movemask_epi8(hit);
    if (mask != 0) return j + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (j < n && !kSpecial[static_cast<unsigned char>(p[j])]) ++j;
  return j;
}

// OR with 0x20 folds ASCII capitals onto lower case; bytes of 0x80 and above stay above 'z', so
// only ASCII letters pass.
inline bool IsLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr std::array<int8_t, 256> MakeHex() {
  std::array<int8_t, 256> t{};
  // Non-hex bytes map to -1, so OR-ing two looked-up values is negative if either digit is
  // invalid.
  for (int i = 0; i < 256; ++i) t[i] = -1;
  for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<int8_t>(i);
  for (int i = 0; i < 6; ++i) t['a' + i] = t['A' + i] = static_cast<int8_t>(10 + i);
  return t;
}
constexpr std::array<int8_t, 256> kHex = MakeHex();
// Same mapping as kHex without the table; used by the general escape path in Control.
inline int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c |= 0x20;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The action a control word triggers; several spellings can share one, e.g. every underline
// variant is Underline and \sect and \page act as Par.
enum class Kw : std::uint8_t {
  // destinations
  FontTable, ColorTable, SkipDest,
  // character formatting
  Bold, Italic, Underline, UnderlineNone, Font, FontSize, Color, Super, Sub, NoSuperSub, Up, Dn, Plain,
  // paragraphs
  Pard, Par, Line, Tab, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, InTbl,
  // tables
  Cell, Row, TrowD, CellX, NestCell,
  // characters and the rest
  Uni, Uc, Deff, Bin, Char,
  // font table
  FCharset, FamNil, FamRoman, FamSwiss, FamModern, FamScript, FamDecor, FamTech, FamBidi,
  // colour table
  Red, Green, Blue,
};

struct Keyword {
  std::string_view name;
  Kw kw;
  unsigned char ch = 0;  // for Kw::Char
};

constexpr Keyword kKeywordList[] = {
    {"fonttbl", Kw::FontTable},
    {"colortbl", Kw::ColorTable},
    {"stylesheet", Kw::SkipDest},
    {"info", Kw::SkipDest},
    {"pict", Kw::SkipDest},
    {"object", Kw::SkipDest},
    {"header", Kw::SkipDest},
    {"headerl", Kw::SkipDest},
    {"headerr", Kw::SkipDest},
    {"headerf", Kw::SkipDest},
    {"footer", Kw::SkipDest},
    {"footerl", Kw::SkipDest},
    {"footerr", Kw::SkipDest},
    {"footerf", Kw::SkipDest},
    {"footnote", Kw::SkipDest},
    {"fldinst", Kw::SkipDest},
    {"xe", Kw::SkipDest},
    {"tc", Kw::SkipDest},
    {"txe", Kw::SkipDest},
    {"rxe", Kw::SkipDest},
    {"listtable", Kw::SkipDest},
    {"listoverridetable", Kw::SkipDest},
    {"revtbl", Kw::SkipDest},
    {"rsidtbl", Kw::SkipDest},
    {"filetbl", Kw::SkipDest},
    {"generator", Kw::SkipDest},
    {"themedata", Kw::SkipDest},
    {"colorschememapping", Kw::SkipDest},
    {"latentstyles", Kw::SkipDest},
    {"datastore", Kw::SkipDest},
    {"xmlnstbl", Kw::SkipDest},
    {"nonshppict", Kw::SkipDest},
    {"private", Kw::SkipDest},
    {"bkmkstart", Kw::SkipDest},
    {"bkmkend", Kw::SkipDest},
    {"pgdsctbl", Kw::SkipDest},
    {"b", Kw::Bold},
    {"i", Kw::Italic},
    {"ul", Kw::Underline},
    {"uld", Kw::Underline},
    {"uldb", Kw::Underline},
    {"uldash", Kw::Underline},
    {"ulw", Kw::Underline},
    {"ulth", Kw::Underline},
    {"ulwave", Kw::Underline},
    {"ulnone", Kw::UnderlineNone},
    {"f", Kw::Font},
    {"fs", Kw::FontSize},
    {"cf", Kw::Color},
    {"super", Kw::Super},
    {"sub", Kw::Sub},
    {"nosupersub", Kw::NoSuperSub},
    {"up", Kw::Up},
    {"dn", Kw::Dn},
    {"plain", Kw::Plain},
    {"pard", Kw::Pard},
    {"par", Kw::Par},
    {"sect", Kw::Par},
    {"page", Kw::Par},
    {"line", Kw::Line},
    {"tab", Kw::Tab},
    {"ql", Kw::Ql},
    {"qc", Kw::Qc},
    {"qr", Kw::Qr},
    {"qj", Kw::Qj},
    {"li", Kw::Li},
    {"ri", Kw::Ri},
    {"fi", Kw::Fi},
    {"sb", Kw::Sb},
    {"sa", Kw::Sa},
    {"intbl", Kw::InTbl},
    {"cell", Kw::Cell},
    {"row", Kw::Row},
    {"trowd", Kw::TrowD},
    {"cellx", Kw::CellX},
    {"nestcell", Kw::NestCell},
    {"u", Kw::Uni},
    {"uc", Kw::Uc},
    {"deff", Kw::Deff},
    {"bin", Kw::Bin},
    {"emdash", Kw::Char, 0x97},
    {"endash", Kw::Char, 0x96},
    {"bullet", Kw::Char, 0x95},
    {"lquote", Kw::Char, 0x91},
    {"rquote", Kw::Char, 0x92},
    {"ldblquote", Kw::Char, 0x93},
    {"rdblquote", Kw::Char, 0x94},
    {"emspace", Kw::Char, ' '},
    {"enspace", Kw::Char, ' '},
    {"qmspace", Kw::Char, ' '},
    {"fcharset", Kw::FCharset},
    {"fnil", Kw::FamNil},
    {"froman", Kw::FamRoman},
    {"fswiss", Kw::FamSwiss},
    {"fmodern", Kw::FamModern},
    {"fscript", Kw::FamScript},
    {"fdecor", Kw::FamDecor},
    {"ftech", Kw::FamTech},
    {"fbidi", Kw::FamBidi},
    {"red", Kw::Red},
    {"green", Kw::Green},
    {"blue", Kw::Blue},
};

constexpr std::size_t kKeywordCount = sizeof(kKeywordList) / sizeof(kKeywordList[0]);

// Control words are looked up in an open-addressing hash table: the
// commonest cost of the reader after the text itself.
constexpr std::uint32_t HashName(std::string_view name) {
  // FNV-1a over the name's bytes, constexpr so the slot table below is filled at compile time.
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

constexpr std::size_t kSlots = 512;  // a power of two, well above kKeywordCount

struct KeywordTable {
  // Each slot holds an index into kKeywordList or -1 for empty; the list fits easily in int16.
  std::array<std::int16_t, kSlots> slot{};
  constexpr KeywordTable() {
    for (auto& s : slot) s = -1;
    for (std::size_t i = 0; i < kKeywordCount; ++i) {
      // Masking with kSlots - 1 works as modulo because kSlots is a power of two; a taken slot
      // moves the entry to the next one, wrapping, and since entries are fewer than slots a free
      // one is always found.
      std::size_t h = HashName(kKeywordList[i].name) & (kSlots - 1);
      while (slot[h] >= 0) h = (h + 1) & (kSlots - 1);
      slot[h] = static_cast<std::int16_t>(i);
    }
  }
};
constexpr KeywordTable kTable{};

inline const Keyword* FindKeyword(std::string_view name) {
  // No listed name is longer than 18 letters, so a long run of letters is rejected without hashing
  // it.
  if (name.size() > 32) return nullptr;
  // Probes from the hashed slot until a match or an empty slot; the full name is compared because
  // different names can hash to the same slot.
  for (std::size_t h = HashName(name) & (kSlots - 1);; h = (h + 1) & (kSlots - 1)) {
    const int i = kTable.slot[h];
    if (i < 0) return nullptr;
    if (kKeywordList[i].name == name) return &kKeywordList[i];
  }
}

// Parameters beyond this are clamped; a control word's digits are read to
// their end all the same, so a 10,000-digit parameter costs only its length.
constexpr long kParamLimit = 1'000'000'000;

// The reader does not care about the model; PlainSink makes every model
// call vanish so the plain path is one tight loop.
struct PlainSink {
  // False makes the parser skip font and colour tables outright and batch hex escapes, since
  // nothing here would keep them.
  static constexpr bool kTables = false;
  void Text(const char*, std::size_t, const CharFormat&, std::size_t) {}
  void Wide(std::size_t, char32_t) {}
  void LineBreak(const CharFormat&, std::size_t) {}
  void ParagraphEnd(const ParaFormat&, const CharFormat&, std::size_t) {}
  void CellEnd(const ParaFormat&, const CharFormat&, std::size_t) {}
  void RowEnd(std::size_t) {}
  void RowDefReset(std::size_t) {}
  void CellX(int, std::size_t) {}
  void AddFont(Font&&) {}
  void AddColor(const Color&) {}
  void DefaultFont(int) {}
  void End(const ParaFormat&, const CharFormat&, std::size_t) {}
};

// Builds the document model as the reader goes. Paragraph and table logic is
// lenient: once a cell has ended, what follows belongs to the next cell of
// the same row until \row, a new row definition (\trowd, or a \cellx that
// does not lie right of the last one) or the end of the document closes the
// row. \intbl on a paragraph break opens a row too. Documents that leave
// their rows unclosed (the printed entry does) thus still show as tables.
class ModelSink {
 public:
  // True makes the parser collect font and colour tables and send each escaped byte through Text.
  static constexpr bool kTables = true;
  explicit ModelSink(Document& doc) : doc_(doc) {}

  // Extends the last run when it is text, has the same format and ends exactly at `at`; e.g. "ab"
  // at 10 then "c" at 12 in the same format give one run "abc". A line break run in between forces
  // a new run.
  void Text(const char* p, std::size_t n, const CharFormat& f, std::size_t at) {
    auto& runs = cur_.runs;
    if (!runs.empty()) {
      Run& last = runs.back();
      if (last.kind == Run::Kind::Text && last.format == f && last.textStart + last.text.size() == at) {
        last.text.append(p, n);
        return;
      }
    }
    Run r;
    r.text.assign(p, n);
    r.format = f;
    r.textStart = at;
    runs.push_back(std::move(r));
  }
  // One entry per text position, in rising order; a second call for the same position overwrites
  // it, which is how a completed surrogate pair replaces the U+FFFD of its high half.
  void Wide(std::size_t at, char32_t cp) {
    if (!doc_.wide.empty() && doc_.wide.back().at == at) doc_.wide.back().codePoint = cp;
    else doc_.wide.push_back({at, cp});
  }
  // A run without text, placed at the CR LF the parser has just written.
  void LineBreak(const CharFormat& f, std::size_t at) {
    Run r;
    r.kind = Run::Kind::LineBreak;
    r.format = f;
    r.textStart = at;
    cur_.runs.push_back(std::move(r));
  }
  // `next` is the text offset just past the CR LF. Inside an open row, or for a paragraph marked
  // \intbl, the paragraph joins the pending cell instead of the document.
  void ParagraphEnd(const ParaFormat& pf, const CharFormat& mark, std::size_t next) {
    cur_.format = pf;
    cur_.markFormat = mark;
    cur_.ended = true;
    if (rowOpen_ || pf.inTable) {
      rowOpen_ = true;
      pendingCell_.paragraphs.push_back(std::move(cur_));
    } else {
      PushParagraph(std::move(cur_));
    }
    Reset(next);
  }
  // Closes the pending cell with the current paragraph as its last one, marked not ended, and
  // keeps the row open until \row, a new row definition or the document end.
  void CellEnd(const ParaFormat& pf, const CharFormat& mark, std::size_t next) {
    cur_.format = pf;
    cur_.markFormat = mark;
    cur_.ended = false;
    pendingCell_.paragraphs.push_back(std::move(cur_));
    rowCells_.push_back(std::move(pendingCell_));
    pendingCell_ = TableCell{};
    rowOpen_ = true;
    Reset(next);
  }
  void RowEnd(std::size_t next) {
    CloseRow(true);
    Reset(next);
  }
  // Handles \trowd: an open row is closed first, then the edge list restarts for the new
  // definition.
  void RowDefReset(std::size_t at) {
    if (rowOpen_) CloseRow(), Reset(at);
    cellx_.clear();
  }
  // Edges must rise; e.g. after 2000 and 4000 an edge of 1500 closes any open row and leaves the
  // list as just 1500.
  void CellX(int edge, std::size_t at) {
    if (!cellx_.empty() && edge <= cellx_.back()) {
      if (rowOpen_) CloseRow(), Reset(at);
      cellx_.clear();
    }
    cellx_.push_back(edge);
  }
  void AddFont(Font&& f) { doc_.AddFont(std::move(f)); }
  void AddColor(const Color& c) { doc_.colors.push_back(c); }
  void DefaultFont(int n) { doc_.defaultFont = n; }
  // Any unfinished row is closed first; the last paragraph is then pushed even when empty, so a
  // document always ends with a paragraph block.
  void End(const ParaFormat& pf, const CharFormat& mark, std::size_t at) {
    if (rowOpen_ || !pendingCell_.paragraphs.empty()) {
      CloseRow();
      Reset(at);
    }
    cur_.format = pf;
    cur_.markFormat = mark;
    cur_.ended = false;
    PushParagraph(std::move(cur_));
  }

 private:
  void Reset(std::size_t at) {
    cur_ = Paragraph{};
    cur_.textStart = at;
  }
  void PushParagraph(Paragraph&& p) {
    Block b;
    b.paragraph = std::move(p);
    doc_.blocks.push_back(std::move(b));
  }
  // The row takes the paragraph in progress when it holds text.
  void CloseRow(bool byRowWord = false) {
    // A paragraph in progress without runs is not taken into the row.
    if (!cur_.runs.empty()) pendingCell_.paragraphs.push_back(std::move(cur_));
    if (!pendingCell_.paragraphs.empty()) {
      pendingCell_.ended = false;
      rowCells_.push_back(std::move(pendingCell_));
    }
    pendingCell_ = TableCell{};
    if (!rowCells_.empty()) {
      int edge = 0;
      for (std::size_t k = 0; k < rowCells_.size(); ++k) {
        // Cells beyond the declared edges get edges 1440 apart from the previous one; e.g. edges
        // {3000} with three cells give 3000, 4440, 5880.
        edge = k < cellx_.size() ? cellx_[k] : edge + 1440;
        rowCells_[k].rightEdge = edge;
      }
      Block b;
      b.isRow = true;
      b.rowEnded = byRowWord;
      b.cells = std::move(rowCells_);
      doc_.blocks.push_back(std::move(b));
    } else if (byRowWord) {
      // A \row with no cell still broke the text; keep it as an empty paragraph.
      Paragraph empty;
      empty.textStart = cur_.textStart;
      empty.ended = true;
      PushParagraph(std::move(empty));
    }
    rowCells_.clear();
    rowOpen_ = false;
  }

  Document& doc_;
  // The paragraph being built; Reset starts a new one at the text offset after each break.
  Paragraph cur_;
  // Cell under construction; its paragraphs move to rowCells_ at \cell or when the row closes.
  TableCell pendingCell_;
  std::vector<TableCell> rowCells_;
  // Right edges from \cellx for the current row definition, in rising order.
  std::vector<int> cellx_;
  // Set by the first cell or \intbl paragraph; while set, paragraph ends feed the pending cell.
  bool rowOpen_ = false;
};

// Holds references to the caller's output string and group stack, so a Reader can keep both
// between reads and a later Parser can continue from them.
template <class Sink>
class Parser {
 public:
  Parser(std::string_view s, std::string& out, std::vector<Reader::Group>& stack, Sink& sink)
      : p_(s.data()), n_(s.size()), out_(out), stack_(stack), sink_(sink) {}

  // StartsAsRtf guarantees the first byte is '{', so the stack is never empty whenever the loop
  // reads stack_.back().
  ReadStatus Run() {
    out_.clear();
    stack_.clear();
    if (!StartsAsRtf(std::string_view(p_, n_))) return ReadStatus::NotRtf;
    return Loop();
  }

  // Goes on from the state a read of the stream's beginning left: the
  // caller has put back its group stack and its text.
  ReadStatus Continue(int ucSkip, std::size_t crBreakEnd) {
    ucSkip_ = ucSkip;
    crBreakEnd_ = crBreakEnd;
    return Loop();
  }

  // Where a read that stopped at the end of its stream stood, for Continue.
  bool Ended() const { return ended_; }
  bool BinaryCut() const { return binaryCut_; }
  int UcSkip() const { return ucSkip_; }
  std::size_t CrBreakEnd() const { return crBreakEnd_; }

 private:
  ReadStatus Loop() {
    std::size_t i = 0;
    while (i < n_) {
      const unsigned char c = static_cast<unsigned char>(p_[i]);
      if (c == '{') {
        // kMaxGroupDepth bounds the stack; deeper nesting fails the whole read.
        if (stack_.size() >= kMaxGroupDepth) return ReadStatus::TooDeep;
        if (stack_.empty()) stack_.emplace_back();
        else stack_.push_back(stack_.back());
        // A fallback count never reaches across a brace.
        ucSkip_ = 0;
        ++i;
        continue;
      }
      if (c == '}') {
        ucSkip_ = 0;
        // A font entry still open when its table group closes is finished here, as if its ';' were
        // missing.
        if (stack_.back().dest == Dest::FontTable) FinishFont();
        if (stack_.size() == 1) {
          sink_.End(stack_.back().para, stack_.back().chr, out_.size());
          stack_.pop_back();
          ended_ = true;
          return ReadStatus::Ok;  // what follows the document is ignored
        }
        stack_.pop_back();
        ++i;
        continue;
      }
      if (c == '\\') {
        // Hex escapes are most of a Greek text: the common one, a character
        // of the text itself, is taken here at once.
        if (i + 3 < n_ && p_[i + 1] == '\'' && ucSkip_ == 0 && stack_.back().dest == Dest::Text) {
          const int hi = kHex[static_cast<unsigned char>(p_[i + 2])], lo = kHex[static_cast<unsigned char>(p_[i + 3])];
          const int b = hi * 16 + lo;
          // E.g. "\'e1" gives hi 14 and lo 1, byte 0xE1. NUL, CR and LF are left to Control so
          // TextByte's break rules apply to them.
          if ((hi | lo) >= 0 && b != 0 && b != '\r' && b != '\n') {
            if constexpr (Sink::kTables) {
              EmitByte(static_cast<unsigned char>(b));
              i += 4;
            } else {
              // A run of them, appended at once.
              char run[64];
              std::size_t k = 0;
              run[k++] = static_cast<char>(b);
              i += 4;
              while (k < sizeof run && i + 3 < n_ && p_[i] == '\\' && p_[i + 1] == '\'') {
                const int h2 = kHex[static_cast<unsigned char>(p_[i + 2])], l2 = kHex[static_cast<unsigned char>(p_[i + 3])];
                const int b2 = h2 * 16 + l2;
                if ((h2 | l2) < 0 || b2 == 0 || b2 == '\r' || b2 == '\n') break;
                run[k++] = static_cast<char>(b2);
                i += 4;
              }
              out_.append(run, k);
            }
            continue;
          }
        }
        i = Control(i);
        continue;
      }
      // Raw line ends and NULs in the source are not text; breaks come only from control words and
      // escaped CR or LF.
      if (c == '\r' || c == '\n' || c == 0) {
        ++i;
        continue;
      }
      switch (stack_.back().dest) {
        case Dest::Text: {
          // Each fallback character consumes one source byte.
          if (ucSkip_ > 0) {
            --ucSkip_;
            ++i;
            break;
          }
          // Emits the whole stretch up to the next special byte in one call.
          std::size_t j = i + 1;
          j = PlainSpanEnd(p_, j, n_);
          Emit(p_ + i, j - i);
          i = j;
          break;
        }
        case Dest::Skip: {
          std::size_t j = i + 1;
          j = PlainSpanEnd(p_, j, n_);
          i = j;
          break;
        }
        case Dest::FontTable:
        case Dest::ColorTable:
          // Table bytes go one at a time, since only ';' and name characters matter there.
          TableChar(c);
          ++i;
          break;
      }
    }
    // The stream ended inside the document: read as far as it went.
    if (!stack_.empty()) sink_.End(stack_.back().para, stack_.back().chr, out_.size());
    return ReadStatus::Ok;
  }
  void Emit(const char* p, std::size_t n) {
    const std::size_t at = out_.size();
    out_.append(p, n);
    // The sink gets a pointer into out_ that is valid only during the call, since later appends
    // may move the buffer; ModelSink copies the bytes.
    sink_.Text(out_.data() + at, n, stack_.back().chr, at);
  }
  void EmitByte(unsigned char b) {
    if constexpr (!Sink::kTables) {
      out_ += static_cast<char>(b);  // the plain path keeps no model
    } else {
      const char ch = static_cast<char>(b);
      Emit(&ch, 1);
    }
  }
  void Par() {
    out_ += "\r\n";
    // The offset passed is just past the CR LF, where the next paragraph starts.
    sink_.ParagraphEnd(stack_.back().para, stack_.back().chr, out_.size());
  }

  // One character from an escape, a symbol or \uN: subject to the fallback
  // skip, and to the destination it lands in.
  void Char(unsigned char b) {
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    switch (stack_.back().dest) {
      case Dest::Text:
        TextByte(b);
        break;
      case Dest::FontTable:
      case Dest::ColorTable:
        TableChar(b);
        break;
      case Dest::Skip:
        break;
    }
  }
  void TextByte(unsigned char b) {
    // An escaped CR writes a paragraph break and records where it ended; an escaped LF right after
    // it adds nothing, so "\'0d\'0a" yields one CR LF while a lone escaped LF breaks on its own.
    if (b == 0) return;
    if (b == '\r') {
      Par();
      crBreakEnd_ = out_.size();
      return;
    }
    if (b == '\n') {
      if (crBreakEnd_ != out_.size()) Par();
      // Resetting means a second LF breaks again.
      crBreakEnd_ = static_cast<std::size_t>(-1);
      return;
    }
    EmitByte(b);
  }

  void TableChar(unsigned char c) {
    if (stack_.back().dest == Dest::FontTable) {
      // ';' ends an entry; other bytes join the name only while an entry opened by \f is in
      // progress, and names stop growing at 256 bytes.
      if (c == ';') {
        FinishFont();
      } else if (fontOpen_ && c != 0) {
        if (font_.name.size() < 256) font_.name += static_cast<char>(c);
      }
    } else if (c == ';') {
      sink_.AddColor(color_);
      color_ = Color{};
    }
  }
  void FinishFont() {
    // Nothing to add when no \f opened an entry, so a '}' after the final ';' adds no second font.
    if (!fontOpen_) return;
    while (!font_.name.empty() && font_.name.back() == ' ') font_.name.pop_back();
    sink_.AddFont(std::move(font_));
    font_ = Font{};
    fontOpen_ = false;
  }

  std::size_t Control(std::size_t i) {
    // A backslash as the last byte ends the read.
    if (i + 1 >= n_) return n_;
    const unsigned char c1 = static_cast<unsigned char>(p_[i + 1]);
    if (IsLetter(c1)) {
      std::size_t j = i + 1;
      while (j < n_ && IsLetter(static_cast<unsigned char>(p_[j]))) ++j;
      const std::string_view name(p_ + i + 1, j - i - 1);
      bool hasParam = false, negative = false;
      long value = 0;
      // A '-' counts only when a digit follows; e.g. "\li-360" gives -360, while "\li-" leaves '-'
      // as text.
      if (j + 1 < n_ && p_[j] == '-' && IsDigit(static_cast<unsigned char>(p_[j + 1]))) {
        negative = true;
        ++j;
      }
      while (j < n_ && IsDigit(static_cast<unsigned char>(p_[j]))) {
        hasParam = true;
        // Once the value reaches the limit, further digits are consumed without changing it.
        if (value < kParamLimit) value = value * 10 + (p_[j] - '0');
        ++j;
      }
      if (value > kParamLimit) value = kParamLimit;
      if (negative) value = -value;
      // One space delimits the word and is consumed; e.g. "\fs24 x" gives fs with 24 and resumes
      // at 'x'.
      if (j < n_ && p_[j] == ' ') ++j;
      return Word(name, hasParam, static_cast<int>(value), j);
    }
    switch (c1) {
      case '\'': {
        const int hi = i + 2 < n_ ? HexValue(static_cast<unsigned char>(p_[i + 2])) : -1;
        const int lo = (hi >= 0 && i + 3 < n_) ? HexValue(static_cast<unsigned char>(p_[i + 3])) : -1;
        // A bad escape emits nothing; e.g. "\'4z" resumes at 'z', which is then read as text.
        if (hi < 0) return i + 2;
        if (lo < 0) return i + 3;
        Char(static_cast<unsigned char>(hi * 16 + lo));
        return i + 4;
      }
      case '\\':
      case '{':
      case '}':
        Char(c1);
        return i + 2;
      case '~':
        Char(0xA0);
        return i + 2;
      case '-':
        Char(0xAD);
        return i + 2;
      case '_':
        Char('-');
        return i + 2;
      // The group becomes a skip destination whatever control word follows.
      case '*':
        stack_.back().dest = Dest::Skip;
        return i + 2;
      case '\r':
      case '\n':
        // A backslash before a line end breaks the paragraph in text.
        if (stack_.back().dest == Dest::Text) Par();
        return i + 2;
      default:
        return i + 2;
    }
  }

  std::size_t Word(std::string_view name, bool hasParam, int v, std::size_t next) {
    const Keyword* k = FindKeyword(name);
    // Unknown control words are ignored along with their parameter.
    if (k == nullptr) return next;
    Reader::Group& g = stack_.back();
    if (k->kw == Kw::Bin) {
      // Binary data is never text, whatever the destination.
      if (hasParam && v > 0) {
        // Binary data is skipped by byte count before any destination check, so braces inside it
        // are never seen; a count past the stream's end stops at the end and sets binaryCut_.
        if (static_cast<std::size_t>(v) > n_ - next) binaryCut_ = true;
        next += std::min<std::size_t>(static_cast<std::size_t>(v), n_ - next);
      }
      return next;
    }
    switch (g.dest) {
      case Dest::Skip:
        return next;
      case Dest::FontTable:
        FontWord(k->kw, hasParam, v);
        if (k->kw == Kw::Uni) UnicodeChar(v);
        return next;
      case Dest::ColorTable:
        if (k->kw == Kw::Red) color_.red = static_cast<std::uint8_t>(std::clamp(v, 0, 255)), color_.automatic = false;
        if (k->kw == Kw::Green) color_.green = static_cast<std::uint8_t>(std::clamp(v, 0, 255)), color_.automatic = false;
        if (k->kw == Kw::Blue) color_.blue = static_cast<std::uint8_t>(std::clamp(v, 0, 255)), color_.automatic = false;
        return next;
      case Dest::Text:
        break;
    }
    // A toggle without parameter or with a non-zero one turns on; "\b0" turns bold off.
    const bool on = !hasParam || v != 0;
    CharFormat& ch = g.chr;
    ParaFormat& pa = g.para;
    switch (k->kw) {
      case Kw::FontTable:
        // The plain path has nowhere to keep fonts or colours, so it skips both tables.
        g.dest = Sink::kTables ? Dest::FontTable : Dest::Skip;
        break;
      case Kw::ColorTable:
        g.dest = Sink::kTables ? Dest::ColorTable : Dest::Skip;
        color_ = Color{};
        break;
      case Kw::SkipDest:
        g.dest = Dest::Skip;
        break;
      case Kw::Bold: ch.bold = on; break;
      case Kw::Italic: ch.italic = on; break;
      case Kw::Underline: ch.underline = on; break;
      case Kw::UnderlineNone: ch.underline = false; break;
      case Kw::Font: ch.font = hasParam ? std::max(v, 0) : 0; break;
      // Without a positive parameter the size returns to 24 half-points; larger values are capped
      // at 3276.
      case Kw::FontSize: ch.halfPoints = (hasParam && v > 0) ? std::min(v, 3276) : 24; break;
      case Kw::Color: ch.color = hasParam ? std::clamp(v, 0, 65535) : 0; break;
      case Kw::Super: ch.vertical = VerticalPosition::Super; break;
      case Kw::Sub: ch.vertical = VerticalPosition::Sub; break;
      case Kw::NoSuperSub: ch.vertical = VerticalPosition::Normal; break;
      case Kw::Up: ch.vertical = (hasParam && v == 0) ? VerticalPosition::Normal : VerticalPosition::Super; break;
      case Kw::Dn: ch.vertical = (hasParam && v == 0) ? VerticalPosition::Normal : VerticalPosition::Sub; break;
      case Kw::Plain: ch = CharFormat{}; break;
      case Kw::Pard: pa = ParaFormat{}; break;
      case Kw::Par: Par(); break;
      case Kw::Line: {
        // A line break writes CR LF to the text but ends no paragraph; the run is placed at the
        // CR.
        const std::size_t at = out_.size();
        out_ += "\r\n";
        sink_.LineBreak(ch, at);
        break;
      }
      case Kw::Tab:
      // Both go through Char, so a pending fallback count can swallow the tab.
      case Kw::NestCell: Char('\t'); break;
      case Kw::Ql: pa.alignment = Alignment::Left; break;
      case Kw::Qc: pa.alignment = Alignment::Center; break;
      case Kw::Qr: pa.alignment = Alignment::Right; break;
      case Kw::Qj: pa.alignment = Alignment::Justify; break;
      case Kw::Li: pa.leftIndent = Twips(v); break;
      case Kw::Ri: pa.rightIndent = Twips(v); break;
      case Kw::Fi: pa.firstLineIndent = Twips(v); break;
      case Kw::Sb: pa.spaceBefore = std::max(Twips(v), 0); break;
      case Kw::Sa: pa.spaceAfter = std::max(Twips(v), 0); break;
      case Kw::InTbl: pa.inTable = on; break;
      case Kw::Cell:
        // \cell and \row write directly rather than through Char, so no fallback is consumed and
        // any destination gets them.
        out_ += '\t';
        sink_.CellEnd(pa, ch, out_.size());
        break;
      case Kw::Row:
        out_ += "\r\n";
        sink_.RowEnd(out_.size());
        break;
      case Kw::TrowD: sink_.RowDefReset(out_.size()); break;
      case Kw::CellX: sink_.CellX(std::clamp(v, 0, 31680), out_.size()); break;
      case Kw::Uni: UnicodeChar(v); break;
      case Kw::Uc: g.uc = std::clamp(v, 0, 64); break;
      case Kw::Deff: sink_.DefaultFont(std::max(v, 0)); break;
      case Kw::Char: Char(k->ch); break;
      default: break;
    }
    return next;
  }

  static int Twips(int v) { return std::clamp(v, -31680, 31680); }

  // A \uN met inside the fallback of the one before it is a character of
  // its own: control words never count as fallback.
  //
  // A character the code page lacks is '?' in the text; the model keeps the
  // character itself at that place. A character beyond the 16 bits of \uN
  // comes as two of them, a high and a low surrogate: the pair is one '?'
  // and one character. A surrogate without its other half is kept as the
  // replacement character U+FFFD.
  void UnicodeChar(int v) {
    ucSkip_ = 0;
    const long cp = v < 0 ? long(v) + 65536 : long(v);
    unsigned char b = '?';
    if (cp >= 0 && cp1253::FromUnicode(static_cast<char32_t>(cp), b)) {
      Char(b);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF && highAt_ + 1 == out_.size() && highAt_ < out_.size()) {
      // The low half right after its high half: nothing more in the text.
      sink_.Wide(highAt_, 0x10000 + ((highHalf_ - 0xD800) << 10) + (static_cast<char32_t>(cp) - 0xDC00));
      highAt_ = kNone;
    } else if (cp >= 0 && cp <= 0x10FFFF && stack_.back().dest == Dest::Text) {
      const std::size_t at = out_.size();
      Char('?');
      const bool high = cp >= 0xD800 && cp <= 0xDBFF;
      const bool low = cp >= 0xDC00 && cp <= 0xDFFF;
      sink_.Wide(at, high || low ? char32_t{0xFFFD} : static_cast<char32_t>(cp));
      highAt_ = high ? at : kNone;
      highHalf_ = static_cast<char32_t>(cp);
    } else {
      Char('?');
    }
    // Arms the fallback count from the current group, e.g. 1 by default, so the next plain
    // character is dropped.
    ucSkip_ = stack_.back().uc;
  }
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void FontWord(Kw kw, bool hasParam, int v) {
    switch (kw) {
      case Kw::Font:
        // A new \f finishes the entry before it, even without its ';'.
        FinishFont();
        fontOpen_ = true;
        font_ = Font{};
        font_.number = std::max(v, 0);
        break;
      case Kw::FCharset: font_.charset = std::clamp(v, 0, 255); break;
      case Kw::FamNil: font_.family = FontFamily::Nil; break;
      case Kw::FamRoman: font_.family = FontFamily::Roman; break;
      case Kw::FamSwiss: font_.family = FontFamily::Swiss; break;
      case Kw::FamModern: font_.family = FontFamily::Modern; break;
      case Kw::FamScript: font_.family = FontFamily::Script; break;
      case Kw::FamDecor: font_.family = FontFamily::Decor; break;
      case Kw::FamTech: font_.family = FontFamily::Tech; break;
      case Kw::FamBidi: font_.family = FontFamily::Bidi; break;
      default: break;
    }
  }

  const char* p_;
  std::size_t n_;
  std::string& out_;
  std::vector<Reader::Group>& stack_;
  Sink& sink_;
  int ucSkip_ = 0;
  std::size_t highAt_ = static_cast<std::size_t>(-1);  // where an unpaired high surrogate stands
  char32_t highHalf_ = 0;
  // Text size just after a break from an escaped CR, or -1 when the last escaped byte was not a
  // CR.
  std::size_t crBreakEnd_ = static_cast<std::size_t>(-1);
  bool ended_ = false;      // the outermost group closed
  bool binaryCut_ = false;  // a \bin ran past the end of the stream
  // Font entry being collected; fontOpen_ tells whether \f has started one.
  Font font_;
  bool fontOpen_ = false;
  Color color_;
};

template <class Sink>
void PlainInto(std::string_view s, std::string& out, Sink& sink) {
  out.clear();
  out.reserve(s.size() + 2);
  const CharFormat plain;
  const ParaFormat para;
  const char* p = s.data();
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = p[i];
    if (c == '\r' || c == '\n') {
      i += (c == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
      out += "\r\n";
      sink.ParagraphEnd(para, plain, out.size());
      continue;
    }
    if (c == 0) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < n && p[j] != '\r' && p[j] != '\n' && p[j] != 0) ++j;
    const std::size_t at = out.size();
    out.append(p + i, j - i);
    sink.Text(out.data() + at, j - i, plain, at);
    i = j;
  }
  sink.End(para, plain, out.size());
}

}  // namespace

// substr copes with streams shorter than five bytes; the test is case-sensitive.
bool StartsAsRtf(std::string_view stream) { return stream.substr(0, 5) == "{\\rtf"; }

Reader::Reader() = default;
Reader::~Reader() = default;

ReadStatus Reader::ReadText(std::string_view stream, std::string& text) {
  PlainSink sink;
  text.reserve(stream.size());
  ReadStatus st = Parser<PlainSink>(stream, text, stack_, sink).Run();
  // On failure the caller gets empty text, not a partial read.
  if (st != ReadStatus::Ok) text.clear();
  return st;
}

// Parses a stream's beginning once and saves the state it reached, so several different rests can
// later be read without parsing the prefix again.
bool Reader::ReadTextPrefix(std::string_view prefix) {
  PlainSink sink;
  prefixText_.clear();
  Parser<PlainSink> parser(prefix, prefixText_, stack_, sink);
  // A line end closes every token but binary data, so the reads after the
  // prefix start on a token of their own.
  const bool endsLine = !prefix.empty() && (prefix.back() == '\r' || prefix.back() == '\n');
  // The prefix is parsed only when it ends on a line end, and is usable only if it read as RTF
  // without cutting binary data.
  prefixReady_ = endsLine && parser.Run() == ReadStatus::Ok && !parser.BinaryCut();
  prefixEnded_ = parser.Ended();
  prefixUcSkip_ = parser.UcSkip();
  prefixCrBreak_ = parser.CrBreakEnd();
  // The stack is copied so each later read can start from the same state.
  prefixStack_ = stack_;
  if (!prefixReady_) prefixText_.clear();
  return prefixReady_;
}

ReadStatus Reader::ReadTextAfterPrefix(std::string_view rest, std::string& text) {
  if (!prefixReady_) {
    text.clear();
    return ReadStatus::NotRtf;
  }
  text.assign(prefixText_);
  // When the prefix already closed the document, the rest is ignored.
  if (prefixEnded_) return ReadStatus::Ok;
  text.reserve(prefixText_.size() + rest.size());
  stack_ = prefixStack_;
  PlainSink sink;
  // Continue appends to the restored prefix text and carries over the fallback count and
  // escaped-CR state; a fresh Parser starts with no open font or pending surrogate.
  ReadStatus st = Parser<PlainSink>(rest, text, stack_, sink).Continue(prefixUcSkip_, prefixCrBreak_);
  if (st != ReadStatus::Ok) text.clear();
  return st;
}

ReadStatus Reader::ReadDocument(std::string_view stream, Document& doc) {
  doc.Clear();
  ModelSink sink(doc);
  // The document's own text string is the output buffer.
  ReadStatus st = Parser<ModelSink>(stream, doc.text, stack_, sink).Run();
  if (st != ReadStatus::Ok) doc.Clear();
  else doc.loadedAsRtf = true;
  return st;
}

void ReadPlainText(std::string_view stream, std::string& text) {
  PlainSink sink;
  PlainInto(stream, text, sink);
}

void ReadPlainDocument(std::string_view stream, Document& doc) {
  doc.Clear();
  ModelSink sink(doc);
  PlainInto(stream, doc.text, sink);
}

// Returns true only when the stream was read as RTF; plain-text mode or any failed status reads it
// as plain lines instead.
bool LoadText(Reader& reader, std::string_view stream, bool plainTextMode, std::string& text) {
  if (!plainTextMode && reader.ReadText(stream, text) == ReadStatus::Ok) return true;
  ReadPlainText(stream, text);
  return false;
}

bool LoadDocument(Reader& reader, std::string_view stream, bool plainTextMode, Document& doc) {
  if (!plainTextMode && reader.ReadDocument(stream, doc) == ReadStatus::Ok) return true;
  ReadPlainDocument(stream, doc);
  return false;
}

const Font* Document::FindFont(int number) const {
  auto it = fontIndex.find(number);
  return it == fontIndex.end() ? nullptr : &fonts[it->second];
}

void Document::AddFont(Font font) {
  fontIndex.emplace(font.number, fonts.size());
  fonts.push_back(std::move(font));
}

// Decodes the code-page text between wide positions and puts each stored code point in place of
// its '?' byte, as a surrogate pair above 0xFFFF. E.g. text "a?b" with {1, 0x1F600} gives 'a',
// 0xD83D, 0xDE00, 'b'.
std::u16string Document::UnicodeText(std::size_t from, std::size_t to) const {
  to = std::min(to, text.size());
  // `to` is clamped to the text; an empty or inverted range gives an empty string.
  if (from >= to) return {};
  std::u16string out;
  out.reserve(to - from);
  // Relies on wide being sorted by position, which the parser keeps by adding entries only at the
  // current end of the text.
  auto w = std::lower_bound(wide.begin(), wide.end(), from, [](const WideChar& c, std::size_t at) { return c.at < at; });
  std::size_t k = from;
  for (; w != wide.end() && w->at < to; ++w) {
    out += cp1253::DecodeUtf16(std::string_view(text).substr(k, w->at - k));
    const char32_t cp = w->codePoint;
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    // Skips the '?' byte the wide character stands for.
    k = w->at + 1;
  }
  out += cp1253::DecodeUtf16(std::string_view(text).substr(k, to - k));
  return out;
}

// Resets every member, including loadedAsRtf, so a failed read leaves no partial model.
void Document::Clear() {
  fonts.clear();
  fontIndex.clear();
  defaultFont = 0;
  colors.clear();
  blocks.clear();
  text.clear();
  wide.clear();
  loadedAsRtf = false;
}

}  // namespace rtf
