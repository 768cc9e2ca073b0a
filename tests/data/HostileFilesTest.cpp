// A FIFO, a device, a folder or an oversized file where an index file or any
// text file belongs: refused at once, and the load goes on without it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/FileBytes.h"
#include "data/FileSizeLimits.h"
#include "data/IndexLoader.h"
#include "data/IndexPrefetch.h"
#include "data/TextFile.h"
#include "tests/HostileFiles.h"
#include "tests/data/IndexFixtures.h"

namespace fs = std::filesystem;
using namespace fixtures;
using hostile::Case;

namespace {

// Each test writes four index files into its scratch folder: a shipped English file with two rows,
// a shipped Greek file with one row naming entry 1, a user entry numbered 3 placed after entry 1,
// and that entry's Greek headword. The test then puts the parameter's case in place of one file.
class HostileIndexFile : public ::testing::TestWithParam<Case> {
 protected:
  HostileIndexFile() : scratch_("index") {
    Write("Data/NorvikaI.tbo", ShippedFile({English(1, "anchor"), English(2, "bow")}));
    Write("Data/NorvikaHI.tbo", ShippedFile({Greek(1, 0, "\xDC\xE3\xEA\xF5\xF1\xE1")}));
    Write("NorvikaIC.tbo", UserFile({UserEntry(1, 3, "mine", 1, 0)}));
    Write("NorvikaHIC.tbo", UserFile({UserGreek(1, 3, "\xE4\xE9\xEA\xFC \xEC\xEF\xF5")}));
    const fs::path& d = scratch_.Dir();
    paths_ = {d / "Data/NorvikaI.tbo", d / "Data/NorvikaHI.tbo", d / "NorvikaIC.tbo", d / "NorvikaHIC.tbo"};
  }
  void Write(const fs::path& name, const std::string& bytes) {
    fs::create_directories((scratch_.Dir() / name).parent_path());
    std::ofstream(scratch_.Dir() / name, std::ios::binary) << bytes;
  }
  // The case's thing in place of one of the four files.
  void Replace(const fs::path& name) { scratch_.Place(GetParam(), name, MaxIndexFileBytes); }
  // Loads from disk through LoadEntryIndexes with the four paths, into the fixture's tables and
  // additions.
  IndexLoadReport Load() { return LoadEntryIndexes(paths_, tables_, additions_); }

  // Whether the user entry (number 3, after shipped entry 1) is in.
  bool UserEntryLoaded() const { return tables_.EntryTable[2].Number == 3 && tables_.EntryTable[2].Kind == 'C'; }
  // The user Greek row numbered 3 sits second, after the shipped Greek row.
  bool UserGreekLoaded() const { return tables_.GreekTable[2].Number == 3; }

  hostile::Scratch scratch_;
  IndexFilePaths paths_;
  EntryTables tables_;
  std::vector<std::string> additions_;
};

// With the shipped English index refused, no English row loads and the Greek table stays empty
// too; CustomUnreadable stays false because only the user files set it.
TEST_P(HostileIndexFile, AShippedEnglishIndexIsTakenForMissing) {
  Replace("Data/NorvikaI.tbo");
  const IndexLoadReport report = Load();
  EXPECT_EQ(tables_.FilledEntryRows, 0);
  EXPECT_EQ(tables_.EntryTable[1].Number, 0);
  EXPECT_EQ(tables_.GreekTable[1].Number, 0);
  EXPECT_FALSE(report.CustomUnreadable);
}

// The English rows still merge, with the user entry at row 2 pushing "bow" to row 3, but no Greek
// row loads.
TEST_P(HostileIndexFile, AShippedGreekIndexLeavesTheEnglishRows) {
  Replace("Data/NorvikaHI.tbo");
  const IndexLoadReport report = Load();
  EXPECT_EQ(tables_.EntryTable[1].Headword, "anchor");
  EXPECT_TRUE(UserEntryLoaded());
  EXPECT_EQ(tables_.EntryTable[3].Headword, "bow");
  EXPECT_EQ(tables_.GreekTable[1].Number, 0);
  EXPECT_FALSE(report.CustomUnreadable);
}

// The shipped dictionary and the other user file load; the report tells the
// window, unless nothing is there (a dangling link is no file).
TEST_P(HostileIndexFile, AUserEnglishIndexIsReported) {
  // For the Missing case nothing is there to read, so CustomUnreadable is false; every other case
  // sets it.
  Replace("NorvikaIC.tbo");
  const IndexLoadReport report = Load();
  EXPECT_EQ(report.CustomUnreadable, GetParam().refusal != RegularFileStatus::Missing);
  EXPECT_EQ(tables_.EntryTable[1].Headword, "anchor");
  EXPECT_EQ(tables_.EntryTable[2].Headword, "bow");
  EXPECT_FALSE(UserEntryLoaded());
  EXPECT_EQ(tables_.GreekTable[1].Number, 1);
}

// The user English entry still joins, and the shipped Greek row keeps its link to entry 1.
TEST_P(HostileIndexFile, AUserGreekIndexIsReported) {
  Replace("NorvikaHIC.tbo");
  const IndexLoadReport report = Load();
  EXPECT_EQ(report.CustomUnreadable, GetParam().refusal != RegularFileStatus::Missing);
  EXPECT_TRUE(UserEntryLoaded());
  EXPECT_FALSE(UserGreekLoaded());
  EXPECT_EQ(tables_.GreekTable[1].EntryLink, 1);
}

// The report is preset to the opposite of the expected value, so a pass shows that Take writes the
// flag rather than leaving it.
TEST_P(HostileIndexFile, ThePrefetchGivesTheSameReport) {
  Replace("NorvikaIC.tbo");
  IndexPrefetch prefetch(paths_);
  IndexLoadReport report;
  report.CustomUnreadable = GetParam().refusal == RegularFileStatus::Missing;  // the opposite of what is due
  ASSERT_TRUE(prefetch.Take(paths_, tables_, additions_, &report));
  EXPECT_EQ(report.CustomUnreadable, GetParam().refusal != RegularFileStatus::Missing);
  EXPECT_EQ(tables_.EntryTable[2].Headword, "bow");
}

// Each hostile case runs every test of this fixture, named by CaseName.
INSTANTIATE_TEST_SUITE_P(Things, HostileIndexFile, ::testing::ValuesIn(hostile::Cases()), hostile::CaseName);

class HostileTextFile : public ::testing::TestWithParam<Case> {
 protected:
  HostileTextFile() : scratch_("text") {}
  hostile::Scratch scratch_;
};

// Each shared reader refuses with the case's reason and takes nothing.
TEST_P(HostileTextFile, EveryReaderRefusesIt) {
  // The same limit goes to Place and to every reader, so the oversized case passes it.
  constexpr std::uint64_t limit = 4096;
  const fs::path path = scratch_.Place(GetParam(), "text.txt", limit);

  TextFileReader reader;
  EXPECT_FALSE(reader.Open(path, limit));
  EXPECT_EQ(reader.Status(), GetParam().refusal);
  EXPECT_FALSE(reader.IsOpen());
  // Each output starts as "left", so the checks show that a refusal clears it.
  std::string line = "left";
  EXPECT_FALSE(reader.ReadLine(line));

  std::vector<std::string> lines{"left"};
  EXPECT_FALSE(ReadTextLines(path, lines, limit));
  EXPECT_TRUE(lines.empty());

  std::string bytes = "left";
  EXPECT_FALSE(ReadFileBytes(path, bytes, limit));
  EXPECT_TRUE(bytes.empty());

  FileBytes file;
  EXPECT_FALSE(file.Read(path, limit));
  EXPECT_EQ(file.Status(), GetParam().refusal);
  EXPECT_TRUE(file.View().empty());
}

INSTANTIATE_TEST_SUITE_P(Things, HostileTextFile, ::testing::ValuesIn(hostile::Cases()), hostile::CaseName);

// "one\r\ntwo\r\n" is exactly 10 bytes: a limit of 10 reads it and strips the CRLF endings, while
// 9 gives TooLarge.
TEST(HostileTextFileLimit, AFileOfExactlyTheLimitIsRead) {
  hostile::Scratch scratch("limit");
  const fs::path path = scratch.Dir() / "exact.txt";
  std::ofstream(path, std::ios::binary) << "one\r\ntwo\r\n";
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadTextLines(path, lines, 10));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
  FileBytes file;
  EXPECT_TRUE(file.Read(path, 10));
  EXPECT_EQ(file.View(), "one\r\ntwo\r\n");
  EXPECT_EQ(file.Status(), RegularFileStatus::Ok);
  EXPECT_FALSE(file.Read(path, 9));
  EXPECT_EQ(file.Status(), RegularFileStatus::TooLarge);
}

// Works on in-memory contents: a complete load reports nothing; a user Greek file marked
// Unreadable is reported while the English row still loads; a user English file whose last field
// is set is reported; a shipped file with ReadFailed set is not.
TEST(IndexLoadReportFromBytes, AUserFileThatIsThereButUnreadOrCutShortIsReported) {
  Files f;
  f.main = ShippedFile({English(1, "anchor")});
  f.greek = ShippedFile({});
  EntryTables t;
  std::vector<std::string> additions;
  EXPECT_FALSE(LoadEntryIndexesFromBytes(f.Contents(), t, additions).CustomUnreadable);

  IndexFileContents c = f.Contents();
  c.CustomGreekIndex.Unreadable = true;
  EXPECT_TRUE(LoadEntryIndexesFromBytes(c, t, additions).CustomUnreadable);
  EXPECT_EQ(t.EntryTable[1].Headword, "anchor");

  c = f.Contents();
  const std::string cut = UserFile({UserEntry(1, 3, "mine", 1, 0)});
  // Present, with the bytes of a whole user file, but with the last field set as for a failed
  // read.
  c.CustomIndex = {true, cut, true};
  EXPECT_TRUE(LoadEntryIndexesFromBytes(c, t, additions).CustomUnreadable);
  // A shipped file cut short needs no word: the dictionary ends early.
  c = f.Contents();
  c.MainIndex.ReadFailed = true;
  EXPECT_FALSE(LoadEntryIndexesFromBytes(c, t, additions).CustomUnreadable);
}

}  // namespace
