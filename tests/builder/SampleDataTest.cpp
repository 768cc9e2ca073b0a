#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/Button1Build.h"
#include "data/builder/DeveloperChecks.h"
#include "data/builder/LetterTableGen.h"
#include "data/builder/ShippedDataReader.h"

using namespace buildertest;

namespace {

const fs::path kSampleDocs = fs::path(NORVIKA_SOURCE_DIR) / "utils/Docs";

// The bundled sample dictionary built from its committed sources.
class SampleData : public TempFolder {
 protected:
  BuilderState state;
  CollectingReporter reporter;

  void SetUp() override {
    TempFolder::SetUp();
    if (!fs::exists(kSampleDocs / "OLO2.tbo") || !fs::exists(kSampleDocs / "Greek.txt"))
      GTEST_SKIP() << "the sample sources are not in utils/Docs";
  }
  bool BuildIn(const fs::path& folder) {
    fs::create_directories(folder / "utils/Docs");
    fs::create_directories(folder / "Data");
    fs::copy_file(kSampleDocs / "OLO2.tbo", folder / BuildSourceFile, fs::copy_options::overwrite_existing);
    fs::copy_file(kSampleDocs / "Greek.txt", folder / BuildGreekListFile, fs::copy_options::overwrite_existing);
    return RunButton1Build(reporter, ShippedLetterTables(), state, folder);
  }
};

}  // namespace

TEST_F(SampleData, BuildsCompletelyAndTheSameBytesEveryTime) {
  ASSERT_TRUE(BuildIn(root)) << (reporter.Messages.empty() ? "" : reporter.Messages.back());
  ASSERT_TRUE(BuildIn(root / "again"));
  for (const char* f : {ShippedEnglishIndexFile, ShippedGreekIndexFile, ShippedDescrFile, PlainEnglishIndexFile,
                        PlainGreekIndexFile, PlainDescrFile}) {
    std::string first = ReadBytes(root / f);
    EXPECT_FALSE(first.empty()) << f;
    EXPECT_EQ(first, ReadBytes(root / "again" / f)) << f;
  }
}

TEST_F(SampleData, ShippedLetterTablesFitTheBuiltFiles) {
  ASSERT_TRUE(BuildIn(root));
  std::vector<std::string> english, greek;
  ASSERT_TRUE(ReadShippedHeadwords(root, english, greek));
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(greek.empty());
  std::vector<std::string> problems = CheckLetterTables(ShippedLetterTables(), english, greek);
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << "regenerate data/ShippedLetterTables.cpp with norvika-build-data "
                                   "--letter-tables:\n"
                                << all;
}

TEST_F(SampleData, EveryListLineMatchesAndEveryDescriptionReads) {
  ASSERT_TRUE(BuildIn(root));
  EXPECT_TRUE(ReadLines(root / "utils/Docs" / NotMatchedReportFile).empty());
  EntryTables tables;
  std::string header;
  ASSERT_TRUE(LoadShippedForChecks(root, tables, header));
  CollectingReporter checks;
  EXPECT_TRUE(CheckAllDescriptions(tables, header, ShippedLetterTables(), checks, root / ShippedDescrFile));
  EXPECT_TRUE(checks.Messages.empty()) << checks.Messages.front();
}
