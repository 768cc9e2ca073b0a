/*
 * Builds the bundled sample dictionary from the committed sources in utils/Docs into a temporary
 * folder and checks the result from several sides. It checks that two builds give identical bytes,
 * that the program's letter tables agree with the built headwords and with tables made afresh from
 * the sources, and that every list line matches and every description reads. It also checks that a
 * description file cut short stops the check with one message, and that the index loader gives
 * back what the build recorded. The SampleData fixture keeps one BuilderState and one reporter, so
 * a test can read the state that BuildIn filled. Every test is skipped when either source is
 * absent.
 */
#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/IndexLoader.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/Button1Build.h"
#include "data/builder/DeveloperChecks.h"
#include "data/builder/LetterTableGen.h"
#include "data/builder/ShippedDataReader.h"

using namespace buildertest;

namespace {

// Taken from the compile-time NORVIKA_SOURCE_DIR, so the tests read the committed sources in the
// source tree rather than copies.
const fs::path kSampleDocs = fs::path(NORVIKA_SOURCE_DIR) / "utils/Docs";

// The bundled sample dictionary built from its committed sources.
class SampleData : public TempFolder {
 protected:
  // Filled by each build; the loader test compares the loaded tables with the BuildEntries and
  // BuildGreekEntries recorded here.
  BuilderState state;
  // Collects the build's messages; the first test prints the last one when a build fails.
  CollectingReporter reporter;

  void SetUp() override {
    TempFolder::SetUp();
    // Either source missing skips the test instead of failing it.
    if (!fs::exists(kSampleDocs / "OLO2.tbo") || !fs::exists(kSampleDocs / "Greek.txt"))
      GTEST_SKIP() << "the sample sources are not in utils/Docs";
  }
  // Lays out folder/utils/Docs and folder/Data, copies the two sources under the names the build
  // reads, then runs the build with the program's letter tables and returns its success.
  // overwrite_existing lets a second call into the same folder go through.
  bool BuildIn(const fs::path& folder) {
    fs::create_directories(folder / "utils/Docs");
    fs::create_directories(folder / "Data");
    fs::copy_file(kSampleDocs / "OLO2.tbo", folder / BuildSourceFile, fs::copy_options::overwrite_existing);
    fs::copy_file(kSampleDocs / "Greek.txt", folder / BuildGreekListFile, fs::copy_options::overwrite_existing);
    return RunButton1Build(reporter, ShippedLetterTables(), state, folder);
  }
};

}  // namespace

// Builds once into root and once into root/again, then requires each of the six outputs to be
// non-empty and byte-equal in both folders.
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

// The headwords are read back from the built shipped files, and CheckLetterTables returns one text
// per disagreement; the failure message joins them a line each.
TEST_F(SampleData, ShippedLetterTablesFitTheBuiltFiles) {
  ASSERT_TRUE(BuildIn(root));
  std::vector<std::string> english, greek;
  ASSERT_TRUE(ReadShippedHeadwords(root, english, greek));
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(greek.empty());
  std::vector<std::string> problems = CheckLetterTables(ShippedLetterTables(), english, greek);
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << "the program's tables were not generated from utils/Docs:\n" << all;
}

// Only the sources are copied here; BuildFromSources fills made, and equal LetterTablesSource
// texts mean the compiled-in tables are the ones these sources produce.
TEST_F(SampleData, TablesMadeFromTheSourcesAreTheProgramsTables) {
  fs::create_directories(root / "utils/Docs");
  fs::copy_file(kSampleDocs / "OLO2.tbo", root / BuildSourceFile, fs::copy_options::overwrite_existing);
  fs::copy_file(kSampleDocs / "Greek.txt", root / BuildGreekListFile, fs::copy_options::overwrite_existing);
  LetterTables made;
  ASSERT_TRUE(BuildFromSources(reporter, state, made, root)) << reporter.Messages.back();
  EXPECT_EQ(LetterTablesSource(made), LetterTablesSource(ShippedLetterTables()));
  std::vector<std::string> english, greek;
  ASSERT_TRUE(ReadShippedHeadwords(root, english, greek));
  EXPECT_TRUE(CheckLetterTables(made, english, greek).empty());
}

// An empty not-matched report means every line of the source list found its entry, and a clean
// CheckAllDescriptions means every description offset and length reads.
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

// The description file cut after the load, as another copy or a full disk
// may leave it: the check ends at the first description it cannot read
// whole, and says so, where it said nothing before.
TEST_F(SampleData, DescriptionFileCutAfterTheLoadEndsTheCheck) {
  // The tables are loaded from the whole file, so their offsets still reach past the cut made
  // below.
  ASSERT_TRUE(BuildIn(root));
  EntryTables tables;
  std::string header;
  ASSERT_TRUE(LoadShippedForChecks(root, tables, header));
  const fs::path descr = root / ShippedDescrFile;
  const std::string whole = ReadBytes(descr);
  // Two cut points, each of which must fall inside the file; each pass rewrites the file from the
  // whole copy.
  for (const size_t cut : {size_t{80000}, size_t{600}}) {
    ASSERT_GT(whole.size(), cut);
    // k ends on the first row whose DescrOffset plus DescrLength passes the cut: a row at offset
    // 590 with length 20 ends at 610, past a cut at 600.
    WriteBytes(descr, whole.substr(0, cut));
    // The first row that the cut reaches into.
    size_t k = 1;
    while (static_cast<size_t>(tables.EntryTable[k].DescrOffset) + tables.EntryTable[k].DescrLength <= cut) ++k;
    CollectingReporter checks;
    EXPECT_FALSE(CheckAllDescriptions(tables, header, ShippedLetterTables(), checks, descr)) << cut;
    ASSERT_EQ(checks.Messages.size(), 1u) << cut;
    // rfind from position 0 tests that the one message begins with the path and the row number k.
    EXPECT_EQ(checks.Messages[0].rfind("Cannot read " + descr.generic_string() + " at k=" + std::to_string(k) + ": ", 0),
              0u)
        << checks.Messages[0];
  }
}

// Only the two shipped index paths are given, the user paths are empty; the plain text files hold
// one line per row, which gives the row counts.
TEST_F(SampleData, LoaderTakesBackEveryEntryGreekLinkAndTranslation) {
  ASSERT_TRUE(BuildIn(root));
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexes({root / ShippedEnglishIndexFile, root / ShippedGreekIndexFile, {}, {}}, t, additions);
  const int count = static_cast<int>(ReadLines(root / PlainEnglishIndexFile).size());
  const int greekRows = static_cast<int>(ReadLines(root / PlainGreekIndexFile).size());
  ASSERT_GT(count, 0);
  ASSERT_GT(greekRows, 0);

  // The Greek row each entry shows: the last one in load order that names it.
  std::vector<int> expectedLink(count + 1, 0);
  // Each Greek row r claims its first entry and, when present, its second; later rows overwrite
  // earlier ones, so the last row in load order wins.
  for (int r = 1; r <= greekRows; ++r) {
    const TBuildGreekRec& g = state.BuildGreekEntries[r];
    expectedLink[g.EntryLink1] = r;
    if (g.EntryLink2) expectedLink[g.EntryLink2] = r;
  }
  for (int i = 1; i <= count; ++i) {
    const TEntryRec& row = t.EntryTable[i];
    const TBuildEntryRec& b = state.BuildEntries[i];
    // Headwords are held in cp1253, so they are turned into UTF-8 for the trace.
    SCOPED_TRACE(cp1253::ToUtf8(b.Headword));
    EXPECT_EQ(row.Number, i);
    EXPECT_EQ(row.Kind, 'L');
    EXPECT_EQ(row.MatchStart, 1);
    // The loaded headword is the built one cut to MaxEnglishHeadword.
    EXPECT_EQ(row.Headword, b.Headword.substr(0, MaxEnglishHeadword));
    EXPECT_EQ(row.DescrOffset, b.DescrOffset);
    EXPECT_EQ(row.DescrLength, b.DescrLength);
    EXPECT_EQ(row.GreekLink, expectedLink[i]);
    // An entry carries its own translation text when it has one and either has no first Greek link
    // or has a second one; otherwise its index is 0 and a Greek link must exist.
    bool ownTranslation = !b.Translation.empty() && (b.GreekLinks[0] == 0 || b.GreekLinks[1] != 0);
    if (ownTranslation) {
      ASSERT_GT(row.TranslationIndex, 0);
      EXPECT_EQ(t.TranslationTexts[row.TranslationIndex], b.Translation);
    } else {
      EXPECT_EQ(row.TranslationIndex, 0);
      ASSERT_GT(row.GreekLink, 0);  // the linked Greek headword serves as translation
    }
  }
  // The row after the last entry keeps Number 0, which ends the table.
  EXPECT_EQ(t.EntryTable[count + 1].Number, 0);
  for (int r = 1; r <= greekRows; ++r) {
    const TGreekRec& g = t.GreekTable[r];
    const TBuildGreekRec& b = state.BuildGreekEntries[r];
    EXPECT_EQ(g.Number, b.EntryLink1);
    EXPECT_EQ(g.Headword, b.Headword);
    // A Greek row leads to its second entry when it has one, else to its first.
    EXPECT_EQ(g.EntryLink, b.EntryLink2 ? b.EntryLink2 : b.EntryLink1);
  }
  EXPECT_EQ(t.GreekTable[greekRows + 1].Number, 0);
}
