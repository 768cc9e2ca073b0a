/*
 * Checks BuildDataFiles end to end. Each test writes a source file (a header line, then one line
 * per entry) and a Greek list into the Docs folder of a temporary tree, then runs a build. It then
 * reads back the English index, the Greek index, the description file, the reporter's messages and
 * the BuilderState the build filled. The DataBuild fixture clears the messages before each build
 * but keeps the same state, so a test that builds twice sees what the first build left behind.
 * ParseSourceLine, which splits a single source line, is also tested on its own.
 */
#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/DataBuilder.h"
#include "data/builder/LetterTableGen.h"

using namespace buildertest;

namespace {

// Fixture that builds from the given entry lines and reads the three output files back as lines.
class DataBuild : public TempFolder {
 protected:
  // Shared by every Build call in a test; ASecondBuildStartsFromClearGreekLinks depends on that.
  BuilderState state;
  CollectingReporter reporter;

  BuildResult Build(const std::vector<std::string>& entryLines, const std::vector<const char*>& greekListUtf8 = {},
                    const LetterTables* letters = nullptr, const std::string& header = Header()) {
    std::vector<std::string> source{header};
    source.insert(source.end(), entryLines.begin(), entryLines.end());
    WriteLines(Docs("OLO2.tbo"), source);
    std::vector<std::string> list;
    for (const char* l : greekListUtf8) list.push_back(G(l));
    WriteLines(Docs("Greek.txt"), list);
    // Built even when letters is given, in which case it goes unused.
    LetterTables wide = WideLetters(static_cast<int>(entryLines.size()));
    // Cleared before the build so that each count or back() check sees only this build's messages.
    reporter.Messages.clear();
    return BuildDataFiles(Docs("OLO2.tbo"), Docs("Greek.txt"), root / PlainEnglishIndexFile,
                          root / PlainDescrFile, root / PlainGreekIndexFile, state, letters ? *letters : wide,
                          reporter, root / "utils/Docs");
  }
  std::vector<std::string> EnglishIndex() { return ReadLines(root / PlainEnglishIndexFile); }
  std::vector<std::string> GreekIndex() { return ReadLines(root / PlainGreekIndexFile); }
  std::vector<std::string> Descriptions() { return ReadLines(root / PlainDescrFile); }
};

}  // namespace

TEST_F(DataBuild, WritesTheIndexColumnsAndRunningOffsets) {
  ASSERT_EQ(Build({Entry("Anchor", G("άγκυρα"), "\\b Holds the ship.\\b0"), Entry("Bow", G("πλώρη"), "")},
                  {"Άγκυρα = anchor"}),
            BuildResult::Completed);
  // Each English row holds a 5-digit number, the headword padded to 123 characters, an 8-digit
  // description offset, a 5-digit length and eight more characters: 149 in all. Offset 513 is the
  // 511-character header plus a 2-byte line break. Offset 536 is 513 + 21 + 2, where 21 is the
  // length of entry 1's description.
  auto english = EnglishIndex();
  ASSERT_EQ(english.size(), 2u);
  // Entry 1 has exactly one Greek row: no translation of its own.
  EXPECT_EQ(english[0], "00001" + std::string("Anchor") + std::string(117, ' ') + "00000513" + "00021" + "L0100000");
  // Entry 2 has none: its translation follows from column 150.
  EXPECT_EQ(english[1], "00002" + std::string("Bow") + std::string(120, ' ') + "00000536" + "00000" + "L0100000" +
                            G("πλώρη"));
  // One Greek row, whose first five-digit field is 1 and whose second is zero, followed by its
  // headword.
  EXPECT_EQ(GreekIndex(), std::vector<std::string>{"0000100000" + G("Άγκυρα")});
  auto descr = Descriptions();
  ASSERT_EQ(descr.size(), 3u);
  EXPECT_EQ(descr[0], Header());
  EXPECT_EQ(descr[1], "\\b Holds the ship.\\b0");
  EXPECT_EQ(descr[2], "");
  EXPECT_EQ(reporter.Messages.back(), "ok");
  EXPECT_EQ(reporter.Messages.size(), 27u);  // 26 letter boxes and "ok"
}

// The cases show that the description starts right after "]" and skips a "." and one space that
// follow it, but keeps a space that follows "]" directly. In the last case "\-" is dropped from
// the headword and from the first three places in the description.
TEST_F(DataBuild, DescriptionStartsWhereTheLineSaysAfterTheBracket) {
  struct Case {
    std::string line;
    std::string description;
  } cases[] = {
      {"Deck [x]", ""},
      {"Deck [x]. \\b y", "\\b y"},
      {"Deck [x].\\b y", "\\b y"},
      {"Deck [x]\\b y", "\\b y"},
      {"Deck [x] \\b y", " \\b y"},
      {"De\\-ck [x]. \\-a\\-b\\-c\\-d\\-e", "abc\\-d\\-e"},  // of six "\-", the last two stay
  };
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.push_back(c.line);
  ASSERT_EQ(Build(lines, {"x = deck"}), BuildResult::Completed);
  auto descr = Descriptions();
  ASSERT_EQ(descr.size(), lines.size() + 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(descr[i + 1], cases[i].description) << cases[i].line;
    // Every headword comes out as "Deck", so "\-" is removed from the headword as well.
    EXPECT_EQ(state.BuildEntries[i + 1].Headword, "Deck");
    EXPECT_EQ(state.BuildEntries[i + 1].DescrLength, cases[i].description.size());
  }
  // Entry 1's description is empty, so entry 2 starts at 513 + 0 + 2: the header, no text, then
  // one line break.
  EXPECT_EQ(state.BuildEntries[2].DescrOffset, 513 + 0 + 2);
}

// 130 and 120 characters are over the limits; the cut keeps the first 123 and 114.
TEST_F(DataBuild, LongHeadwordAndTranslationAreCut) {
  std::string head(130, 'h'), tr(120, 't');
  ASSERT_EQ(Build({head + " [" + tr + "]. x", Entry("Zinc", G("ψευδάργυρος"))}, {"ψευδάργυρος = zinc"}),
            BuildResult::Completed);
  EXPECT_EQ(state.BuildEntries[1].Headword, std::string(123, 'h'));
  EXPECT_EQ(state.BuildEntries[1].Translation, std::string(114, 't'));
  // The headword column begins after the 5-digit number. The translation follows the 149 fixed
  // characters, because entry 1 has no Greek row.
  EXPECT_EQ(EnglishIndex()[0].substr(5, 123), std::string(123, 'h'));
  EXPECT_EQ(EnglishIndex()[0].substr(149), std::string(114, 't'));
}

// An English row carries its translation only when its entry has other than exactly one Greek
// link. Two links or none put it from column 149; one link or an empty translation leave a bare
// 149-character row.
TEST_F(DataBuild, TranslationColumnFollowsTheNumberOfGreekLinks) {
  ASSERT_EQ(Build({Entry("Deck", G("κατάστρωμα")), Entry("Hull", G("γάστρα, σκάφος")), Entry("Keel", ""),
                   Entry("Mast", G("ιστός"))},
                  {"κατάστρωμα = deck", "γάστρα = hull", "σκάφος = hull"}),
            BuildResult::Completed);
  auto english = EnglishIndex();
  ASSERT_EQ(english.size(), 4u);
  EXPECT_EQ(english[0].size(), 149u);                  // one link
  EXPECT_EQ(english[1].substr(149), G("γάστρα, σκάφος"));  // two links
  EXPECT_EQ(english[2].size(), 149u);                  // empty translation
  EXPECT_EQ(english[3].substr(149), G("ιστός"));       // no link
  // Hull's two list lines make two rows, so there are 3 rows in all.
  EXPECT_EQ(GreekIndex().size(), 3u);
}

// With no entries, all 26 letter boxes are blank " ". The list line that matched nothing goes to
// the not-matched report as its English, " | ", then a Greek form.
TEST_F(DataBuild, SourceWithOnlyTheHeaderReportsBlankBoxesAndUnmatchedList) {
  // Nothing to match: no Greek rows, so no "ok" either.
  ASSERT_EQ(Build({}, {"άγκυρα = anchor"}), BuildResult::NoGreekRows);
  EXPECT_EQ(Descriptions(), std::vector<std::string>{Header()});
  EXPECT_TRUE(EnglishIndex().empty());
  EXPECT_TRUE(GreekIndex().empty());
  ASSERT_EQ(reporter.Messages.size(), 27u);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(reporter.Messages[i], " ");
  EXPECT_EQ(reporter.Messages[26], "The Greek list gave no Greek headwords");
  EXPECT_EQ(ReadLines(Docs(NotMatchedReportFile)), std::vector<std::string>{"anchor | " + G("αγκυρα")});
}

// Each list either stops matching at a bad line, ends at a line with no English text, or gives no
// rows. All of them end in NoGreekRows with no English index. Only the tail of the messages is
// compared, because the letter-box messages can come first.
TEST_F(DataBuild, AGreekListWithoutGreekRowsEndsTheBuildSayingWhy) {
  struct Case {
    std::vector<const char*> list;
    std::vector<std::string> last;  // the final messages
  } cases[] = {
      {{"άγκυρα = anchor", "no equals sign"}, {"no equals sign", "The Greek list matching stopped"}},
      {{"άγκυρα = 12345"}, {G("Bad start of english: άγκυρα = 12345"), "The Greek list matching stopped"}},
      {{"άγκυρα = anchor, 1234"},
       {"Bad start of english in partial english: 1234, anchor", "The Greek list matching stopped"}},
      {{"άγκυρα = anchor, x, 12345, y"},
       {"Bad start of english in partial english:  12345", "The Greek list matching stopped"}},
      {{"άγκυρα = "}, {G("A line of the Greek list has no English text: άγκυρα = ")}},
      {{}, {"The Greek list gave no Greek headwords"}},
      {{"πλώρη = bow"}, {"The Greek list gave no Greek headwords"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Build({Entry("Anchor", G("άγκυρα"))}, c.list), BuildResult::NoGreekRows) << c.last.front();
    ASSERT_GE(reporter.Messages.size(), c.last.size());
    EXPECT_EQ(std::vector<std::string>(reporter.Messages.end() - c.last.size(), reporter.Messages.end()), c.last);
    EXPECT_TRUE(EnglishIndex().empty());
  }
  // With the list file gone, BuildDataFiles itself reports that it cannot open it, whereas
  // MatchGreekList alone stays silent on a missing list.
  std::filesystem::remove(Docs("Greek.txt"));
  // Called directly, so the earlier messages are not cleared; only the last one is checked.
  EXPECT_EQ(BuildDataFiles(Docs("OLO2.tbo"), Docs("Greek.txt"), root / PlainEnglishIndexFile, root / PlainDescrFile,
                           root / PlainGreekIndexFile, state, WideLetters(1), reporter, root / "utils/Docs"),
            BuildResult::NoGreekRows);
  EXPECT_EQ(reporter.Messages.back(), "Cannot open " + Docs("Greek.txt").generic_string());
}

// Passing a LetterTables pointer as the last argument makes the build derive the tables from the
// source and the Greek rows, and write them there.
TEST_F(DataBuild, DerivedLetterTablesComeFromTheSourceAndTheGreekRows) {
  WriteLines(Docs("OLO2.tbo"), {Header(), Entry("Anchor", G("άγκυρα")), Entry("2-stroke engine", G("δίχρονη μηχανή")),
                                Entry("Zinc", G("ψευδάργυρος"))});
  WriteLines(Docs("Greek.txt"), {G("άγκυρα = anchor"), G("δίχρονη μηχανή = 2-stroke engine"),
                                 G("ψευδάργυρος = zinc")});
  // The fixed tables passed in are not used: they would find nothing.
  LetterTables derived, nothing;
  ASSERT_EQ(BuildDataFiles(Docs("OLO2.tbo"), Docs("Greek.txt"), root / PlainEnglishIndexFile, root / PlainDescrFile,
                           root / PlainGreekIndexFile, state, nothing, reporter, root / "utils/Docs", &derived),
            BuildResult::Completed);
  // The derived tables must equal what DeriveLetterTables gives for the same headwords and
  // translations.
  DerivedLetterTables expected =
      DeriveLetterTables({"Anchor", "2-stroke engine", "Zinc"}, {G("άγκυρα"), G("δίχρονη μηχανή"), G("ψευδάργυρος")});
  for (size_t i = 0; i < 26; ++i) {
    EXPECT_EQ(derived.English[i].First, expected.Tables.English[i].First) << i;
    EXPECT_EQ(derived.English[i].Last, expected.Tables.English[i].Last) << i;
  }
  // There are 25 Greek ranges against 26 English ones.
  for (size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(derived.Greek[i].First, expected.Tables.Greek[i].First) << i;
    EXPECT_EQ(derived.Greek[i].Last, expected.Tables.Greek[i].Last) << i;
  }
  EXPECT_EQ(GreekIndex().size(), 3u);
  EXPECT_EQ(reporter.Messages[25], "Zinc " + G("ψευδάργυρος"));  // the box of z shows the last row

  // Rows out of alphabetical order fit no table.
  WriteLines(Docs("OLO2.tbo"), {Header(), Entry("Zinc", G("ψευδάργυρος")), Entry("Anchor", G("άγκυρα"))});
  // Direct calls do not clear the messages the way Build does.
  reporter.Messages.clear();
  // Zinc before Anchor puts row 2 out of order. Derivation fails, and the build is refused with
  // that single message and no letter boxes.
  EXPECT_EQ(BuildDataFiles(Docs("OLO2.tbo"), Docs("Greek.txt"), root / PlainEnglishIndexFile, root / PlainDescrFile,
                           root / PlainGreekIndexFile, state, nothing, reporter, root / "utils/Docs", &derived),
            BuildResult::Refused);
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{
                                   "No letter tables fit the rows: English row 2 is out of alphabetical order"});
}

// The bad line is reported as it stands and ends the build. Entry 1's description is already
// written, Cable is never reached and no English index is written.
TEST_F(DataBuild, LineWithoutBracketStopsWithTheLine) {
  EXPECT_EQ(Build({Entry("Anchor", "a"), "Bow without brackets", Entry("Cable", "c")}), BuildResult::Stopped);
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{"Bow without brackets"});
  EXPECT_TRUE(EnglishIndex().empty());
  EXPECT_EQ(Descriptions().size(), 2u);  // the header and the first description
}

// The build checks each limit the reader relies on: a 511-character header, 31000 characters per
// description, 999 translations in the English index and 28000 entries.
TEST_F(DataBuild, RefusesWhatTheReaderCannotReadBack) {
  LetterTables one = WideLetters(1);
  EXPECT_EQ(Build({Entry("Anchor", "a")}, {}, &one, Header(509)), BuildResult::Refused);
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{"Header line is 509 characters, not 511"});

  EXPECT_EQ(Build({Entry("Anchor", "a", std::string(31001, 'x'))}, {}, &one), BuildResult::Refused);
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{"Description of entry 1 is 31001 characters, more than 31000"});

  // Entry 1 takes the one Greek row and carries no translation.
  std::vector<std::string> many(1001, Entry("Anchor", "a", ""));
  // 1001 entries with the translation "a". One takes the Greek row, so 1000 carry a translation,
  // one over the limit.
  EXPECT_EQ(Build(many, {"a = anchor"}), BuildResult::Refused);
  EXPECT_EQ(reporter.Messages.back(), "English index would carry 1000 translations, more than 999");
  EXPECT_TRUE(EnglishIndex().empty());

  // Each "a [] " line is an entry with an empty translation; 28001 is one over the limit.
  std::vector<std::string> tooMany(28001, "a [] ");
  EXPECT_EQ(Build(tooMany), BuildResult::Refused);
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{"Source has more than 28000 entries"});
}

// With the Data folder removed the output files cannot be made, and the build fails with one
// message.
TEST_F(DataBuild, MissingSourceOrDataFolderFailsWithAReport) {
  std::filesystem::remove_all(root / "Data");
  EXPECT_EQ(Build({Entry("Anchor", "a")}), BuildResult::Failed);
  ASSERT_EQ(reporter.Messages.size(), 1u);
  EXPECT_NE(reporter.Messages[0].find("Cannot create"), std::string::npos);
}

// Both runs use the same state. After each run, entry 1 holds link 1 in slot 0 and nothing in slot
// 1, so the first run's link is cleared rather than kept beside the new one.
TEST_F(DataBuild, ASecondBuildStartsFromClearGreekLinks) {
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Build({Entry("Anchor", G("άγκυρα"))}, {"άγκυρα = anchor"}), BuildResult::Completed);
    EXPECT_EQ(state.BuildEntries[1].GreekLinks[0], 1);
    EXPECT_EQ(state.BuildEntries[1].GreekLinks[1], 0) << "run " << run;
    EXPECT_EQ(EnglishIndex()[0].size(), 149u);
  }
}

// Brackets are sought in the line with its "{\*...}" groups and control words dropped, while the
// description starts after the first "]" of the raw line. Headword and translation are trimmed.
// With no "[", the text before "]" is the translation; with no "]", or "]" before "[", the
// translation is empty.
TEST(SourceLine, BracketsAreTakenFromThePlainTextDescriptionFromTheRawLine) {
  struct Case {
    const char* line;
    const char* headword;
    const char* translation;
    const char* description;
  } cases[] = {
      {"{\\b Deck} [tr]. text", "Deck", "tr", "text"},
      {"{\\*\\x [}Deck] rest", "", "Deck", " rest"},     // no "[" in the plain text
      {"{\\*\\x ]}Deck [tr", "Deck", "", "}Deck [tr"},   // no "]" in the plain text
      {"a ] b [ c", "a ] b", "", " b [ c"},               // "]" before "["
      {"   {\\b  Hull }  [  x  ]", "Hull", "x", ""},
  };
  for (const auto& c : cases) {
    SourceEntry e = ParseSourceLine(Header(), c.line);
    EXPECT_EQ(e.Headword, c.headword) << c.line;
    EXPECT_EQ(e.Translation, c.translation) << c.line;
    EXPECT_EQ(e.Description, c.description) << c.line;
  }
}
