// A user's Greek headword, loaded from the user files, is found by typing its
// beginning: the row the load gives it lies where the starts-with scan for its
// first letter looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/IndexLoader.h"
#include "data/SearchKeys.h"
#include "data/search/EntrySearch.h"
#include "platform/Cp1253.h"
#include "tests/data/IndexFixtures.h"

using namespace fixtures;

namespace {

std::string G(const char* utf8) { return cp1253::FromUtf8(utf8); }

// Shipped Greek rows in key order. English entry 5 ("keel") has Greek
// headwords under κ and τ; its first Greek line is the κ one.
const char* const kShippedGreek[][2] = {
    {"άγκυρα", "1"}, {"καρίνα", "5"}, {"κύτος", "2"}, {"πρύμνη", "3"},
    {"τροπή", "5"},  {"τύμπανο", "4"}, {"ψαλίδι", "6"},
};

// The letter ranges the builder derives from the shipped rows: each letter
// from its first row; a letter without rows starts after the letter before.
LetterTables LettersOfShipped() {
  LetterTables l;
  std::array<int, 25> first{}, last{};
  int row = 0;
  for (const auto& g : kShippedGreek) {
    ++row;
    const unsigned char c = static_cast<unsigned char>(GreekSearchKey(G(g[0]), true)[0]);
    if (!first[c - 0xE1]) first[c - 0xE1] = row;
    last[c - 0xE1] = row;
  }
  int next = 1;
  for (size_t i = 0; i < l.Greek.size(); ++i) {
    if (i == 0xF2 - 0xE1) {
      l.Greek[i] = {1, 1};
    } else if (first[i]) {
      l.Greek[i] = {static_cast<uint16_t>(first[i]), static_cast<uint16_t>(last[i])};
      next = last[i] + 1;
    } else {
      l.Greek[i] = {static_cast<uint16_t>(next), static_cast<uint16_t>(next - 1)};
    }
  }
  return l;
}

struct Dictionary {
  std::string main, greek, custom, customGreek;
  EntryTables t;
  std::vector<std::string> additions;

  // User entries 21, 22, ... after shipped entry 5, each with its Greek
  // headword anchored at entry `after` as the writer wrote it.
  explicit Dictionary(const std::vector<std::pair<long, const char*>>& user) {
    std::vector<std::string> english{English(1, "anchor"), English(2, "hull"), English(3, "stern"),
                                     English(4, "drum"), English(5, "keel"), English(6, "scissors")};
    std::vector<std::string> shipped;
    for (const auto& g : kShippedGreek) shipped.push_back(Greek(std::stol(g[1]), 0, G(g[0])));
    std::vector<std::string> userEnglish, userGreek;
    long own = 21;
    for (const auto& [after, headword] : user) {
      userEnglish.push_back(UserEntry(5, own, "user " + Num(own, 2), 1, 0));
      userGreek.push_back(UserGreek(after, own, G(headword)));
      ++own;
    }
    main = ShippedFile(english);
    greek = ShippedFile(shipped);
    custom = UserFile(userEnglish);
    customGreek = UserFile(userGreek);
    LoadEntryIndexesFromBytes({{true, main, false}, {true, greek, false}, {true, custom, false},
                               {true, customGreek, false}},
                              t, additions);
  }

  std::vector<std::string> Typed(const char* utf8) const {
    std::vector<std::string> texts;
    for (const ListRow& r : SearchEntries(t, LettersOfShipped(), "START", G(utf8), true, false, {}))
      texts.push_back(cp1253::ToUtf8(r.Text));
    return texts;
  }
};

using Strings = std::vector<std::string>;

TEST(UserGreekHeadwordSearch, AHeadwordUnderAnEntryWithSeveralGreekLinesIsFoundByTyping) {
  // Anchored at entry 5, whose first Greek line stands under κ.
  const Dictionary d({{5, "τρόπιδα"}});
  EXPECT_EQ(d.Typed("τροπ"), (Strings{"τροπή", "τρόπιδα *"}));
  EXPECT_EQ(d.Typed("ΤΡΟΠΙ"), (Strings{"τρόπιδα *"}));
  EXPECT_EQ(d.Typed("κα"), (Strings{"καρίνα"}));
  // Its row leads to the user entry, which lies after shipped entry 5.
  const std::vector<ListRow> rows = SearchEntries(d.t, LettersOfShipped(), "START", G("τροπι"), true, false, {});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(d.t.EntryTable[rows[0].EntryRow].Number, 21);
}

TEST(UserGreekHeadwordSearch, EveryUserHeadwordLiesInTheRangeItsLetterScans) {
  // A letter with shipped rows, one without (ζ), one before every shipped
  // row, one after every shipped row, and anchors naming other letters.
  const Dictionary d({{5, "αβαθής"}, {2, "ζεύγος"}, {5, "τρόπιδα"}, {1, "ωκεανός"}, {3, "κάβος"}, {900, "πλώρη"}});
  const LetterTables letters = LettersOfShipped();
  int userRows = 0;
  for (int r = 1; d.t.GreekTable[r].Number != 0; ++r) {
    const TGreekRec& g = d.t.GreekTable[r];
    if (g.Number < 21) continue;
    ++userRows;
    const std::string key = GreekSearchKey(g.Headword, true);
    EXPECT_GE(r, letters.Greek[static_cast<unsigned char>(key[0]) - 0xE1].First) << cp1253::ToUtf8(g.Headword);
    // Typing the whole headword lists it.
    const Strings typed = d.Typed(cp1253::ToUtf8(g.Headword).c_str());
    EXPECT_NE(std::find(typed.begin(), typed.end(), cp1253::ToUtf8(g.Headword) + " *"), typed.end())
        << cp1253::ToUtf8(g.Headword);
  }
  EXPECT_EQ(userRows, 6);
}

}  // namespace
