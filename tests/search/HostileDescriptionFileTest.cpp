// A FIFO, a device, a folder or an oversized file where a description file
// belongs: nothing is read from it, and nothing waits on it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/FileSizeLimits.h"
#include "data/Scramblers.h"
#include "data/search/DescriptionFile.h"
#include "data/search/DescriptionSearch.h"
#include "tests/HostileFiles.h"

namespace fs = std::filesystem;
using hostile::Case;

namespace {

class HostileDescriptionFile : public ::testing::TestWithParam<Case> {
 protected:
  HostileDescriptionFile() : scratch_("descr") {
    good_ = (scratch_.Dir() / "good.tbo").string();
    std::ofstream(good_, std::ios::binary) << ScrambleUserText("{user text}", false);
    bad_ = scratch_.Place(GetParam(), "Norvika.tbo", MaxDescriptionFileBytes).string();
  }
  hostile::Scratch scratch_;
  std::string good_, bad_;
};

TEST_P(HostileDescriptionFile, TheHeaderIsEmpty) { EXPECT_EQ(LoadDescriptionHeader(bad_), ""); }

TEST_P(HostileDescriptionFile, AnEntrysTextIsNotLoaded) {
  EXPECT_FALSE(DescriptionDocument("{HDR", bad_, 0, 10, "", 0, 0, bad_));
  EXPECT_FALSE(DescriptionDocument("{HDR", bad_, 1, 10, "", 0, 0));
}

// A missing addition file only drops the addition; one that is there but
// refused is as damaged as one that cannot be read.
TEST_P(HostileDescriptionFile, AnAdditionFileInItsPlace) {
  const auto doc = DescriptionDocument("{HDR", good_, 0, 11, bad_, 1, 5);
  if (GetParam().refusal == RegularFileStatus::Missing) {
    ASSERT_TRUE(doc);
    EXPECT_EQ(*doc, "{HDR\r\n{user text}\\par \\par}\r\n");
  } else {
    EXPECT_FALSE(doc);
  }
}

TEST_P(HostileDescriptionFile, TheFullTextSearchDoesNotTakeIt) {
  const FullTextFiles asMain(FullTextSources{"{HDR", bad_, good_});
  EXPECT_FALSE(asMain.MainOpen());
  EXPECT_TRUE(asMain.Main().empty());
  const FullTextFiles asCustom(FullTextSources{"{HDR", good_, bad_});
  EXPECT_TRUE(asCustom.MainOpen());
  EXPECT_FALSE(asCustom.CustomOpen());
  EXPECT_TRUE(asCustom.Custom().empty());
}

INSTANTIATE_TEST_SUITE_P(Things, HostileDescriptionFile, ::testing::ValuesIn(hostile::Cases()), hostile::CaseName);

}  // namespace
