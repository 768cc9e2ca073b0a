#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/search/EntrySearch.h"
#include "data/search/ExactMatch.h"
#include "platform/Cp1253.h"

namespace {

std::string G(const std::string& utf8) { return cp1253::FromUtf8(utf8); }

// Two headwords that differ only by an accent or a capital, in the order
// they stand in the table; each is the Greek headword of an English entry
// of its own (the English side carries the meaning) or, in English mode, an
// English headword itself.
struct Pair {
  const char* first;
  const char* second;
  bool greek;
};
const Pair kPairs[] = {
    {"αποχή", "απόχη", true},   // abstention, a net
    {"απόχη", "αποχή", true},
    {"αρπαγή", "αρπάγη", true},  // seizure, a grab hook
    {"αρπάγη", "αρπαγή", true},
    {"Ένωση", "ένωση", true},    // the Union, a joint
    {"ένωση", "Ένωση", true},
    {"Pole", "pole", false},     // a man of Poland, a spar
    {"pole", "Pole", false},
};

struct Fixture {
  EntryTables t;
  LetterTables letters;
  bool greek = false;

  // Rows 1 and 2 hold the pair; row 3 a longer word with the same beginning,
  // so the list is not only the pair. `secondIsUser` marks row 2 as a user
  // entry, listed with " *".
  explicit Fixture(const Pair& p, bool secondIsUser = false) : greek(p.greek) {
    t.EntryTable.resize(EntryTableRows);
    t.GreekTable.resize(EntryTableRows);
    t.TranslationTexts.resize(TranslationSlots);
    const std::string words[] = {p.first, p.second, std::string(p.second) + (p.greek ? "ς" : "s")};
    for (int r = 1; r <= 3; ++r) {
      TEntryRec& e = t.EntryTable[r];
      e.Number = static_cast<uint16_t>(r);
      e.Kind = r == 2 && secondIsUser ? 'C' : 'L';
      e.MatchStart = 1;
      e.Headword = p.greek ? "entry " + std::to_string(r) : words[r - 1];
      if (p.greek) {
        t.GreekTable[r] = {static_cast<uint16_t>(r), G(words[r - 1]), static_cast<uint16_t>(r)};
        e.GreekLink = static_cast<uint16_t>(r);
      }
    }
    for (auto& l : letters.English) l = {1, 1};
    for (auto& l : letters.Greek) l = {1, 1};
  }

  // The incremental search on `typedUtf8`: the "START" list, then the
  // exact-match decision on it. Gives the selected row's text and whether
  // it is shown.
  std::pair<std::string, bool> Type(const std::string& typedUtf8) const {
    const std::string box = G(typedUtf8);
    const std::vector<ListRow> rows = SearchEntries(t, letters, "START", box, greek, false, {});
    EXPECT_FALSE(rows.empty());
    if (rows.empty()) return {};
    std::vector<std::string> texts;
    for (const ListRow& r : rows) texts.push_back(r.Text);
    const ExactMatch m = FindExactMatch(t, box, greek, texts, rows[0].EntryRow);
    return {cp1253::ToUtf8(texts.at(static_cast<size_t>(m.Row))), m.Show};
  }
};

TEST(ExactMatch, TheWordTypedExactlyIsTheWordShownWhicheverComesFirst) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(std::string(p.first) + " / " + p.second);
    const Fixture f(p);
    EXPECT_EQ(f.Type(p.first), std::make_pair(std::string(p.first), true));
    EXPECT_EQ(f.Type(p.second), std::make_pair(std::string(p.second), true));
    // Blanks around the typed word are trimmed before it is compared.
    EXPECT_EQ(f.Type(std::string(p.second) + "  "), std::make_pair(std::string(p.second), true));
  }
}

TEST(ExactMatch, WithoutAnExactSpellingTheFoldedMatchStaysRowZero) {
  // Typed without accents and in small letters: both of the pair key alike,
  // neither is spelled so, and the first listed is shown as before.
  const struct {
    Pair pair;
    const char* typed;
  } cases[] = {
      {kPairs[0], "αποχη"}, {kPairs[1], "ΑΠΟΧΗ"}, {kPairs[4], "ενωση"}, {kPairs[6], "POLE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Fixture(c.pair).Type(c.typed), std::make_pair(std::string(c.pair.first), true));
  }
}

TEST(ExactMatch, ABeginningOnlySelectsRowZeroAndShowsNothing) {
  EXPECT_EQ(Fixture(kPairs[0]).Type("απο"), std::make_pair(std::string("αποχή"), false));
  EXPECT_EQ(Fixture(kPairs[6]).Type("Po"), std::make_pair(std::string("Pole"), false));
}

TEST(ExactMatch, AUserEntryIsFoundUnderItsMark) {
  for (const Pair& p : {kPairs[0], kPairs[6]}) {
    const Fixture f(p, true);
    EXPECT_EQ(f.Type(p.second), std::make_pair(std::string(p.second) + " *", true));
  }
}

TEST(ExactMatch, EachGreekHeadwordOfOneEntryIsShownTypedExactly) {
  // One English entry with two Greek headwords; it links to the first.
  EntryTables t;
  t.EntryTable.resize(EntryTableRows);
  t.GreekTable.resize(EntryTableRows);
  t.TranslationTexts.resize(TranslationSlots);
  TEntryRec& e = t.EntryTable[1];
  e = {};
  e.Number = 1;
  e.Headword = "boiler";
  e.Kind = 'L';
  e.MatchStart = 1;
  e.GreekLink = 1;
  t.GreekTable[1] = {1, G("λέβητας"), 1};
  t.GreekTable[2] = {1, G("καζάνι"), 1};
  LetterTables letters;
  for (auto& l : letters.Greek) l = {1, 1};
  const struct {
    const char* typed;
    const char* row;
    bool shown;
  } cases[] = {
      {"λέβητας", "λέβητας", true}, {"καζάνι", "καζάνι", true}, {"ΚΑΖΑΝΙ", "καζάνι", true},
      {"καζανι", "καζάνι", true},   {"καζ", "καζάνι", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string box = G(c.typed);
    const std::vector<ListRow> rows = SearchEntries(t, letters, "START", box, true, false, {});
    ASSERT_EQ(rows.size(), 1u);
    const ExactMatch m = FindExactMatch(t, box, true, {rows[0].Text}, rows[0].EntryRow);
    EXPECT_EQ(m.Row, 0);
    EXPECT_EQ(cp1253::ToUtf8(rows[0].Text), c.row);
    EXPECT_EQ(m.Show, c.shown);
  }
}

TEST(ExactMatch, AnEntryRowOutsideTheTableShowsNothing) {
  const Fixture f(kPairs[0]);
  const std::vector<std::string> texts{G("αποχή")};
  const ExactMatch m = FindExactMatch(f.t, G("αποχή"), true, texts, EntryTableRows + 5);
  EXPECT_EQ(m.Row, 0);
  EXPECT_FALSE(m.Show);
}

}  // namespace
