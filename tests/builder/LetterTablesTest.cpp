/*
 * Tests the letter-table helpers: which letter a row is looked up under, and deriving each
 * letter's First–Last row range from ordered English headwords and Greek words. It also covers
 * checking given tables against rows, reporting rows that cannot fit, and printing tables as C++
 * source.
 */
#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/builder/LetterTableGen.h"

using namespace buildertest;

namespace {

// In letter order once leading digits and "-" are skipped: a, b, s, z.
const std::vector<std::string> kEnglish{"Anchor", "bow", "2-stroke engine", "Zinc anode"};
// α, β and ω rows in that order; the "(" before the second is skipped when looking up.
std::vector<std::string> GreekWords() { return {G("Άγκυρα"), G("(Βάρδια)"), G("ωράριο")}; }

}  // namespace

// Digits and "-" before the first letter are skipped, and a text with no letter gives 0.
TEST(LetterTables, StartLettersFollowTheLookUpRules) {
  EXPECT_EQ(EnglishStartLetter("2-stroke engine"), 's');
  EXPECT_EQ(EnglishStartLetter("A.C. generator"), 'a');
  EXPECT_EQ(EnglishStartLetter("12345"), 0);
  EXPECT_EQ(GreekStartLetter(G("Άγκυρα")), 0xE1);
  EXPECT_EQ(GreekStartLetter(G("2-χρονος")), 0xF7);  // χ
  EXPECT_EQ(GreekStartLetter("abc"), 0);
}

// A letter with no rows gets First at the row where it would start and Last one less, and z always
// ends at the number of entries.
TEST(LetterTables, DerivedRangesCoverEveryRowAndEmptyLettersSitBetween) {
  DerivedLetterTables d = DeriveLetterTables(kEnglish, GreekWords());
  EXPECT_TRUE(d.Problems.empty());
  const auto& e = d.Tables.English;
  auto range = [](const LetterRange& r) { return std::pair<int, int>(r.First, r.Last); };
  EXPECT_EQ(range(e['a' - 'a']), std::make_pair(1, 1));
  EXPECT_EQ(range(e['b' - 'a']), std::make_pair(2, 2));
  EXPECT_EQ(range(e['c' - 'a']), std::make_pair(3, 2));  // empty: where it would start
  EXPECT_EQ(range(e['s' - 'a']), std::make_pair(3, 3));
  EXPECT_EQ(range(e['y' - 'a']), std::make_pair(4, 3));
  EXPECT_EQ(range(e['z' - 'a']), std::make_pair(4, 4));  // Last = number of entries
  const auto& g = d.Tables.Greek;
  EXPECT_EQ(range(g[0]), std::make_pair(1, 1));                  // α
  EXPECT_EQ(range(g[1]), std::make_pair(2, 2));                  // β
  EXPECT_EQ(range(g[FinalSigmaIndex]), std::make_pair(1, 1));    // ς placeholder
  EXPECT_EQ(range(g[0xF9 - 0xE1]), std::make_pair(3, 3));        // ω
  EXPECT_TRUE(CheckLetterTables(d.Tables, kEnglish, GreekWords()).empty());

  // Without any z entry, z still ends at the number of entries.
  DerivedLetterTables noZ = DeriveLetterTables({"Anchor", "bow"}, {});
  // Two entries, so z is empty at (3, 2).
  EXPECT_EQ(range(noZ.Tables.English['z' - 'a']), std::make_pair(3, 2));
}

// Each case breaks the tables: an extra Greek row, extra English rows, or b widened to row 3,
// which belongs to s.
TEST(LetterTables, CheckFindsTablesThatNoLongerFit) {
  LetterTables t = DeriveLetterTables(kEnglish, GreekWords()).Tables;
  EXPECT_FALSE(CheckLetterTables(t, kEnglish, {G("Άγκυρα"), G("Βάρδια"), G("βάρκα"), G("ωράριο")}).empty());
  EXPECT_FALSE(CheckLetterTables(t, {"Anchor", "bow", "cable", "stern", "Zinc"}, GreekWords()).empty());
  t.English['b' - 'a'].Last = 3;
  EXPECT_FALSE(CheckLetterTables(t, kEnglish, GreekWords()).empty());
}

// Derivation reports rows out of letter order and rows with no start letter.
TEST(LetterTables, OutOfOrderOrLetterlessRowsAreProblems) {
  EXPECT_FALSE(DeriveLetterTables({"bow", "anchor"}, {}).Problems.empty());
  EXPECT_FALSE(DeriveLetterTables({"12345 x"}, {}).Problems.empty());
  EXPECT_FALSE(DeriveLetterTables({}, {G("ωμέγα"), G("άλφα")}).Problems.empty());
}

// Each range is printed as "{First, Last},  // letter" inside ShippedLetterTables.
TEST(LetterTables, SourceListsEveryRange) {
  std::string src = LetterTablesSource(DeriveLetterTables(kEnglish, GreekWords()).Tables);
  EXPECT_NE(src.find("const LetterTables& ShippedLetterTables()"), std::string::npos);
  EXPECT_NE(src.find("{3, 3},  // s\n"), std::string::npos);
  EXPECT_NE(src.find("{1, 1},  // ς\n"), std::string::npos);
  EXPECT_NE(src.find("{3, 3},  // ω\n"), std::string::npos);
}
