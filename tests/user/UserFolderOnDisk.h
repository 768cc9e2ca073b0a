#pragma once
// A user-entries folder of its own on the disk for each test, for what only
// real files show: renames, locks held by another process, file modes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/user/UserFiles.h"

namespace ufx {

class UserFolderOnDisk : public ::testing::Test {
 protected:
  std::string dir;
  UserFilePaths paths;
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "userfolderXXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    dir = t;
    paths = UserFilePathsIn(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

}  // namespace ufx
