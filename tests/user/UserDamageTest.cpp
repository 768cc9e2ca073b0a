// Damaged sets of user files met by a save: each damage either heals (every
// text read at its stored offset, kept whole with its line, written back to
// back) or refuses (the damaged-files status, every file byte for byte as it
// was), and never moves or drops another entry's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/user/UserFixture.h"

using namespace ufx;

namespace {

// Columns of an English line: offset 91-98, length 99-103.
long long OffsetOf(const std::string& l) { return std::stoll(l.substr(90, 8)); }
long long LengthOf(const std::string& l) { return std::stoll(l.substr(98, 5)); }
void SetOffset(std::string& l, long long v) { l.replace(90, 8, ZeroPadded(v, 8)); }
void SetLength(std::string& l, long long v) { l.replace(98, 5, ZeroPadded(v, 5)); }

// Three user entries (31 "ba" with a text and a Greek headword, 32 "bb" with
// a text, 33 "ea" with a Greek headword only) and an addition to entry 10.
MemoryFiles Base() {
  MemoryFiles fs;
  auto ok = [&fs](const std::function<UserEdit(const UserFiles&)>& c) {
    ASSERT_EQ(RewriteUserFiles(fs, Paths(), c), UserWriteStatus::Saved);
  };
  ok([](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), "ba", W("βα"), "first"); });
  ok([](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), "bb", "", "second\r\nline"); });
  ok([](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), "ea", W("εα"), ""); });
  ok([](const UserFiles& f) { return AddUserAddition(f, 10, "addition"); });
  return fs;
}

// The plain lines of the base set, in file order: the addition to 10 comes
// after the entries anchored at 7 and 8 ("ba" and "bb" follow "ax", "ea"
// follows entry 25), so the order is 31, 32, addition, 33.
struct Set {
  std::vector<std::string> English, Greek;
  std::string Descr;
};

Set Take(MemoryFiles& fs) {
  return {PlainLines(fs.Files[Paths().Index]), PlainLines(fs.Files[Paths().GreekIndex]), fs.Files[Paths().Descr]};
}
void Put(MemoryFiles& fs, const Set& s) {
  fs.Files[Paths().Index] = StoredLines(s.English);
  fs.Files[Paths().GreekIndex] = StoredLines(s.Greek);
  fs.Files[Paths().Descr] = s.Descr;
}

// The line (English) that owns number `n`.
std::string& Line(Set& s, long n, bool addition = false) {
  for (std::string& l : s.English)
    if (std::stol(l.substr(5, 5)) == n && (l.compare(0, 5, l, 5, 5) == 0) == addition) return l;
  ADD_FAILURE() << "no line " << n;
  return s.English.front();
}

enum class Outcome { Heals, Refused };

struct Damage {
  const char* Name;
  std::function<void(Set&)> Apply;
  Outcome Expected;
  // What the damaged set holds, when it is more than the base set: the
  // loader shows it and a save keeps it.
  std::function<void(Model&)> Holds = [](Model&) {};
};

// A second addition line for dictionary entry 10, right after the first,
// with a text of its own at the end of the description file.
const char* const SecondAddition = "more";
void AddSecondAddition(Set& s) {
  const std::string text = ScrambleUserText(UserTextRtf(SecondAddition, true), false);
  std::string line = Line(s, 10, true);
  SetOffset(line, 1 + static_cast<long long>(s.Descr.size()));
  SetLength(line, static_cast<long long>(text.size()));
  s.Descr += text;
  const auto first = std::find(s.English.begin(), s.English.end(), Line(s, 10, true));
  s.English.insert(first + 1, line);
}

std::vector<Damage> Damages() {
  return {
      {"none", [](Set&) {}, Outcome::Heals},
      {"an English line repeated", [](Set& s) { s.English.insert(s.English.begin() + 1, s.English[0]); },
       Outcome::Heals},
      {"the addition's line repeated at the end", [](Set& s) { s.English.push_back(Line(s, 10, true)); },
       Outcome::Heals},
      {"a Greek line repeated", [](Set& s) { s.Greek.push_back(s.Greek[0]); }, Outcome::Heals},
      {"texts in the other order",
       [](Set& s) {
         std::string& a = Line(s, 31);
         std::string& b = Line(s, 32);
         const std::string ta = s.Descr.substr(OffsetOf(a) - 1, LengthOf(a));
         const std::string tb = s.Descr.substr(OffsetOf(b) - 1, LengthOf(b));
         s.Descr.replace(0, ta.size() + tb.size(), tb + ta);
         SetOffset(b, 1);
         SetOffset(a, 1 + static_cast<long long>(tb.size()));
       },
       Outcome::Heals},
      {"bytes no line owns between two texts",
       [](Set& s) {
         const long long at = OffsetOf(Line(s, 32));
         s.Descr.insert(static_cast<size_t>(at - 1), "GARBAGE");
         for (std::string& l : s.English)
           if (OffsetOf(l) >= at) SetOffset(l, OffsetOf(l) + 7);
       },
       Outcome::Heals},
      {"bytes no line owns after the last text", [](Set& s) { s.Descr += "TAIL"; }, Outcome::Heals},
      {"an offset wrong on a line with no text", [](Set& s) { SetOffset(Line(s, 33), 77); }, Outcome::Heals},
      {"a length that runs past the end of the file",
       [](Set& s) { SetLength(Line(s, 10, true), LengthOf(Line(s, 10, true)) + 500); }, Outcome::Refused},
      {"the description file cut short", [](Set& s) { s.Descr.resize(s.Descr.size() - 3); }, Outcome::Refused},
      {"an empty description file", [](Set& s) { s.Descr.clear(); }, Outcome::Refused},
      {"an offset of 0 before a text", [](Set& s) { SetOffset(Line(s, 32), 0); }, Outcome::Refused},
      {"a number field that is not a number", [](Set& s) { Line(s, 32)[7] = 'x'; }, Outcome::Refused},
      {"an English line cut short", [](Set& s) { Line(s, 32).resize(60); }, Outcome::Refused},
      {"a Greek line that does not read", [](Set& s) { s.Greek.back() = "00026"; }, Outcome::Refused},
      // Structure the loader's merge depends on.
      {"the first two English lines swapped", [](Set& s) { std::swap(s.English[0], s.English[1]); },
       Outcome::Heals},
      {"the English lines in reverse", [](Set& s) { std::reverse(s.English.begin(), s.English.end()); },
       Outcome::Heals},
      {"two user entries with one number", [](Set& s) { Line(s, 32).replace(5, 5, "00031"); }, Outcome::Heals,
       // The second of them gets the next number; the Greek headword stays
       // with the first.
       [](Model& m) {
         m.Entries[34] = m.Entries[32];
         m.Entries.erase(32);
       }},
      {"two addition lines for one dictionary entry", AddSecondAddition, Outcome::Heals,
       [](Model& m) { m.Additions[10] += std::string(AdditionPieceBreak) + UserTextRtf(SecondAddition, true); }},
      {"an empty line at the end of the English index", [](Set& s) { s.English.push_back(""); }, Outcome::Heals},
      {"an empty line between two English lines", [](Set& s) { s.English.insert(s.English.begin() + 2, ""); },
       Outcome::Heals},
      {"an empty line at the end of the Greek index", [](Set& s) { s.Greek.push_back(""); }, Outcome::Heals},
      {"two user entries with one number and no number left for either",
       [](Set& s) {
         Line(s, 32).replace(5, 5, "00031");
         Line(s, 33).replace(5, 5, "65535");
       },
       Outcome::Refused},
      {"two addition lines whose texts together are more than the display reads",
       [](Set& s) {
         AddSecondAddition(s);
         std::string& second = s.English[static_cast<size_t>(
             std::find(s.English.begin(), s.English.end(), Line(s, 10, true)) - s.English.begin() + 1)];
         const std::string text = ScrambleUserText(UserTextRtf(std::string(7740, 'x'), true), false);
         SetOffset(second, 1 + static_cast<long long>(s.Descr.size()));
         SetLength(second, static_cast<long long>(text.size()));
         s.Descr += text;
       },
       Outcome::Refused},
  };
}

using Change = std::function<UserEdit(const UserFiles&)>;
struct Save {
  const char* Name;
  Change Run;
  long Gone;      // the user entry the change removes, 0 for none
  bool Inserts;   // it adds a user entry, under the next number
};

std::vector<Save> Saves() {
  return {
      {"insert", [](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), "bab", W("βαβ"), "new"); }, 0, true},
      {"delete", [](const UserFiles& f) { return DeleteUserEntry(f, 33, "ea"); }, 33, false},
      {"add", [](const UserFiles& f) { return AddUserAddition(f, 2, "early"); }, 0, false},
  };
}

TEST(UserDamage, EachDamageHealsOrIsRefusedAndNoTextMoves) {
  for (const Damage& d : Damages()) {
    for (const Save& save : Saves()) {
      SCOPED_TRACE(std::string(d.Name) + ", " + save.Name);
      MemoryFiles fs = Base();
      Set set = Take(fs);
      ASSERT_EQ(set.English.size(), 4u);
      const Model before = Read(Current(fs));
      d.Apply(set);
      Put(fs, set);
      const auto damaged = fs.Files;
      const UserFiles files = Current(fs);
      const UserSetCheck check = CheckUserFiles(files);
      Model held = before;
      d.Holds(held);
      if (d.Expected == Outcome::Refused) {
        EXPECT_EQ(check, UserSetCheck::Damaged);
        EXPECT_EQ(RewriteUserFiles(fs, Paths(), save.Run), UserWriteStatus::BadFiles);
        EXPECT_EQ(fs.Files, damaged) << "every file byte for byte";
        continue;
      }
      EXPECT_EQ(check, std::string(d.Name) == "none" ? UserSetCheck::Sound : UserSetCheck::Healable);
      // What the damaged set shows is what the user has, and what a save keeps.
      EXPECT_TRUE(Read(files) == held);
      ASSERT_EQ(RewriteUserFiles(fs, Paths(), save.Run), UserWriteStatus::Saved);
      const UserFiles after = Current(fs);
      EXPECT_EQ(CheckUserFiles(after), UserSetCheck::Sound) << "in order, texts back to back, nothing repeated";
      Model now = Read(after);
      Model expected = held;
      if (save.Gone) expected.Entries.erase(save.Gone);
      const long added = save.Inserts ? held.NextNumber() : 0;
      if (added) {
        ASSERT_TRUE(now.Entries.count(added));
        EXPECT_EQ(now.Entries[added].Description, UserTextRtf("new", false));
        now.Entries.erase(added);
      }
      if (std::string(save.Name) == "add") {
        EXPECT_EQ(now.Additions[2], UserTextRtf("early", true));
        now.Additions.erase(2);
      }
      EXPECT_TRUE(now == expected) << "every other entry keeps its text";
      // The description file holds the texts and nothing else.
      size_t total = 0;
      for (const auto& [n, e] : now.Entries) total += e.Description.size();
      for (const auto& [n, t] : now.Additions) total += t.size();
      total += added ? UserTextRtf("new", false).size() : 0;
      total += std::string(save.Name) == "add" ? UserTextRtf("early", true).size() : 0;
      EXPECT_EQ(after.Descr.size(), total);
    }
  }
}

// Two user entries under one number: the second shows, and is saved, under
// a number of its own, and each is deleted alone, the Greek headword going
// with the first, which the loader links it to.
TEST(UserStructure, TwoEntriesUnderOneNumberAreDeletedEachAlone) {
  for (const auto& [number, headword] : {std::pair<long, const char*>{31, "ba"}, {34, "bb"}}) {
    SCOPED_TRACE(headword);
    MemoryFiles fs = Base();
    Set set = Take(fs);
    Line(set, 32).replace(5, 5, "00031");
    Put(fs, set);
    EXPECT_EQ(HeadwordOf(Current(fs), 34), "bb");
    ASSERT_EQ(RewriteUserFiles(fs, Paths(), [number, headword](const UserFiles& f) {
                return DeleteUserEntry(f, static_cast<uint16_t>(number), headword);
              }),
              UserWriteStatus::Saved);
    const Model now = Read(Current(fs));
    ASSERT_EQ(now.Entries.size(), 2u);
    const long other = number == 31 ? 34 : 31;
    ASSERT_TRUE(now.Entries.count(other));
    EXPECT_EQ(now.Entries.at(other).English, number == 31 ? "bb" : "ba");
    EXPECT_EQ(now.Entries.at(other).Description, UserTextRtf(number == 31 ? "second\r\nline" : "first", false));
    EXPECT_EQ(now.Entries.at(other).Greek, number == 31 ? "" : W("βα"));
  }
}

// The display shows both addition lines of one entry, and a change of the
// addition replaces both by the one text the user saved.
TEST(UserStructure, AChangeOfAnAdditionOfTwoLinesIsTheOneThatShows) {
  MemoryFiles fs = Base();
  Set set = Take(fs);
  AddSecondAddition(set);
  Put(fs, set);
  ASSERT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) { return ReplaceUserAddition(f, 10, "changed"); }),
            UserWriteStatus::Saved);
  const UserFiles after = Current(fs);
  EXPECT_EQ(Read(after).Additions.at(10), UserTextRtf("changed", true));
  int lines = 0;
  for (const std::string& l : PlainLines(after.Index)) lines += l.substr(0, 10) == "0001000010";
  EXPECT_EQ(lines, 1);
}

// A line the loader never merges (its anchor names no shipped entry) makes
// no row, so the tables do not show its number.
TEST(UserNumbers, ANewEntryPassesOverNumbersOnlyTheFilesHold) {
  MemoryFiles fs = Base();
  Set set = Take(fs);
  std::string hidden = set.English[0];
  hidden.replace(0, 5, "00099");   // after no shipped entry
  hidden.replace(5, 5, "00040");   // a number above every loaded one
  SetLength(hidden, 0);
  SetOffset(hidden, 1 + static_cast<long long>(set.Descr.size()));
  set.English.push_back(hidden);
  set.Greek.push_back("0002500040" + W("κρυφό"));
  Put(fs, set);
  const UserFiles files = Current(fs);
  const Loaded loaded = Load(files);
  EXPECT_EQ(NewUserEntryNumber(loaded.Tables), 34);  // what the tables alone say
  ASSERT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) {
              return InsertUserEntry(f, Load(f).Tables, "new", "", "mine");
            }),
            UserWriteStatus::Saved);
  const std::vector<std::string> lines = PlainLines(Current(fs).Index);
  int withNumber40 = 0;
  long fresh = 0;
  for (const std::string& l : lines) {
    if (l.substr(5, 5) == "00040") ++withNumber40;
    if (TrimRight(l.substr(10, 80)) == "new") fresh = std::stol(l.substr(5, 5));
  }
  EXPECT_EQ(withNumber40, 1);
  EXPECT_EQ(fresh, 41);
  // And the hidden entry's Greek headword does not open the new one.
  const Loaded now = Load(Current(fs));
  for (const TEntryRec& e : now.Tables.EntryTable) {
    if (e.Number == 41) {
      EXPECT_EQ(e.GreekLink, 0);
    }
  }
}

// A line whose number no entry can have (five digits hold more than 16 bits)
// is one the loader passes over: no new number can meet it, so it must not
// use up the numbers every later insertion is given.
TEST(UserNumbers, ALineNumberedPastTheLastEntryNumberLeavesTheInsertionItsNumber) {
  for (const char* own : {"65536", "99999"}) {
    SCOPED_TRACE(own);
    MemoryFiles fs = Base();
    Set set = Take(fs);
    std::string odd = set.English[0];
    odd.replace(5, 5, own);
    SetLength(odd, 0);
    SetOffset(odd, 1 + static_cast<long long>(set.Descr.size()));
    set.English.push_back(odd);
    Put(fs, set);
    ASSERT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) {
                return InsertUserEntry(f, Load(f).Tables, "new", "", "mine");
              }),
              UserWriteStatus::Saved);
    long fresh = 0;
    int odds = 0;
    for (const std::string& l : PlainLines(Current(fs).Index)) {
      if (TrimRight(l.substr(10, 80)) == "new") fresh = std::stol(l.substr(5, 5));
      if (l.substr(5, 5) == own) ++odds;
    }
    EXPECT_EQ(fresh, 34);
    EXPECT_EQ(odds, 1);  // the odd line itself is kept
  }
}

}  // namespace
