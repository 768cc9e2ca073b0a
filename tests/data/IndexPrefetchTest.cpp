// The start-up load begun ahead: taken only when it is the load that would
// be made now, otherwise left for a load of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/IndexPrefetch.h"
#include "tests/data/IndexFixtures.h"

namespace fs = std::filesystem;
using namespace fixtures;

namespace {

// Each test gets a fresh temporary folder named after the process id. It holds a shipped English
// index with two entries, a shipped Greek index with one entry, and a user English file with one
// entry and one addition; the user Greek path is set, but no file is written there.
class IndexPrefetchTest : public ::testing::Test {
 public:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("norvika-index-prefetch-test-" + std::to_string(::getpid()));
    // Clears whatever an earlier run with the same process id left behind, so the files written
    // below are the only ones present.
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    Write("Data/NorvikaI.tbo", ShippedFile({English(1, "anchor"), English(2, "bow")}));
    Write("Data/NorvikaHI.tbo", ShippedFile({Greek(1, 0, "άγκυρα")}));
    Write("Data/NorvikaIC.tbo", UserFile({UserEntry(1, 3, "mine", 1, 0), UserAddition(2, 1, 5)}));
    paths = {dir / "Data/NorvikaI.tbo", dir / "Data/NorvikaHI.tbo", dir / "Data/NorvikaIC.tbo",
             dir / "Data/NorvikaHIC.tbo"};
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // any prefetch that starts afterwards reads the file.
  void Write(const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }

  // What LoadEntryIndexes gives on the files as they are now.
  EntryTables Loaded(std::vector<std::string>& additions) const {
    EntryTables t;
    // Fills additions as well as the tables, so a test can compare both with what Take handed
    // over.
    LoadEntryIndexes(paths, t, additions);
    return t;
  }

  fs::path dir;
  IndexFilePaths paths;
};

// Tables match when both have the same row counts and translation texts. Each entry row must agree
// in number, headword, kind, Greek link, addition index and description offset, and each Greek row
// in headword and entry link; no other field is compared.
bool SameTables(const EntryTables& a, const EntryTables& b) {
  if (a.EntryTable.size() != b.EntryTable.size() || a.GreekTable.size() != b.GreekTable.size() ||
      a.TranslationTexts != b.TranslationTexts)
    return false;
  for (size_t r = 0; r < a.EntryTable.size(); ++r) {
    const TEntryRec &x = a.EntryTable[r], &y = b.EntryTable[r];
    if (x.Number != y.Number || x.Headword != y.Headword || x.Kind != y.Kind || x.GreekLink != y.GreekLink ||
        x.AdditionIndex != y.AdditionIndex || x.DescrOffset != y.DescrOffset)
      return false;
  }
  for (size_t r = 0; r < a.GreekTable.size(); ++r)
    if (a.GreekTable[r].Headword != b.GreekTable[r].Headword || a.GreekTable[r].EntryLink != b.GreekTable[r].EntryLink)
      return false;
  return true;
}

TEST_F(IndexPrefetchTest, UnchangedFilesGiveTheLoadOnce) {
  IndexPrefetch prefetch(paths);
  EntryTables t;
  std::vector<std::string> additions;
  // The paths are the ones the prefetch was built with and the files are unchanged, so Take hands
  // over the prefetched load.
  ASSERT_TRUE(prefetch.Take(paths, t, additions));
  std::vector<std::string> expectedAdditions;
  EXPECT_TRUE(SameTables(t, Loaded(expectedAdditions)));
  EXPECT_EQ(additions, expectedAdditions);
  // There is exactly one addition, from the single addition record written in SetUp.
  EXPECT_EQ(additions.size(), 1u);
  // Row 2 reads "mine", the headword written in the user file, which shows that the user file is
  // part of the load that was taken.
  EXPECT_EQ(t.EntryTable[2].Headword, "mine");
  // Taken once: a second take leaves the tables as they are.
  EntryTables again;
  EXPECT_FALSE(prefetch.Take(paths, again, additions));
  EXPECT_TRUE(again.EntryTable.empty());
}

TEST_F(IndexPrefetchTest, AnyDifferenceLeavesTheLoadToTheCaller) {
  // Each case changes one thing between the prefetch and the take: either the paths the caller
  // passes, or a file on disk.
  const struct {
    const char* name;
    void (*change)(IndexPrefetchTest&, IndexFilePaths&);
  } cases[] = {
      {"another user folder", [](IndexPrefetchTest&, IndexFilePaths& p) { p.CustomIndex = "/elsewhere/NorvikaIC.tbo"; }},
      {"a shipped file rewritten",
       [](IndexPrefetchTest& t, IndexFilePaths&) {
         t.Write("Data/NorvikaI.tbo", ShippedFile({English(1, "anchor"), English(2, "bow"), English(3, "cable")}));
       }},
      {"a user file that appeared",
       [](IndexPrefetchTest& t, IndexFilePaths&) { t.Write("Data/NorvikaHIC.tbo", UserFile({UserGreek(1, 3, "δική μου")})); }},
      {"a user file that went", [](IndexPrefetchTest& t, IndexFilePaths&) { fs::remove(t.dir / "Data/NorvikaIC.tbo"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again for every case and rewrites the folder, so a file changed or removed by the
    // previous case is restored before the next prefetch starts.
    SetUp();
    IndexPrefetch prefetch(paths);
    EntryTables seen;
    std::vector<std::string> none;
    prefetch.Wait();  // the files are read before they change
    IndexFilePaths now = paths;
    c.change(*this, now);
    // The prefetched load is no longer the one a load made now would give, so Take refuses it and
    // leaves both outputs untouched.
    EXPECT_FALSE(prefetch.Take(now, seen, none));
    EXPECT_TRUE(seen.EntryTable.empty());
    EXPECT_TRUE(none.empty());
  }
}

TEST_F(IndexPrefetchTest, AListThatHoldsAdditionsAlreadyIsLeftToTheCaller) {
  // The load numbers the additions it appends from the list's end.
  IndexPrefetch prefetch(paths);
  EntryTables t;
  std::vector<std::string> additions{"earlier"};
  // The list already holds one string, so Take returns false and the list keeps only that string.
  EXPECT_FALSE(prefetch.Take(paths, t, additions));
  EXPECT_EQ(additions, std::vector<std::string>{"earlier"});
}

TEST_F(IndexPrefetchTest, MissingFilesAreALoadLikeAnyOther) {
  // With the folder removed, none of the four files exists, yet the prefetch still counts as the
  // current load.
  fs::remove_all(dir / "Data");
  IndexPrefetch prefetch(paths);
  EntryTables t;
  std::vector<std::string> additions;
  ASSERT_TRUE(prefetch.Take(paths, t, additions));
  // The entry table still has all EntryTableRows rows; row 1 carrying number 0 shows that no entry
  // was read.
  EXPECT_EQ(t.EntryTable.size(), static_cast<size_t>(EntryTableRows));
  EXPECT_EQ(t.EntryTable[1].Number, 0);
}

}  // namespace
