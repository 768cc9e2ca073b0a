#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/Scramblers.h"
#include "data/search/DescriptionFile.h"
#include "platform/Cp1253.h"
#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A shipped description file: the header, CR LF, then each fragment and CR LF,
// every byte scrambled at its absolute 1-based position.
struct ShippedFile {
  std::string header = std::string(501, 'h') + "\\f0\\fs22  ";  // 511 bytes
  std::string first = "{\\b Anchor} chain of the ship.";
  std::string second = std::string(40000, 'x');  // longer than one read takes
  long long firstOffset = 513;
  long long secondOffset = 0;

  void Write(const fs::path& p) {
    ASSERT_EQ(header.size(), 511u);
    std::string plain = header + "\r\n" + first + "\r\n";
    secondOffset = static_cast<long long>(plain.size());
    plain += second + "\r\n";
    std::string stored(plain.size(), '\0');
    for (size_t i = 0; i < plain.size(); ++i)
      stored[i] = static_cast<char>(ScrambleDescrByte(static_cast<long long>(i) + 1,
                                                      static_cast<unsigned char>(plain[i])));
    WriteBytes(p, stored);
  }
};

class DescriptionFileTest : public ::testing::Test {
 protected:
  fs::path dir;
  std::string mainName, userName;
  ShippedFile shipped;
  std::string userEntry = "{\\f60 user text}";
  std::string addition = "{\\f60\\fs22 my note}";
  long long userEntryOffset = 0, additionOffset = 0;

  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("norvika_descr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    mainName = (dir / "Norvika.tbo").string();
    userName = (dir / "user_descr.txt").string();
    shipped.Write(mainName);
    // The user file holds each text scrambled as a whole, one after the other.
    std::string a = ScrambleUserText(userEntry, false), b = ScrambleUserText(addition, false);
    additionOffset = static_cast<long long>(a.size());
    WriteBytes(userName, a + b);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::optional<std::string> Doc(const std::string& file, long long off, long long len,
                                 const std::string& add = "", long long addOff = 0, long long addLen = 0) {
    return DescriptionDocument("{HDR", file, off, len, add, addOff, addLen, mainName);
  }
  long long FirstLen() const { return static_cast<long long>(shipped.first.size()); }
};

TEST_F(DescriptionFileTest, HeaderIsTheRestoredFirst511Bytes) {
  EXPECT_EQ(LoadDescriptionHeader(mainName), "{" + shipped.header);
  EXPECT_EQ(LoadDescriptionHeader(dir / "missing.tbo"), "");
  EXPECT_EQ(LoadDescriptionHeader(dir), "");  // a folder is not a readable file
  // A shorter file gives what it has.
  std::string shortPlain = "{\\rtf1\\ansi";
  std::string stored;
  for (size_t i = 0; i < shortPlain.size(); ++i)
    stored += static_cast<char>(ScrambleDescrByte(static_cast<long long>(i) + 1,
                                                  static_cast<unsigned char>(shortPlain[i])));
  WriteBytes(dir / "short.tbo", stored);
  EXPECT_EQ(LoadDescriptionHeader(dir / "short.tbo"), "{" + shortPlain);
}

TEST_F(DescriptionFileTest, AdditionHeadingSpellsItsGreekTextInHexEscapes) {
  std::string escaped;
  char hex[8];
  for (unsigned char c : cp1253::FromUtf8("Συμπλήρωση δική σας:")) {
    std::snprintf(hex, sizeof hex, "\\'%02X", c);
    escaped += hex;
  }
  EXPECT_EQ(AdditionHeading, " \\par {\\i\\ul\\f0 " + escaped + "} \\par \\i0\\ul0 ");
}

TEST_F(DescriptionFileTest, DocumentsOfEachKindOfEntry) {
  const std::string end = "\\par \\par}\r\n";
  struct Case {
    const char* what;
    std::optional<std::string> doc;
    std::string expected;
  };
  const Case cases[] = {
      {"dictionary entry", Doc(mainName, shipped.firstOffset, FirstLen()),
       "{HDR\r\n" + shipped.first + end},
      {"entry with an addition",
       Doc(mainName, shipped.firstOffset, FirstLen(), userName, additionOffset, static_cast<long long>(addition.size())),
       "{HDR\r\n" + shipped.first + std::string(AdditionHeading) + addition + " " + end},
      {"entry with an addition of two lines: both texts, the second after a paragraph break",
       DescriptionDocument("{HDR", mainName, shipped.firstOffset, FirstLen(), userName,
                           {{additionOffset, static_cast<long long>(addition.size())},
                            {userEntryOffset, static_cast<long long>(userEntry.size())}},
                           mainName),
       "{HDR\r\n" + shipped.first + std::string(AdditionHeading) + addition + " \\par " + userEntry + " " + end},
      {"addition whose file has gone",
       Doc(mainName, shipped.firstOffset, FirstLen(), (dir / "gone.txt").string(), 0, 10),
       "{HDR\r\n" + shipped.first + end},
      {"addition of length 0", Doc(mainName, shipped.firstOffset, FirstLen(), userName, additionOffset, 0),
       "{HDR\r\n" + shipped.first + std::string(AdditionHeading) + " " + end},
      {"user entry", Doc(userName, userEntryOffset, static_cast<long long>(userEntry.size())),
       "{HDR\r\n" + userEntry + end},
      {"user entry of length 0", Doc(userName, 0, 0), "{HDR\r\n" + end},
      {"offset past the end of the file", Doc(mainName, 10'000'000, 50), "{HDR\r\n" + end},
      {"length past the end of the file", Doc(userName, additionOffset, 5000), "{HDR\r\n" + addition + end},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.doc.has_value()) << c.what;
    EXPECT_EQ(*c.doc, c.expected) << c.what;
  }
}

TEST_F(DescriptionFileTest, ReadsAtMost31000Bytes) {
  std::optional<std::string> doc = Doc(mainName, shipped.secondOffset, 40000);
  ASSERT_TRUE(doc);
  EXPECT_EQ(*doc, "{HDR\r\n" + std::string(MaxDescriptionBytes, 'x') + "\\par \\par}\r\n");

  std::string longText = "{" + std::string(35000, 'u') + "}";
  WriteBytes(userName, ScrambleUserText(longText, false));
  doc = Doc(mainName, shipped.firstOffset, FirstLen(), userName, 0, 36000);
  ASSERT_TRUE(doc);
  EXPECT_EQ(*doc, "{HDR\r\n" + shipped.first + std::string(AdditionHeading) +
                      longText.substr(0, MaxDescriptionBytes) + " \\par \\par}\r\n");
}

TEST_F(DescriptionFileTest, NothingIsLoadedWhenAFileCannotBeRead) {
  EXPECT_FALSE(Doc((dir / "missing.tbo").string(), 513, 10));
  EXPECT_FALSE(Doc("", 0, 10));
  EXPECT_FALSE(Doc(dir.string(), 0, 10));          // opens, but cannot be read
  EXPECT_FALSE(Doc(userName, -1, 10));             // cannot be positioned
  // An addition file that opens but cannot be read or positioned fails the whole call.
  EXPECT_FALSE(Doc(mainName, shipped.firstOffset, FirstLen(), dir.string(), 0, 10));
  EXPECT_FALSE(Doc(mainName, shipped.firstOffset, FirstLen(), userName, -1, 10));
}

TEST_F(DescriptionFileTest, OnlyTheShippedFileNameSelectsTheShippedRule) {
  // The same shipped bytes read under another name are taken as a user file,
  // so they come back restored by the user rule, not as the plain fragment.
  fs::copy_file(mainName, dir / "copy.tbo");
  std::optional<std::string> doc = Doc((dir / "copy.tbo").string(), shipped.firstOffset, FirstLen());
  ASSERT_TRUE(doc);
  EXPECT_NE(*doc, "{HDR\r\n" + shipped.first + "\\par \\par}\r\n");
}

// The user description file a window holds open from its load on: its
// texts are read from it, also after another copy has put a new file of the
// same size under its name, whose bytes at the same offsets are other texts.
TEST_F(DescriptionFileTest, AHeldUserFileIsReadInPlaceOfTheFileItsNameGivesNow) {
  RegularFile held;
  ASSERT_EQ(held.Open(userName), RegularFileStatus::Ok);
  const std::string other = "{\\f60 some text}";  // as long as the user entry's text
  const std::string otherAddition = "{\\f60\\fs22 my pear}";
  ASSERT_EQ(other.size(), userEntry.size());
  ASSERT_EQ(otherAddition.size(), addition.size());
  const std::string replacement = (dir / "replacement").string();
  WriteBytes(replacement, ScrambleUserText(other, false) + ScrambleUserText(otherAddition, false));
  fs::rename(replacement, userName);
  const HeldRegularFile file{&held, RegularFileStatus::Ok};
  const auto len = static_cast<long long>(userEntry.size());
  const auto addLen = static_cast<long long>(addition.size());
  const std::string end = "\\par \\par}\r\n";
  EXPECT_EQ(DescriptionDocument("{HDR", userName, 0, len, "", 0, 0, mainName, &file), "{HDR\r\n" + userEntry + end);
  EXPECT_EQ(DescriptionDocument("{HDR", mainName, shipped.firstOffset, FirstLen(), userName, additionOffset, addLen,
                                mainName, &file),
            "{HDR\r\n" + shipped.first + std::string(AdditionHeading) + addition + " " + end);
  // By name, the new file.
  EXPECT_EQ(Doc(userName, 0, len), "{HDR\r\n" + other + end);
  // A user file that was missing when it was to be held has no texts; one
  // that was there but no plain file reads as one that cannot be read.
  const HeldRegularFile missing{nullptr, RegularFileStatus::Missing};
  const HeldRegularFile refused{nullptr, RegularFileStatus::NotRegular};
  EXPECT_FALSE(DescriptionDocument("{HDR", userName, 0, len, "", 0, 0, mainName, &missing));
  EXPECT_EQ(DescriptionDocument("{HDR", mainName, shipped.firstOffset, FirstLen(), userName, 0, 5, mainName, &missing),
            "{HDR\r\n" + shipped.first + end);
  EXPECT_FALSE(DescriptionDocument("{HDR", mainName, shipped.firstOffset, FirstLen(), userName, 0, 5, mainName, &refused));
}

}  // namespace
