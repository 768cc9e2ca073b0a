// The table's 30,000 rows over the bundled dictionary's size (322 shipped
// entries, "zinc-rich primer" the last of them): every shipped entry keeps
// its row whatever the user files hold; user entries that do not fit are
// left out and counted; a new entry that would not fit is refused and
// nothing changes; a changed one is never the one left out.
#include <gtest/gtest.h>

#include <set>

#include "tests/user/UserFixture.h"

using namespace ufx;
using fixtures::Num;

namespace {

constexpr int ShippedEntries = 322;
constexpr int Room = MaxTableEntries - ShippedEntries;  // 29,678

std::string ShippedHeadword(int n) { return n == ShippedEntries ? "zinc-rich primer" : "term " + Num(n, 3); }

struct Dictionary322 {
  std::string English, Greek;
  Dictionary322() {
    std::vector<std::string> e, g;
    for (int n = 1; n <= ShippedEntries; ++n) {
      e.push_back(fixtures::English(n, ShippedHeadword(n), 513, 0));
      g.push_back(fixtures::Greek(n, 0, W("όρος ") + Num(n, 3)));
    }
    English = fixtures::ShippedFile(e);
    Greek = fixtures::ShippedFile(g);
  }
  ShippedIndexBytes Bytes() const { return {English, Greek}; }
};

const Dictionary322& Shipped322() {
  static const Dictionary322 d;
  return d;
}

// `count` user entries without texts, in the order a writer keeps them,
// numbered from 323, every hundredth with a Greek headword.
MemoryFiles UserEntries(int count) {
  std::vector<std::string> english, greek;
  for (int i = 0; i < count; ++i) {
    const long after = 1 + static_cast<long>(i) * (ShippedEntries - 1) / count;
    english.push_back(fixtures::UserEntry(after, ShippedEntries + 1 + i, ShippedHeadword(static_cast<int>(after)) + " u" + Num(i, 5), 1, 0));
    if (i % 100 == 0) greek.push_back(fixtures::UserGreek(after, ShippedEntries + 1 + i, W("όρος ") + Num(after, 3) + " u" + Num(i, 5)));
  }
  MemoryFiles fs;
  fs.Files[Paths().Index] = fixtures::UserFile(english);
  fs.Files[Paths().GreekIndex] = fixtures::UserFile(greek);
  fs.Files[Paths().Descr] = "";
  return fs;
}

struct Table {
  Loaded L;
  IndexLoadReport Report;
};

Table LoadOver(const UserFiles& f) {
  Table t;
  const Dictionary322& s = Shipped322();
  t.Report = LoadEntryIndexesFromBytes({{true, s.English, false},
                                        {true, s.Greek, false},
                                        {f.HasIndex, f.Index, false},
                                        {f.HasGreekIndex, f.GreekIndex, false}},
                                       t.L.Tables, t.L.Additions);
  return t;
}

// Every shipped entry in the table, once, under its own headword, and every
// shipped Greek headword linked to it.
void ExpectEveryShippedEntry(const Table& t) {
  std::set<int> found;
  const auto& E = t.L.Tables.EntryTable;
  for (size_t r = 1; r < E.size() && E[r].Number != 0; ++r)
    if (E[r].Kind != 'C') {
      EXPECT_EQ(E[r].Headword, ShippedHeadword(E[r].Number));
      found.insert(E[r].Number);
      EXPECT_NE(E[r].GreekLink, 0) << E[r].Headword;
    }
  EXPECT_EQ(found.size(), static_cast<size_t>(ShippedEntries));
  EXPECT_TRUE(found.count(ShippedEntries)) << "zinc-rich primer";
}

int UserRows(const Table& t) {
  int n = 0;
  for (const TEntryRec& e : t.L.Tables.EntryTable) n += e.Kind == 'C';
  return n;
}

UserWriteStatus InsertOne(MemoryFiles& fs, const char* english, const char* greek = "") {
  return RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) {
    return InsertNewUserEntry(f, Shipped322().Bytes(), english, W(greek), "a text");
  });
}

}  // namespace

TEST(UserTableLimit, AtTheLimitEveryShippedEntryStaysAndANewEntryIsRefused) {
  MemoryFiles fs = UserEntries(Room);
  const Table full = LoadOver(Current(fs));
  EXPECT_EQ(full.Report.UserRowsLeftOut, 0);
  EXPECT_EQ(UserRows(full), Room);
  EXPECT_EQ(full.L.Tables.FilledEntryRows, MaxTableEntries);
  ExpectEveryShippedEntry(full);

  // One more does not fit: refused, and not a byte changes.
  const auto files = fs.Files;
  EXPECT_EQ(InsertOne(fs, "abaft"), UserWriteStatus::TableFull);
  EXPECT_EQ(InsertOne(fs, "zz last", "ω"), UserWriteStatus::TableFull);
  EXPECT_EQ(fs.Files, files);
  ExpectEveryShippedEntry(LoadOver(Current(fs)));

  // A changed entry keeps the row it had.
  ASSERT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) {
              return ChangeUserEntry(f, ShippedEntries + 1, "term 001 u00000", Shipped322().Bytes(), "abaft", "",
                                     "changed");
            }),
            UserWriteStatus::Saved);
  const Table changed = LoadOver(Current(fs));
  EXPECT_EQ(changed.Report.UserRowsLeftOut, 0);
  EXPECT_EQ(UserRows(changed), Room);
  ExpectEveryShippedEntry(changed);

  // A deletion makes room for one.
  ASSERT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) {
              return DeleteUserEntry(f, ShippedEntries + 2, "term 001 u00001");
            }),
            UserWriteStatus::Saved);
  EXPECT_EQ(InsertOne(fs, "abeam"), UserWriteStatus::Saved);
  EXPECT_EQ(InsertOne(fs, "abreast"), UserWriteStatus::TableFull);
  const Table again = LoadOver(Current(fs));
  EXPECT_EQ(UserRows(again), Room);
  ExpectEveryShippedEntry(again);
}

TEST(UserTableLimit, OverTheLimitUserEntriesAreLeftOutAndCountedNeverAShippedOne) {
  constexpr int Users = 30000;
  MemoryFiles fs = UserEntries(Users);
  const UserFiles files = Current(fs);
  const Table t = LoadOver(files);
  ExpectEveryShippedEntry(t);
  EXPECT_EQ(UserRows(t), Room);
  EXPECT_EQ(t.L.Tables.FilledEntryRows, MaxTableEntries);
  EXPECT_EQ(t.Report.UserRowsLeftOut, Users - Room);
  // The entries left out are the last in the table's order, and their Greek
  // headwords are left out with them: every user Greek row opens its entry.
  std::set<int> shown;
  for (const TEntryRec& e : t.L.Tables.EntryTable)
    if (e.Kind == 'C') shown.insert(e.Number);
  EXPECT_EQ(*shown.rbegin(), ShippedEntries + Room);
  int userGreek = 0;
  const auto& G = t.L.Tables.GreekTable;
  for (size_t r = 1; r < G.size() && G[r].Number != 0; ++r) {
    if (G[r].Number <= ShippedEntries) continue;
    ++userGreek;
    EXPECT_TRUE(shown.count(G[r].Number)) << G[r].Number;
    ASSERT_NE(G[r].EntryLink, 0);
    EXPECT_EQ(t.L.Tables.EntryTable[G[r].EntryLink].Number, G[r].Number);
  }
  EXPECT_EQ(userGreek, (Room + 99) / 100);
  // Loading again leaves out the same entries.
  const Table again = LoadOver(files);
  EXPECT_EQ(again.Report.UserRowsLeftOut, t.Report.UserRowsLeftOut);

  const auto before = fs.Files;
  EXPECT_EQ(InsertOne(fs, "abaft"), UserWriteStatus::TableFull);
  EXPECT_EQ(fs.Files, before);
}

// 29,679 user entries after the last shipped entry, "zzz u00000" on: the
// last of them is left out. A change that moves an entry to the end would
// leave the changed entry out, and give the one left out its row: refused,
// and not a byte changes. One that keeps it within the table is saved, and
// the same entry stays out.
TEST(UserTableLimit, AChangedEntryIsNeverTheOneLeftOut) {
  std::vector<std::string> english, greek;
  for (int i = 0; i <= Room; ++i) {
    english.push_back(fixtures::UserEntry(ShippedEntries, ShippedEntries + 1 + i, "zzz u" + Num(i, 5), 1, 0));
    if (i % 100 == 0) greek.push_back(fixtures::UserGreek(ShippedEntries, ShippedEntries + 1 + i, W("ωωω ") + Num(i, 5)));
  }
  MemoryFiles fs;
  fs.Files[Paths().Index] = fixtures::UserFile(english);
  fs.Files[Paths().GreekIndex] = fixtures::UserFile(greek);
  fs.Files[Paths().Descr] = "";
  EXPECT_EQ(LoadOver(Current(fs)).Report.UserRowsLeftOut, 1);
  const auto change = [&fs](const char* english, const char* greek) {
    return RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) {
      return ChangeUserEntry(f, ShippedEntries + 1, "zzz u00000", Shipped322().Bytes(), english, W(greek), "changed");
    });
  };
  const auto files = fs.Files;
  EXPECT_EQ(change("zzzz moved", ""), UserWriteStatus::TableFull);
  EXPECT_TRUE(fs.Files == files);
  EXPECT_EQ(change("zzzz moved", "ωωωω"), UserWriteStatus::TableFull);
  EXPECT_TRUE(fs.Files == files);

  ASSERT_EQ(change("zzz u00000 moved", "ωωωω"), UserWriteStatus::Saved);
  const Table after = LoadOver(Current(fs));
  EXPECT_EQ(after.Report.UserRowsLeftOut, 1);
  std::set<std::string> shown;
  uint16_t moved = 0;
  for (const TEntryRec& e : after.L.Tables.EntryTable)
    if (e.Kind == 'C') {
      shown.insert(e.Headword);
      if (e.Headword == "zzz u00000 moved") moved = e.Number;
    }
  EXPECT_TRUE(shown.count("zzz u00000 moved"));
  EXPECT_FALSE(shown.count("zzz u00000"));
  EXPECT_FALSE(shown.count("zzz u" + Num(Room, 5)));
  EXPECT_EQ(static_cast<int>(shown.size()), Room);
  // Its Greek headword has its row too.
  bool greekShown = false;
  const auto& G = after.L.Tables.GreekTable;
  for (size_t r = 1; r < G.size() && G[r].Number != 0; ++r) greekShown |= G[r].Number == moved && G[r].Headword == W("ωωωω");
  EXPECT_TRUE(greekShown);
  ExpectEveryShippedEntry(after);
}
