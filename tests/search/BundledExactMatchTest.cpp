// The incremental search's exact-match decision on the dictionary the
// program ships with: every Greek headword typed exactly as it is spelled is
// the one shown, also where its English entry has several Greek headwords and
// links to another of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/IndexLoader.h"
#include "data/LetterTables.h"
#include "data/SearchKeys.h"
#include "data/search/EntrySearch.h"
#include "data/search/ExactMatch.h"
#include "platform/Cp1253.h"

namespace fs = std::filesystem;

namespace {

std::string G(const std::string& utf8) { return cp1253::FromUtf8(utf8); }
std::string U(const std::string& cp) { return cp1253::ToUtf8(cp); }

// What the window ends with after a change of the search box: the row
// selected, its text, and whether its entry is shown.
struct Typed {
  int Row = -1;
  std::string Text;  // UTF-8, as listed
  bool Shown = false;
};

class BundledExactMatch : public ::testing::Test {
 protected:
  static EntryTables tables;

  static void SetUpTestSuite() {
    const fs::path data = NORVIKA_SHIPPED_DATA_DIR;
    if (!fs::exists(data / "NorvikaI.tbo") || !fs::exists(data / "NorvikaHI.tbo")) return;
    std::vector<std::string> additions;
    LoadEntryIndexes({data / "NorvikaI.tbo", data / "NorvikaHI.tbo", "", ""}, tables, additions);
  }

  void SetUp() override {
    if (tables.GreekTable.empty() || tables.GreekTable[1].Number == 0)
      GTEST_SKIP() << "the shipped data files are not built";
  }

  static Typed Type(const std::string& box, bool greek) {
    const std::vector<ListRow> rows =
        SearchEntries(tables, ShippedLetterTables(), "START", box, greek, false, {});
    if (rows.empty()) return {};
    std::vector<std::string> texts;
    for (const ListRow& r : rows) texts.push_back(r.Text);
    const ExactMatch m = FindExactMatch(tables, box, greek, texts, rows[0].EntryRow);
    return {m.Row, U(texts.at(static_cast<size_t>(m.Row))), m.Show};
  }
};

EntryTables BundledExactMatch::tables;

TEST_F(BundledExactMatch, EveryGreekSpellingTypedExactlyIsShown) {
  std::set<std::string> spellings;
  for (size_t r = 1; r < tables.GreekTable.size() && tables.GreekTable[r].Number != 0; ++r) {
    const TGreekRec& g = tables.GreekTable[r];
    spellings.insert(TrimBoth(g.Headword));
  }
  ASSERT_GT(spellings.size(), 300u);

  // The spellings whose English entry links to another of its Greek
  // headwords: the ones a comparison with the linked headword missed.
  size_t linkedElsewhere = 0;
  for (size_t r = 1; r < tables.GreekTable.size() && tables.GreekTable[r].Number != 0; ++r) {
    const TGreekRec& g = tables.GreekTable[r];
    const TEntryRec& e = tables.EntryTable.at(g.EntryLink);
    if (GreekSearchKey(tables.GreekTable.at(e.GreekLink).Headword, true) != GreekSearchKey(g.Headword, true))
      ++linkedElsewhere;
  }
  EXPECT_GT(linkedElsewhere, 20u);

  std::vector<std::string> missed;
  for (const std::string& s : spellings) {
    const Typed t = Type(s, true);
    if (!t.Shown || t.Text != U(s)) missed.push_back(U(s) + " -> " + t.Text + (t.Shown ? "" : " (not shown)"));
  }
  std::string all;
  for (const std::string& m : missed) all += "\n  " + m;
  EXPECT_EQ(missed.size(), 0u) << "of " << spellings.size() << " spellings:" << all;
}

TEST_F(BundledExactMatch, TypedWordsSelectAndShow) {
  const struct {
    const char* typed;
    bool greek;
    const char* row;  // the row selected
    bool shown;
  } cases[] = {
      // A second Greek headword of its entry, typed exactly, in capitals,
      // without its accent; its beginning only selects it.
      {"αμπάρι", true, "αμπάρι", true},
      {"ΑΜΠΑΡΙ", true, "αμπάρι", true},
      {"αμπαρι", true, "αμπάρι", true},
      {"αμπάρ", true, "αμπάρι", false},
      // The first Greek headword of the same entry, the one it links to.
      {"κύτος φορτίου", true, "κύτος φορτίου", true},
      {"κυτος φορτιου", true, "κύτος φορτίου", true},
      {"καζάνι", true, "καζάνι", true},
      {"ΚΑΖΑΝΙ", true, "καζάνι", true},
      {"λέβητας", true, "λέβητας", true},
      // A capital sigma keys to σ, never to the final ς of the headword.
      {"ΛΕΒΗΤΑΣ", true, "λέβητας", false},
      // English: case is folded, the punctuation typed is kept.
      {"Engine Room", false, "engine room", true},
      {"engine roo", false, "engine room", false},
      {"A.C. generator", false, "A.C. generator", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Typed t = Type(G(c.typed), c.greek);
    EXPECT_EQ(t.Text, c.row);
    EXPECT_EQ(t.Shown, c.shown);
  }
}

}  // namespace
