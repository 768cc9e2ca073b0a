#pragma once
// A small shipped dictionary in memory, user files kept in a file layer of
// our own that can fail any one operation or stop for good from one on (as a
// crash would), and a plain model of the user's entries that the loaded
// tables are checked against.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/SearchKeys.h"
#include "data/TextFile.h"
#include "data/UserIndexOrder.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserFiles.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/Cp1253.h"
#include "tests/data/IndexFixtures.h"

namespace ufx {

inline std::string W(std::string_view utf8) { return cp1253::FromUtf8(utf8); }

// Shipped English headwords "aa", "ab", ... in key order; Greek headwords
// "αα", "αβ", ... in key order, each translating one entry (a shuffled one).
struct Shipped {
  static constexpr int Count = 30;
  std::string English, Greek;
  std::vector<std::string> EnglishWords, GreekWords;
  Shipped() {
    std::vector<std::string> e, g;
    const std::string greekLetters = W("αβγδεζηθικλμνξοπρστυφχψω");
    for (int n = 1; n <= Count; ++n) {
      std::string word{char('a' + (n - 1) / 6), char('a' + (n - 1) % 6)};
      EnglishWords.push_back(word);
      e.push_back(fixtures::English(n, word, 513, 0));
      std::string gw{greekLetters[(n - 1) / 6], greekLetters[(n - 1) % 6]};
      GreekWords.push_back(gw);
      g.push_back(fixtures::Greek((n * 7) % Count + 1, 0, gw));
    }
    English = fixtures::ShippedFile(e);
    Greek = fixtures::ShippedFile(g);
  }
  ShippedIndexBytes Bytes() const { return {English, Greek}; }
};

inline const Shipped& Dictionary() {
  static const Shipped s;
  return s;
}

struct Loaded {
  EntryTables Tables;
  std::vector<std::string> Additions;
};

inline Loaded Load(const UserFiles& f) {
  Loaded l;
  const Shipped& s = Dictionary();
  LoadEntryIndexesFromBytes({{true, s.English, false},
                             {true, s.Greek, false},
                             {f.HasIndex, f.Index, false},
                             {f.HasGreekIndex, f.GreekIndex, false}},
                            l.Tables, l.Additions);
  return l;
}

// The English headword user entry `number` shows under, as the window names
// the entry it deletes or changes; empty when no row has it.
inline std::string HeadwordOf(const UserFiles& f, long number) {
  const Loaded l = Load(f);
  for (const TEntryRec& e : l.Tables.EntryTable)
    if (e.Number == number && e.Kind == 'C') return e.Headword;
  return {};
}

// A text of the user description file, restored; "<cut>" when the file
// does not hold it whole.
inline std::string TextAt(const UserFiles& f, long long offset1, long long length) {
  if (offset1 < 1 || static_cast<size_t>(offset1 - 1 + length) > f.Descr.size()) return "<cut>";
  return ScrambleUserText(std::string_view(f.Descr).substr(static_cast<size_t>(offset1 - 1), static_cast<size_t>(length)), true);
}

// The user's entries as a person would list them.
struct Model {
  struct Entry {
    std::string English, Greek, Description;
  };
  std::map<long, Entry> Entries;        // by entry number
  std::map<long, std::string> Additions;  // by dictionary entry number

  long NextNumber(long replacing = 0) const {
    long m = Shipped::Count;
    for (const auto& [n, e] : Entries)
      if (n != replacing) m = std::max(m, n);
    return m + 1;
  }
  bool operator==(const Model& o) const {
    auto same = [](const Entry& a, const Entry& b) {
      return a.English == b.English && a.Greek == b.Greek && a.Description == b.Description;
    };
    if (Entries.size() != o.Entries.size() || Additions != o.Additions) return false;
    for (const auto& [n, e] : Entries) {
      auto it = o.Entries.find(n);
      if (it == o.Entries.end() || !same(e, it->second)) return false;
    }
    return true;
  }
};

// What the files hold, read back through the loader and the texts.
inline Model Read(const UserFiles& f) {
  Model m;
  const Loaded l = Load(f);
  const auto& E = l.Tables.EntryTable;
  for (size_t r = 1; r < E.size() && E[r].Number != 0; ++r) {
    if (E[r].Kind == 'C') {
      Model::Entry e;
      e.English = E[r].Headword;
      e.Description = E[r].DescrLength ? TextAt(f, E[r].DescrOffset, E[r].DescrLength) : std::string();
      if (E[r].GreekLink) e.Greek = l.Tables.GreekTable[E[r].GreekLink].Headword;
      // A line repeated in damaged files shows twice; the first is the entry.
      m.Entries.emplace(E[r].Number, e);
    } else if (E[r].Kind == 'A') {
      // One text per addition line, shown one after the other.
      const std::string& item = l.Additions.at(static_cast<size_t>(E[r].AdditionIndex));
      std::string& text = m.Additions[E[r].Number];
      for (size_t i = 0; i + 13 <= item.size(); i += 13) {
        if (i > 0) text += AdditionPieceBreak;
        text += TextAt(f, std::stoll(item.substr(i, 8)), std::stoll(item.substr(i + 8, 5)));
      }
    }
  }
  return m;
}

// The model's entries in the form the files hold them.
inline Model Stored(const Model& plain) {
  Model m;
  for (const auto& [n, e] : plain.Entries)
    m.Entries[n] = {TrimBoth(e.English).substr(0, 80),
                    TrimRight(e.Greek.substr(0, 80)),
                    e.Description.empty() ? std::string() : UserTextRtf(e.Description, false)};
  for (const auto& [n, t] : plain.Additions) m.Additions[n] = UserTextRtf(t, true);
  return m;
}

// Rows of one table in key order, apart from the rows whose key sorts before
// row 1's (anchored at row 1 by rule).
inline void ExpectSorted(const Loaded& l) {
  std::string last;
  const std::string first = EnglishSearchKey(l.Tables.EntryTable[1].Headword, true);
  for (size_t r = 1; r < l.Tables.EntryTable.size() && l.Tables.EntryTable[r].Number; ++r) {
    const std::string k = EnglishSearchKey(l.Tables.EntryTable[r].Headword, true);
    if (k < first) continue;
    EXPECT_LE(last, k) << "English row " << r;
    last = k;
  }
  last.clear();
  const std::string firstGreek = GreekSearchKey(l.Tables.GreekTable[1].Headword, true);
  for (size_t r = 1; r < l.Tables.GreekTable.size() && l.Tables.GreekTable[r].Number; ++r) {
    const std::string k = GreekSearchKey(l.Tables.GreekTable[r].Headword, true);
    if (k < firstGreek) continue;
    EXPECT_LE(last, k) << "Greek row " << r;
    last = k;
  }
}

// The lines of a stored index file, unscrambled, and plain lines stored
// again, each with CR LF.
inline std::vector<std::string> PlainLines(const std::string& stored) {
  std::vector<std::string> out;
  TextLineCursor c(stored);
  std::string_view l;
  while (c.Next(l)) out.push_back(ScrambleUserText(l, true));
  return out;
}
inline std::string StoredLines(const std::vector<std::string>& plain) {
  std::string out;
  for (const std::string& l : plain) out += ScrambleUserText(l, false) + "\r\n";
  return out;
}

// User files in memory. Every operation counts; `FailAt` makes that one
// operation fail, `DeadFrom` makes it and every later one fail, a write
// there leaving half its bytes behind, as a crash in the middle would.
class MemoryFiles : public UserFileLayer {
 public:
  std::map<std::string, std::string> Files;
  long Ops = 0;
  long FailAt = -1, DeadFrom = -1;

  ReadResult Read(const std::string& p, std::string& bytes, std::uint64_t maxSize) override {
    if (Fails()) return ReadResult::Failed;
    auto it = Files.find(p);
    if (it == Files.end()) return ReadResult::Missing;
    if (it->second.size() > maxSize) return ReadResult::Refused;
    bytes = it->second;
    return ReadResult::Ok;
  }
  ReadResult Look(const std::string& p) override {
    if (Fails()) return ReadResult::Failed;
    return Files.count(p) ? ReadResult::Ok : ReadResult::Missing;
  }
  bool Write(const std::string& p, std::string_view bytes) override {
    const bool dying = Ops == DeadFrom;
    if (Fails()) {
      if (dying) Files[p] = std::string(bytes.substr(0, bytes.size() / 2));
      return false;
    }
    Files[p] = std::string(bytes);
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    if (Fails()) return false;
    auto it = Files.find(from);
    if (it == Files.end()) return false;
    Files[to] = it->second;
    Files.erase(from);
    return true;
  }
  bool Remove(const std::string& p) override {
    if (Fails()) return false;
    Files.erase(p);
    return true;
  }
  bool SyncFolder(const std::string&) override { return !Fails(); }

  void Heal() {
    FailAt = DeadFrom = -1;
  }

 private:
  bool Fails() {
    const long op = Ops++;
    return op == FailAt || (DeadFrom >= 0 && op >= DeadFrom);
  }
};

inline const UserFilePaths& Paths() {
  static const UserFilePaths p = UserFilePathsIn("/user");
  return p;
}

// The files under their own names after a load's recovery.
inline UserFiles Current(MemoryFiles& fs) {
  EXPECT_TRUE(RecoverUserFiles(fs, Paths()).Consistent);
  UserFiles f;
  EXPECT_EQ(ReadUserFiles(fs, Paths(), f), UserWriteStatus::Saved);
  return f;
}

}  // namespace ufx
