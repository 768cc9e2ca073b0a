#include <gtest/gtest.h>

#include "tests/user/UserFixture.h"

using namespace ufx;

namespace {

// One user at work on the fixture dictionary, files in memory.
struct Desk {
  MemoryFiles fs;
  UserWriteStatus Insert(std::string_view en, std::string_view gr = "", std::string_view d = "") {
    return RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), en, gr, d); });
  }
  UserWriteStatus Delete(uint16_t n) {
    return RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return DeleteUserEntry(f, n, HeadwordOf(f, n)); });
  }
  UserWriteStatus Change(uint16_t n, std::string_view en, std::string_view gr, std::string_view d) {
    return RewriteUserFiles(fs, Paths(),
                            [&](const UserFiles& f) { return ChangeUserEntry(f, n, HeadwordOf(f, n), Dictionary().Bytes(), en, gr, d); });
  }
  UserWriteStatus Add(uint16_t n, std::string_view d) {
    return RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return AddUserAddition(f, n, d); });
  }
  UserWriteStatus Replace(uint16_t n, std::string_view d) {
    return RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return ReplaceUserAddition(f, n, d); });
  }
  UserFiles Files() { return Current(fs); }
  std::vector<std::string> English() { return PlainLines(Files().Index); }
  std::vector<std::string> Greek() { return PlainLines(Files().GreekIndex); }
  // The EntryTable row of the entry with `number`.
  int RowOf(long number) {
    const Loaded l = Load(Files());
    for (size_t r = 1; r < l.Tables.EntryTable.size(); ++r)
      if (l.Tables.EntryTable[r].Number == number) return static_cast<int>(r);
    return 0;
  }
};

constexpr auto Saved = UserWriteStatus::Saved;

TEST(UserTextRtf, EscapesEveryByteAndTurnsLineBreaksIntoParagraphs) {
  const std::string d = "Ab\r\n" + W("γ");
  EXPECT_EQ(UserTextRtf(d, false), "{\\'41\\'62 \\par \\'E3}");
  EXPECT_EQ(UserTextRtf(d, true), "{\\f60\\fs22 \\'41\\'62 \\par \\'E3}");
  EXPECT_EQ(UserTextRtf("a\rb\n", false), "{\\'61\\'0D\\'62\\'0A}");  // lone CR and LF stay escaped
  EXPECT_EQ(UserTextRtf("", true), "{\\f60\\fs22 }");
  for (const std::string& s : {d, std::string("x\r\n\r\ny"), std::string("\r"), std::string()})
    for (bool a : {false, true}) EXPECT_EQ(UserTextRtfLength(s, a), UserTextRtf(s, a).size());
}

TEST(UserInsertion, FirstEntryWithoutTextOrGreek) {
  Desk d;
  ASSERT_EQ(d.Insert("  cable tie "), Saved);
  const auto lines = d.English();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 103u);
  EXPECT_EQ(lines[0].substr(10, 80), fixtures::Pad("cable tie", 80));
  EXPECT_EQ(lines[0].substr(90), "0000000100000");
  EXPECT_EQ(lines[0].substr(5, 5), "00031");  // above the largest shipped number
  EXPECT_EQ(lines[0].substr(0, 5), "00013");  // after shipped "ca", before "cb"
  const UserFiles f = d.Files();
  EXPECT_TRUE(f.HasDescr);
  EXPECT_TRUE(f.Descr.empty());
  EXPECT_FALSE(f.HasGreekIndex);
  EXPECT_FALSE(d.fs.Files.count(Paths().CommitRecord()));
}

TEST(UserInsertion, PlacesByKey) {
  Desk d;
  ASSERT_EQ(d.Insert("ab"), Saved);    // equal to shipped "ab" (entry 2): after it
  ASSERT_EQ(d.Insert("AB"), Saved);    // equal again: after the user's "ab"
  ASSERT_EQ(d.Insert("0 a"), Saved);   // key "a" sorts before every headword: row 1
  ASSERT_EQ(d.Insert("--"), Saved);    // empty key: row 1 as well
  ASSERT_EQ(d.Insert("abc"), Saved);   // right after the user's "AB"
  const Loaded l = Load(d.Files());
  std::vector<std::string> rows;
  for (int r = 1; r <= 9; ++r) rows.push_back(l.Tables.EntryTable[r].Headword);
  EXPECT_EQ(rows, (std::vector<std::string>{"aa", "--", "0 a", "ab", "ab", "AB", "abc", "ac", "ad"}));
  const auto lines = d.English();
  // The entry after a user entry carries the same dictionary entry in columns 1-5.
  for (const auto& line : lines) EXPECT_TRUE(line.substr(0, 5) == "00001" || line.substr(0, 5) == "00002") << line;
  ExpectSorted(l);
}

TEST(UserInsertion, GreekHeadwordsAmongTheUsersByKey) {
  Desk d;
  ASSERT_EQ(d.Insert("one", W("αγα")), Saved);
  EXPECT_FALSE(d.Greek().empty());
  ASSERT_EQ(d.Insert("two"), Saved);  // no Greek headword: the Greek index is left alone
  ASSERT_EQ(d.Insert("three", W("αγβ")), Saved);  // after the user's "αγα": anchored at shipped "αγ"
  ASSERT_EQ(d.Insert("four", "latin"), Saved);    // empty Greek key: first of the user's Greek lines
  const auto g = d.Greek();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].substr(10), "latin");
  EXPECT_EQ(g[1].substr(10), W("αγα"));
  EXPECT_EQ(g[2].substr(10), W("αγβ"));
  const long shippedAlphaGamma = (3 * 7) % Shipped::Count + 1;  // Greek line 3 is "αγ"
  EXPECT_EQ(g[1].substr(0, 5), fixtures::Num(shippedAlphaGamma, 5));
  EXPECT_EQ(g[2].substr(0, 5), fixtures::Num(shippedAlphaGamma, 5));
  ExpectSorted(Load(d.Files()));
  EXPECT_EQ(Read(d.Files()).Entries.at(33).Greek, W("αγβ"));
}

TEST(UserInsertion, DeletedHighestNumberIsGivenAgain) {
  Desk d;
  ASSERT_EQ(d.Insert("x1", "", "a"), Saved);
  ASSERT_EQ(d.Insert("x2", "", "b"), Saved);
  ASSERT_EQ(d.Delete(32), Saved);
  ASSERT_EQ(d.Insert("x3", "", "c"), Saved);
  EXPECT_EQ(Read(d.Files()).Entries.count(32), 1u);
  EXPECT_EQ(Read(d.Files()).Entries.at(32).English, "x3");
}

TEST(UserDeletion, LeavesTheOtherEntriesAndCreatesTheGreekIndex) {
  Desk d;
  ASSERT_EQ(d.Insert("solo", "", "text"), Saved);
  ASSERT_EQ(d.Delete(31), Saved);
  UserFiles f = d.Files();
  EXPECT_TRUE(f.Index.empty());
  EXPECT_TRUE(f.Descr.empty());
  EXPECT_TRUE(f.HasGreekIndex);
  EXPECT_TRUE(f.GreekIndex.empty());

  ASSERT_EQ(d.Insert("ba", W("βα"), "1"), Saved);  // 31
  ASSERT_EQ(d.Insert("bb", W("ββ"), "22"), Saved); // 32
  ASSERT_EQ(d.Insert("bc", W("βγ"), "333"), Saved);// 33
  ASSERT_EQ(d.Delete(32), Saved);
  const Model m = Read(d.Files());
  ASSERT_EQ(m.Entries.size(), 2u);
  EXPECT_EQ(m.Entries.at(33).Description, UserTextRtf("333", false));
  EXPECT_EQ(m.Entries.at(33).Greek, W("βγ"));
  const auto g = d.Greek();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].substr(10), W("βα"));
  EXPECT_EQ(g[1].substr(10), W("βγ"));
  EXPECT_EQ(d.Delete(32), UserWriteStatus::NotFound);
  // A change whose deletion finds nothing inserts nothing either.
  const auto files = d.fs.Files;
  EXPECT_EQ(d.Change(32, "bb", "", "again"), UserWriteStatus::NotFound);
  EXPECT_EQ(d.fs.Files, files);
}

TEST(UserAdditions, AddReplaceAndRemove) {
  Desk d;
  ASSERT_EQ(d.Insert("ca", "", "later text"), Saved);
  ASSERT_EQ(d.Add(4, ""), Saved);  // the wrapper alone, before the user entry after 13
  Model m = Read(d.Files());
  EXPECT_EQ(m.Additions.at(4), "{\\f60\\fs22 }");
  EXPECT_EQ(Load(d.Files()).Tables.EntryTable[4].Kind, 'A');
  ASSERT_EQ(d.Replace(4, "much longer addition\r\nline two"), Saved);
  m = Read(d.Files());
  EXPECT_EQ(m.Additions.at(4), UserTextRtf("much longer addition\r\nline two", true));
  EXPECT_EQ(m.Entries.at(31).Description, UserTextRtf("later text", false));
  ASSERT_EQ(d.Add(30, "last"), Saved);  // larger than every number in the file: appended
  EXPECT_EQ(d.English().back().substr(0, 10), "0003000030");
  ASSERT_EQ(d.Replace(4, ""), Saved);  // emptied: the line and its text go
  m = Read(d.Files());
  EXPECT_EQ(m.Additions.count(4), 0u);
  EXPECT_EQ(Load(d.Files()).Tables.EntryTable[4].Kind, 'L');
  EXPECT_EQ(m.Entries.at(31).Description, UserTextRtf("later text", false));
  EXPECT_EQ(d.English().front().substr(90, 8), "00000001");
}

TEST(UserChange, MovesToTheNewPlaceAndNumber) {
  Desk d;
  ASSERT_EQ(d.Insert("ba", W("βα"), "one"), Saved);  // 31
  ASSERT_EQ(d.Insert("bb", "", "two"), Saved);       // 32
  ASSERT_EQ(d.Change(31, "ez", "", "one, changed"), Saved);
  Model m = Read(d.Files());
  ASSERT_EQ(m.Entries.size(), 2u);
  EXPECT_EQ(m.Entries.at(33).English, "ez");
  EXPECT_EQ(m.Entries.at(33).Greek, "");
  EXPECT_EQ(d.Greek().size(), 0u);
  EXPECT_GT(d.RowOf(33), d.RowOf(32));
  ASSERT_EQ(d.Change(33, "ez", W("εζ"), "kept number"), Saved);  // the highest keeps its number
  m = Read(d.Files());
  EXPECT_EQ(m.Entries.at(33).Greek, W("εζ"));
  ExpectSorted(Load(d.Files()));
}

TEST(UserLimits, RefusedAndNothingWritten) {
  Desk d;
  ASSERT_EQ(d.Insert("keep", "", "kept"), Saved);
  const auto before = d.fs.Files;
  // 7,749 characters make 30,998 bytes of RTF with the braces; one more is too many.
  EXPECT_EQ(d.Insert("fits", "", std::string(7749, 'x')), Saved);
  const auto fitting = d.fs.Files;
  EXPECT_EQ(d.Insert("big", "", std::string(7750, 'x')), UserWriteStatus::TextTooLong);
  EXPECT_EQ(d.Add(3, std::string(7748, 'x')), UserWriteStatus::TextTooLong);
  EXPECT_EQ(d.Change(32, "fits", "", std::string(7750, 'x')), UserWriteStatus::TextTooLong);
  EXPECT_EQ(d.fs.Files, fitting);
  EXPECT_EQ(d.Insert(""), UserWriteStatus::NothingToWrite);

  EntryTables full = Load(d.Files()).Tables;
  full.EntryTable[1].Number = 65535;
  EXPECT_EQ(InsertUserEntry(d.Files(), full, "more", "", "").Status, UserWriteStatus::NumbersExhausted);
  full.EntryTable[1].Number = 65534;
  EXPECT_EQ(InsertUserEntry(d.Files(), full, "more", "", "").Status, UserWriteStatus::Saved);
  (void)before;
}

TEST(UserFiles, ACorruptLineStopsTheWriterAndKeepsTheFiles) {
  Desk d;
  ASSERT_EQ(d.Insert("keep", "", "kept"), Saved);
  std::string& index = d.fs.Files[Paths().Index];
  index = ScrambleUserText("0000x00031", false) + "\r\n" + index;
  const auto before = d.fs.Files;
  EXPECT_EQ(d.Insert("new"), UserWriteStatus::BadFiles);
  EXPECT_EQ(d.Delete(31), UserWriteStatus::BadFiles);
  EXPECT_EQ(d.Add(3, "t"), UserWriteStatus::BadFiles);
  EXPECT_EQ(d.fs.Files, before);
}

TEST(UserFiles, AShortDescriptionFileIsRefusedAndKeptByteForByte) {
  Desk d;
  ASSERT_EQ(d.Insert("aa", "", "first text"), Saved);
  ASSERT_EQ(d.Insert("ab", "", "second"), Saved);
  std::string& descr = d.fs.Files[Paths().Descr];
  descr.resize(descr.size() - 3);  // the second text lost its end
  const auto before = d.fs.Files;
  // Clamped and saved, the cut text would be made final under a set that
  // says nothing is wrong.
  EXPECT_EQ(d.Insert("ac", "", "third"), UserWriteStatus::BadFiles);
  EXPECT_EQ(d.Delete(31), UserWriteStatus::BadFiles);
  EXPECT_EQ(d.fs.Files, before);
}

}  // namespace
