/*
 * Checks the search-key helpers on cp1253 bytes: the fold tables, the Greek and English key
 * builders, FoldGreek, the whole-word test and the trim and lower-case helpers. Each case is
 * written in UTF-8 and converted before it is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/SearchKeys.h"
#include "platform/Cp1253.h"

namespace {

// Converts to cp1253 so that inputs and expectations are the single bytes the helpers work on.
std::string G(const char* utf8) { return cp1253::FromUtf8(utf8); }

TEST(FoldTables, HoldTheLettersAndPunctuationAsWritten) {
  EXPECT_EQ(GreekFoldFrom, G("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩάΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ"));
  EXPECT_EQ(GreekFoldTo, G("αβγδεζηθικλμνξοπρστυφχψωααεεηηιιιιιοουυυυωω"));
  // KeyFoldFrom is the 43 Greek fold bytes followed by 14 punctuation bytes, and each of those
  // punctuation bytes maps to a blank.
  EXPECT_EQ(KeyFoldFrom.substr(0, 43), GreekFoldFrom);
  EXPECT_EQ(KeyFoldFrom.substr(43), G("+*,()/-.\"«»`΄'"));
  EXPECT_EQ(KeyFoldTo.substr(43), std::string(14, ' '));
  // No byte occurs twice, so the 256-entry table equals a linear lookup.
  for (size_t i = 0; i < KeyFoldFrom.size(); ++i)
    EXPECT_EQ(KeyFoldFrom.find(KeyFoldFrom[i]), i) << i;
}

// `skip` decides whether what comes before the first letter is dropped; the two 2-stroke cases
// show both settings.
struct KeyCase {
  const char* text;
  bool skip;
  const char* key;
};

// Capitals and accents fold to plain small letters, final sigma stays apart from σ, double blanks
// are kept, and Latin words drop out of a Greek key.
TEST(GreekSearchKey, Cases) {
  const KeyCase cases[] = {
      {"", true, ""},
      {"   \t ", true, ""},
      {"Μηχανή (ντίζελ)", true, "μηχανη ντιζελ"},
      {"2-stroke κινητήρας", true, "κινητηρας"},
      {"2-stroke κινητήρας", false, "2 κινητηρας"},
      {"A.C. (motor) - \"x\"", true, ""},
      {"ΣΚΑΦΟΣ", true, "σκαφοσ"},
      {"σκάφος", true, "σκαφος"},
      {"ηλεκτρο-μηχανή", true, "ηλεκτρομηχανη"},
      {"ηλεκτρική  μηχανή", true, "ηλεκτρικη  μηχανη"},
      {"τύπος 2", true, "τυπος 2"},
      {"«Ϊ» ΐ ΰ Ώ΄", true, "ι ι υ ω"},
      {"Ϋ", true, "Ϋ"},        // not in the table: stays a capital
      {"12 34 α", true, "α"},  // blanks in front keep the skipping going
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(GreekSearchKey(G(c.text), c.skip), G(c.key)) << c.text << " skip=" << c.skip;
}

// The key ends at the first NUL, so the bytes after it are never folded.
TEST(GreekSearchKey, StopsAtNul) {
  std::string text = G("άλφα") + std::string(1, '\0') + G("βήτα");
  EXPECT_EQ(GreekSearchKey(text, true), G("αλφα"));
}

// Greek text passes through an English key unchanged; removed punctuation such as '/' can leave
// two blanks side by side.
TEST(EnglishSearchKey, Cases) {
  const KeyCase cases[] = {
      {"", true, ""},
      {"    ", true, ""},
      {"\"A.C. Generator\"", true, "ac generator"},
      {"2-stroke engine", true, "stroke engine"},
      {"2-stroke engine", false, "2stroke engine"},
      {"Μηχανή", true, "Μηχανή"},
      {"  12 x", true, "x"},
      {"  12 x", false, "12 x"},
      {"Pump No. 2", true, "pump no 2"},
      {"«Hull» `x' / y", true, "hull x  y"},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(EnglishSearchKey(G(c.text), c.skip), G(c.key)) << c.text << " skip=" << c.skip;
}

// Unlike the key builders, FoldGreek trims the ends but keeps hyphens, digits and brackets.
TEST(FoldGreek, Cases) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   ", ""},
      {"  ΜΗΧΑΝΉ Diesel-2 ", "μηχανη diesel-2"},
      {"σκάφος ΣΚΑΦΟΣ", "σκαφος σκαφοσ"},  // final sigma is never unified
      {"(Ώρα)", "(ωρα)"},                   // punctuation stays
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(FoldGreek(G(text)), G(folded)) << text;
}

// Only the first occurrence of the word is judged, and digits do not count as letters next to it.
TEST(ContainsWholeWord, Cases) {
  struct C {
    const char* text;
    const char* word;
    bool result;
  };
  const C cases[] = {
      {"antifouling paint", "paint", true},
      {"repainted hull", "paint", false},
      {"repaint paint", "paint", false},  // only the first occurrence counts
      {"paint2", "paint", true},
      {"", "paint", false},
      {"paint", "", false},
      {"paint", "paint", true},
      {"(paint)", "paint", true},
      {"μπογιάpaint", "paint", false},  // a Greek letter is a letter
      {"Ϋpaint", "paint", true},        // Ϋ is not in the letter class
      {"γάστρα πλοίου", "γάστρα", true},
  };
  for (const C& c : cases)
    EXPECT_EQ(ContainsWholeWord(G(c.text), G(c.word)), c.result) << c.text << " / " << c.word;
}

// TrimRight also drops control bytes such as \x01. LowerAZ lowers only A to Z, while LowerCp1253
// lowers Greek capitals but keeps their accents.
TEST(Helpers, TrimAndLowerCase) {
  EXPECT_EQ(TrimBoth("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a b "), "a b ");
  EXPECT_EQ(TrimRight("  a b \x01"), "  a b");
  EXPECT_EQ(TrimBoth("   "), "");
  EXPECT_EQ(LowerAZ(G("ABC Δέλτα")), G("abc Δέλτα"));
  EXPECT_EQ(LowerCp1253(G("ABC ΑΒΓΣΩ ΆΈΉΊΌΎΏ ΪΫ ς µ")), G("abc αβγσω άέήίόύώ ϊϋ ς µ"));
}

}  // namespace
