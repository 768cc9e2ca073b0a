#pragma once
// A home and configuration folder of the test's own (so nothing touches the
// real home), a distribution folder in it, and the path globals reset.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Cp1253.h"
#include "setup/CustomPaths.h"
#include "setup/PelmarkLib.h"

namespace setupfx {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

inline unsigned Mode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class SetupTest : public ::testing::Test {
 protected:
  fs::path root, home, config, medium;

  void SetUp() override {
    static int serial = 0;
    root = fs::temp_directory_path() / ("norvika-setup-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(root);
    home = root / "home";
    config = home / ".config";  // not made: the settings code makes it
    medium = root / "medium";
    fs::create_directories(home);
    fs::create_directories(medium);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    SettingsFile.clear();
    CustomFolder.clear();
    ClearCustomPaths();
    AppDir = medium.string() + "/";
  }
  void TearDown() override {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(root, ec);
  }

  std::string Settings() const { return Read(config / "Norvika.ini"); }

  // The medium: the program file without write bits, the three data files,
  // content files and, when given, the installation list.
  void MakeMedium(const std::string& list = "", bool withList = true) {
    Write(medium / "Norvika", "#!/bin/sh\necho Norvika\n");
    fs::permissions(medium / "Norvika", fs::perms(0555));
    Write(medium / "Data/NorvikaI.tbo", "english index");
    Write(medium / "Data/NorvikaHI.tbo", "greek index");
    Write(medium / "Data/Norvika.tbo", "descriptions");
    Write(medium / "content/Norvika.htm", "<html>help</html>");
    Write(medium / "content/Preface.htm", "<html>preface</html>");
    Write(medium / "content/figs/fig1.bmp", "BM1");
    Write(medium / "content/figs/deep/fig2.bmp", "BM2");
    Write(medium / "content/unlisted.txt", "not for the disk");
    if (withList) Write(medium / "content/fil.tbo", list);
  }
};

}  // namespace setupfx
