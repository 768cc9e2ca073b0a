#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/builder/MatchForms.h"

using buildertest::G;

TEST(MatchForms, EnglishFormsRunHyphenatedWordsTogether) {
  struct Case {
    const char* text;
    const char* form;
  } cases[] = {
      {"Air - Cooler", "aircooler"},          // spaced hyphen
      {"air-cooler", "aircooler"},            // plain hyphen
      {"air -cooler", "aircooler"},           // hyphen after a blank
      {"Pump (bilge)", "pump, bilge"},        // parenthesised part reads as a comma part
      {"ship's log", "ships log"},            // apostrophe goes
      {"a-b-c-d-e-f", "abcde-f"},             // four rounds: the fifth hyphen stays
      {"a- b -c-d", "abcd"},                  // each hyphen rule in one round
      {"A (B) (C) (D) (E) (F) x", "a, b, c, d, e (f) x"},
  };
  for (const auto& c : cases) EXPECT_EQ(EnglishMatchForm(c.text, SlashOrder::SlashBlankFirst), c.form) << c.text;
}

TEST(MatchForms, SlashRulesRunInTheGivenOrder) {
  // Either order takes the blanks on both sides of a slash.
  EXPECT_EQ(EnglishMatchForm("a / b", SlashOrder::BlankSlashFirst), "a/b");
  EXPECT_EQ(EnglishMatchForm("a / b", SlashOrder::SlashBlankFirst), "a/b");
  // Five slashes with blanks on both sides: four rounds leave the fifth.
  EXPECT_EQ(EnglishMatchForm("a / b / c / d / e / f", SlashOrder::BlankSlashFirst), "a/b/c/d/e / f");
}

TEST(MatchForms, GreekFormsFoldAccentsAndCapitals) {
  EXPECT_EQ(GreekMatchForm(G("  ΜΗΧΑΝΉ - Ντίζελ "), SlashOrder::BlankSlashFirst), G("μηχανηντιζελ"));
  EXPECT_EQ(GreekMatchForm(G("αντλία (κύτους)"), SlashOrder::BlankSlashFirst), G("αντλια, κυτους"));
  EXPECT_EQ(GreekMatchForm(G("ένα’δύο"), SlashOrder::BlankSlashFirst), G("εναδυο"));
}

TEST(MatchForms, StartLetterLiesInTheFirstFiveCharacters) {
  EXPECT_EQ(MatchStartLetter("2stroke engine"), 's');
  EXPECT_EQ(MatchStartLetter("1234x"), 'x');
  EXPECT_EQ(MatchStartLetter("12345x"), 0);
  EXPECT_EQ(MatchStartLetter("12"), 0);
  EXPECT_EQ(MatchStartLetter(""), 0);
  EXPECT_EQ(MatchStartLetter(" , b"), 'b');
}
