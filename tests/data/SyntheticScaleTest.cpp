// The full-size synthetic dictionary, written in the shipped formats and
// loaded: the letter table's values hold at full scale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "bench/synthetic/SyntheticDictionary.h"
#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"

namespace fs = std::filesystem;

namespace {

// The suite builds the dictionary from seed 1, writes it in the shipped formats and loads the main
// English and Greek indexes once, with empty user paths. It keeps all four results in statics
// shared by every test in the suite.
class FullSize : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dict_ = new SyntheticDictionary(MakeSyntheticDictionary(1));
    // ctest runs each test in a process of its own, side by side: one folder per process.
    folder_ = new fs::path(fs::temp_directory_path() /
                           ("norvika-synthetic-scale-test-" + std::to_string(::getpid())));
    // Clears a folder left by an earlier process that had the same id.
    fs::remove_all(*folder_);
    WriteSyntheticDictionary(*dict_, *folder_);
    tables_ = new EntryTables;
    additions_ = new std::vector<std::string>;
    LoadEntryIndexes({*folder_ / MainIndexFileName, *folder_ / MainGreekIndexFileName, "", ""}, *tables_,
                     *additions_);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete dict_;
    delete folder_;
    delete tables_;
    delete additions_;
  }
  static SyntheticDictionary* dict_;
  static fs::path* folder_;
  static EntryTables* tables_;
  static std::vector<std::string>* additions_;
};

SyntheticDictionary* FullSize::dict_;
fs::path* FullSize::folder_;
EntryTables* FullSize::tables_;
std::vector<std::string>* FullSize::additions_;

// Lowers only A to Z; every other byte, Greek included, passes through unchanged.
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; }

}  // namespace

TEST_F(FullSize, HasTheSizesAndLoadsEveryRow) {
  ASSERT_EQ(dict_->EnglishLines.size(), size_t(SyntheticEnglishEntries));
  ASSERT_EQ(dict_->GreekLines.size(), size_t(SyntheticGreekHeadwords));
  ASSERT_EQ(dict_->Descriptions.size(), size_t(SyntheticEnglishEntries));
  const EntryTables& t = *tables_;
  for (int r = 1; r <= SyntheticEnglishEntries; ++r) {
    // Every loaded row carries its own row number, so no entry was skipped or moved.
    ASSERT_EQ(t.EntryTable[r].Number, r);
    ASSERT_EQ(t.EntryTable[r].Kind, 'L');
  }
  // The row after the last entry is empty, so the load read nothing beyond the dictionary.
  EXPECT_EQ(t.EntryTable[SyntheticEnglishEntries + 1].Number, 0);
  for (int r = 1; r <= SyntheticGreekHeadwords; ++r) {
    const TGreekRec& g = t.GreekTable[r];
    ASSERT_NE(g.Number, 0) << r;
    ASSERT_NE(g.EntryLink, 0) << "Greek row " << r << " is not linked";
    // The links go both ways: each Greek row points to an entry whose Greek link points back to
    // that row.
    ASSERT_EQ(t.EntryTable[g.EntryLink].GreekLink, r);
  }
  EXPECT_EQ(t.GreekTable[SyntheticGreekHeadwords + 1].Number, 0);
}

TEST_F(FullSize, EachLettersFirstAndLastRowsBeginWithThatLetter) {
  // These are the per-letter row ranges for the full size; the test checks them against the loaded
  // headwords.
  const LetterTables& letters = FullSizeLetterTables();
  const EntryTables& t = *tables_;
  for (int i = 0; i < 26; ++i) {
    const unsigned char letter = static_cast<unsigned char>('a' + i);
    for (int row : {letters.English[i].First, letters.English[i].Last}) {
      ASSERT_FALSE(t.EntryTable[row].Headword.empty());
      EXPECT_EQ(Lower(static_cast<unsigned char>(t.EntryTable[row].Headword[0])), letter) << row;
    }
    // And the rows just outside them do not.
    if (letters.English[i].First > 1) {
      EXPECT_NE(Lower(static_cast<unsigned char>(t.EntryTable[letters.English[i].First - 1].Headword[0])), letter);
    }
  }
  // There are 25 Greek slots, counted from byte 0xE1. Slot 17, that is 0xF2 - 0xE1, is expected to
  // hold row 1 as both bounds, and the headword check skips it.
  for (int i = 0; i < 25; ++i) {
    if (i == 0xF2 - 0xE1) {
      EXPECT_EQ(letters.Greek[i].First, 1);  // final sigma: the placeholder
      EXPECT_EQ(letters.Greek[i].Last, 1);
      continue;
    }
    const unsigned char letter = static_cast<unsigned char>(0xE1 + i);
    for (int row : {letters.Greek[i].First, letters.Greek[i].Last}) {
      ASSERT_FALSE(t.GreekTable[row].Headword.empty());
      EXPECT_EQ(static_cast<unsigned char>(t.GreekTable[row].Headword[0]), letter) << row;
    }
  }
  // The last letter of each alphabet ends on the last row of its table, so together the ranges
  // reach the end.
  EXPECT_EQ(letters.English[25].Last, SyntheticEnglishEntries);
  EXPECT_EQ(letters.Greek[24].Last, SyntheticGreekHeadwords);
  // The row at SyntheticGapRow holds a headword beginning with the Latin letters "DGPS", inside
  // the Greek table.
  EXPECT_EQ(t.GreekTable[SyntheticGapRow].Headword.substr(0, 4), "DGPS");
}

TEST_F(FullSize, TranslationsAndDescriptionsLandWhereTheyWerePut) {
  const EntryTables& t = *tables_;
  int translations = 0;
  for (int n = 1; n <= SyntheticEnglishEntries; ++n) {
    const std::string& line = dict_->EnglishLines[n - 1];
    const TEntryRec& e = t.EntryTable[n];
    // An index line longer than 149 bytes carries a translation from byte 149 onward. Such entries
    // are numbered 1, 2 and so on in file order; all other entries have index 0.
    if (line.size() > 149) {
      ++translations;
      ASSERT_EQ(e.TranslationIndex, translations);
      ASSERT_EQ(t.TranslationTexts[translations], line.substr(149));
    } else {
      ASSERT_EQ(e.TranslationIndex, 0);
    }
    ASSERT_EQ(e.DescrLength, dict_->Descriptions[n - 1].size());
  }
  EXPECT_GT(translations, 500);
  EXPECT_LE(translations, 999);

  // The descriptions restore at the offsets the index gives, the longest too.
  std::string file;
  ASSERT_TRUE(ReadFileBytes(*folder_ / MainDescrFileName, file));
  // The file opens with a 511-byte header, which is unscrambled from position 1.
  EXPECT_EQ(UnscrambleDescrText(1, file.substr(0, 511)), dict_->DescriptionHeader511);
  size_t total = 0, longest = 0;
  for (int n = 1; n <= SyntheticEnglishEntries; n += 97) {
    const TEntryRec& e = t.EntryTable[n];
    // Offsets count from zero, but scramble positions count from one, so an entry at offset 511 is
    // unscrambled from position 512. Only every 97th entry is sampled.
    ASSERT_EQ(UnscrambleDescrText(e.DescrOffset + 1, file.substr(e.DescrOffset, e.DescrLength)),
              dict_->Descriptions[n - 1]);
  }
  for (const auto& d : dict_->Descriptions) {
    total += d.size();
    longest = std::max(longest, d.size());
  }
  // The average description must be 400 bytes give or take 60, and the longest must fall between
  // 30,001 and 31,000 bytes.
  EXPECT_NEAR(double(total) / dict_->Descriptions.size(), 400.0, 60.0);
  EXPECT_GT(longest, 30000u);
  EXPECT_LE(longest, 31000u);
}

TEST(SyntheticDictionary, IsTheSameForTheSameSeed) {
  const SyntheticDictionary a = MakeSyntheticDictionary(5), b = MakeSyntheticDictionary(5);
  EXPECT_EQ(a.EnglishLines, b.EnglishLines);
  EXPECT_EQ(a.GreekLines, b.GreekLines);
  EXPECT_EQ(a.Descriptions, b.Descriptions);
  // A different seed must change at least the English lines.
  EXPECT_NE(a.EnglishLines, MakeSyntheticDictionary(6).EnglishLines);
}

// The Greek file is decoded beside the English pass at this size: a bad
// English line must still leave the Greek table as if its pass never ran.
TEST_F(FullSize, BadEnglishLineMidwayLeavesTheGreekTableEmpty) {
  SyntheticDictionary broken = *dict_;
  // EnglishLines counts from zero, so index 1000 holds entry 1001's line.
  broken.EnglishLines[1000].replace(0, 5, "1O01x");  // entry 1001's number is no number
  const fs::path folder = *folder_ / "broken";
  // The broken copy goes in a subfolder of the suite folder, so TearDownTestSuite removes it as
  // well.
  WriteSyntheticDictionary(broken, folder);
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexes({folder / MainIndexFileName, folder / MainGreekIndexFileName, "", ""}, t, additions);
  // Entries before the bad line stay loaded, and the load stops at entry 1001.
  EXPECT_EQ(t.EntryTable[1000].Number, 1000);
  EXPECT_EQ(t.EntryTable[1001].Number, 0);
  // Every Greek row is empty and none of the first 1000 entries has a Greek link, so nothing from
  // the Greek pass is kept.
  for (int r = 0; r < EntryTableRows; ++r) ASSERT_EQ(t.GreekTable[r].Number, 0) << r;
  for (int r = 1; r <= 1000; ++r) ASSERT_EQ(t.EntryTable[r].GreekLink, 0) << r;
}
