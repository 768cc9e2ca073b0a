/*
 * Tests MatchGreekList on its own. Entries are placed straight into BuilderState and the list is
 * written to Greek.txt. Each test then checks the count returned, the Greek rows made, the
 * GreekLinks on the entries, the not-matched and without-Greek report files, and the messages. A
 * line that stops the matching makes the call return 0.
 */
#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/GreekListMatcher.h"

using namespace buildertest;

namespace {

class GreekListMatch : public TempFolder {
 protected:
  BuilderState state;
  CollectingReporter reporter;
  // Number of the last entry added; entries are numbered from 1.
  int rows = 0;

  void AddEntry(const char* headword, const char* translationUtf8) {
    ++rows;
    state.BuildEntries[rows].Number = static_cast<uint16_t>(rows);
    state.BuildEntries[rows].Headword = headword;
    state.BuildEntries[rows].Translation = G(translationUtf8);
  }
  // Returns the number of Greek rows made. Unless a test passes its own tables, WideLetters is
  // sized to the entries added so far.
  int Match(const std::vector<const char*>& listUtf8, const LetterTables* letters = nullptr) {
    std::vector<std::string> lines;
    for (const char* l : listUtf8) lines.push_back(G(l));
    WriteLines(Docs("Greek.txt"), lines);
    LetterTables wide = WideLetters(rows);
    return MatchGreekList(Docs("Greek.txt"), state, letters ? *letters : wide, reporter, root / "utils/Docs");
  }
  std::vector<std::string> NotMatched() { return ReadLines(Docs(NotMatchedReportFile)); }
  const TBuildGreekRec& Row(int n) { return state.BuildGreekEntries[n]; }
  const TBuildEntryRec& Entry(int n) { return state.BuildEntries[n]; }
};

}  // namespace

// Each entry gets link 1 in slot 0, so a single row serves both.
TEST_F(GreekListMatch, CommaPartsInTheOtherOrderLinkASecondEntryToTheSameRow) {
  AddEntry("Bilge, pump", "αντλία σεντινών");
  AddEntry("Pump (bilge)", "αντλία σεντινών");
  ASSERT_EQ(Match({"Αντλία σεντινών = pump, bilge"}), 1);
  EXPECT_EQ(Row(1).Headword, G("Αντλία σεντινών"));
  EXPECT_EQ(Row(1).EntryLink1, 2);  // the whole text
  EXPECT_EQ(Row(1).EntryLink2, 1);  // the swapped text
  EXPECT_EQ(Entry(1).GreekLinks[0], 1);
  EXPECT_EQ(Entry(2).GreekLinks[0], 1);
  EXPECT_TRUE(NotMatched().empty());
  EXPECT_TRUE(reporter.Messages.empty());
}

// "καζ" finds Boiler because its translation has a comma. "γάστρα" finds nothing in "γάστρα
// σκάφους", which has none, so it is reported, and 3 of the 4 lines make rows.
TEST_F(GreekListMatch, ContainmentCountsOnlyInATranslationWithAComma) {
  AddEntry("Boiler", "λέβητας, καζάνι");
  AddEntry("Hull", "γάστρα σκάφους");
  ASSERT_EQ(Match({"καζάνι = boiler", "καζ = Boiler", "γάστρα = hull", "γάστρα σκάφους = hull"}), 3);
  EXPECT_EQ(Row(1).EntryLink1, 1);
  EXPECT_EQ(Row(2).EntryLink1, 1);  // part of a word is enough beside a comma
  EXPECT_EQ(Row(3).EntryLink1, 2);
  EXPECT_EQ(Row(3).Headword, G("γάστρα σκάφους"));
  EXPECT_EQ(NotMatched(), std::vector<std::string>{"hull | " + G("γαστρα")});
}

// The swapped English equals the headword, but the Greek is only part of the translation. The
// swapped form does not accept that, even beside a comma.
TEST_F(GreekListMatch, SwappedTextMatchesOnEqualityOnly) {
  AddEntry("Valve, safety", "ασφαλιστική βαλβίδα, εκτόνωσης");
  EXPECT_EQ(Match({"ασφαλιστική βαλβίδα = safety, valve"}), 0);
  EXPECT_EQ(NotMatched(), std::vector<std::string>{"safety, valve | " + G("ασφαλιστικη βαλβιδα")});
  EXPECT_EQ(Entry(1).GreekLinks[0], 0);
}

// An entry has five link slots. The sixth identical line still makes row 6, linked to the entry,
// but finds no free slot and is listed as not matched.
TEST_F(GreekListMatch, ASixthRowIsMadeButNotListedOnItsEntry) {
  AddEntry("Anchor", "άγκυρα");
  std::vector<const char*> list(6, "άγκυρα = anchor");
  ASSERT_EQ(Match(list), 6);
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Entry(1).GreekLinks[slot], slot + 1);
  EXPECT_EQ(Row(6).EntryLink1, 1);
  EXPECT_EQ(NotMatched(), std::vector<std::string>{"anchor | " + G("αγκυρα")});
}

// "air - cooler" finds "Air-cooler". A third "=" field is ignored: the row keeps "pump" as its
// English and its Greek headword as written.
TEST_F(GreekListMatch, HyphenAndThirdFieldForms) {
  AddEntry("Air-cooler", "ψυγείο αέρα");
  AddEntry("Pump", "αντλία");
  ASSERT_EQ(Match({"ψυγείο αέρα = air - cooler", "ΑΝΤΛΙΑ = pump = αντλία"}), 2);
  EXPECT_EQ(Row(1).EntryLink1, 1);
  EXPECT_EQ(Row(2).EntryLink1, 2);
  EXPECT_EQ(Row(2).Headword, G("ΑΝΤΛΙΑ"));
  EXPECT_EQ(Row(2).English, "pump");
}

// Leading digits and "-" are skipped, so "2-stroke engine" is sought under s, in rows 2 to 2.
// Stern, at row 1, lies outside that range and goes unmatched.
TEST_F(GreekListMatch, LeadingDigitsLookUpUnderTheFirstLetterAndOnlyInItsRows) {
  AddEntry("Stern", "πρύμνη");            // row 1, outside the rows of "s" below
  AddEntry("2-stroke engine", "δίχρονη μηχανή");
  LetterTables letters = WideLetters(0);
  letters.English['s' - 'a'] = {2, 2};
  letters.English['z' - 'a'] = {3, 2};
  ASSERT_EQ(Match({"δίχρονη μηχανή = 2-stroke engine", "πρύμνη = stern"}, &letters), 1);
  EXPECT_EQ(Row(1).EntryLink1, 2);
  EXPECT_EQ(NotMatched(), std::vector<std::string>{"stern | " + G("πρυμνη")});
}

// Only entries that have a translation but no Greek row, up to the last row of z, are written as
// "headword = translation". Keel has no translation and Mast is matched.
TEST_F(GreekListMatch, SecondReportListsEntriesWithATranslationButNoGreekRow) {
  AddEntry("Deck", "κατάστρωμα");
  AddEntry("Keel", "");
  AddEntry("Mast", "ιστός");
  AddEntry("Zinc", "ψευδάργυρος");  // past the last row of "z": never reported
  LetterTables letters = WideLetters(3);
  ASSERT_EQ(Match({"ιστός = mast"}, &letters), 1);
  EXPECT_EQ(ReadLines(Docs(WithoutGreekReportFile)), std::vector<std::string>{"Deck = " + G("κατάστρωμα")});
}

// A bad line stops the matching. The call returns 0, reports the line, leaves only the earlier
// unmatched lines in the report and writes no second report; the deck line after the bad one is
// never matched.
TEST_F(GreekListMatch, StopsReportAndLeaveNoSecondReport) {
  AddEntry("Deck", "κατάστρωμα");
  struct Case {
    const char* badLine;
    std::string message;
  } cases[] = {
      {"χωρίς ίσον", G("χωρίς ίσον")},
      {"α = 12345 deck", "Bad start of english: " + G("α = 12345 deck")},
      {"α = ab, cd, 12345, ef", "Bad start of english in partial english:  12345"},
      {"α = cd, 12345", "Bad start of english in partial english: 12345, cd"},
  };
  for (const auto& c : cases) {
    reporter.Messages.clear();
    std::filesystem::remove(Docs(WithoutGreekReportFile));
    EXPECT_EQ(Match({"μαδέρι = plank", c.badLine, "κατάστρωμα = deck"}), 0) << c.badLine;
    EXPECT_EQ(reporter.Messages, std::vector<std::string>{c.message});
    EXPECT_EQ(NotMatched(), std::vector<std::string>{"plank | " + G("μαδερι")});
    EXPECT_FALSE(std::filesystem::exists(Docs(WithoutGreekReportFile)));
  }
}

// "α = " ends the matching with 0 and no message. A missing list gives 0, no report file and no
// message.
TEST_F(GreekListMatch, EmptyEnglishTextOrMissingListEndSilently) {
  AddEntry("Deck", "κατάστρωμα");
  EXPECT_EQ(Match({"κατάστρωμα = deck", "α = "}), 0);
  EXPECT_TRUE(reporter.Messages.empty());
  std::filesystem::remove(Docs(NotMatchedReportFile));
  EXPECT_EQ(MatchGreekList(Docs("missing.txt"), state, WideLetters(1), reporter, root / "utils/Docs"), 0);
  EXPECT_FALSE(std::filesystem::exists(Docs(NotMatchedReportFile)));
  EXPECT_TRUE(reporter.Messages.empty());
}

// One line more than BuildRows returns 0 and reports the limit.
TEST_F(GreekListMatch, MoreGreekRowsThanTheTableHoldsStop) {
  AddEntry("Anchor", "άγκυρα");
  std::vector<const char*> list(BuildRows + 1, "άγκυρα = anchor");
  EXPECT_EQ(Match(list), 0);
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{"The Greek list makes more than 28000 Greek rows"});
}
