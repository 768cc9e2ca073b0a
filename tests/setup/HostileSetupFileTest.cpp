// A FIFO, a device, a folder or an oversized file where the settings file or
// the installation list belongs: refused at once, never waited on.
#include <memory>
#include <stdexcept>

#include "setup/Installation.h"
#include "setup/SettingsFile.h"
#include "tests/HostileFiles.h"
#include "tests/setup/SetupFixture.h"

using namespace setupfx;
using hostile::Case;

namespace {

class HostileSetupFile : public SetupTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The case's thing at `path`; a reader stuck on a FIFO there is freed
  // again while the test runs.
  void Place(const fs::path& path, std::uint64_t limit) {
    fs::create_directories(path.parent_path());
    hostile::Make(GetParam(), path, limit);
    if (fs::is_fifo(fs::symlink_status(path))) rescue_ = std::make_unique<hostile::FifoRescue>(path);
  }
  bool Refused() const { return GetParam().refusal != RegularFileStatus::Missing; }
  void TearDown() override {
    rescue_.reset();
    SetupTest::TearDown();
  }
  std::unique_ptr<hostile::FifoRescue> rescue_;
};

TEST_P(HostileSetupFile, TheSettingsLineCannotBeRead) {
  const fs::path settings = config / "Norvika.ini";
  Place(settings, MaxSettingsFileBytes);
  EXPECT_THROW(ReadSettingsLine(settings.string()), std::runtime_error);
  // The start-up asks for the folder and goes on without one.
  EXPECT_EQ(StartupUserFolder(AppDir), "");
}

// Saving a folder neither waits on the thing nor makes it something else; a
// regular file too large to be a settings file, found at the first save,
// becomes one.
TEST_P(HostileSetupFile, TheSettingsLineIsNotWrittenIntoIt) {
  const fs::path settings = config / "Norvika.ini";
  Place(settings, MaxSettingsFileBytes);
  const fs::file_type before = fs::symlink_status(settings).type();
  WriteSettingsLine("/somewhere");
  EXPECT_EQ(fs::symlink_status(settings).type(), before);
  if (before == fs::file_type::regular) {
    EXPECT_EQ(Settings(), "/somewhere\r\n");
  }
}

// A list that is there but refused stops the installation before the
// settings line; a dangling link is no list.
TEST_P(HostileSetupFile, TheInstallationListStopsTheInstallation) {
  MakeMedium("", false);
  Place(medium / InstallListFile, MaxInstallListSize);
  const fs::path target = root / "disk/Norvika";
  fs::create_directories(target / "Data");
  if (Refused()) {
    EXPECT_THROW(RunInstallation(AppDir, target.string()), std::runtime_error);
    EXPECT_FALSE(fs::exists(config / "Norvika.ini"));
  } else {
    EXPECT_TRUE(RunInstallation(AppDir, target.string()));
    EXPECT_EQ(Settings(), target.string() + "\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Things, HostileSetupFile, ::testing::ValuesIn(hostile::Cases()), hostile::CaseName);

}  // namespace
