/*
 * Checks that the reader, ReadTextLines and TextLineCursor split the same bytes into the same
 * lines. CR, LF and CR LF each end a line, a byte 0x1a ends the text, and NUL bytes stay inside a
 * line. Writing ends every line with CR LF, and a missing file or folder is reported.
 */
#include "data/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TextFile : public ::testing::Test {
 protected:
  fs::path dir_;
  void SetUp() override {
    // The name joins the run's random seed and the test's name, so each test gets its own scratch
    // folder; TearDown removes it again.
    dir_ = fs::temp_directory_path() / ("norvika-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& bytes) {
    // Every call writes the same f.txt, so each case overwrites the one before.
    fs::path p = dir_ / "f.txt";
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::vector<std::string> ReadByLine(const fs::path& p) {
    TextFileReader r;
    EXPECT_TRUE(r.Open(p));
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    return lines;
  }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(TextFile, LineEndsAndCtrlZ) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"\n\r", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\nb\x1a" "c\r\nd", {"a", "b"}},
      {"a\r\n\x1a", {"a"}},
      {std::string("x\0y\r\nz", 6), {std::string("x\0y", 3), "z"}},
  };
  // Each case is read three ways: line by line from the file, whole from the file, and from
  // memory. All three must agree.
  for (const auto& c : cases) {
    const fs::path p = Write(c.bytes);
    EXPECT_EQ(ReadByLine(p), c.lines) << c.bytes;
    Lines whole;
    ASSERT_TRUE(ReadTextLines(p, whole));
    EXPECT_EQ(whole, c.lines) << c.bytes;
    Lines fromMemory;
    TextLineCursor cursor(c.bytes);
    std::string_view v;
    while (cursor.Next(v)) fromMemory.emplace_back(v);
    EXPECT_EQ(fromMemory, c.lines) << c.bytes;
  }
}

TEST_F(TextFile, LinesLongerThanABlockAndCrLfSplitAcrossBlocks) {
  // The reader takes 1 MiB blocks: put a CR as the block's last byte and its LF
  // as the next block's first, and a line that spans three blocks.
  const size_t block = 1 << 20;
  // The 'a' run is block - 1 bytes, so its CR lands at index block - 1, the first block's last
  // byte, and the LF at index block. The 'b' run then fills indices block + 1 through 3 * block +
  // 5, which touches three blocks.
  std::string bytes(block - 1, 'a');
  bytes += "\r\n";
  bytes += std::string(2 * block + 5, 'b');
  bytes += "\r\nend";
  const Lines expected = {std::string(block - 1, 'a'), std::string(2 * block + 5, 'b'), "end"};
  const fs::path p = Write(bytes);
  EXPECT_EQ(ReadByLine(p), expected);
  Lines whole;
  ASSERT_TRUE(ReadTextLines(p, whole));
  EXPECT_EQ(whole, expected);
}

TEST_F(TextFile, WriteEndsEveryLineWithCrLfAndReadsBack) {
  const fs::path p = dir_ / "w.txt";
  const Lines lines = {"one", "", "\xe1\xe2\xe3"};
  WriteTextLines(p, lines);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(p, bytes));
  EXPECT_EQ(bytes, "one\r\n\r\n\xe1\xe2\xe3\r\n");
  Lines back;
  ASSERT_TRUE(ReadTextLines(p, back));
  EXPECT_EQ(back, lines);
  // An empty list gives an empty file, with no lone CR LF.
  WriteTextLines(p, {});
  ASSERT_TRUE(ReadFileBytes(p, bytes));
  EXPECT_EQ(bytes, "");
}

TEST_F(TextFile, MissingFilesAndFoldersAreReported) {
  TextFileReader r;
  // A failed Open leaves the reader closed, and ReadLine on it returns false.
  EXPECT_FALSE(r.Open(dir_ / "none.txt"));
  EXPECT_FALSE(r.IsOpen());
  std::string line;
  EXPECT_FALSE(r.ReadLine(line));
  Lines lines;
  EXPECT_FALSE(ReadTextLines(dir_ / "none.txt", lines));
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(dir_ / "none.txt", bytes));
  // Writing does not create missing folders; it throws instead.
  EXPECT_THROW(WriteTextLines(dir_ / "no" / "such" / "w.txt", {"x"}), std::runtime_error);
}
