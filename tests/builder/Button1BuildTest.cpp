/*
 * Tests RunButton1Build and BuildFromSources in a scratch program folder. The sources are written
 * into utils/Docs and the build is run. A good build must leave shipped files that are a scrambled
 * copy of the plain build. A failed build must leave the old files untouched, with no staged
 * leftovers. Sources writes both sources, OldShippedFiles plants marked old outputs first, and
 * ExpectNotDone checks the closing message and that those outputs survived. Each failure test
 * breaks one step: the source lines, the Greek list, the letter tables, a rename, or the staged
 * scrambled file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BuilderFixture.h"
#include "data/Scramblers.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/Button1Build.h"
#include "data/builder/LetterTableGen.h"

using namespace buildertest;

namespace {

// The three scrambled shipped files and their plain counterparts; every refused build must leave
// all of them with the bytes OldShippedFiles wrote.
const char* const kOutputs[] = {ShippedEnglishIndexFile, ShippedGreekIndexFile, ShippedDescrFile,
                                PlainEnglishIndexFile,   PlainGreekIndexFile,   PlainDescrFile};

class Button1 : public TempFolder {
 protected:
  // Filled by each run; the first test reads the description offsets of the built entries from it
  // afterwards.
  BuilderState state;
  CollectingReporter reporter;
  // The tables of the two entries below, as the program would carry them.
  LetterTables letters = DeriveLetterTables({"Anchor", "Bow"}, {G("άγκυρα")}).Tables;

  void Sources(const std::vector<std::string>& entries, const std::vector<std::string>& greekList = {G("άγκυρα = anchor")}) {
    std::vector<std::string> source{Header()};
    source.insert(source.end(), entries.begin(), entries.end());
    WriteLines(Docs("OLO2.tbo"), source);
    WriteLines(Docs("Greek.txt"), greekList);
  }
  void OldShippedFiles() {
    for (const char* f : kOutputs) WriteBytes(root / f, std::string("old ") + f);
  }
  // The leftover scan covers only the Data folder and flags ".tmp", ".new" or ".old" anywhere in a
  // name, so staged or backup copies left by a failed swap show up here.
  void ExpectOldShippedFilesAndNoLeftovers() {
    for (const char* f : kOutputs) EXPECT_EQ(ReadBytes(root / f), std::string("old ") + f);
    for (const auto& e : std::filesystem::directory_iterator(root / "Data")) {
      std::string name = e.path().filename().string();
      EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".new") == std::string::npos &&
                  name.find(".old") == std::string::npos)
          << name;
    }
  }
  void ExpectNotDone() {
    ASSERT_FALSE(reporter.Messages.empty());
    EXPECT_EQ(reporter.Messages.back(), "Build not done: the data files were not replaced");
    ExpectOldShippedFilesAndNoLeftovers();
  }
};

}  // namespace

TEST_F(Button1, ScramblesTheCompleteBuildIntoTheShippedFiles) {
  Sources({Entry("Anchor", G("άγκυρα")), Entry("Bow", G("πλώρη"))});
  ASSERT_TRUE(RunButton1Build(reporter, letters, state, root));
  ASSERT_EQ(reporter.Messages.size(), 28u);  // 26 letter boxes, "ok" of the build, "ok" of the scrambling
  EXPECT_EQ(reporter.Messages[26], "ok");
  EXPECT_EQ(reporter.Messages[27], "ok");

  for (auto [plainFile, shippedFile] : {std::pair{PlainEnglishIndexFile, ShippedEnglishIndexFile},
                                        std::pair{PlainGreekIndexFile, ShippedGreekIndexFile}}) {
    auto plain = ReadLines(root / plainFile);
    auto shipped = ReadLines(root / shippedFile);
    ASSERT_EQ(plain.size(), shipped.size()) << shippedFile;
    for (size_t n = 0; n < plain.size(); ++n) {
      // Every line must change, so a build that merely copied the plain files would fail here.
      EXPECT_NE(shipped[n], plain[n]);
      // Rows are numbered from 1 (n + 1), so the unscrambling of a line depends on its row and
      // lines cannot be swapped unnoticed.
      EXPECT_EQ(UnscrambleIndexLine(static_cast<int>(n + 1), shipped[n]), plain[n]);
    }
  }
  std::string plainDescr = ReadBytes(root / PlainDescrFile);
  std::string shippedDescr = ReadBytes(root / ShippedDescrFile);
  // Scrambling keeps the length, so the offsets recorded for the plain descriptions also hold in
  // the shipped file.
  ASSERT_EQ(shippedDescr.size(), plainDescr.size());
  EXPECT_EQ(UnscrambleDescrText(1, shippedDescr), plainDescr);
  // A description restores from its own offset, as the reader takes it.
  const TBuildEntryRec& bow = state.BuildEntries[2];
  // The scrambling position counts from 1. Byte DescrOffset of the file is therefore position
  // DescrOffset + 1, just as the whole file at offset 0 unscrambles from 1.
  EXPECT_EQ(UnscrambleDescrText(bow.DescrOffset + 1, shippedDescr.substr(bow.DescrOffset, bow.DescrLength)),
            plainDescr.substr(bow.DescrOffset, bow.DescrLength));
}

TEST_F(Button1, StoppedOrRefusedBuildLeavesTheShippedFilesAlone) {
  OldShippedFiles();
  Sources({Entry("Anchor", "a"), "no brackets here"});
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  // The offending line is reported as it stands, then the closing message; no "ok" comes before
  // them.
  EXPECT_EQ(reporter.Messages, (std::vector<std::string>{"no brackets here", "Build not done: the data files were not replaced"}));
  ExpectOldShippedFilesAndNoLeftovers();

  // A header one character short of the 511 that Header gives by default is refused just as a bad
  // entry is.
  WriteLines(Docs("OLO2.tbo"), {Header(510), Entry("Anchor", "a")});
  reporter.Messages.clear();
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  EXPECT_EQ(reporter.Messages, (std::vector<std::string>{"Header line is 510 characters, not 511",
                                                         "Build not done: the data files were not replaced"}));
  ExpectOldShippedFilesAndNoLeftovers();
}

TEST_F(Button1, AGreekListThatGivesNoGreekRowsLeavesEveryFileAlone) {
  const std::vector<std::string> lists[] = {
      {G("άγκυρα = anchor"), "a line without equals"},  // a stop after a matched line
      {G("άγκυρα = 12345")},                             // bad start
      {G("άγκυρα = anchor, 1234")},                      // bad start of the swapped text
      {G("άγκυρα = anchor, x, 12345, y")},               // bad start of a part
      {G("άγκυρα = ")},                                  // no English text
      std::vector<std::string>(28001, G("άγκυρα = anchor")),  // more Greek rows than the table holds
      {},                                                // empty list
      {G("πλώρη = stern")},                              // matches nothing
  };
  for (const auto& list : lists) {
    // Each list is named by its last line in UTF-8 so a failure shows which list it was; the empty
    // list has no last line and gets a name of its own.
    SCOPED_TRACE(list.empty() ? "empty list" : cp1253::ToUtf8(list.back()));
    OldShippedFiles();
    Sources({Entry("Anchor", G("άγκυρα")), Entry("Bow", G("πλώρη"))}, list);
    reporter.Messages.clear();
    EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
    ExpectNotDone();
    // Not even the build's own "ok" appears, so each bad list is refused before the build reports
    // success.
    EXPECT_EQ(std::count(reporter.Messages.begin(), reporter.Messages.end(), "ok"), 0);
  }
  // A missing list too.
  std::filesystem::remove(Docs("Greek.txt"));
  reporter.Messages.clear();
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  ExpectNotDone();
}

TEST_F(Button1, DataThatTheProgramsTablesDoNotDescribeAreNotShipped) {
  OldShippedFiles();
  Sources({Entry("Anchor", G("άγκυρα")), Entry("Bow", G("πλώρη"))}, {G("άγκυρα = anchor"), G("πλώρη = bow")});
  // The Greek rows now run to beta; the program's tables end at alpha.
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  ASSERT_GE(reporter.Messages.size(), 2u);
  // rfind from position 0 matches only at the start, so this is a prefix test; the complaint is
  // the message just before the closing one.
  EXPECT_EQ(reporter.Messages[reporter.Messages.size() - 2].rfind("The program's letter tables do not fit the new data: ", 0), 0u);
  ExpectNotDone();
}

TEST_F(Button1, AFailedRenameRestoresTheFilesAlreadyReplaced) {
  OldShippedFiles();
  Sources({Entry("Anchor", G("άγκυρα")), Entry("Bow", G("πλώρη"))});
  // The Greek index cannot be replaced: a folder with a file in it stands there.
  std::filesystem::remove(root / ShippedGreekIndexFile);
  // The file inside keeps the folder non-empty, so neither a rename over it nor a plain remove of
  // it can succeed.
  std::filesystem::create_directories(root / ShippedGreekIndexFile / "x");
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  std::filesystem::remove_all(root / ShippedGreekIndexFile);
  // The blocked file is put back by hand, so ExpectNotDone really checks the other five outputs
  // and the leftover scan.
  WriteBytes(root / ShippedGreekIndexFile, std::string("old ") + ShippedGreekIndexFile);
  ExpectNotDone();
}

TEST_F(Button1, FromSourcesTheTablesAreMadeForTheData) {
  Sources({Entry("Anchor", G("άγκυρα")), Entry("Bow", G("πλώρη"))}, {G("άγκυρα = anchor"), G("πλώρη = bow")});
  LetterTables made;
  ASSERT_TRUE(BuildFromSources(reporter, state, made, root));
  EXPECT_EQ(reporter.Messages.back(), "ok");
  std::vector<std::string> english, greek;
  ASSERT_TRUE(ReadShippedHeadwords(root, english, greek));
  EXPECT_EQ(english, (std::vector<std::string>{"Anchor", "Bow"}));
  EXPECT_EQ(greek, (std::vector<std::string>{G("άγκυρα"), G("πλώρη")}));
  EXPECT_TRUE(CheckLetterTables(made, english, greek).empty());
  // Index of π in the Greek table: its Windows-1253 code minus alpha's, 0xF0 - 0xE1 = 15.
  const int pi = 0xF0 - 0xE1;
  // πλώρη is the second Greek headword, so the π range the build derives is exactly row 2 to row
  // 2.
  EXPECT_EQ(made.Greek[pi].First, 2);
  EXPECT_EQ(made.Greek[pi].Last, 2);
}

TEST_F(Button1, ScramblingThatCannotFinishLeavesTheShippedFilesAlone) {
  OldShippedFiles();
  Sources({Entry("Anchor", G("άγκυρα")), Entry("Bow", G("πλώρη"))});
  // The staged description file cannot be made: a folder stands in its place.
  std::filesystem::path staged = root / ShippedDescrFile;
  staged += ".new.tmp";
  // A non-empty folder at the staged name stops the staged description file from being made, which
  // is reported with "Cannot create".
  std::filesystem::create_directories(staged / "x");
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  ASSERT_GE(reporter.Messages.size(), 2u);
  EXPECT_NE(reporter.Messages[reporter.Messages.size() - 2].find("Cannot create"), std::string::npos);
  // The folder's name holds ".new" and ".tmp" and would be flagged by the leftover scan, so it
  // goes before ExpectNotDone.
  std::filesystem::remove_all(staged);
  ExpectNotDone();
}
