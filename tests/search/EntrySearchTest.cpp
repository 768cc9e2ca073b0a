#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SearchKeys.h"
#include "data/search/EntrySearch.h"
#include "platform/Cp1253.h"

namespace {

std::string G(const std::string& utf8) { return cp1253::FromUtf8(utf8); }

struct EnglishRow {
  const char* headword;
  char kind;
  int matchStart;
};
struct GreekRow {
  const char* headword;
  int entryLink;
};

// English rows 1..13 and Greek rows 1..11; entry 5 has two Greek headwords.
const EnglishRow kEnglish[] = {
    {"anchor", 'L', 1},                  // 1
    {"  Anchor chain", 'L', 1},          // 2
    {"(b) ballast", 'L', 5},             // 3
    {"3-way valve", 'L', 1},             // 4
    {"engine", 'L', 1},                  // 5
    {"engine room", 'L', 1},             // 6
    {"Engine Room Crane", 'C', 1},       // 7
    {"engineer", 'A', 1},                // 8
    {"engine room bilge pump", 'C', 1},  // 9
    {"fuel pump", 'L', 1},               // 10
    {"pump", 'L', 1},                    // 11
    {"pumping", 'L', 1},                 // 12
    {"zinc", 'L', 1},                    // 13
};
const GreekRow kGreek[] = {
    {"άγκυρα", 1},                  // 1
    {"αλυσίδα άγκυρας", 2},         // 2
    {"έρμα", 3},                    // 3
    {"μηχανή", 5},                  // 4
    {"μηχανή (ντίζελ)", 5},         // 5
    {"μηχανοστάσιο", 6},            // 6
    {"γερανός μηχανοστασίου", 7},  // 7
    {"μηχανικός", 8},               // 8
    {"σκάφος", 11},                 // 9
    {"σκαφοποιία", 12},             // 10
    {"αντλία", 11},                 // 11
};

EntryTables MakeTables() {
  EntryTables t;
  t.EntryTable.resize(EntryTableRows);
  t.GreekTable.resize(EntryTableRows);
  t.TranslationTexts.resize(TranslationSlots);
  int r = 0;
  for (const EnglishRow& e : kEnglish) {
    TEntryRec& rec = t.EntryTable[++r];
    rec.Number = static_cast<uint16_t>(r);
    rec.Headword = e.headword;
    rec.Kind = e.kind;
    rec.MatchStart = static_cast<uint8_t>(e.matchStart);
  }
  r = 0;
  for (const GreekRow& g : kGreek) {
    TGreekRec& rec = t.GreekTable[++r];
    rec.Number = static_cast<uint16_t>(g.entryLink);
    rec.Headword = G(g.headword);
    rec.EntryLink = static_cast<uint16_t>(g.entryLink);
    t.EntryTable[g.entryLink].GreekLink = static_cast<uint16_t>(r);
  }
  return t;
}

// The letter table of the fixture, as the builder would derive it: the first
// row of each initial.
LetterTables LettersOf(const EntryTables& t) {
  LetterTables l;
  for (size_t r = 1; t.EntryTable[r].Number != 0; ++r) {
    std::string c = LowerAZ(TrimLeft(t.EntryTable[r].Headword)).substr(t.EntryTable[r].MatchStart - 1, 1);
    if (c[0] >= 'a' && c[0] <= 'z' && l.English[c[0] - 'a'].First == 0)
      l.English[c[0] - 'a'].First = static_cast<uint16_t>(r);
  }
  for (size_t r = 1; t.GreekTable[r].Number != 0; ++r) {
    unsigned char c = static_cast<unsigned char>(GreekSearchKey(t.GreekTable[r].Headword, true)[0]);
    if (c >= 0xE1 && c <= 0xF9 && l.Greek[c - 0xE1].First == 0) l.Greek[c - 0xE1].First = static_cast<uint16_t>(r);
  }
  l.Greek[0xF2 - 0xE1].First = 1;  // final sigma: the placeholder row
  return l;
}

std::vector<std::string> Texts(const std::vector<ListRow>& rows) {
  std::vector<std::string> v;
  for (const ListRow& r : rows) v.push_back(cp1253::ToUtf8(r.Text));
  return v;
}
std::vector<int> EntryRows(const std::vector<ListRow>& rows) {
  std::vector<int> v;
  for (const ListRow& r : rows) v.push_back(r.EntryRow);
  return v;
}

class EntrySearchTest : public ::testing::Test {
 protected:
  EntryTables t = MakeTables();
  LetterTables letters = LettersOf(t);
  std::vector<ListRow> Search(const char* mode, const std::string& boxUtf8, bool greek,
                              bool customOnly = false, const SearchCriteria& c = {}) {
    return SearchEntries(t, letters, mode, G(boxUtf8), greek, customOnly, c);
  }
};

using Strings = std::vector<std::string>;

struct ListCase {
  const char* mode;
  const char* box;
  bool greek;
  bool customOnly;
  Strings expected;
};

TEST_F(EntrySearchTest, ListsWhatEachModeFinds) {
  const ListCase cases[] = {
      // The longest beginning of the text that some headword begins with.
      {"START", "enginx", false, false,
       {"engine", "engine room", "Engine Room Crane *", "engineer", "engine room bilge pump *"}},
      // A trailing blank is part of the English key...
      {"START", "engine ", false, false,
       {"engine room", "Engine Room Crane *", "engine room bilge pump *"}},
      // ...and is dropped only when nothing begins with it.
      {"START", "pump ", false, false, {"pump", "pumping"}},
      {"START", "anc", false, false, {"anchor", "  Anchor chain"}},
      {"START", "bal", false, false, {"(b) ballast"}},  // compared from its match start
      {"START", "3-w", false, false, {"3-way valve"}},  // no letter entry: scans from row 1
      {"START", "xyz", false, false, {}},
      {"START", "Μηχανή", true, false, {"μηχανή", "μηχανή (ντίζελ)"}},
      {"START", "μηχανη", true, false, {"μηχανή", "μηχανή (ντίζελ)"}},
      {"START", "ΣΚΑΦΟΣ", true, false, {"σκάφος", "σκαφοποιία"}},  // falls back to σκαφο
      {"START", "σκάφος", true, false, {"σκάφος"}},
      {"START", "abc 12", true, false, {}},  // a Greek key without Greek letters
      {"CONTAIN", "abc", true, false, {}},
      {"END", "abc", true, false,
       {"άγκυρα", "αλυσίδα άγκυρας", "έρμα", "μηχανή", "μηχανή (ντίζελ)", "μηχανοστάσιο",
        "γερανός μηχανοστασίου *", "μηχανικός", "σκάφος", "σκαφοποιία", "αντλία"}},
      {"CONTAIN", "room", false, false, {"engine room", "Engine Room Crane *", "engine room bilge pump *"}},
      {"CONTAIN", "ROOM B", false, false, {"engine room bilge pump *"}},
      {"CONTAIN", "μηχανοστασ", true, false, {"μηχανοστάσιο", "γερανός μηχανοστασίου *"}},
      {"END", "pump", false, false, {"engine room bilge pump *", "fuel pump", "pump"}},
      {"END", "ΣΙΟ", true, false, {"μηχανοστάσιο"}},
      {"END", "engine room bilge pump and more", false, false, {}},
      // CustomOnly keeps the user entries and the entries with an addition.
      {"START", "eng", false, true, {"Engine Room Crane *", "engineer", "engine room bilge pump *"}},
      {"CONTAIN", "μηχαν", true, true, {"γερανός μηχανοστασίου *", "μηχανικός"}},
      {"END", "pump", false, true, {"engine room bilge pump *"}},
      // A blank box lists nothing without CustomOnly.
      {"START", "   ", false, false, {}},
      {"CONTAIN", "", true, false, {}},
      {"MULTI", "engine", false, false, {}},  // MULTI with text in the box
      {"SPECIFIC", "engine", false, false, {}},
      {"", "engine", false, false, {}},
      {"start", "engine", false, false, {}},
  };
  for (const ListCase& c : cases)
    EXPECT_EQ(Texts(Search(c.mode, c.box, c.greek, c.customOnly)), c.expected)
        << c.mode << " '" << c.box << "' greek=" << c.greek << " custom=" << c.customOnly;
}

TEST_F(EntrySearchTest, EveryModeWithAnEmptyBoxAndCustomOnlyListsTheUserEntries) {
  const Strings english = {"Engine Room Crane *", "engineer", "engine room bilge pump *"};
  const Strings greek = {"γερανός μηχανοστασίου *", "μηχανικός"};
  for (const char* mode : {"START", "CONTAIN", "END", "SPECIFIC", "MULTI", "", "other"}) {
    EXPECT_EQ(Texts(Search(mode, "", false, true)), english) << mode;
    EXPECT_EQ(Texts(Search(mode, " ", true, true)), greek) << mode;
  }
  EXPECT_EQ(EntryRows(Search("", "", false, true)), (std::vector<int>{7, 8, 9}));
}

TEST_F(EntrySearchTest, GreekRowsCarryTheirEnglishEntryRow) {
  std::vector<ListRow> rows = Search("START", "μηχανή", true);
  EXPECT_EQ(EntryRows(rows), (std::vector<int>{5, 5}));
  EXPECT_EQ(EntryRows(Search("START", "eng", false)), (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST_F(EntrySearchTest, StartScanBeginsAtTheLetterTablesFirstRow) {
  // A letter table that says 'e' begins at row 7 hides the rows before it...
  LetterTables shifted = letters;
  shifted.English['e' - 'a'].First = 7;
  EXPECT_EQ(Texts(SearchEntries(t, shifted, "START", "engine", false, false, {})),
            (Strings{"Engine Room Crane *", "engineer", "engine room bilge pump *"}));
  // ...while a First of 0 or past the filled rows starts at row 1.
  for (uint16_t bad : {uint16_t(0), uint16_t(14), uint16_t(60000)}) {
    shifted.English['e' - 'a'].First = bad;
    shifted.Greek[0xEC - 0xE1].First = bad;  // mu
    EXPECT_EQ(SearchEntries(t, shifted, "START", "engine", false, false, {}).size(), 5u) << bad;
    EXPECT_EQ(SearchEntries(t, shifted, "START", G("μηχανή"), true, false, {}).size(), 2u) << bad;
  }
  // An empty (unloaded) table lists nothing and reads nothing.
  EntryTables empty;
  EXPECT_TRUE(SearchEntries(empty, letters, "START", "engine", false, false, {}).empty());
  EXPECT_TRUE(SearchEntries(empty, letters, "END", G("abc"), true, false, {}).empty());
}

TEST_F(EntrySearchTest, GreekKeyBeginningWithFinalSigmaScansFromRowOne) {
  t.GreekTable[12] = TGreekRec{11, G("ςίγμα τελικό"), 11};
  letters.Greek[0xF2 - 0xE1].First = 1;
  EXPECT_EQ(Texts(Search("START", "ς", true)), (Strings{"ςίγμα τελικό"}));
}

TEST_F(EntrySearchTest, MultiCombinesTheCriteria) {
  SearchCriteria english{"Eng", "", "PUMP"};
  ASSERT_EQ(MultiSearchIsGreek(english), false);
  EXPECT_EQ(Texts(Search("MULTI", "", false, false, english)), (Strings{"engine room bilge pump *"}));

  SearchCriteria greek{G("Μηχανή"), G("ντίζελ"), ""};
  ASSERT_EQ(MultiSearchIsGreek(greek), true);
  EXPECT_EQ(Texts(Search("MULTI", "", true, false, greek)), (Strings{"μηχανή (ντίζελ)"}));

  // The first criterion decides the language, even when a later one is Greek.
  EXPECT_EQ(MultiSearchIsGreek({"", "3", G("αντλία")}), false);
  EXPECT_EQ(MultiSearchIsGreek({"", "", G("Ϋ")}), true);
  EXPECT_EQ(MultiSearchIsGreek({" μ", "", ""}), false);  // a blank is not a Greek letter
  EXPECT_EQ(MultiSearchIsGreek({}), std::nullopt);
  EXPECT_TRUE(Search("MULTI", "", false, false, {}).empty());

  // Starts with compares from the match start.
  EXPECT_EQ(Texts(Search("MULTI", "", false, false, {"ball", "", "st"})), (Strings{"(b) ballast"}));
}

TEST_F(EntrySearchTest, MultiLeavesOutACriterionWithAnEmptyKey) {
  // "12" has no Greek letter: only the Greek starts-with criterion counts.
  SearchCriteria mixed{G("μηχανή"), "12", ""};
  EXPECT_EQ(Texts(Search("MULTI", "", true, false, mixed)), (Strings{"μηχανή", "μηχανή (ντίζελ)"}));
  // Nothing searchable at all lists nothing rather than the whole table.
  EXPECT_TRUE(Search("MULTI", "", true, false, {"abc", "", "-"}).empty());
  EXPECT_TRUE(Search("MULTI", "", false, false, {"   ", "", ""}).empty());
}

TEST_F(EntrySearchTest, SpecificShowsOneEntry) {
  SpecificResult en = SpecificEntry(t, 7, false);
  EXPECT_EQ(en.ShownText, "Engine Room Crane");
  EXPECT_EQ(en.Row.Text, "Engine Room Crane *");
  EXPECT_EQ(en.Row.EntryRow, 7);

  // In Greek the entry's own GreekLink decides, here the last Greek row of entry 5.
  SpecificResult gr = SpecificEntry(t, 5, true);
  EXPECT_EQ(cp1253::ToUtf8(gr.ShownText), "μηχανή (ντίζελ)");
  EXPECT_EQ(gr.Row.EntryRow, 5);

  SpecificResult noGreek = SpecificEntry(t, 4, true);  // 3-way valve has none
  EXPECT_EQ(noGreek.ShownText, "");
  EXPECT_EQ(noGreek.Row.EntryRow, 4);

  SpecificResult past = SpecificEntry(t, 20, false);  // past the last entry
  EXPECT_EQ(past.Row.Text, "");
  EXPECT_EQ(past.Row.EntryRow, 20);

  EXPECT_EQ(SpecificEntry(t, 40000, false).Row.EntryRow, 0);
  EXPECT_EQ(SpecificEntry(t, -1, true).Row.EntryRow, 0);
}

TEST_F(EntrySearchTest, AllEnglishHeadwordsListsEveryRowWithoutTheMark) {
  std::vector<ListRow> rows = AllEnglishHeadwords(t);
  ASSERT_EQ(rows.size(), std::size(kEnglish));
  EXPECT_EQ(rows[6].Text, "Engine Room Crane");
  EXPECT_EQ(rows[6].EntryRow, 7);
  EXPECT_EQ(rows.back().EntryRow, 13);
}

TEST(EntrySearchLimit, OneScanListsAtMost32736Rows) {
  EntryTables t;
  t.EntryTable.resize(MaxListedRows + 100);
  for (size_t r = 1; r + 1 < t.EntryTable.size(); ++r)
    t.EntryTable[r] = TEntryRec{static_cast<uint16_t>(r), "valve", 0, 0, 'L', 1};
  LetterTables l;
  EXPECT_EQ(SearchEntries(t, l, "START", "valvx", false, false, {}).size(), size_t(MaxListedRows));
  EXPECT_EQ(SearchEntries(t, l, "END", "e", false, false, {}).size(), size_t(MaxListedRows));
  EXPECT_EQ(AllEnglishHeadwords(t).size(), size_t(MaxListedRows));
}

}  // namespace

namespace {

TEST_F(EntrySearchTest, OddRowsAreComparedSafely) {
  t.EntryTable[14] = TEntryRec{14, "", 0, 0, 'L', 0};          // empty headword, match start 0
  t.EntryTable[15] = TEntryRec{15, "engine", 0, 0, 'L', 200};  // match start past its end
  t.EntryTable[16] = TEntryRec{16, std::string("engine\0x", 8), 0, 0, 'L', 1};
  t.GreekTable[12] = TGreekRec{9, G("μηχανή"), 40000};  // a link outside the table
  EXPECT_EQ(EntryRows(Search("START", "engine", false)), (std::vector<int>{5, 6, 7, 8, 9, 16}));
  EXPECT_EQ(EntryRows(Search("END", "x", false)), (std::vector<int>{16}));
  EXPECT_EQ(Texts(Search("START", "μηχανή", true)).back(), "μηχανή");  // listed without a mark
  // ...and not a user entry: only the shortened key finds one.
  EXPECT_EQ(Texts(Search("START", "μηχανή", true, true)), (Strings{"μηχανικός"}));
}

}  // namespace
