#include <gtest/gtest.h>

#include "BuilderFixture.h"
#include "data/Scramblers.h"
#include "data/builder/BuilderPaths.h"
#include "data/builder/Button1Build.h"

using namespace buildertest;

namespace {

class Button1 : public TempFolder {
 protected:
  BuilderState state;
  CollectingReporter reporter;
  LetterTables letters = WideLetters(2);

  void Sources(const std::vector<std::string>& entries) {
    std::vector<std::string> source{Header()};
    source.insert(source.end(), entries.begin(), entries.end());
    WriteLines(Docs("OLO2.tbo"), source);
    WriteLines(Docs("Greek.txt"), {G("άγκυρα = anchor")});
  }
  void OldShippedFiles() {
    for (const char* f : {ShippedEnglishIndexFile, ShippedGreekIndexFile, ShippedDescrFile})
      WriteBytes(root / f, std::string("old ") + f);
  }
  void ExpectOldShippedFilesAndNoLeftovers() {
    for (const char* f : {ShippedEnglishIndexFile, ShippedGreekIndexFile, ShippedDescrFile})
      EXPECT_EQ(ReadBytes(root / f), std::string("old ") + f);
    for (const auto& e : std::filesystem::directory_iterator(root / "Data")) {
      std::string name = e.path().filename().string();
      EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".new") == std::string::npos) << name;
    }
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
      EXPECT_NE(shipped[n], plain[n]);
      EXPECT_EQ(UnscrambleIndexLine(static_cast<int>(n + 1), shipped[n]), plain[n]);
    }
  }
  std::string plainDescr = ReadBytes(root / PlainDescrFile);
  std::string shippedDescr = ReadBytes(root / ShippedDescrFile);
  ASSERT_EQ(shippedDescr.size(), plainDescr.size());
  EXPECT_EQ(UnscrambleDescrText(1, shippedDescr), plainDescr);
  // A description restores from its own offset, as the reader takes it.
  const TBuildEntryRec& bow = state.BuildEntries[2];
  EXPECT_EQ(UnscrambleDescrText(bow.DescrOffset + 1, shippedDescr.substr(bow.DescrOffset, bow.DescrLength)),
            plainDescr.substr(bow.DescrOffset, bow.DescrLength));
}

TEST_F(Button1, StoppedOrRefusedBuildLeavesTheShippedFilesAlone) {
  OldShippedFiles();
  Sources({Entry("Anchor", "a"), "no brackets here"});
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{"no brackets here"});
  ExpectOldShippedFilesAndNoLeftovers();

  WriteLines(Docs("OLO2.tbo"), {Header(510), Entry("Anchor", "a")});
  reporter.Messages.clear();
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  EXPECT_EQ(reporter.Messages, std::vector<std::string>{"Header line is 510 characters, not 511"});
  ExpectOldShippedFilesAndNoLeftovers();
}

TEST_F(Button1, ScramblingThatCannotFinishLeavesTheShippedFilesAlone) {
  OldShippedFiles();
  Sources({Entry("Anchor", "a")});
  // The staged description file cannot be made: a folder stands in its place.
  std::filesystem::path staged = root / ShippedDescrFile;
  staged += ".new.tmp";
  std::filesystem::create_directories(staged / "x");
  EXPECT_FALSE(RunButton1Build(reporter, letters, state, root));
  ASSERT_FALSE(reporter.Messages.empty());
  EXPECT_NE(reporter.Messages.back().find("Cannot create"), std::string::npos);
  std::filesystem::remove_all(staged);
  ExpectOldShippedFilesAndNoLeftovers();
}
