#include "data/IndexLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/FileBytes.h"
#include "data/FileSizeLimits.h"
#include "data/NumberField.h"
#include "data/Scramblers.h"
#include "data/SearchKeys.h"
#include "data/TextFile.h"
#include "data/UserIndexOrder.h"

// Choices where the file formats leave room:
//
// * A number field holds a decimal number when, after any leading blanks, it
//   is one or more digits 0-9 and nothing else: no sign, no trailing blank, no
//   hexadecimal form. An empty field (a line too short to reach it) is not a
//   number. Fields of 5 digits that exceed their 16-bit row field (entry
//   numbers and lengths above 65,535) count as not a number too, rather than
//   being cut to 16 bits into another entry's number.
// * A shipped line is taken whole or not at all: when one of its number fields
//   fails, the load ends and that line's row stays zero.
// * A user line never ends the load. The user files are the ones a person's
//   own damage or an interrupted write can reach, and ending the load there
//   would hide the rest of the shipped dictionary. A user line with a bad
//   number field ends the merge of its file, like the end of the file: the
//   lines after it are not merged, exactly as for a line whose number names no
//   later shipped entry. A read error in a user file does the same.
// * A user line whose own entry number is 0 or above 65,535 cannot be a row
//   (0 would end every scan of the table; 16 bits cannot hold the other) and
//   is passed over; the lines after it are still merged.
// * A user addition whose columns 91-103 are not 13 digits is passed over, so
//   that every AdditionsList item is a position and a length that readers can
//   take apart.
// * A user Greek line is merged where its Greek key belongs among the shipped
//   Greek rows, which is where the writer placed it, rather than after the
//   first shipped line carrying the number in its columns 1-5: that line may
//   stand under another letter, where typing the headword never finds it. So
//   a Greek line never holds back the lines after it; the first one whose
//   number fields do not read still ends the merge of its file. An empty
//   user Greek line is passed over.
// * User English lines out of the order the merge needs (UserIndexOrder.h),
//   empty or repeated, or two user entries under one number, are merged in
//   the order and with the numbers the next save writes them in, so that
//   every line shows that a save keeps.
// * Two addition lines of one dictionary entry are one addition: the entry's
//   AdditionsList item holds the 13 columns of each, in file order, and the
//   readers show their texts one after the other.
// * Every shipped row has its place in the table: the user entries take
//   only the rows the shipped lines leave (counted before the merge), and
//   those that do not fit are left out with their Greek headwords, as are
//   user Greek headwords beyond the rows the shipped Greek lines leave; the
//   report counts them.
namespace {

constexpr int64_t NoLookAhead = -5;  // equals no entry number
constexpr int MaxTranslations = TranslationSlots - 1;
constexpr uint16_t MaxRowNumber = 0xFFFF;
// The headword columns 11-90 of a user line.
constexpr size_t UserHeadwordColumns = 80;

// The 1-based columns first .. first + width - 1, as much of them as the line holds.
inline std::string_view Columns(std::string_view s, size_t first, size_t width) {
  if (first - 1 >= s.size()) return {};
  return s.substr(first - 1, width);
}

// ReadNumberField for a field of W columns that the line holds whole: the usual
// case of only digits first, anything else (leading blanks, a bad byte) the
// long way.
template <size_t W>
inline bool ParseField(const char* p, int64_t& value) {
  uint64_t v = 0;
  bool digits = true;
#pragma GCC unroll 8
  for (size_t i = 0; i < W; ++i) {
    const unsigned d = static_cast<unsigned char>(p[i]) - static_cast<unsigned>('0');
    digits &= d <= 9;
    v = v * 10 + d;
  }
  if (digits) {
    value = static_cast<int64_t>(v);
    return true;
  }
  return ReadNumberField(std::string_view(p, W), value);
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The length of `field` with blanks and control characters removed at the right.
inline size_t TrimmedLength(std::string_view field) {
  size_t n = field.size();
  const char* p = field.data();
#if defined(__SSE2__)
  // English headwords are padded to 123 columns: pass the padding sixteen
  // bytes at a time, and find the last byte above the blank in the block that
  // holds one.
  const __m128i blank = _mm_set1_epi8(0x21);
  while (n >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16));
    const unsigned above = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, blank), v)));
    if (above) return n - 16 + (31 - static_cast<size_t>(__builtin_clz(above))) + 1;
    n -= 16;
  }
#else
  // Eight bytes at a time. For bytes below 0x80, adding 0x5F sets the top bit
  // exactly for those above 0x20, and no carry crosses bytes; a byte from 0x80
  // up has its own top bit set.
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p + n - 8, 8);
    if (((w + 0x5F5F5F5F5F5F5F5FULL) | w) & 0x8080808080808080ULL) break;
    n -= 8;
  }
#endif
  while (n > 0 && static_cast<unsigned char>(p[n - 1]) <= 0x20) --n;
  return n;
}

// TrimmedLength of columns 6-128 of an English line of 144 columns or more,
// read in blocks of 16 bytes from the line's start, the blocks the line was
// unscrambled in: a read across two of those fresh writes waits for both.
inline size_t TrimmedEnglishHeadword(const char* line) {
  constexpr size_t first = 5, end = 128;
#if defined(__SSE2__)
  static_assert(end % 16 == 0);
  const __m128i blank = _mm_set1_epi8(0x21);
  for (size_t b = end - 16;; b -= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + b));
    unsigned above = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, blank), v)));
    if (b == 0) above &= ~((1u << first) - 1);
    if (above) return b + (31 - static_cast<size_t>(__builtin_clz(above))) + 1 - first;
    if (b == 0) return 0;
  }
#else
  return TrimmedLength(std::string_view(line + first, end - first));
#endif
}

// Blanks and control characters removed at the right, then cut to `max`.
inline void AssignHeadword(std::string& to, std::string_view field, size_t max) {
  to.assign(field.data(), std::min(TrimmedLength(field), max));
}

// The lines of one file. After a read error the bytes past the last line end
// are a line the error cut short: the file reports the error there.
class LineSource {
 public:
  enum Result { Line, End, Error };

  explicit LineSource(const IndexFileBytes& f)
      : cursor_(Complete(f)),
        failed_(CutByError(f)),
        mayHoldNul_(f.Bytes.find('\0') != std::string_view::npos) {}

  bool MayHoldNul() const { return mayHoldNul_; }

  Result Next(std::string_view& line) {
    if (cursor_.Next(line)) return Line;
    return failed_ ? Error : End;
  }

 private:
  // A Ctrl-Z before the point where reading failed ends the file there.
  static bool CutByError(const IndexFileBytes& f) {
    return f.ReadFailed && f.Bytes.find('\x1a') == std::string_view::npos;
  }
  static std::string_view Complete(const IndexFileBytes& f) {
    if (!CutByError(f)) return f.Bytes;
    const size_t last = f.Bytes.find_last_of("\r\n");
    return last == std::string_view::npos ? std::string_view() : f.Bytes.substr(0, last + 1);
  }

  TextLineCursor cursor_;
  bool failed_;
  bool mayHoldNul_;
};

// A user index file, read one line ahead: A is the number in columns 1-5 of
// the look-ahead line, NoLookAhead once nothing more is merged.
class UserMerge {
 public:
  explicit UserMerge(const IndexFileBytes& f) : source_(f), active_(f.Present) { Advance(); }

  bool Next(int64_t number) const { return active_ && A == number; }
  const std::string& Line() const { return line_; }
  void Stop() {
    active_ = false;
    A = NoLookAhead;
  }
  void Advance() {
    if (!active_) return Stop();
    std::string_view raw;
    if (source_.Next(raw) != LineSource::Line) return Stop();
    line_ = ScrambleUserText(raw, true);
    if (!ReadNumberField(Columns(line_, 1, 5), A)) Stop();
  }

 private:
  LineSource source_;
  bool active_;
  int64_t A = NoLookAhead;
  std::string line_;
};

// The link search: from row q0 on, the first row whose Number is X, ending at
// the first row whose Number is 0. It reads the rows' numbers from a copy of
// their own, 2 bytes a row, so that the search for Greek lines in random
// order stays in the cache. Normally the row lies a few steps on; when it
// does not (many user rows before it, a number missing from the table) an
// index of the rows per number answers the same question without walking the
// rest of the table for every Greek line.
class LinkFinder {
 public:
  // Rows past `rows` have Number 0.
  LinkFinder(const uint16_t* numbers, int rows) : t_(numbers), rows_(rows) {}

  int Find(int64_t X, int64_t q0) {
    if (X <= 0 || X > MaxRowNumber) return 0;
    if (q0 < 1) q0 = 1;
    constexpr int last = EntryTableRows - 1;
    if (q0 > last) return 0;
    int q = static_cast<int>(q0);
    for (int steps = 0; q <= last && steps < 64; ++q, ++steps) {
      const uint16_t n = t_[q];
      if (n == 0) return 0;
      if (n == X) return q;
    }
    if (q > rows_) return 0;  // Number 0 there
    Build();
    const uint32_t key = static_cast<uint32_t>(X) << 16 | static_cast<uint32_t>(q);
    const auto it = std::lower_bound(byNumber_.begin(), byNumber_.end(), key);
    if (it == byNumber_.end() || (*it >> 16) != X) return 0;
    const int row = static_cast<int>(*it & 0xFFFF);
    return row < nextZero_[q] ? row : 0;
  }

 private:
  // Only the filled rows, so that a small table costs little however
  // many of its links lie far off.
  void Build() {
    if (built_) return;
    built_ = true;
    nextZero_.assign(static_cast<size_t>(rows_) + 2, 0);
    nextZero_[rows_ + 1] = static_cast<uint16_t>(rows_ + 1);
    for (int q = rows_; q >= 0; --q)
      nextZero_[q] = t_[q] == 0 ? static_cast<uint16_t>(q) : nextZero_[q + 1];
    byNumber_.reserve(static_cast<size_t>(rows_));
    for (int q = 1; q <= rows_; ++q)
      if (t_[q]) byNumber_.push_back(static_cast<uint32_t>(t_[q]) << 16 | static_cast<uint32_t>(q));
    std::sort(byNumber_.begin(), byNumber_.end());
  }

  const uint16_t* t_;  // Number of each EntryTable row
  const int rows_;
  bool built_ = false;
  std::vector<uint16_t> nextZero_;   // per row, the first row from it on with Number 0
  std::vector<uint32_t> byNumber_;   // Number << 16 | row, ascending
};

// The rows the user's lines may take beside the shipped ones, and what was
// left out for want of them.
struct UserRoom {
  int EnglishRows = MaxTableEntries;
  int EnglishLeftOut = 0;
  std::vector<bool> LeftOut;  // by entry number: the user entries left out
  void LeaveOut(int64_t own) {
    ++EnglishLeftOut;
    if (LeftOut.empty()) LeftOut.assign(MaxRowNumber + 1, false);
    LeftOut[static_cast<size_t>(own)] = true;
  }
};

// The rows the user's entries may take: 30,000 less one per shipped line,
// counted before the merge so that no user row takes a shipped row's place
// (a line that makes no row counts too).
int UserRowsBeside(const IndexFileBytes& shipped) {
  int lines = 0;
  TextLineCursor cursor(shipped.Bytes);
  std::string_view line;
  while (lines < MaxTableEntries && cursor.Next(line)) ++lines;
  return MaxTableEntries - lines;
}

// False when the load ends here.
// `r` counts the rows filled, before each is written.
bool EnglishPass(const IndexFileContents& files, EntryTables& tables, std::vector<std::string>& AdditionsList,
                 uint16_t* numbers, int& r, UserRoom& room) {
  EntryRowVector& E = tables.EntryTable;
  LineSource shipped(files.MainIndex);
  UserMerge user(files.CustomIndex);
  std::string plain;
  int k = 0, s = 0, userRows = 0;
  for (;;) {
    std::string_view raw;
    const LineSource::Result got = shipped.Next(raw);
    if (got == LineSource::End) return true;
    if (got == LineSource::Error) return false;
    if (r >= MaxTableEntries) return true;  // the table is full: no further rows
    ++k;
    UnscrambleIndexLineInto(k, raw, plain, shipped.MayHoldNul());
    int64_t number, offset, length, matchStart;
    const bool parsed =
        plain.size() >= 144
            ? ParseField<5>(plain.data(), number) && ParseField<8>(plain.data() + 128, offset) &&
                  ParseField<5>(plain.data() + 136, length) && ParseField<2>(plain.data() + 142, matchStart)
            : ReadNumberField(Columns(plain, 1, 5), number) && ReadNumberField(Columns(plain, 129, 8), offset) &&
                  ReadNumberField(Columns(plain, 137, 5), length) && ReadNumberField(Columns(plain, 143, 2), matchStart);
    if (!parsed || number > MaxRowNumber || length > MaxRowNumber) return false;
    const int M = ++r;
    TEntryRec& row = E[M];
    row.Number = numbers[M] = static_cast<uint16_t>(number);
    if (plain.size() >= 144)
      row.Headword.assign(plain.data() + 5,
                          std::min<size_t>(TrimmedEnglishHeadword(plain.data()), MaxEnglishHeadword));
    else
      AssignHeadword(row.Headword, Columns(plain, 6, 123), MaxEnglishHeadword);
    row.DescrOffset = static_cast<int32_t>(offset);
    row.DescrLength = static_cast<uint16_t>(length);
    row.Kind = 'L';
    row.MatchStart = static_cast<uint8_t>(matchStart);
    if (plain.size() > 149 && s < MaxTranslations) {
      ++s;
      tables.TranslationTexts[s].assign(plain, 149);
      row.TranslationIndex = static_cast<uint16_t>(s);
    }
    while (user.Next(number)) {
      const std::string& U = user.Line();
      if (Columns(U, 1, 5) == Columns(U, 6, 5)) {
        const std::string_view item = Columns(U, 91, 13);
        if (item.size() == 13 && AllDigits(item)) {
          if (E[M].Kind == 'A') {
            AdditionsList[static_cast<size_t>(E[M].AdditionIndex)].append(item);
          } else {
            AdditionsList.emplace_back(item);
            E[M].Kind = 'A';
            E[M].AdditionIndex = static_cast<int32_t>(AdditionsList.size() - 1);
          }
        }
      } else {
        int64_t own, userOffset, userLength;
        if (!ReadNumberField(Columns(U, 6, 5), own) || !ReadNumberField(Columns(U, 91, 8), userOffset) ||
            !ReadNumberField(Columns(U, 99, 5), userLength)) {
          user.Stop();
          break;
        }
        if (own >= 1 && own <= MaxRowNumber && userLength <= MaxRowNumber) {
          if (userRows >= room.EnglishRows || r >= MaxTableEntries) {
            room.LeaveOut(own);
            user.Advance();
            continue;
          }
          ++userRows;
          TEntryRec& c = E[++r];
          c.Number = numbers[r] = static_cast<uint16_t>(own);
          AssignHeadword(c.Headword, Columns(U, 11, 80), MaxEnglishHeadword);
          c.DescrOffset = static_cast<int32_t>(userOffset);
          c.DescrLength = static_cast<uint16_t>(userLength);
          c.Kind = 'C';
          c.MatchStart = 1;
        }
      }
      user.Advance();
    }
  }
}

// One link to make once the English rows are all in: Greek row `Row` to the
// row of English entry X, searched from row 1 (FromStart) or from X - 5.
struct LinkRequest {
  uint16_t Row, X;
  bool FromStart;
};

// One user Greek line to merge: its entry, its headword and the key that
// places it.
struct UserGreekRow {
  uint16_t Own;
  std::string Headword;
  std::string Key;
};

// The user Greek lines in file order, up to the first whose number fields do
// not read; an empty line, a line numbered 0 or above 65,535, and one of a
// user entry `leftOut` holds (when given) are passed over.
std::vector<UserGreekRow> ReadUserGreekRows(const IndexFileBytes& f, const std::vector<bool>* leftOut) {
  std::vector<UserGreekRow> rows;
  if (!f.Present) return rows;
  LineSource source(f);
  std::string_view raw;
  while (source.Next(raw) == LineSource::Line) {
    if (raw.empty()) continue;
    const std::string U = ScrambleUserText(raw, true);
    int64_t after, own;
    if (!ReadNumberField(Columns(U, 1, 5), after) || !ReadNumberField(Columns(U, 6, 5), own)) break;
    if (own < 1 || own > MaxRowNumber) continue;
    if (leftOut && (*leftOut)[static_cast<size_t>(own)]) continue;
    UserGreekRow row{static_cast<uint16_t>(own), {}, GreekSearchKey(Columns(U, 11, UserHeadwordColumns), true)};
    AssignHeadword(row.Headword, Columns(U, 11, UserHeadwordColumns), MaxGreekHeadword);
    rows.push_back(std::move(row));
  }
  return rows;
}

// How a headword's Greek search key compares with `key` when the key of its
// first bytes settles it, which is a beginning of the whole key: -1 or 1, or
// 0 when the whole key must be built to tell.
int OrderByBeginning(std::string_view headword, std::string_view key, std::string& buf) {
  constexpr size_t Beginning = 8;
  if (headword.size() <= Beginning) return 0;
  GreekSearchKeyInto(headword.substr(0, Beginning), true, buf);
  const size_t n = std::min(buf.size(), key.size());
  if (const int c = std::memcmp(buf.data(), key.data(), n)) return c < 0 ? -1 : 1;
  return buf.size() > key.size() ? 1 : 0;
}

// Puts the user's Greek rows among the `n` shipped rows in G[1..n] where
// their keys belong: each after the last shipped row whose key sorts before
// its own or equals it, or after row 1 when none does. That is the row the
// writer names in the line's columns 1-5, which the line is no longer merged
// by: an English entry with several Greek headwords names rows under other
// letters too, and the first of them need not be the one meant. User rows at
// one place keep their key order, and the file's order among equal keys.
// `links` (in row order, rows numbered as shipped) are renumbered and the
// user rows' own links put in their places, so that a later row's link still
// wins. User rows past the 30,000 that the shipped rows leave room for are
// left out (the last by key), and counted in `leftOut`. `r` becomes the rows
// filled.
void MergeUserGreekRows(GreekRowVector& G, int n, std::vector<UserGreekRow>& users,
                        std::vector<LinkRequest>& links, int& r, int& leftOut) {
  if (users.empty() || n < 1) return;
  std::stable_sort(users.begin(), users.end(),
                   [](const UserGreekRow& a, const UserGreekRow& b) { return a.Key < b.Key; });
  if (const size_t room = static_cast<size_t>(std::max(0, MaxTableEntries - n)); users.size() > room) {
    leftOut += static_cast<int>(users.size() - room);
    users.resize(room);
    if (users.empty()) return;
  }
  const int u = static_cast<int>(users.size());
  // after[j]: the shipped row that user row j follows. One walk back from the
  // end, only as far as the smallest user key reaches; most rows are told
  // apart by the key of their first bytes.
  std::vector<int> after(static_cast<size_t>(u));
  std::string key;
  int p = n;
  for (int j = u - 1; j >= 0; --j) {
    for (; p > 1; --p) {
      const std::string_view headword = std::string_view(G[p].Headword).substr(0, UserHeadwordColumns);
      const int order = OrderByBeginning(headword, users[j].Key, key);
      if (order > 0) continue;
      if (order < 0) break;
      GreekSearchKeyInto(headword, true, key);
      if (key <= users[j].Key) break;
    }
    after[j] = p;
  }
  const int filled = std::min(n + u, MaxTableEntries);
  std::vector<LinkRequest> merged;
  merged.reserve(links.size() + users.size());
  // Nothing below allocates: the rows are never left half moved.
  size_t li = 0;
  int j = 0;
  const auto placeUsersBefore = [&](int shippedRow) {
    for (; j < u && after[j] < shippedRow; ++j) {
      const int at = after[j] + j + 1;
      if (at <= filled) merged.push_back({static_cast<uint16_t>(at), users[j].Own, true});
    }
  };
  for (int i = 1; i <= n; ++i) {
    placeUsersBefore(i);
    const int at = i + j;
    for (; li < links.size() && links[li].Row == i; ++li)
      if (at <= filled) merged.push_back({static_cast<uint16_t>(at), links[li].X, false});
  }
  placeUsersBefore(n + 1);
  // Shipped row i moves down by the user rows before it; from the last row
  // up, so that no row is overwritten before it has moved.
  int before = u;
  for (int i = n; i >= 1; --i) {
    while (before > 0 && after[before - 1] >= i) --before;
    const int at = i + before;
    if (at != i && at <= filled) G[at] = std::move(G[i]);
  }
  for (int k = 0; k < u; ++k) {
    const int at = after[k] + k + 1;
    if (at > filled) continue;
    G[at].Number = users[k].Own;
    G[at].Headword = std::move(users[k].Headword);
    G[at].EntryLink = 0;
  }
  links.swap(merged);
  r = filled;
}

// The Greek rows without their links, which wait in `links` in the order the
// load makes them. It reads nothing of the English rows, so it can run while
// they are filled.
void GreekRows(const IndexFileContents& files, GreekRowVector& G, std::vector<LinkRequest>& links, int& r,
               const std::vector<bool>* leftOut, int& greekLeftOut) {
  LineSource shipped(files.MainGreekIndex);
  std::vector<UserGreekRow> users = ReadUserGreekRows(files.CustomGreekIndex, leftOut);
  // Number 0 links nothing.
  const auto link = [&](int r, int64_t X) {
    if (X > 0) links.push_back({static_cast<uint16_t>(r), static_cast<uint16_t>(X), false});
  };
  std::string plain;
  int k = 0;
  for (;;) {
    std::string_view raw;
    if (shipped.Next(raw) != LineSource::Line) break;
    if (r >= MaxTableEntries) break;
    ++k;
    UnscrambleIndexLineInto(k, raw, plain, shipped.MayHoldNul());
    int64_t number, second;
    const bool parsed = plain.size() >= 10
                            ? ParseField<5>(plain.data(), number) && ParseField<5>(plain.data() + 5, second)
                            : ReadNumberField(Columns(plain, 1, 5), number) && ReadNumberField(Columns(plain, 6, 5), second);
    if (!parsed || number > MaxRowNumber || second > MaxRowNumber) break;
    ++r;
    G[r].Number = static_cast<uint16_t>(number);
    AssignHeadword(G[r].Headword, Columns(plain, 11, 132), MaxGreekHeadword);
    link(r, number);
    link(r, second);
  }
  MergeUserGreekRows(G, r, users, links, r, greekLeftOut);
}

// A later link to the same English row replaces the earlier one.
void LinkGreekRows(const std::vector<LinkRequest>& links, const uint16_t* numbers, EntryTables& tables) {
  EntryRowVector& E = tables.EntryTable;
  GreekRowVector& G = tables.GreekTable;
  LinkFinder finder(numbers, tables.FilledEntryRows);
  for (const LinkRequest& l : links) {
    const int64_t q0 = l.FromStart || l.X < 6 ? 1 : l.X - 5;
    if (const int q = finder.Find(l.X, q0)) {
      G[l.Row].EntryLink = static_cast<uint16_t>(q);
      E[q].GreekLink = l.Row;
    }
  }
}

// The Greek rows, decoded on a thread of their own while the English pass
// runs when the machine has a second core and the file is big enough to pay
// for the thread, or else right here when asked for. Either way the rows and
// the link requests are the same.
class GreekJob {
 public:
  // The user Greek lines of the entries `leftOut` holds (when given) are
  // passed over.
  GreekJob(const IndexFileContents& files, GreekRowVector& G, const std::vector<bool>* leftOut = nullptr)
      : files_(files), G_(G), leftOut_(leftOut) {}
  GreekJob(const GreekJob&) = delete;
  GreekJob& operator=(const GreekJob&) = delete;
  ~GreekJob() { Join(); }

  void StartIfWorthIt() {
    constexpr size_t MinBytesForAThread = 64 * 1024;
    if (files_.MainGreekIndex.Bytes.size() < MinBytesForAThread || std::thread::hardware_concurrency() < 2) return;
    try {
      worker_ = std::thread([this] { Run(); });
      started_ = true;
    } catch (...) {
      // No thread to be had: Finish decodes here.
    }
  }
  void Join() {
    if (worker_.joinable()) worker_.join();
  }
  // Whether Greek rows may have been filled.
  bool Started() const { return started_; }
  // The rows filled and their links requested. Should decoding fail on the
  // way (no memory), the rows and links so far stay, as when the load ends there.
  void Finish() {
    if (!started_) {
      started_ = true;
      Run();
    }
    Join();
  }
  const std::vector<LinkRequest>& Links() const { return links_; }
  // Rows filled so far; read once the job is joined.
  int Rows() const { return rows_; }
  // User Greek rows left out for want of room.
  int LeftOut() const { return leftOutRows_; }

 private:
  void Run() {
    try {
      GreekRows(files_, G_, links_, rows_, leftOut_, leftOutRows_);
    } catch (...) {
    }
  }

  const IndexFileContents& files_;
  GreekRowVector& G_;
  const std::vector<bool>* leftOut_;
  std::vector<LinkRequest> links_;
  std::thread worker_;
  bool started_ = false;
  int rows_ = 0;
  int leftOutRows_ = 0;
};

// Zero rows 0..filled, or the whole table when it has not its full size.
template <class Rows>
void ClearRows(Rows& rows, size_t size, int filled) {
  using Rec = typename Rows::value_type;
  if (rows.size() != size) {
    rows.assign(size, Rec{});
    return;
  }
  const size_t last = std::min(static_cast<size_t>(filled), size - 1);
  for (size_t q = 0; q <= last; ++q) rows[q] = Rec{};
}

}  // namespace

IndexLoadReport LoadEntryIndexesFromBytes(const IndexFileContents& given, EntryTables& tables,
                                          std::vector<std::string>& AdditionsList) {
  IndexLoadReport report;
  for (const IndexFileBytes* f : {&given.CustomIndex, &given.CustomGreekIndex})
    if (f->Unreadable || (f->Present && f->ReadFailed)) report.CustomUnreadable = true;
  try {
    IndexFileContents files = given;
    std::string ordered;
    if (files.CustomIndex.Present && !files.CustomIndex.ReadFailed &&
        UserIndexInLoadOrder(files.CustomIndex.Bytes,
                             files.CustomGreekIndex.Present ? files.CustomGreekIndex.Bytes : std::string_view(),
                             ordered) == UserIndexShape::Reordered)
      files.CustomIndex.Bytes = ordered;
    UserRoom room;
    // Counted only where the files may hold more rows than the table: the
    // line of a shipped row has 143 columns at least, a user entry's 99.
    if (files.CustomIndex.Present &&
        files.MainIndex.Bytes.size() / 143 + files.CustomIndex.Bytes.size() / 99 + 2 > MaxTableEntries)
      room.EnglishRows = UserRowsBeside(files.MainIndex);
    // Only the rows the last load filled are cleared, and assigning over
    // them keeps their strings' buffers, so a reload after a user edit
    // allocates little and touches no more rows than the dictionary has.
    // An English row takes at most one translation slot.
    ClearRows(tables.EntryTable, EntryTableRows, tables.FilledEntryRows);
    ClearRows(tables.GreekTable, EntryTableRows, tables.FilledGreekRows);
    ClearRows(tables.TranslationTexts, TranslationSlots, tables.FilledEntryRows);
    tables.FilledEntryRows = tables.FilledGreekRows = 0;
    if (!files.MainIndex.Present) return report;
    // Zeroed in one go (a vector would fill it element by element).
    const std::unique_ptr<uint16_t[]> numbers(new uint16_t[EntryTableRows]());
    bool englishComplete = false;
    {
      // The Greek rows may be filled ahead of their turn; they are cleared
      // again when the load ends before the Greek pass.
      GreekJob greek(files, tables.GreekTable);
      // Until the job is joined any Greek row may have been written.
      if (files.MainGreekIndex.Present) {
        tables.FilledGreekRows = EntryTableRows - 1;
        greek.StartIfWorthIt();
      }
      try {
        englishComplete = EnglishPass(files, tables, AdditionsList, numbers.get(), tables.FilledEntryRows, room);
      } catch (...) {
      }
      report.UserRowsLeftOut = room.EnglishLeftOut;
      if (englishComplete && files.MainGreekIndex.Present) {
        greek.Finish();
        // Made before it was known which user entries the English table
        // leaves out: made again without their Greek headwords, which would
        // open nothing.
        std::optional<GreekJob> again;
        const GreekJob* done = &greek;
        if (room.EnglishLeftOut > 0) {
          ClearRows(tables.GreekTable, EntryTableRows, greek.Rows());
          again.emplace(files, tables.GreekTable, &room.LeftOut);
          again->Finish();
          done = &*again;
        }
        tables.FilledGreekRows = done->Rows();
        LinkGreekRows(done->Links(), numbers.get(), tables);
        report.UserRowsLeftOut += done->LeftOut();
        return report;
      }
      greek.Join();
      tables.FilledGreekRows = greek.Rows();
      if (!greek.Started()) return report;
    }
    ClearRows(tables.GreekTable, EntryTableRows, tables.FilledGreekRows);
    tables.FilledGreekRows = 0;
  } catch (...) {
    // The rows filled so far stay.
  }
  return report;
}

namespace {

struct ReadFile {
  FileBytes bytes;
  IndexFileBytes view;
};

void Read(const std::filesystem::path& path, ReadFile& f) {
  f.view = {};
  if (path.empty()) return;
  if (!f.bytes.Read(path, MaxIndexFileBytes)) {
    // A dangling link is as good as no file; anything else that is there
    // and was not read counts as damaged.
    f.view.Unreadable = f.bytes.Status() != RegularFileStatus::Missing;
    return;
  }
  f.view.Present = true;
  f.view.ReadFailed = f.bytes.ReadFailed();
  f.view.Bytes = f.bytes.View();
}

}  // namespace

IndexLoadReport LoadEntryIndexes(const IndexFilePaths& paths, EntryTables& tables,
                                 std::vector<std::string>& AdditionsList) {
  try {
    ReadFile main, greek, custom, customGreek;
    Read(paths.MainIndex, main);
    Read(paths.MainGreekIndex, greek);
    Read(paths.CustomIndex, custom);
    Read(paths.CustomGreekIndex, customGreek);
    return LoadEntryIndexesFromBytes({main.view, greek.view, custom.view, customGreek.view}, tables, AdditionsList);
  } catch (...) {
    // No memory for the files: the tables stay as the load left them.
  }
  return {};
}
