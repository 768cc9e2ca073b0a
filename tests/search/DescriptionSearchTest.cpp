#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Scramblers.h"
#include "data/search/DescriptionSearch.h"
#include "platform/Cp1253.h"

namespace fs = std::filesystem;

namespace {

std::string W(std::string_view utf8) { return cp1253::FromUtf8(utf8); }

// Every byte as \'hh, as the descriptions carry Greek text.
std::string Hex(std::string_view utf8) {
  std::string out;
  char buf[5];
  for (unsigned char b : W(utf8)) {
    std::snprintf(buf, sizeof buf, "\\'%02x", b);
    out += buf;
  }
  return out;
}

// A shipped description file, a user description file and the tables that
// point into them, written to a folder of this test's own.
class Dictionary {
 public:
  explicit Dictionary(const std::string& name) {
    dir_ = fs::path(::testing::TempDir()) / ("norvika_fulltext_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    header_ = "\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}\\pard\\f0\\fs20 ";
    header_.resize(511, ' ');
    shipped_ = header_ + "\r\n";
    tables.EntryTable.resize(EntryTableRows);
    tables.GreekTable.resize(EntryTableRows);
    tables.TranslationTexts.resize(TranslationSlots);
  }
  ~Dictionary() { fs::remove_all(dir_); }

  // A dictionary entry whose description is `rtf`; returns its row.
  int Add(const std::string& headword, const std::string& rtf, char kind = 'L') {
    TEntryRec& e = NewRow(headword, kind);
    if (kind == 'C') {
      e.DescrOffset = static_cast<int32_t>(user_.size()) + 1;
      e.DescrLength = static_cast<uint16_t>(rtf.size());
      user_ += ScrambleUserText(rtf, false);
    } else {
      e.DescrOffset = static_cast<int32_t>(shipped_.size());
      e.DescrLength = static_cast<uint16_t>(rtf.size());
      shipped_ += rtf + "\r\n";
    }
    return last_;
  }
  void AddAddition(int row, const std::string& rtf) {
    char item[16];
    std::snprintf(item, sizeof item, "%08zu%05zu", user_.size() + 1, rtf.size());
    user_ += ScrambleUserText(rtf, false);
    TEntryRec& e = tables.EntryTable[static_cast<size_t>(row)];
    e.Kind = 'A';
    e.AdditionIndex = static_cast<int32_t>(additions.size());
    additions.push_back(item);
  }
  TEntryRec& NewRow(const std::string& headword, char kind) {
    if (static_cast<size_t>(last_ + 2) > tables.EntryTable.size()) tables.EntryTable.resize(static_cast<size_t>(last_) + 2);
    TEntryRec& e = tables.EntryTable[static_cast<size_t>(++last_)];
    e.Number = static_cast<uint16_t>(last_ % 60000 + 1);
    e.Headword = headword;
    e.Kind = kind;
    return e;
  }

  FullTextSources Write(bool withUserFile = true) {
    std::string stored(shipped_.size(), '\0');
    for (size_t i = 0; i < shipped_.size(); ++i)
      stored[i] = static_cast<char>(ScrambleDescrByte(static_cast<long long>(i) + 1, static_cast<unsigned char>(shipped_[i])));
    std::ofstream(dir_ / "Norvika.tbo", std::ios::binary) << stored;
    fs::remove(dir_ / "NorvikaC.tbo");
    if (withUserFile) std::ofstream(dir_ / "NorvikaC.tbo", std::ios::binary) << user_;
    return {"{" + header_, (dir_ / "Norvika.tbo").string(), (dir_ / "NorvikaC.tbo").string()};
  }

  std::vector<int> Find(std::string_view wordUtf8, bool greek, bool withUserFile = true) {
    const FullTextResult r =
        SearchDescriptions(tables, additions, Write(withUserFile), FullTextNeedle(W(wordUtf8), greek), greek);
    std::vector<int> rows;
    for (const ListRow& h : r.Rows) rows.push_back(h.EntryRow);
    return rows;
  }

  EntryTables tables;
  std::vector<std::string> additions;

 private:
  fs::path dir_;
  std::string header_, shipped_, user_;
  int last_ = 0;
};

using Rows = std::vector<int>;

TEST(FullTextNeedle, GreekFoldedAndTrimmedEnglishOnlyLowerCased) {
  EXPECT_EQ(FullTextNeedle(W(" ΠΛΟΊΟ  "), true), W("πλοιο"));
  EXPECT_EQ(FullTextNeedle("Sea ", false), "sea ");
  EXPECT_EQ(FullTextNeedle(W("ΠΛΟΙΟ"), false), W("ΠΛΟΙΟ"));
}

TEST(SearchDescriptions, WholeWordsCaseAndAccentsAsTheKeysHaveThem) {
  Dictionary d("words");
  const int seaman = d.Add("seaman", "the {\\b seaman} went ashore");
  const int openSea = d.Add("open sea", "Open {\\i SEA}, a SHIP at 12 knots");
  const int later = d.Add("later", "seaman first, then sea alone");
  const int greek = d.Add("vessel", Hex("Το ") + "{\\b " + Hex("πλοίο") + "} " + Hex("σε λιμάνι"));
  const int hyphen = d.Add("sea-water", "cooled by sea-water pumps");
  const int endOfText = d.Add("high sea", "the high sea");
  const int beforeDigit = d.Add("sea 2", "open sea 2 miles");
  (void)seaman, (void)later;

  EXPECT_EQ(d.Find("sea", false), (Rows{openSea, endOfText, beforeDigit}));
  EXPECT_EQ(d.Find("Ship", false), Rows{openSea});
  EXPECT_EQ(d.Find("ship", false), Rows{openSea});
  EXPECT_EQ(d.Find("ΠΛΟΙΟ", true), Rows{greek});
  EXPECT_EQ(d.Find("  πλοίο ", true), Rows{greek});
  // The key drops the hyphen, the needle keeps it.
  EXPECT_EQ(d.Find("sea-water", false), Rows{});
  EXPECT_EQ(d.Find("seawater", false), Rows{hyphen});
  // A trailing blank must be followed by a character that is no letter (the
  // comma after SEA is dropped from the key, so a letter follows there).
  EXPECT_EQ(d.Find("sea ", false), Rows{beforeDigit});
  // Latin letters are not in Greek keys.
  EXPECT_EQ(d.Find("πλοίο sea", true), Rows{});
  EXPECT_EQ(d.Find("", false), Rows{});
}

TEST(SearchDescriptions, AdditionsAndUserEntries) {
  Dictionary d("user");
  const int plain = d.Add("anchor", "anchor chain");
  const int added = d.Add("windlass", "windlass motor");
  d.AddAddition(added, "{\\f60\\fs22 " + Hex("δική μου σημείωση") + " mooring}");
  const int mine = d.Add("my hawser", "{" + Hex("κάβος") + " mooring rope}", 'C');
  (void)plain;

  EXPECT_EQ(d.Find("motor", false), Rows{added});
  EXPECT_EQ(d.Find("mooring", false), (Rows{added, mine}));
  EXPECT_EQ(d.Find("σημείωση", true), Rows{added});
  EXPECT_EQ(d.Find("ΚΆΒΟς", true), Rows{mine});
  EXPECT_EQ(d.Find("ΚΑΒΟΣ", true), Rows{});  // sigma is not final sigma

  const FullTextResult r = SearchDescriptions(d.tables, d.additions, d.Write(), "rope", false);
  ASSERT_EQ(r.Rows.size(), 1u);
  EXPECT_EQ(r.Rows[0].Text, "my hawser *");

  // Without the user file: no user entries, additions left out.
  EXPECT_EQ(d.Find("mooring", false, false), Rows{});
  EXPECT_EQ(d.Find("motor", false, false), Rows{added});
}

// Two addition lines of one entry make one item of two pieces (as the
// loader makes it): both texts are searched, and a piece that cannot be
// read leaves out the addition, as the display does.
TEST(SearchDescriptions, AnAdditionOfTwoLinesIsSearchedInBothTexts) {
  Dictionary d("twopieces");
  const int row = d.Add("windlass", "windlass motor");
  d.AddAddition(row, "{\\f60\\fs22 first note}");
  d.AddAddition(row, "{\\f60\\fs22 second note}");
  d.additions[0] += d.additions[1];
  d.additions.pop_back();
  d.tables.EntryTable[static_cast<size_t>(row)].AdditionIndex = 0;
  EXPECT_EQ(d.Find("first", false), Rows{row});
  EXPECT_EQ(d.Find("second", false), Rows{row});
  d.additions[0].replace(13, 8, "99999999");
  EXPECT_EQ(d.Find("first", false), Rows{});
  EXPECT_EQ(d.Find("motor", false), Rows{row});
  const FullTextResult r = SearchDescriptions(d.tables, d.additions, d.Write(), "motor", false);
  EXPECT_EQ(r.Unreadable, 1);
}

TEST(SearchDescriptions, NeverMoreThan32000Hits) {
  Dictionary d("cap");
  d.Add("first", "deck cargo");
  d.tables.EntryTable.resize(32100);
  for (size_t row = 2; row < 32050; ++row) {
    d.tables.EntryTable[row] = d.tables.EntryTable[1];
    d.tables.EntryTable[row].Number = static_cast<uint16_t>(row % 60000 + 1);
  }
  const FullTextResult r = SearchDescriptions(d.tables, d.additions, d.Write(), "cargo", false);
  ASSERT_EQ(r.Rows.size(), 32000u);
  EXPECT_EQ(r.Rows.back().EntryRow, 32000);
}

TEST(SearchDescriptions, AnUnreadableRowIsPassedOverCountedAndTheSearchGoesOn) {
  Dictionary d("broken");
  Rows expected;
  for (int i = 0; i < 3000; ++i) {
    const int row = d.Add("h" + std::to_string(i), i % 3 == 0 ? "ballast tank" : "fuel tank");
    if (i % 3 == 0 && row != 2500) expected.push_back(row);
  }
  d.tables.EntryTable[2500].DescrOffset = 1 << 30;  // past the end of the file
  const FullTextResult r = SearchDescriptions(d.tables, d.additions, d.Write(), "ballast", false);
  std::vector<int> rows;
  for (const ListRow& h : r.Rows) rows.push_back(h.EntryRow);
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(r.Unreadable, 1);
  EXPECT_FALSE(r.Stopped);

  // A malformed additions item leaves out the addition only: the entry's own
  // description is still searched.
  Dictionary a("badaddition");
  const int one = a.Add("one", "bilge pump");
  const int two = a.Add("two", "bilge well");
  a.AddAddition(two, "{x}");
  const int three = a.Add("three", "bilge keel");
  a.additions[0] = "0000000x00003";
  const FullTextResult withFile = SearchDescriptions(a.tables, a.additions, a.Write(), "bilge", false);
  EXPECT_EQ(withFile.Rows.size(), 3u);
  EXPECT_EQ(withFile.Unreadable, 1);
  EXPECT_EQ(a.Find("bilge", false), (Rows{one, two, three}));
  // Without the user file there is no addition to read, and nothing is unread.
  const FullTextResult withoutFile = SearchDescriptions(a.tables, a.additions, a.Write(false), "bilge", false);
  EXPECT_EQ(withoutFile.Rows.size(), 3u);
  EXPECT_EQ(withoutFile.Unreadable, 0);
}

// A user description file emptied (its texts lost) while the index still
// names them: the addition on row 1 and a user entry's text cannot be read,
// and every other row is searched.
TEST(SearchDescriptions, AnEmptyUserFileUnderAnAdditionOnRowOneStillFindsTheRest) {
  Dictionary d("emptyuser");
  const int first = d.Add("anchor", "anchor chain locker");
  d.AddAddition(first, "{\\f60\\fs22 my chain note}");
  const int mine = d.Add("my chain", "{chain hook}", 'C');
  const int cable = d.Add("cable", "chain cable");
  const int stud = d.Add("stud link", "stud link chain");
  const FullTextSources s = d.Write();
  std::ofstream(s.CustomFile, std::ios::binary | std::ios::trunc);
  ASSERT_EQ(fs::file_size(s.CustomFile), 0u);
  const FullTextResult r = SearchDescriptions(d.tables, d.additions, s, "chain", false);
  std::vector<int> rows;
  for (const ListRow& h : r.Rows) rows.push_back(h.EntryRow);
  EXPECT_EQ(rows, (Rows{first, cable, stud}));
  EXPECT_EQ(r.Unreadable, 2);
  (void)mine;
  // Nothing is unread when every text is there.
  EXPECT_EQ(SearchDescriptions(d.tables, d.additions, d.Write(), "chain", false).Unreadable, 0);
}

// The user description file the window's tables came from, held open: its
// texts are searched, not those of a file put under its name since.
TEST(SearchDescriptions, AHeldUserFileIsSearchedInPlaceOfTheFileItsNameGivesNow) {
  Dictionary d("helduser");
  const int first = d.Add("anchor", "anchor locker");
  d.AddAddition(first, "{\\f60\\fs22 my chain note}");
  const int mine = d.Add("my chain", "{chain hook}", 'C');
  FullTextSources s = d.Write();
  RegularFile held;
  ASSERT_EQ(held.Open(s.CustomFile), RegularFileStatus::Ok);
  // Another copy's file of the same size, whose texts say other things.
  const std::string replacement = s.CustomFile + ".new";
  std::ofstream(replacement, std::ios::binary)
      << ScrambleUserText("{\\f60\\fs22 my other note}", false) << ScrambleUserText("{pears hook}", false);
  ASSERT_EQ(fs::file_size(replacement), fs::file_size(s.CustomFile));
  fs::rename(replacement, s.CustomFile);
  const HeldRegularFile file{&held, RegularFileStatus::Ok};
  s.HeldCustom = &file;
  const auto rows = [&](const char* word) {
    std::vector<int> out;
    for (const ListRow& h : SearchDescriptions(d.tables, d.additions, s, word, false).Rows) out.push_back(h.EntryRow);
    return out;
  };
  EXPECT_EQ(rows("chain"), (Rows{first, mine}));
  EXPECT_EQ(rows("pears"), Rows{});
  s.HeldCustom = nullptr;
  EXPECT_EQ(rows("pears"), Rows{mine});
}

// A user description file that is there but cannot be read (a folder or a
// FIFO in its place) is not one that is missing: the user's texts it holds
// are unread, and the search says so.
TEST(SearchDescriptions, AUserFileThatIsThereButNoPlainFileCountsItsTextsUnread) {
  for (const char* what : {"folder", "fifo"}) {
    SCOPED_TRACE(what);
    Dictionary d(std::string("refuseduser_") + what);
    const int first = d.Add("anchor", "anchor chain locker");
    d.AddAddition(first, "{\\f60\\fs22 my chain note}");
    d.Add("my chain", "{chain hook}", 'C');
    d.Add("my empty", "", 'C');
    const int cable = d.Add("cable", "chain cable");
    const FullTextSources s = d.Write(false);
    if (std::string(what) == "folder")
      fs::create_directory(s.CustomFile);
    else
      ASSERT_EQ(::mkfifo(s.CustomFile.c_str(), 0600), 0);
    const FullTextResult r = SearchDescriptions(d.tables, d.additions, s, "chain", false);
    std::vector<int> rows;
    for (const ListRow& h : r.Rows) rows.push_back(h.EntryRow);
    EXPECT_EQ(rows, (Rows{first, cable}));
    // The addition and the user entry with a text; the one without has none to read.
    EXPECT_EQ(r.Unreadable, 2);
    fs::remove(s.CustomFile);
  }
}

TEST(SearchDescriptions, MissingShippedFileOrAStopSearchesNothing) {
  Dictionary d("stop");
  d.Add("one", "hull plate");
  FullTextSources s = d.Write();
  EXPECT_EQ(SearchDescriptions(d.tables, d.additions, s, "hull", false).Rows.size(), 1u);
  const FullTextResult stopped = SearchDescriptions(d.tables, d.additions, s, "hull", false, [] { return false; });
  EXPECT_TRUE(stopped.Rows.empty());
  EXPECT_TRUE(stopped.Stopped);
  s.MainFile += ".missing";
  const FullTextResult none = SearchDescriptions(d.tables, d.additions, s, "hull", false);
  EXPECT_FALSE(none.MainOpened);
  EXPECT_TRUE(none.Rows.empty());
}

// An error while the helper threads run (here one thrown by the caller's
// keepGoing, as an event handler may; its first call comes once the helpers
// have started) reaches the caller: the program goes on.
TEST(SearchDescriptions, AnErrorMidSearchReachesTheCaller) {
  Dictionary d("error");
  for (int i = 0; i < 3000; ++i) d.Add("h" + std::to_string(i), "ballast tank");
  const FullTextSources s = d.Write();
  int asked = 0;
  EXPECT_THROW(SearchDescriptions(d.tables, d.additions, s, "ballast", false,
                                  [&] {
                                    if (++asked == 1) throw std::runtime_error("handler");
                                    return true;
                                  }),
               std::runtime_error);
  EXPECT_EQ(asked, 1);
}

}  // namespace
