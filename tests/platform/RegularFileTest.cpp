/*
 * Tests ReadRegularFile and RegularFile in a scratch directory made for each test. Plain files,
 * and symbolic links to them, must be read byte for byte. FIFOs, devices, directories and links to
 * devices must be refused as NotRegular, and paths that do not exist, dangling links and the empty
 * path as Missing. Files over the limit give TooLarge and unreadable files give Failed. Each
 * refusal must leave the output string empty, even when it held text before the call.
 */
#include "platform/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and remove_all clears what an earlier run with the
    // same id left behind.
    dir_ = fs::temp_directory_path() / ("norvika-regular-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(RegularFileTest, ReadsPlainFilesAndLinksToThem) {
  // Passing the length keeps the embedded NUL and the byte after it, which a C-string constructor
  // would drop.
  const fs::path p = Write("a.tbo", std::string("line\r\n\0\xE1", 8));
  fs::create_symlink(p, dir_ / "link.tbo");
  for (const fs::path& path : {p, dir_ / "link.tbo"}) {
    std::string bytes;
    ASSERT_EQ(ReadRegularFile(path, bytes), RegularFileStatus::Ok);
    EXPECT_EQ(bytes, std::string("line\r\n\0\xE1", 8));
  }
  // Starting from non-empty text shows the read replaces the output rather than appending to it.
  std::string bytes = "stale";
  EXPECT_EQ(ReadRegularFile(Write("empty", ""), bytes), RegularFileStatus::Ok);
  EXPECT_TRUE(bytes.empty());
}

// Each of these once hung the start-up or filled the memory.
TEST_F(RegularFileTest, RefusesWhatIsNotAPlainFileWithoutBlocking) {
  // Opening a FIFO for reading waits for a writer, so refusing it shows the check happens without
  // blocking.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // /dev/zero never ends, so reading it through the link would fill memory.
  fs::create_symlink("/dev/zero", dir_ / "zero");
  fs::create_symlink(dir_ / "nothing", dir_ / "dangling");
  fs::create_directory(dir_ / "folder");
  const struct {
    fs::path path;
    RegularFileStatus want;
  } cases[] = {
      {dir_ / "fifo", RegularFileStatus::NotRegular},   {dir_ / "zero", RegularFileStatus::NotRegular},
      {"/dev/null", RegularFileStatus::NotRegular},     {dir_ / "folder", RegularFileStatus::NotRegular},
      {dir_ / "dangling", RegularFileStatus::Missing},  {dir_ / "none", RegularFileStatus::Missing},
      {dir_ / "none" / "x", RegularFileStatus::Missing}, {"", RegularFileStatus::Missing},
  };
  for (const auto& c : cases) {
    std::string bytes = "stale";
    EXPECT_EQ(ReadRegularFile(c.path, bytes), c.want) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
}

TEST_F(RegularFileTest, RefusesAFileLargerThanItsLimit) {
  const fs::path p = Write("big", std::string(100, 'x'));
  std::string bytes;
  // The limit is inclusive: 100 bytes fail with a limit of 99 and pass with a limit of 100.
  EXPECT_EQ(ReadRegularFile(p, bytes, 99), RegularFileStatus::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadRegularFile(p, bytes, 100), RegularFileStatus::Ok);
  EXPECT_EQ(bytes.size(), 100u);

  // Grown after the open: the read stops one byte past the limit.
  RegularFile file;
  ASSERT_EQ(file.Open(p, 150), RegularFileStatus::Ok);
  EXPECT_EQ(file.Size(), 100u);
  // The file grows to 200 bytes after Open, while Size still reports the 100 it had at open time.
  std::ofstream(p, std::ios::binary | std::ios::app) << std::string(100, 'y');
  EXPECT_EQ(file.ReadAll(bytes, 150), RegularFileStatus::TooLarge);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(RegularFileTest, UnreadableFileFails) {
  // Root ignores permission bits, so the Failed case cannot be produced.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const fs::path p = Write("locked", "x");
  fs::permissions(p, fs::perms::none);
  std::string bytes;
  EXPECT_EQ(ReadRegularFile(p, bytes), RegularFileStatus::Failed);
}

}  // namespace
