#include "data/user/UserWriters.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/IndexLoader.h"
#include "data/NumberField.h"
#include "data/Scramblers.h"
#include "data/SearchKeys.h"
#include "data/TextFile.h"
#include "data/UserIndexOrder.h"

namespace {

using Status = UserWriteStatus;

constexpr size_t EnglishLineWidth = 103;

// Columns first .. first + width - 1 as a number field.
bool ParseField(std::string_view s, size_t first, size_t width, long long& value) {
  return first - 1 + width <= s.size() && ReadNumberField(s.substr(first - 1, width), value);
}

// A stored line must come back whole through the line reader.
bool Storable(std::string_view stored) {
  return stored.find_first_of(std::string_view("\0\r\n\x1a", 4)) == std::string_view::npos;
}

// What a single-line field may put into a line: control bytes become blanks.
std::string LineSafe(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

struct EnglishLine {
  std::string Plain;  // the unscrambled line
  std::string Text;   // its text, still scrambled
  long long After = 0, Own = 0;
  bool IsAddition() const { return Plain.compare(0, 5, Plain, 5, 5) == 0; }
};

struct GreekLine {
  std::string Stored;
  std::string Plain;
  long long Own = 0;
};

// The description file up to a Ctrl-Z, as the text-file reader copies it.
std::string_view DescrBytes(const UserFiles& f) {
  std::string_view d = f.Descr;
  const size_t z = d.find('\x1a');
  return z == std::string_view::npos ? d : d.substr(0, z);
}

// The English lines with their texts, each taken at its stored offset, so
// that no text depends on the lines before it being right; a line repeated
// whole is kept once. The lines come in the order and with the numbers the
// loader shows them in (UserIndexOrder.h), and the texts of several addition
// lines of one entry are joined into the first. `sound` is cleared when the
// set is not as the writers leave it. False when a line does not read, a
// text reaches outside the description file (what belongs to such a line
// cannot be told), a repeated number leaves no new one, or joined additions
// would be more than the display reads.
bool ReadEnglish(const UserFiles& f, std::vector<EnglishLine>& lines, bool* sound = nullptr) {
  const std::string_view descr = DescrBytes(f);
  std::string ordered;
  const UserIndexShape shape = UserIndexInLoadOrder(f.Index, f.GreekIndex, ordered);
  if (shape == UserIndexShape::NumbersExhausted) return false;
  std::unordered_set<std::string> seen;
  std::unordered_map<long long, size_t> additionOf;  // entry number -> its first addition line
  bool exact = descr.size() == f.Descr.size() && shape != UserIndexShape::Reordered;
  long long pos = 1;
  TextLineCursor cursor(shape == UserIndexShape::Reordered ? std::string_view(ordered) : std::string_view(f.Index));
  std::string_view raw;
  while (cursor.Next(raw)) {
    EnglishLine l;
    l.Plain = ScrambleUserText(raw, true);
    long long offset, length;
    if (l.Plain.size() < EnglishLineWidth || !ParseField(l.Plain, 1, 5, l.After) ||
        !ParseField(l.Plain, 6, 5, l.Own) || !ParseField(l.Plain, 91, 8, offset) ||
        !ParseField(l.Plain, 99, 5, length))
      return false;
    if (!seen.insert(l.Plain).second) {
      exact = false;
      continue;
    }
    if (length > 0) {
      if (offset < 1 || static_cast<unsigned long long>(offset - 1 + length) > descr.size()) return false;
      l.Text.assign(descr.substr(static_cast<size_t>(offset - 1), static_cast<size_t>(length)));
    }
    if (offset != pos) exact = false;
    pos += length;
    if (l.IsAddition()) {
      const auto [first, fresh] = additionOf.emplace(l.Own, lines.size());
      if (!fresh) {
        EnglishLine& to = lines[first->second];
        std::string joined = ScrambleUserText(to.Text, true);
        joined += AdditionPieceBreak;
        joined += ScrambleUserText(l.Text, true);
        if (joined.size() > MaxUserTextBytes) return false;
        to.Text = ScrambleUserText(joined, false);
        exact = false;
        continue;
      }
    }
    lines.push_back(std::move(l));
  }
  if (static_cast<unsigned long long>(pos - 1) != f.Descr.size()) exact = false;
  if (sound && !exact) *sound = false;
  return true;
}

bool ReadGreek(const UserFiles& f, std::vector<GreekLine>& lines, bool* sound = nullptr) {
  std::unordered_set<std::string> seen;
  TextLineCursor cursor(f.GreekIndex);
  std::string_view raw;
  while (cursor.Next(raw)) {
    if (raw.empty()) {
      if (sound) *sound = false;
      continue;
    }
    GreekLine l;
    l.Stored.assign(raw);
    l.Plain = ScrambleUserText(raw, true);
    long long after;
    if (!ParseField(l.Plain, 1, 5, after) || !ParseField(l.Plain, 6, 5, l.Own)) return false;
    if (!seen.insert(l.Stored).second) {
      if (sound) *sound = false;
      continue;
    }
    lines.push_back(std::move(l));
  }
  return true;
}

// A user entry's English headword as the loader puts it in the table.
std::string_view LineHeadword(const EnglishLine& l) {
  std::string_view f = std::string_view(l.Plain).substr(10, UserHeadwordWidth);
  while (!f.empty() && static_cast<unsigned char>(f.back()) <= 0x20) f.remove_suffix(1);
  return f.substr(0, std::min<size_t>(f.size(), MaxEnglishHeadword));
}

// The largest entry number any line of the files holds. A number past the
// last one an entry can have is a line the loader passes over, which no new
// number can meet: it must not use up the numbers left.
long long HighestNumber(const std::vector<EnglishLine>& lines, const std::vector<GreekLine>& glines) {
  long long m = 0;
  const auto take = [&m](long long own) {
    if (own <= MaxUserEntryNumber) m = std::max(m, own);
  };
  for (const EnglishLine& l : lines) take(l.Own);
  for (const GreekLine& l : glines) take(l.Own);
  return m;
}

// Every line gets its running position as offset and the length of its text.
Status WriteEnglish(const std::vector<EnglishLine>& lines, UserFiles& out) {
  out.Index.clear();
  out.Descr.clear();
  long long pos = 1;
  for (const EnglishLine& l : lines) {
    if (pos > MaxUserOffset) return Status::FileTooLarge;
    std::string plain = l.Plain.substr(0, 90) + ZeroPadded(pos, 8) + ZeroPadded(static_cast<long long>(l.Text.size()), 5);
    plain.append(l.Plain, EnglishLineWidth);
    const std::string stored = ScrambleUserText(plain, false);
    if (stored.size() != plain.size() || !Storable(stored) || !Storable(l.Text)) return Status::BadFiles;
    out.Index += stored;
    out.Index += "\r\n";
    out.Descr += l.Text;
    pos += static_cast<long long>(l.Text.size());
  }
  out.HasIndex = out.HasDescr = true;
  return Status::Saved;
}

Status WriteGreek(const std::vector<GreekLine>& lines, UserFiles& out) {
  out.GreekIndex.clear();
  for (const GreekLine& l : lines) {
    if (!Storable(l.Stored)) return Status::BadFiles;
    out.GreekIndex += l.Stored;
    out.GreekIndex += "\r\n";
  }
  out.HasGreekIndex = true;
  return Status::Saved;
}

// A new text, scrambled as it is stored.
std::string StoredText(const std::string& rtf) { return rtf.empty() ? std::string() : ScrambleUserText(rtf, false); }

UserEdit Failed(Status s) {
  UserEdit e;
  e.Status = s;
  return e;
}

int LastFilledRow(const EntryRowVector& t) {
  for (int r = static_cast<int>(t.size()) - 1; r >= 1; --r)
    if (t[static_cast<size_t>(r)].Number != 0) return r;
  return 0;
}
int LastFilledRow(const GreekRowVector& t) {
  for (int r = static_cast<int>(t.size()) - 1; r >= 1; --r)
    if (t[static_cast<size_t>(r)].Number != 0) return r;
  return 0;
}

char KindOfRow(const EntryTables& t, size_t row) { return row < t.EntryTable.size() ? t.EntryTable[row].Kind : 0; }

}  // namespace

UserSetCheck CheckUserFiles(const UserFiles& files) {
  std::vector<EnglishLine> lines;
  std::vector<GreekLine> glines;
  bool sound = true;
  if (!ReadEnglish(files, lines, &sound) || !ReadGreek(files, glines, &sound)) return UserSetCheck::Damaged;
  return sound ? UserSetCheck::Sound : UserSetCheck::Healable;
}

void HealGreekIndex(UserEdit& edit) {
  if (edit.Status != Status::Saved || (edit.Changed & ufGreekIndex)) return;
  std::vector<GreekLine> glines;
  bool sound = true;
  if (!ReadGreek(edit.Files, glines, &sound) || sound) return;
  if (WriteGreek(glines, edit.Files) == Status::Saved) edit.Changed |= ufGreekIndex;
}

long NewUserEntryNumber(const EntryTables& tables, uint16_t replacing) {
  long m = 0;
  for (size_t r = 1; r < tables.EntryTable.size(); ++r) {
    const TEntryRec& e = tables.EntryTable[r];
    if (e.Number == 0) break;
    if (replacing != 0 && e.Number == replacing && e.Kind == 'C') continue;
    m = std::max<long>(m, e.Number);
  }
  return m + 1;
}

UserEdit InsertUserEntry(const UserFiles& files, const EntryTables& tables, std::string_view english,
                         std::string_view greek, std::string_view description) {
  if (english.empty()) return Failed(Status::NothingToWrite);
  const std::string T = description.empty() ? std::string() : UserTextRtf(description, false);
  if (T.size() > MaxUserTextBytes) return Failed(Status::TextTooLong);
  std::vector<EnglishLine> lines;
  std::vector<GreekLine> glines;
  if (!ReadEnglish(files, lines) || !ReadGreek(files, glines)) return Failed(Status::BadFiles);
  // A line the loader never merged (held back by one before it) still owns
  // its number: a new entry given it would open that line's Greek headword.
  const long number = std::max<long>(NewUserEntryNumber(tables), static_cast<long>(HighestNumber(lines, glines)) + 1);
  if (number > MaxUserEntryNumber) return Failed(Status::NumbersExhausted);

  // The English anchor: the last row whose key sorts before the new key or
  // equals it; row 1 when every key sorts after it. Rows without an entry
  // are passed over.
  const EntryRowVector& E = tables.EntryTable;
  const std::string K = EnglishSearchKey(english, true);
  int anchor = LastFilledRow(E);
  while (anchor >= 1 && (E[static_cast<size_t>(anchor)].Number == 0 ||
                         EnglishSearchKey(E[static_cast<size_t>(anchor)].Headword, true) > K))
    --anchor;
  if (anchor < 1) anchor = 1;
  const long long afterNumber = anchor < static_cast<int>(E.size()) ? E[static_cast<size_t>(anchor)].Number : 0;
  const bool userAnchor = KindOfRow(tables, static_cast<size_t>(anchor)) == 'C';

  std::string head = TrimBoth(LineSafe(english));
  head.resize(UserHeadwordWidth, ' ');
  EnglishLine fresh;
  fresh.Plain = ZeroPadded(afterNumber, 5) + ZeroPadded(number, 5) + head + std::string(13, '0');
  fresh.Text = StoredText(T);
  fresh.After = afterNumber;
  fresh.Own = number;

  std::vector<EnglishLine> out;
  out.reserve(lines.size() + 1);
  bool written = false;
  for (EnglishLine& l : lines) {
    if (!written && !userAnchor && l.After >= afterNumber) {
      out.push_back(fresh);
      written = true;
      out.push_back(std::move(l));
    } else if (!written && userAnchor && l.Own == afterNumber && !l.IsAddition()) {
      // Merged after the same dictionary entry as the user entry it follows.
      fresh.Plain.replace(0, 5, l.Plain, 0, 5);
      out.push_back(std::move(l));
      out.push_back(fresh);
      written = true;
    } else {
      out.push_back(std::move(l));
    }
  }
  if (!written) out.push_back(fresh);

  UserEdit edit;
  edit.Files = files;
  if (Status s = WriteEnglish(out, edit.Files); s != Status::Saved) return Failed(s);
  edit.Changed = ufIndex | ufDescr;
  edit.Number = number;

  if (!greek.empty()) {
    const GreekRowVector& G = tables.GreekTable;
    const std::string GK = GreekSearchKey(greek, true);
    int g = LastFilledRow(G);
    while (g >= 1 &&
           GreekSearchKey(std::string_view(G[static_cast<size_t>(g)].Headword).substr(0, UserHeadwordWidth), true) > GK)
      --g;
    if (g < 1) g = 1;
    long long greekAfter = 0;
    if (static_cast<size_t>(g) < G.size()) {
      int r = g;
      // A user Greek headword as anchor: the nearest dictionary row before it.
      while (r >= 1 && KindOfRow(tables, G[static_cast<size_t>(r)].EntryLink) == 'C') --r;
      greekAfter = G[static_cast<size_t>(r >= 1 ? r : std::min<size_t>(1, G.size() - 1))].Number;
    }
    std::string word = LineSafe(greek);
    if (word.size() > UserHeadwordWidth) word.resize(UserHeadwordWidth);
    GreekLine gl;
    gl.Plain = ZeroPadded(greekAfter, 5) + ZeroPadded(number, 5) + word;
    gl.Stored = ScrambleUserText(gl.Plain, false);
    gl.Own = number;
    if (gl.Stored.size() != gl.Plain.size()) return Failed(Status::BadFiles);
    auto at = std::find_if(glines.begin(), glines.end(), [&GK](const GreekLine& l) {
      return GreekSearchKey(std::string_view(l.Plain).substr(10, UserHeadwordWidth), true) > GK;
    });
    glines.insert(at, std::move(gl));
    if (Status s = WriteGreek(glines, edit.Files); s != Status::Saved) return Failed(s);
    edit.Changed |= ufGreekIndex;
  }
  return edit;
}

UserEdit DeleteUserEntry(const UserFiles& files, uint16_t number, std::string_view headword) {
  std::vector<EnglishLine> lines;
  std::vector<GreekLine> glines;
  if (!ReadEnglish(files, lines) || !ReadGreek(files, glines)) return Failed(Status::BadFiles);
  const auto numbered = [number](const EnglishLine& l) { return l.Own == number && !l.IsAddition(); };
  if (number == 0 || std::none_of(lines.begin(), lines.end(), numbered)) return Failed(Status::NotFound);
  // Another running copy may have deleted the entry shown and given its
  // number to a new one: only the entry the user saw is deleted.
  const auto it = std::find_if(lines.begin(), lines.end(), [&](const EnglishLine& l) {
    return numbered(l) && LineHeadword(l) == headword;
  });
  if (it == lines.end()) return Failed(Status::Stale);
  lines.erase(it);
  glines.erase(std::remove_if(glines.begin(), glines.end(), [number](const GreekLine& l) { return l.Own == number; }),
               glines.end());
  UserEdit edit;
  edit.Files = files;
  if (Status s = WriteEnglish(lines, edit.Files); s != Status::Saved) return Failed(s);
  if (Status s = WriteGreek(glines, edit.Files); s != Status::Saved) return Failed(s);
  edit.Changed = ufIndex | ufGreekIndex | ufDescr;
  return edit;
}

UserEdit ReplaceUserAddition(const UserFiles& files, uint16_t number, std::string_view description) {
  const std::string T = description.empty() ? std::string() : UserTextRtf(description, true);
  if (T.size() > MaxUserTextBytes) return Failed(Status::TextTooLong);
  std::vector<EnglishLine> lines;
  if (!ReadEnglish(files, lines)) return Failed(Status::BadFiles);
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [number](const EnglishLine& l) { return l.After == number && l.Own == number; });
  if (number == 0 || it == lines.end()) return Failed(Status::NotFound);
  if (T.empty())
    lines.erase(it);
  else
    it->Text = StoredText(T);
  UserEdit edit;
  edit.Files = files;
  if (Status s = WriteEnglish(lines, edit.Files); s != Status::Saved) return Failed(s);
  edit.Changed = ufIndex | ufDescr;
  return edit;
}

UserEdit AddUserAddition(const UserFiles& files, uint16_t number, std::string_view description) {
  const std::string T = UserTextRtf(description, true);
  if (T.size() > MaxUserTextBytes) return Failed(Status::TextTooLong);
  if (number == 0) return Failed(Status::NotFound);
  std::vector<EnglishLine> lines;
  if (!ReadEnglish(files, lines)) return Failed(Status::BadFiles);
  // The entry was shown without an addition; one saved meanwhile by another
  // running copy is not doubled.
  if (std::any_of(lines.begin(), lines.end(), [number](const EnglishLine& l) { return l.After == number && l.Own == number; }))
    return Failed(Status::Stale);
  EnglishLine fresh;
  fresh.Plain = ZeroPadded(number, 5) + ZeroPadded(number, 5) + std::string(UserHeadwordWidth, ' ') + std::string(13, '0');
  fresh.Text = StoredText(T);
  fresh.After = fresh.Own = number;
  const auto at = std::find_if(lines.begin(), lines.end(), [number](const EnglishLine& l) { return l.After >= number; });
  lines.insert(at, std::move(fresh));
  UserEdit edit;
  edit.Files = files;
  if (Status s = WriteEnglish(lines, edit.Files); s != Status::Saved) return Failed(s);
  edit.Changed = ufIndex | ufDescr;
  return edit;
}

std::optional<StoredUserEntry> FindStoredUserEntry(const UserFiles& files, char kind, uint16_t number) {
  std::vector<EnglishLine> lines;
  std::vector<GreekLine> glines;
  if (number == 0 || !ReadEnglish(files, lines) || !ReadGreek(files, glines)) return std::nullopt;
  StoredUserEntry e;
  e.Number = number;
  if (kind != 'C') {
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [number](const EnglishLine& l) { return l.IsAddition() && l.Own == number; });
    e.Kind = it == lines.end() ? 'L' : 'A';
    if (it != lines.end()) e.Text = it->Text;
    return e;
  }
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [number](const EnglishLine& l) { return !l.IsAddition() && l.Own == number; });
  if (it == lines.end()) return std::nullopt;
  e.Kind = 'C';
  e.English = it->Plain.substr(10, UserHeadwordWidth);
  e.Text = it->Text;
  for (const GreekLine& g : glines)
    if (g.Own == number) e.Greek.push_back(g.Plain.substr(10));
  return e;
}

bool StillStoredAs(const UserFiles& files, const StoredUserEntry& base) {
  const std::optional<StoredUserEntry> now = FindStoredUserEntry(files, base.Kind, base.Number);
  return now && *now == base;
}

namespace {
// The tables the shipped files and `files` load into.
IndexLoadReport LoadTablesOver(const UserFiles& files, const ShippedIndexBytes& shipped, EntryTables& tables) {
  std::vector<std::string> additions;
  return LoadEntryIndexesFromBytes({{true, shipped.English, false},
                                    {true, shipped.Greek, false},
                                    {files.HasIndex, files.Index, false},
                                    {files.HasGreekIndex, files.GreekIndex, false}},
                                   tables, additions);
}
}  // namespace

UserEdit InsertUserEntryOver(const UserFiles& files, const ShippedIndexBytes& shipped, std::string_view english,
                             std::string_view greek, std::string_view description) {
  if (english.empty()) return Failed(Status::NothingToWrite);
  EntryTables tables;
  LoadTablesOver(files, shipped, tables);
  return InsertUserEntry(files, tables, english, greek, description);
}

UserEdit InsertNewUserEntry(const UserFiles& files, const ShippedIndexBytes& shipped, std::string_view english,
                            std::string_view greek, std::string_view description) {
  if (english.empty()) return Failed(Status::NothingToWrite);
  EntryTables tables;
  const IndexLoadReport report = LoadTablesOver(files, shipped, tables);
  // Saved, it would be left out of the table at every load, or would push
  // another user entry out.
  if (report.UserRowsLeftOut > 0 || tables.FilledEntryRows >= MaxTableEntries ||
      (!greek.empty() && tables.FilledGreekRows >= MaxTableEntries))
    return Failed(Status::TableFull);
  return InsertUserEntry(files, tables, english, greek, description);
}

namespace {
// Whether the tables `files` load into give user entry `number` its row, and
// its Greek headword one when `greek`.
bool HasRows(const UserFiles& files, const ShippedIndexBytes& shipped, long number, bool greek) {
  EntryTables tables;
  LoadTablesOver(files, shipped, tables);
  const auto& E = tables.EntryTable;
  bool english = false;
  for (size_t r = 1; r < E.size() && E[r].Number != 0 && !english; ++r)
    english = E[r].Kind == 'C' && E[r].Number == number;
  if (!english || !greek) return english;
  // A user Greek row carries the number of its user entry, which no shipped
  // entry has.
  const auto& G = tables.GreekTable;
  for (size_t r = 1; r < G.size() && G[r].Number != 0; ++r)
    if (G[r].Number == number) return true;
  return false;
}
}  // namespace

UserEdit ChangeUserEntry(const UserFiles& files, uint16_t number, std::string_view headword,
                         const ShippedIndexBytes& shipped, std::string_view english, std::string_view greek,
                         std::string_view description) {
  if (english.empty()) return Failed(Status::NothingToWrite);
  UserEdit deleted = DeleteUserEntry(files, number, headword);
  if (deleted.Status != Status::Saved) return deleted;
  EntryTables tables;
  const IndexLoadReport report = LoadTablesOver(deleted.Files, shipped, tables);
  UserEdit inserted = InsertUserEntry(deleted.Files, tables, english, greek, description);
  if (inserted.Status != Status::Saved) return inserted;
  // The entry moves to the place of its new headword and takes the number
  // after the highest: where the table is at its limit, it could be the one
  // left out, and another entry left out before would take its row. Short
  // of the limit it keeps a row, and the tables need not be loaded again.
  const bool room = report.UserRowsLeftOut == 0 && tables.FilledEntryRows < MaxTableEntries &&
                    (greek.empty() || tables.FilledGreekRows < MaxTableEntries);
  if (!room && !HasRows(inserted.Files, shipped, inserted.Number, !greek.empty())) return Failed(Status::TableFull);
  inserted.Changed |= deleted.Changed;
  return inserted;
}
