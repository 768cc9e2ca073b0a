/*
 * Tests LoadEntryIndexesFromBytes, and LoadEntryIndexes on files, against small dictionaries made
 * with the fixtures: 20 shipped English and Greek lines, with user entry, addition and Greek lines
 * as a test needs. The helpers count filled rows up to the first zero Number and compare tables
 * row by row, leaving out AdditionIndex. The tests pin the rules the load keeps: user rows follow
 * the shipped entry they name, and each entry links its last Greek row in load order. A bad
 * shipped line ends the load, damaged user lines are passed over, and no table exceeds its row or
 * translation limits. The last group uses KeyedDictionary, whose Greek rows are in key order, to
 * show user Greek headwords merged by key.
 */
#include "data/IndexLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/Cp1253.h"
#include "tests/data/IndexFixtures.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// The count of shipped English and Greek lines in Dictionary.
constexpr int Shipped = 20;

// Two-digit numbers keep the headwords in number order, as in "term 07" before "term 10".
std::string Headword(int n) { return "term " + Num(n, 2); }
// The Greek text is held as cp1253 bytes, as the loader stores it.
std::string GreekHeadword(int n) { return cp1253::FromUtf8("όρος ") + Num(n, 2); }

std::vector<std::string> EnglishLines(int count = Shipped) {
  std::vector<std::string> v;
  // Entry n gets offset 513 + 10n and length 8, so entry 6 has offset 573, the value the bad-line
  // test starts from.
  for (int n = 1; n <= count; ++n) v.push_back(English(n, Headword(n), 513 + 10 * n, 8));
  return v;
}

std::vector<std::string> GreekLines(int count = Shipped) {
  std::vector<std::string> v;
  // Greek line n names entry n and no second entry, so row n links entry n both ways.
  for (int n = 1; n <= count; ++n) v.push_back(Greek(n, 0, GreekHeadword(n)));
  return v;
}

// Only the shipped files; the user files default to absent.
Files Dictionary() {
  Files f;
  f.main = ShippedFile(EnglishLines());
  f.greek = ShippedFile(GreekLines());
  return f;
}

struct Loaded {
  EntryTables t;
  std::vector<std::string> additions;
};

// The load's report is dropped; tests that need it call LoadEntryIndexesFromBytes themselves.
Loaded Load(const Files& f) {
  Loaded l;
  LoadEntryIndexesFromBytes(f.Contents(), l.t, l.additions);
  return l;
}

// Walks from row 1 to the first zero Number or the table's end: with entries 1 to 20 filled, r
// stops at 21 and the count is 20.
int EnglishRows(const EntryTables& t) {
  int r = 1;
  while (r < EntryTableRows && t.EntryTable[r].Number != 0) ++r;
  return r - 1;
}

int GreekRows(const EntryTables& t) {
  int r = 1;
  while (r < EntryTableRows && t.GreekTable[r].Number != 0) ++r;
  return r - 1;
}

// AdditionIndex names an item of the load that made the row, so two loads
// differ there; the items' contents are compared instead.
bool SameRow(const TEntryRec& a, const TEntryRec& b) {
  return a.Number == b.Number && a.Headword == b.Headword && a.DescrOffset == b.DescrOffset &&
         a.DescrLength == b.DescrLength && a.Kind == b.Kind && a.MatchStart == b.MatchStart &&
         a.GreekLink == b.GreekLink && a.TranslationIndex == b.TranslationIndex;
}

bool SameRow(const TGreekRec& a, const TGreekRec& b) {
  return a.Number == b.Number && a.Headword == b.Headword && a.EntryLink == b.EntryLink;
}

// Sizes first, so the row loops stay in range; ASSERT stops at the first differing row and prints
// its index.
void ExpectSameTables(const EntryTables& a, const EntryTables& b) {
  ASSERT_EQ(a.EntryTable.size(), b.EntryTable.size());
  ASSERT_EQ(a.GreekTable.size(), b.GreekTable.size());
  for (size_t r = 0; r < a.EntryTable.size(); ++r) ASSERT_TRUE(SameRow(a.EntryTable[r], b.EntryTable[r])) << r;
  for (size_t r = 0; r < a.GreekTable.size(); ++r) ASSERT_TRUE(SameRow(a.GreekTable[r], b.GreekTable[r])) << r;
  EXPECT_EQ(a.TranslationTexts, b.TranslationTexts);
}

}  // namespace

// Every row r holds shipped entry r, and Greek line r names entry r, so the links run r to r both
// ways.
TEST(IndexLoader, WithoutUserFilesEveryRowIsItsShippedEntry) {
  const Loaded l = Load(Dictionary());
  ASSERT_EQ(l.t.EntryTable.size(), size_t(EntryTableRows));
  ASSERT_EQ(l.t.GreekTable.size(), size_t(EntryTableRows));
  ASSERT_EQ(l.t.TranslationTexts.size(), size_t(TranslationSlots));
  EXPECT_EQ(EnglishRows(l.t), Shipped);
  EXPECT_EQ(GreekRows(l.t), Shipped);
  for (int r = 1; r <= Shipped; ++r) {
    const TEntryRec& e = l.t.EntryTable[r];
    EXPECT_EQ(e.Number, r);
    EXPECT_EQ(e.Kind, 'L');
    EXPECT_EQ(e.Headword, Headword(r));
    EXPECT_EQ(e.DescrOffset, 513 + 10 * r);
    EXPECT_EQ(e.DescrLength, 8);
    EXPECT_EQ(e.MatchStart, 1);
    EXPECT_EQ(e.GreekLink, r);
    EXPECT_EQ(e.TranslationIndex, 0);
    EXPECT_EQ(l.t.GreekTable[r].EntryLink, r);
    EXPECT_EQ(l.t.GreekTable[r].Headword, GreekHeadword(r));
  }
  EXPECT_TRUE(l.additions.empty());
}

// User files that are present but empty must give the same tables as none at all.
TEST(IndexLoader, AnEmptyUserIndexLoadsAsNone) {
  Files f = Dictionary();
  const Loaded without = Load(f);
  f.hasCustom = f.hasCustomGreek = true;
  const Loaded with = Load(f);
  ExpectSameTables(without.t, with.t);
  EXPECT_TRUE(with.additions.empty());
}

// The user entry names shipped entry 10 as the one it follows, so it takes row 11 and shipped
// entry 11 moves to row 12.
TEST(IndexLoader, AUserEntryFollowsItsShippedEntryAndMovesTheRestDown) {
  Files f = Dictionary();
  f.hasCustom = f.hasCustomGreek = true;
  f.custom = UserFile({UserEntry(10, 21, "my own term", 1, 40)});
  // Its Greek headword sorts between shipped rows 10 and 11.
  f.customGreek = UserFile({UserGreek(10, 21, GreekHeadword(10) + cp1253::FromUtf8(" β"))});
  const Loaded l = Load(f);
  // The user entry appears with Kind 'C', its own number 21 and the offset and length from its
  // line.
  const TEntryRec& c = l.t.EntryTable[11];
  EXPECT_EQ(c.Number, 21);
  EXPECT_EQ(c.Kind, 'C');
  EXPECT_EQ(c.MatchStart, 1);
  EXPECT_EQ(c.Headword, "my own term");
  EXPECT_EQ(c.DescrOffset, 1);
  EXPECT_EQ(c.DescrLength, 40);
  EXPECT_EQ(l.t.EntryTable[12].Number, 11);
  EXPECT_EQ(EnglishRows(l.t), Shipped + 1);
  // Greek rows: shipped 1..10, the user's, then shipped 11.. one row on.
  EXPECT_EQ(l.t.GreekTable[11].Number, 21);
  EXPECT_EQ(l.t.GreekTable[11].EntryLink, 11);
  EXPECT_EQ(c.GreekLink, 11);
  EXPECT_EQ(l.t.GreekTable[12].EntryLink, 12);
  EXPECT_EQ(l.t.EntryTable[12].GreekLink, 12);
  // Shipped Greek row 20 now sits at row 21 and links English row 21, where entry 20 moved.
  EXPECT_EQ(l.t.GreekTable[Shipped + 1].EntryLink, Shipped + 1);
}

// Two addition lines of one entry are one addition whose item holds both,
// in file order, so that the display shows both texts a save keeps.
TEST(IndexLoader, AdditionsMarkTheirEntryAndTwoOfOneEntryAreOneItem) {
  // Each addition line gives an entry number, an offset and a length; the first two name entry 10,
  // the third entry 12.
  Files f = Dictionary();
  f.hasCustom = true;
  f.custom = UserFile({UserAddition(10, 1, 25), UserAddition(10, 26, 7), UserAddition(12, 33, 4)});
  // The item already present stays at index 0, so this load's items go to 1 and 2.
  std::vector<std::string> additions = {"0000000100001"};  // an earlier load's item stays
  EntryTables t;
  LoadEntryIndexesFromBytes(f.Contents(), t, additions);
  ASSERT_EQ(additions.size(), 3u);
  // An item holds each line as an 8-digit offset and a 5-digit length: offset 1, length 25 gives
  // "0000000100025".
  EXPECT_EQ(additions[1], "0000000100025" "0000002600007");
  EXPECT_EQ(additions[2], "0000003300004");
  // An addition only marks its shipped row; the row keeps its number and no row is added.
  EXPECT_EQ(t.EntryTable[10].Kind, 'A');
  EXPECT_EQ(t.EntryTable[10].AdditionIndex, 1);
  EXPECT_EQ(t.EntryTable[12].AdditionIndex, 2);
  EXPECT_EQ(t.EntryTable[10].Number, 10);
  EXPECT_EQ(EnglishRows(t), Shipped);
}

// The lines are merged in the order a save writes them, so a line that
// names no shipped entry, in its place or out of it, holds back no other.
TEST(IndexLoader, AUserLineNamingNoShippedEntryIsNotMergedAndHoldsBackNoOther) {
  // 50 lies beyond the 20 shipped entries and 0 names none. "merged" goes to row 4, shipped 4 to
  // 12 to rows 5 to 13, "after it" to row 14, and shipped 15 to row 17.
  for (const long nowhere : {50L, 0L}) {
    SCOPED_TRACE(nowhere);
    Files f = Dictionary();
    f.hasCustom = true;
    f.custom = UserFile({UserEntry(3, 21, "merged", 1, 0), UserEntry(nowhere, 22, "nowhere", 1, 0),
                         UserEntry(12, 23, "after it", 1, 0), UserAddition(15, 1, 0)});
    const Loaded l = Load(f);
    ASSERT_EQ(EnglishRows(l.t), Shipped + 2);
    EXPECT_EQ(l.t.EntryTable[4].Headword, "merged");
    EXPECT_EQ(l.t.EntryTable[14].Headword, "after it");
    EXPECT_EQ(l.t.EntryTable[17].Number, 15);
    EXPECT_EQ(l.t.EntryTable[17].Kind, 'A');
    for (int r = 1; r <= Shipped + 2; ++r) EXPECT_NE(l.t.EntryTable[r].Number, 22);
  }
}

// A line without a translation is exactly 149 characters long; anything after that is the
// translation, kept byte for byte. Translation slots are numbered from 1 in load order.
TEST(IndexLoader, TranslationsStartAtColumn150) {
  std::vector<std::string> lines = EnglishLines(3);
  lines[0] = English(1, "no translation", 0, 0);
  ASSERT_EQ(lines[0].size(), 149u);
  lines[1] = English(2, "one character", 0, 0, "x");
  lines[2] = English(3, "greek", 0, 0, cp1253::FromUtf8("μηχανή  "));
  Files f;
  f.main = ShippedFile(lines);
  f.greek = ShippedFile({});
  const Loaded l = Load(f);
  EXPECT_EQ(l.t.EntryTable[1].TranslationIndex, 0);
  EXPECT_EQ(l.t.EntryTable[2].TranslationIndex, 1);
  EXPECT_EQ(l.t.TranslationTexts[1], "x");
  EXPECT_EQ(l.t.EntryTable[3].TranslationIndex, 2);
  EXPECT_EQ(l.t.TranslationTexts[2], cp1253::FromUtf8("μηχανή  "));  // unchanged, blanks included
}

TEST(IndexLoader, ASecondEnglishNumberLinksBothEntriesAndTheGreekRowLeadsToTheSecond) {
  Files f = Dictionary();
  std::vector<std::string> greek = GreekLines();
  greek[4] = Greek(5, 17, GreekHeadword(5));
  f.greek = ShippedFile(greek);
  const Loaded l = Load(f);
  EXPECT_EQ(l.t.EntryTable[5].GreekLink, 5);
  EXPECT_EQ(l.t.GreekTable[5].EntryLink, 17);
  // Line 17 comes later and takes entry 17's link back: the last in load order wins.
  EXPECT_EQ(l.t.EntryTable[17].GreekLink, 17);
  greek[16] = Greek(3, 0, GreekHeadword(17));
  f.greek = ShippedFile(greek);
  const Loaded m = Load(f);
  EXPECT_EQ(m.t.EntryTable[17].GreekLink, 5);
  EXPECT_EQ(m.t.EntryTable[3].GreekLink, 17);
}

// Lines naming entry 0 and entry 900 link nothing, and entry 2 is left without a Greek link.
TEST(IndexLoader, GreekLinesNamingNoEntryStayUnlinked) {
  Files f = Dictionary();
  std::vector<std::string> greek = GreekLines();
  greek[1] = Greek(0, 0, GreekHeadword(2));
  greek[2] = Greek(900, 0, GreekHeadword(3));
  f.greek = ShippedFile(greek);
  f.hasCustom = f.hasCustomGreek = true;
  // User entry 33 is missing; its Greek headword sorts after shipped row 4.
  const std::string unlinked = GreekHeadword(4) + cp1253::FromUtf8(" β");
  f.customGreek = UserFile({UserGreek(4, 33, unlinked)});
  const Loaded l = Load(f);
  EXPECT_EQ(l.t.GreekTable[2].EntryLink, 0);
  EXPECT_EQ(l.t.GreekTable[3].EntryLink, 0);
  EXPECT_EQ(l.t.EntryTable[2].GreekLink, 0);
  EXPECT_EQ(l.t.GreekTable[5].Number, 33);
  EXPECT_EQ(l.t.GreekTable[5].Headword, unlinked);
  EXPECT_EQ(l.t.GreekTable[5].EntryLink, 0);
  // A Greek line numbered 0 stays as a row of its own.
  EXPECT_EQ(l.t.GreekTable[2].Headword, GreekHeadword(2));
  // The user row at 5 moves shipped row 20 to row 21, and row 22 stays empty.
  EXPECT_EQ(l.t.GreekTable[Shipped + 1].Number, Shipped);
  EXPECT_EQ(l.t.GreekTable[Shipped + 2].Number, 0);
}

// The English headword is exactly 123 characters wide and the Greek one 140 plus blanks; both are
// cut to their Max lengths.
TEST(IndexLoader, OverlongHeadwordsAreCut) {
  const std::string english(123, 'w'), greek(140, '\xe1');
  Files f;
  f.main = ShippedFile({English(1, english + "")});
  f.greek = ShippedFile({Greek(1, 0, greek + "   ")});
  const Loaded l = Load(f);
  EXPECT_EQ(l.t.EntryTable[1].Headword, std::string(MaxEnglishHeadword, 'w'));
  EXPECT_EQ(l.t.GreekTable[1].Headword, std::string(MaxGreekHeadword, '\xe1'));
  // Trailing blanks and control characters go before the cut.
  f.main = ShippedFile({English(1, "short\t\x01")});
  EXPECT_EQ(Load(f).t.EntryTable[1].Headword, "short");
}

TEST(IndexLoader, LoadingTwiceGivesTheSameTables) {
  Files f = Dictionary();
  f.hasCustom = f.hasCustomGreek = true;
  f.custom = UserFile({UserAddition(2, 1, 10), UserEntry(7, 21, "user", 11, 5)});
  f.customGreek = UserFile({UserGreek(7, 21, GreekHeadword(77))});
  std::vector<std::string> main = EnglishLines();
  main[3] = English(4, Headword(4), 0, 0, "translation");
  f.main = ShippedFile(main);
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexesFromBytes(f.Contents(), t, additions);
  // A copy kept to compare the second load with.
  const EntryTables first = t;
  // The text of entry 2's addition item from the first load.
  const std::string item = additions[t.EntryTable[2].AdditionIndex];
  LoadEntryIndexesFromBytes(f.Contents(), t, additions);
  ExpectSameTables(first, t);
  // The entry names this load's item, which holds what the first load's did.
  EXPECT_EQ(t.EntryTable[2].AdditionIndex, 1);
  EXPECT_EQ(additions[t.EntryTable[2].AdditionIndex], item);
  // A reload over a bigger table leaves nothing of it behind.
  Files small;
  small.main = ShippedFile(EnglishLines(2));
  small.hasGreek = false;
  // A smaller load with no Greek file must clear every row, link and translation left by the
  // larger one, so it equals a load into fresh tables.
  LoadEntryIndexesFromBytes(small.Contents(), t, additions);
  EXPECT_EQ(EnglishRows(t), 2);
  EXPECT_EQ(GreekRows(t), 0);
  EXPECT_EQ(t.EntryTable[1].GreekLink, 0);
  EXPECT_EQ(t.TranslationTexts[1], "");
  ExpectSameTables(Load(small).t, t);
  // So does a reload that ends at a bad English line after the Greek rows were read.
  LoadEntryIndexesFromBytes(f.Contents(), t, additions);
  Files bad = Dictionary();
  std::vector<std::string> broken = EnglishLines();
  // Row 2's number gets a non-digit, so this load keeps only row 1.
  broken[1] = "0000x" + broken[1].substr(5);
  bad.main = ShippedFile(broken);
  LoadEntryIndexesFromBytes(bad.Contents(), t, additions);
  EXPECT_EQ(EnglishRows(t), 1);
  ExpectSameTables(Load(bad).t, t);
}

// 300 user rows follow entry 1, so shipped entry n sits at row n + 300: entry 2 at row 302, still
// linked from Greek row 2.
TEST(IndexLoader, ManyUserRowsBeforeAShippedEntryStillLinkIt) {
  Files f = Dictionary();
  std::vector<std::string> user;
  for (int i = 0; i < 300; ++i) user.push_back(UserEntry(1, 100 + i, "u" + Num(i, 3), 1, 0));
  f.hasCustom = true;
  f.custom = UserFile(user);
  const Loaded l = Load(f);
  ASSERT_EQ(EnglishRows(l.t), Shipped + 300);
  for (int n = 2; n <= Shipped; ++n) {
    EXPECT_EQ(l.t.EntryTable[n + 300].Number, n);
    EXPECT_EQ(l.t.GreekTable[n].EntryLink, n + 300);
    EXPECT_EQ(l.t.EntryTable[n + 300].GreekLink, n);
  }
}

// Without the English file nothing loads, not even the Greek rows, though the table keeps its full
// size; without the Greek file the English rows load with no links.
TEST(IndexLoader, MissingShippedFiles) {
  Files f = Dictionary();
  f.hasMain = false;
  Loaded l = Load(f);
  ASSERT_EQ(l.t.EntryTable.size(), size_t(EntryTableRows));
  EXPECT_EQ(EnglishRows(l.t), 0);
  EXPECT_EQ(GreekRows(l.t), 0);
  f = Dictionary();
  f.hasGreek = false;
  l = Load(f);
  EXPECT_EQ(EnglishRows(l.t), Shipped);
  EXPECT_EQ(GreekRows(l.t), 0);
  EXPECT_EQ(l.t.EntryTable[3].GreekLink, 0);
}

// Line 6 of the English index is damaged in a different way each time: the load
// ends there, rows 1-5 stay and the Greek pass is never reached.
TEST(IndexLoader, ABadShippedLineEndsTheLoadThere) {
  const std::string good = English(6, Headword(6), 573, 8);
  const std::string bad[] = {
      good.substr(0, 3),                                   // truncated in the number
      good.substr(0, 140),                                 // truncated in the length
      "",                                                  // empty
      "0x006" + good.substr(5),                            // not digits
      "+0006" + good.substr(5),                            // a sign
      "0006 " + good.substr(5),                            // a trailing blank
      "70000" + good.substr(5),                            // beyond 16 bits
      good.substr(0, 2) + std::string(1, '\0') + good.substr(3),  // a NUL in the number
      good.substr(0, 128) + "0000057x" + good.substr(136),  // a bad offset
  };
  for (const std::string& b : bad) {
    std::vector<std::string> lines = EnglishLines();
    lines[5] = b;
    Files f = Dictionary();
    f.main = ShippedFile(lines);
    const Loaded l = Load(f);
    EXPECT_EQ(EnglishRows(l.t), 5) << b;
    EXPECT_EQ(l.t.EntryTable[6].Headword, "") << b;
    EXPECT_EQ(GreekRows(l.t), 0) << b;
  }
  // Leading blanks are a number.
  std::vector<std::string> lines = EnglishLines();
  // A number padded with leading blanks reads as 6, so all 20 rows load.
  lines[5] = "    6" + good.substr(5);
  Files f = Dictionary();
  f.main = ShippedFile(lines);
  EXPECT_EQ(EnglishRows(Load(f).t), Shipped);
}

// "00008" has the first number but not the second, so the Greek load stops after row 7 and entry 8
// gets no link.
TEST(IndexLoader, ABadGreekLineKeepsTheGreekRowsBeforeIt) {
  Files f = Dictionary();
  std::vector<std::string> greek = GreekLines();
  greek[7] = "00008";  // no second number
  f.greek = ShippedFile(greek);
  const Loaded l = Load(f);
  EXPECT_EQ(EnglishRows(l.t), Shipped);
  EXPECT_EQ(GreekRows(l.t), 7);
  EXPECT_EQ(l.t.EntryTable[8].GreekLink, 0);
}

// A 100000-character translation is kept whole, a NUL in a headword or a translation stays, and an
// overlong Greek headword is cut to MaxGreekHeadword.
TEST(IndexLoader, HugeLinesAndNulBytesLoadWithinTheirRows) {
  std::vector<std::string> lines = EnglishLines();
  lines[2] = English(3, Headword(3), 0, 0, std::string(100000, 'z'));
  lines[3] = English(4, std::string("ab\0cd", 5), 0, 0);  // a NUL in the headword
  lines[4] = English(5, Headword(5)) + std::string("t\0u", 3);
  std::vector<std::string> greek = GreekLines();
  greek[0] = Greek(1, 0, std::string(100000, '\xe2'));
  Files f = Dictionary();
  f.main = ShippedFile(lines);
  f.greek = ShippedFile(greek);
  const Loaded l = Load(f);
  EXPECT_EQ(EnglishRows(l.t), Shipped);
  EXPECT_EQ(l.t.TranslationTexts[1], std::string(100000, 'z'));
  EXPECT_EQ(l.t.EntryTable[4].Headword, std::string("ab\0cd", 5));
  EXPECT_EQ(l.t.TranslationTexts[2], std::string("t\0u", 3));
  EXPECT_EQ(l.t.GreekTable[1].Headword, std::string(MaxGreekHeadword, '\xe2'));
  EXPECT_EQ(GreekRows(l.t), Shipped);
}

TEST(IndexLoader, NoTableTakesMoreThan30000RowsNorMoreThan999Translations) {
  std::vector<std::string> english, greek;
  // 30010 English lines, of which the first 1010 carry a translation; Greek line n names entry
  // 30011 - n, so the first Greek lines name entries past the limit.
  for (int n = 1; n <= 30010; ++n) english.push_back(English(n, "w", 0, 0, n <= 1010 ? "t" + Num(n, 4) : ""));
  for (int n = 1; n <= 30010; ++n) greek.push_back(Greek(30011 - n, 0, "\xe1"));
  Files f;
  f.main = ShippedFile(english);
  f.greek = ShippedFile(greek);
  f.hasCustom = f.hasCustomGreek = true;
  f.custom = UserFile({UserEntry(29999, 40000, "user", 1, 0), UserEntry(30000, 40001, "user", 1, 0)});
  f.customGreek = UserFile({UserGreek(1, 40000, "\xe2")});
  Loaded l;
  const IndexLoadReport report = LoadEntryIndexesFromBytes(f.Contents(), l.t, l.additions);
  // Both tables stop at MaxTableEntries rows; the checks below put that at entry 30000.
  EXPECT_EQ(EnglishRows(l.t), MaxTableEntries);
  EXPECT_EQ(GreekRows(l.t), MaxTableEntries);
  // The shipped rows fill the table: the user entries, and the Greek
  // headword of one, are left out, and the load says so.
  EXPECT_EQ(l.t.EntryTable[30000].Number, 30000);
  EXPECT_EQ(l.t.EntryTable[30000].Kind, 'L');
  EXPECT_EQ(report.UserRowsLeftOut, 2);
  // The table's last row stays zero after a full load.
  EXPECT_EQ(l.t.EntryTable[EntryTableRows - 1].Number, 0);
  EXPECT_EQ(l.t.GreekTable[EntryTableRows - 1].Number, 0);
  // Translations stop at slot 999: entry 999 takes it and entry 1000 gets none.
  EXPECT_EQ(l.t.TranslationTexts[999], "t0999");
  EXPECT_EQ(l.t.EntryTable[999].TranslationIndex, 999);
  EXPECT_EQ(l.t.EntryTable[1000].TranslationIndex, 0);
  // Greek lines naming entries left out of the table stay unlinked.
  EXPECT_EQ(l.t.GreekTable[1].Number, 30010);
  EXPECT_EQ(l.t.GreekTable[1].EntryLink, 0);
  EXPECT_EQ(l.t.GreekTable[20].Number, 29991);
  EXPECT_EQ(l.t.GreekTable[20].EntryLink, 29991);
}

// Lines numbered 0 or 70000, an addition cut to 95 characters and "0000x" are passed over, and the
// Greek "garbage" line too.
TEST(IndexLoader, DamagedUserLinesNeverHideTheShippedDictionary) {
  Files f = Dictionary();
  f.hasCustom = f.hasCustomGreek = true;
  f.custom = UserFile({UserEntry(2, 21, "kept", 1, 0), UserEntry(3, 0, "number zero", 1, 0),
                       UserEntry(3, 70000, "too big", 1, 0), UserAddition(4, 1, 0).substr(0, 95),
                       UserEntry(5, 22, "kept too", 1, 0), "0000x", UserEntry(9, 23, "after the damage", 1, 0)});
  f.customGreek = UserFile({"garbage", UserGreek(1, 21, "\xe1")});
  const Loaded l = Load(f);
  // Only the entries numbered 21 and 22 join, after entries 2 and 5.
  EXPECT_EQ(EnglishRows(l.t), Shipped + 2);
  EXPECT_EQ(l.t.EntryTable[3].Headword, "kept");
  EXPECT_EQ(l.t.EntryTable[5].Kind, 'L');  // the short addition was passed over
  EXPECT_EQ(l.t.EntryTable[7].Headword, "kept too");
  EXPECT_TRUE(l.additions.empty());
  EXPECT_EQ(GreekRows(l.t), Shipped);
  // Greek row 20 links shipped entry 20, which the two user rows moved to row 22.
  EXPECT_EQ(l.t.GreekTable[Shipped].EntryLink, Shipped + 2);
}

TEST(IndexLoader, AReadErrorEndsTheLoadAfterTheCompleteLines) {
  Files f = Dictionary();
  IndexFileContents c = f.Contents();
  // Removing 20 bytes cuts into the last line, since each line is longer than that; with
  // ReadFailed set, only the 19 whole lines load.
  c.MainIndex.Bytes = c.MainIndex.Bytes.substr(0, c.MainIndex.Bytes.size() - 20);
  c.MainIndex.ReadFailed = true;
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexesFromBytes(c, t, additions);
  EXPECT_EQ(EnglishRows(t), Shipped - 1);
  // A failed read also skips the Greek pass.
  EXPECT_EQ(GreekRows(t), 0);
}

// The user Greek path names no file, so only the user English entry joins, at row 2 after entry 1.
TEST(IndexLoader, FromFilesOnDisk) {
  const fs::path dir = fs::temp_directory_path() / ("norvika-index-loader-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Data");
  fs::create_directories(dir / "user");
  const Files f = Dictionary();
  std::ofstream(dir / "Data/NorvikaI.tbo", std::ios::binary) << f.main;
  std::ofstream(dir / "Data/NorvikaHI.tbo", std::ios::binary) << f.greek;
  std::ofstream(dir / "user/NorvikaIC.tbo", std::ios::binary) << UserFile({UserEntry(1, 21, "mine", 1, 0)});
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexes({dir / "Data/NorvikaI.tbo", dir / "Data/NorvikaHI.tbo", dir / "user/NorvikaIC.tbo",
                    dir / "user/NorvikaHIC.tbo"},
                   t, additions);
  EXPECT_EQ(EnglishRows(t), Shipped + 1);
  EXPECT_EQ(t.EntryTable[2].Headword, "mine");
  EXPECT_EQ(GreekRows(t), Shipped);
  // An empty custom path and a folder in its place merge nothing.
  LoadEntryIndexes({dir / "Data/NorvikaI.tbo", dir / "Data/NorvikaHI.tbo", "", dir / "user"}, t, additions);
  EXPECT_EQ(EnglishRows(t), Shipped);
  // A missing shipped English file leaves both tables empty.
  LoadEntryIndexes({dir / "missing.tbo", dir / "Data/NorvikaHI.tbo", "", ""}, t, additions);
  EXPECT_EQ(EnglishRows(t), 0);
  EXPECT_EQ(GreekRows(t), 0);
  fs::remove_all(dir);
}

TEST(IndexLoader, ACtrlZBeforeAReadErrorEndsTheFileCleanly) {
  Files f = Dictionary();
  std::vector<std::string> lines = EnglishLines();
  std::string bytes = ShippedFile(std::vector<std::string>(lines.begin(), lines.begin() + 5));
  bytes += ScrambleIndexLine(6, lines[5]) + "\x1a" + "junk";
  IndexFileContents c = f.Contents();
  c.MainIndex.Bytes = bytes;
  c.MainIndex.ReadFailed = true;
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexesFromBytes(c, t, additions);
  EXPECT_EQ(EnglishRows(t), 6);
  EXPECT_EQ(GreekRows(t), Shipped);  // the Greek pass ran; lines naming entries 7.. stay unlinked
  EXPECT_EQ(t.GreekTable[7].EntryLink, 0);
}

namespace {

// Shipped Greek rows in key order; English entry 5 has three Greek headwords,
// under κ, τ and φ, and entry 2 two.
const char* const kKeyedGreek[][2] = {
    {"άγκυρα", "1"},  {"καρίνα", "5"}, {"κύτος", "2"},  {"πρύμνη", "3"},
    {"τροπή", "5"},   {"ψαλίδι", "2"}, {"ψάλτης", "4"}, {"ωφέλιμο", "6"},
};
// The row count of kKeyedGreek.
constexpr int KeyedGreekRows = 8;

// Six English entries and the keyed Greek rows; the user files are present but empty until a test
// fills them.
Files KeyedDictionary() {
  Files f;
  f.main = ShippedFile(EnglishLines(6));
  std::vector<std::string> greek;
  for (const auto& g : kKeyedGreek) greek.push_back(Greek(std::stol(g[1]), 0, cp1253::FromUtf8(g[0])));
  f.greek = ShippedFile(greek);
  f.hasCustom = f.hasCustomGreek = true;
  return f;
}

// The Greek headwords in row order, as UTF-8, up to the first zero Number.
std::vector<std::string> GreekColumn(const EntryTables& t) {
  std::vector<std::string> v;
  for (int r = 1; t.GreekTable[r].Number != 0; ++r) v.push_back(cp1253::ToUtf8(t.GreekTable[r].Headword));
  return v;
}

}  // namespace

TEST(IndexLoader, AUserGreekHeadwordIsMergedWhereItsKeyBelongsNotUnderAnotherLetter) {
  // As written: anchored at entry 5 by the τ row it follows; the first Greek
  // line of entry 5 is the κ row.
  Files f = KeyedDictionary();
  // Entry 21 follows entry 5, so it takes English row 6 and entry 6 moves to row 7.
  f.custom = UserFile({UserEntry(5, 21, "keel plate", 1, 0)});
  f.customGreek = UserFile({UserGreek(5, 21, cp1253::FromUtf8("τρόπιδα"))});
  const Loaded l = Load(f);
  ASSERT_EQ(GreekRows(l.t), KeyedGreekRows + 1);
  EXPECT_EQ(cp1253::ToUtf8(l.t.GreekTable[6].Headword), "τρόπιδα");
  EXPECT_EQ(l.t.GreekTable[6].Number, 21);
  // Linked to the user entry, English row 6; the shipped rows after it moved
  // one on and still link their entries.
  EXPECT_EQ(l.t.GreekTable[6].EntryLink, 6);
  EXPECT_EQ(l.t.EntryTable[6].GreekLink, 6);
  EXPECT_EQ(cp1253::ToUtf8(l.t.GreekTable[3].Headword), "κύτος");
  EXPECT_EQ(l.t.GreekTable[8].EntryLink, 4);
  EXPECT_EQ(l.t.GreekTable[9].EntryLink, 7);  // ωφέλιμο, entry 6 one row down
  // An entry's Greek link stays on its last Greek row in load order.
  EXPECT_EQ(l.t.EntryTable[5].GreekLink, 5);
  EXPECT_EQ(l.t.EntryTable[2].GreekLink, 7);  // ψαλίδι, the later of entry 2's rows
}

TEST(IndexLoader, UserGreekRowsGoByKeyWhateverTheirColumnsOneToFiveSay) {
  struct Case {
    const char* what;
    // Each case gives AfterNumber and headword pairs for user entries numbered from 21, every one
    // placed after shipped entry 6.
    std::vector<std::pair<long, const char*>> lines;  // AfterNumber, headword; user entries 21, 22, ...
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"an anchor that names no shipped entry holds back nothing",
       {{900, "κάβος"}, {4, "ψάρι"}},
       {"άγκυρα", "κάβος", "καρίνα", "κύτος", "πρύμνη", "τροπή", "ψαλίδι", "ψάλτης", "ψάρι", "ωφέλιμο"}},
      {"lines out of key order each find their place",
       {{3, "ωμέγα"}, {1, "αγκών"}, {4, "στεγνό"}},
       {"άγκυρα", "αγκών", "καρίνα", "κύτος", "πρύμνη", "στεγνό", "τροπή", "ψαλίδι", "ψάλτης", "ωμέγα", "ωφέλιμο"}},
      {"equal keys follow the shipped row and keep the file's order",
       {{5, "ΤΡΟΠΗ"}, {5, "τροπη"}},
       {"άγκυρα", "καρίνα", "κύτος", "πρύμνη", "τροπή", "ΤΡΟΠΗ", "τροπη", "ψαλίδι", "ψάλτης", "ωφέλιμο"}},
      {"a key before every shipped row follows row 1, as the writer anchors it",
       {{1, "αβαθής"}, {1, "Latin only"}},
       {"άγκυρα", "Latin only", "αβαθής", "καρίνα", "κύτος", "πρύμνη", "τροπή", "ψαλίδι", "ψάλτης", "ωφέλιμο"}},
  };
  for (const Case& c : cases) {
    Files f = KeyedDictionary();
    std::vector<std::string> english, greek;
    long own = 21;
    for (const auto& [after, headword] : c.lines) {
      // Every user English entry follows entry 6, so they take rows 7, 8 and on in file order.
      english.push_back(UserEntry(6, own, "user " + Num(own, 2), 1, 0));
      greek.push_back(UserGreek(after, own, cp1253::FromUtf8(headword)));
      ++own;
    }
    f.custom = UserFile(english);
    f.customGreek = UserFile(greek);
    const Loaded l = Load(f);
    EXPECT_EQ(GreekColumn(l.t), c.expected) << c.what;
    // Every user row links its own entry, rows 7, 8, ... after shipped entry 6.
    for (int r = 1; l.t.GreekTable[r].Number != 0; ++r) {
      const TGreekRec& g = l.t.GreekTable[r];
      if (g.Number < 21) continue;
      // User entry 21 links row 7, 22 row 8, and so on, wherever its Greek row landed.
      EXPECT_EQ(g.EntryLink, 7 + g.Number - 21) << c.what << " row " << r;
      EXPECT_EQ(l.t.EntryTable[g.EntryLink].GreekLink, r) << c.what << " row " << r;
    }
  }
}

TEST(IndexLoader, AUserGreekLineNumberedZeroIsPassedOverAndEndsNoScan) {
  Files f = KeyedDictionary();
  // The line numbered 0 and the one numbered 70000 are passed over; the third names entry 22,
  // which has no English line here.
  f.customGreek = UserFile({UserGreek(2, 0, cp1253::FromUtf8("κάβος")), UserGreek(4, 70000, "\xf8"),
                            UserGreek(4, 22, cp1253::FromUtf8("ψάρι"))});
  const Loaded l = Load(f);
  EXPECT_EQ(GreekRows(l.t), KeyedGreekRows + 1);
  // ψάρι sorts after ψάλτης, row 7, and so takes row 8.
  EXPECT_EQ(cp1253::ToUtf8(l.t.GreekTable[8].Headword), "ψάρι");
  EXPECT_EQ(l.t.GreekTable[8].EntryLink, 0);  // entry 22 is not in the English table
}

TEST(IndexLoader, AUserGreekRowThatSortsEarlyInAFullTableIsLeftOutAndNoShippedRow) {
  std::vector<std::string> english, greek;
  for (int n = 1; n <= 30000; ++n) english.push_back(English(n, "w"));
  // Greek rows 1 to 30000 fill the table in key order and each links its entry.
  for (int n = 1; n <= 30000; ++n) greek.push_back(Greek(n, 0, "\xe2" + Num(n, 5)));
  Files f;
  f.main = ShippedFile(english);
  f.greek = ShippedFile(greek);
  f.hasCustomGreek = true;
  // Its key sorts between shipped rows 1 and 2.
  f.customGreek = UserFile({UserGreek(30000, 40000, "\xe2" "000015")});
  Loaded l;
  const IndexLoadReport report = LoadEntryIndexesFromBytes(f.Contents(), l.t, l.additions);
  EXPECT_EQ(GreekRows(l.t), MaxTableEntries);
  EXPECT_EQ(report.UserRowsLeftOut, 1);
  // The shipped rows keep their places; none is pushed out by the user row.
  EXPECT_EQ(l.t.GreekTable[1].Number, 1);
  EXPECT_EQ(l.t.GreekTable[2].Number, 2);
  EXPECT_EQ(l.t.GreekTable[30000].Number, 30000);
  EXPECT_EQ(l.t.GreekTable[30000].EntryLink, 30000);
  EXPECT_EQ(l.t.EntryTable[30000].GreekLink, 30000);
  EXPECT_EQ(l.t.GreekTable[EntryTableRows - 1].Number, 0);
}
