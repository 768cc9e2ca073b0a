#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/DataBuilder.h"
#include "data/builder/FileScramblers.h"
#include "data/builder/DeveloperChecks.h"

using namespace buildertest;

namespace {

// A built dictionary whose rows 2 and 4 nest groups deeper than any rich-text
// control reads, and the entry table the loader would give for it.
class DescriptionCheck : public TempFolder {
 protected:
  BuilderState state;
  EntryTables tables;
  LetterTables letters = WideLetters(5);
  CollectingReporter reporter;

  void SetUp() override {
    TempFolder::SetUp();
    std::string deep(600, '{');
    WriteLines(Docs("OLO2.tbo"), {Header(), Entry("Anchor", "a"), Entry("Bow", "b", deep + "x"), Entry("Cable", "c"),
                                  Entry("Deck", "d", deep), Entry("Engine", "e")});
    WriteLines(Docs("Greek.txt"), {"a = anchor"});
    // Rows that no control reads have no sound headword either, so only the
    // description file is built, and scrambled as the shipped one.
    SilentReporter quiet;
    ASSERT_EQ(BuildDataFiles(Docs("OLO2.tbo"), Docs("Greek.txt"), root / PlainEnglishIndexFile,
                             root / PlainDescrFile, root / PlainGreekIndexFile, state, letters, quiet,
                             root / "utils/Docs"),
              BuildResult::Completed);
    ScrambleDescrFile(root / PlainDescrFile, root / ShippedDescrFile, quiet);
    tables.EntryTable.resize(EntryTableRows);
    for (int i = 1; i <= 5; ++i) {
      TEntryRec& r = tables.EntryTable[i];
      r.Number = static_cast<uint16_t>(i);
      r.Headword = state.BuildEntries[i].Headword;
      r.DescrOffset = state.BuildEntries[i].DescrOffset;
      r.DescrLength = state.BuildEntries[i].DescrLength;
      r.Kind = 'L';
    }
  }
  void Check() { CheckAllDescriptions(tables, "{" + Header(), letters, reporter, root / ShippedDescrFile); }
};

}  // namespace

TEST_F(DescriptionCheck, ReportsEachDescriptionThatDoesNotReadAsRichText) {
  Check();
  EXPECT_EQ(reporter.Messages, (std::vector<std::string>{"Problem with k=2", "Problem with k=4"}));
}

TEST_F(DescriptionCheck, WellFormedDescriptionsGiveNoMessage) {
  tables.EntryTable[2].DescrLength = 0;
  tables.EntryTable[4].DescrLength = 0;
  Check();
  EXPECT_TRUE(reporter.Messages.empty());
}

TEST_F(DescriptionCheck, UserRowsAreSkippedAndEveryShippedRowStillRead) {
  // A user entry merged after entry 1 moves the shipped rows down by one.
  auto& t = tables.EntryTable;
  t.insert(t.begin() + 2, TEntryRec{});
  t.resize(EntryTableRows);
  t[2].Number = 6;
  t[2].Kind = 'C';
  t[2].DescrOffset = 1;
  t[2].DescrLength = 600;  // a user text, not in the shipped file
  Check();
  EXPECT_EQ(reporter.Messages, (std::vector<std::string>{"Problem with k=3", "Problem with k=5"}));
}

TEST_F(DescriptionCheck, OverlongDescriptionIsReportedNotRead) {
  tables.EntryTable[2].DescrLength = 0;
  tables.EntryTable[4].DescrLength = 0;
  tables.EntryTable[3].DescrLength = 31001;
  Check();
  EXPECT_EQ(reporter.Messages,
            std::vector<std::string>{"Description too long at k=3: 31001 bytes, more than 31000"});
}

TEST_F(DescriptionCheck, MissingDescriptionFileIsReported) {
  std::filesystem::remove(root / ShippedDescrFile);
  Check();
  ASSERT_EQ(reporter.Messages.size(), 1u);
  EXPECT_EQ(reporter.Messages[0].rfind("Cannot open", 0), 0u);
}

// A description file shorter than the rows loaded from it: the rows before
// the cut are checked as ever, the first one the cut reaches ends the check
// with a message that names it, and nothing after it is looked at.
TEST_F(DescriptionCheck, DescriptionCutShortEndsTheCheck) {
  const fs::path descr = root / ShippedDescrFile;
  const std::string whole = ReadBytes(descr);
  const auto& t = tables.EntryTable;
  auto shortAt = [&](int k, size_t got) {
    return "Cannot read " + descr.generic_string() + " at k=" + std::to_string(k) + ": the file ends after " +
           std::to_string(got) + " of the " + std::to_string(t[k].DescrLength) + " bytes at offset " +
           std::to_string(t[k].DescrOffset);
  };
  const size_t end5 = static_cast<size_t>(t[5].DescrOffset) + t[5].DescrLength;
  ASSERT_EQ(end5, whole.size() - 2);  // the last line break follows it
  struct Case {
    size_t cut;
    std::vector<std::string> messages;
    bool result;
  } cases[] = {
      {static_cast<size_t>(t[1].DescrOffset), {shortAt(1, 0)}, false},
      {static_cast<size_t>(t[3].DescrOffset) + 1, {"Problem with k=2", shortAt(3, 1)}, false},
      {end5 - 1, {"Problem with k=2", "Problem with k=4", shortAt(5, t[5].DescrLength - 1)}, false},
      {end5, {"Problem with k=2", "Problem with k=4"}, true},  // only the line break gone
  };
  for (const Case& c : cases) {
    WriteBytes(descr, whole.substr(0, c.cut));
    CollectingReporter seen;
    EXPECT_EQ(CheckAllDescriptions(tables, "{" + Header(), letters, seen, descr), c.result) << c.cut;
    EXPECT_EQ(seen.Messages, c.messages) << c.cut;
  }
}

class ByteRangeCheck : public TempFolder {};

TEST_F(ByteRangeCheck, SmallestAndLargestWithTheLargestFirstRule) {
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"", "200  -  0"},
      {"\xD2\xDC\xCD\r\n", "200  -  220"},  // all 200 or more
      {"AaB\r\n", "66  -  97"},             // the first byte, the smallest, became the largest
      {"\r\n\r\nxy\r\n", "200  -  121"},    // empty lines and line breaks do not count
      {"ab\x1A" "\x01", "200  -  98"},      // Ctrl-Z ends the file
  };
  for (const auto& c : cases) {
    WriteBytes(root / ByteRangeCheckFile, c.bytes);
    CollectingReporter reporter;
    ByteRange range;
    EXPECT_TRUE(CheckByteRange(root / ByteRangeCheckFile, reporter, &range));
    EXPECT_EQ(reporter.Messages, std::vector<std::string>{c.message});
  }
  CollectingReporter reporter;
  EXPECT_FALSE(CheckByteRange(root / "Data/none.tbo", reporter));
  EXPECT_EQ(reporter.Messages.size(), 1u);
}
