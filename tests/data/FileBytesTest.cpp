/*
 * Checks that FileBytes::Read returns a whole file's bytes, an empty view for an empty file, and
 * false for a missing path or a folder, leaving the view empty after a miss. On Linux,
 * /proc/self/smaps must be read to its end, past 8192 bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/FileBytes.h"

namespace fs = std::filesystem;

TEST(FileBytes, ReadsWholeFilesAndNothingElse) {
  const fs::path dir = fs::temp_directory_path() / ("norvika-file-bytes-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string big(100000, 'x');
  // Every 97th byte is set to i % 251, so a misplaced or dropped chunk changes the content.
  for (size_t i = 0; i < big.size(); i += 97) big[i] = static_cast<char>(i % 251);
  std::ofstream(dir / "big", std::ios::binary) << big;
  std::ofstream(dir / "empty", std::ios::binary);

  FileBytes f;
  ASSERT_TRUE(f.Read(dir / "big"));
  EXPECT_EQ(f.View(), big);
  EXPECT_FALSE(f.ReadFailed());
  ASSERT_TRUE(f.Read(dir / "empty"));
  EXPECT_EQ(f.View(), "");
  EXPECT_FALSE(f.Read(dir / "missing"));
  EXPECT_EQ(f.View(), "");
  EXPECT_FALSE(f.Read(dir));  // a folder
  // A file whose size says nothing and that outgrows the first guess: read
  // to its end all the same.
  if (fs::exists("/proc/self/smaps")) {
    ASSERT_TRUE(f.Read("/proc/self/smaps"));
    EXPECT_GT(f.View().size(), 8192u);
    EXPECT_NE(f.View().rfind("VmFlags:"), std::string_view::npos);
  }
  fs::remove_all(dir);
}
