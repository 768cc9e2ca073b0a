// The folder check before an edit: which mode it asks in, and where the six
// user paths end up.
#include "setup/UserEntriesFolder.h"

#include <vector>

#include "setup/SettingsFile.h"
#include "tests/setup/SetupFixture.h"

using namespace setupfx;

namespace {

// Where the settings file points: None writes no file, EmptyLine writes an empty one,
// ExistingFolder writes a line naming a folder that is created, and MissingFolder writes the same
// line but leaves the folder uncreated.
enum class Settings { None, EmptyLine, ExistingFolder, MissingFolder };
// Medium writes the program file with mode 0555 (no write bits), Installed with 0755, and Missing
// writes no program file at all.
enum class Program { Medium, Installed, Missing };

struct EnsureCase {
  const char* name;
  Settings settings;
  Program program;
  bool userConfirms;
  // The callback must receive exactly this mode, once.
  const char* expectAsked;  // "" when the user is not asked
  bool expectOk;
  const char* expectFolder;  // "chosen", "settings", "appdata" or "" (paths emptied)
};
// Lets gtest name a failing case by its name rather than by its bytes.
void PrintTo(const EnsureCase& c, std::ostream* os) { *os << c.name; }

class EnsureFolder : public SetupTest, public ::testing::WithParamInterface<EnsureCase> {};

TEST_P(EnsureFolder, AsksOnlyWhenNeededAndSetsThePaths) {
  const EnsureCase& c = GetParam();
  // The chosen folder is created up front, so the folder the callback picks exists.
  const std::string chosen = (root / "chosen").string(), inSettings = (root / "remembered").string();
  fs::create_directories(chosen);
  if (c.program != Program::Missing) {
    Write(medium / "Norvika", "program");
    fs::permissions(medium / "Norvika", fs::perms(c.program == Program::Installed ? 0755 : 0555));
  }
  if (c.settings != Settings::None) {
    if (c.settings == Settings::ExistingFolder) fs::create_directories(inSettings);
    Write(config / "Norvika.ini", c.settings == Settings::EmptyLine ? "" : inSettings + "\r\n");
    // Set only when a settings file is written; otherwise SettingsFile stays as SetUp cleared it.
    SettingsFile = (config / "Norvika.ini").string();
  }
  // A user file of an earlier folder that is gone does not count.
  SetCustomPaths((root / "gone").string());
  std::vector<std::string> asked;
  // Each mode asked is recorded, and a confirmation sets CustomFolder to the chosen folder, as a
  // user's pick would.
  const bool ok = EnsureUserEntriesFolder(AppDir, [&](const std::string& mode) {
    asked.push_back(mode);
    if (c.userConfirms) CustomFolder = chosen;
    return c.userConfirms;
  });
  EXPECT_EQ(ok, c.expectOk);
  EXPECT_EQ(asked, c.expectAsked[0] ? std::vector<std::string>{c.expectAsked} : std::vector<std::string>{});
  const std::string e = c.expectFolder;
  // Maps expectFolder to a folder; "appdata" is AppDir plus "Data", e.g. root/medium/Data.
  const std::string folder = e == "chosen" ? chosen : e == "settings" ? inSettings : e == "appdata" ? AppDir + "Data" : "";
  // An empty expected folder means both user paths must be emptied.
  EXPECT_EQ(CustomIndexFile, folder.empty() ? "" : folder + "/NorvikaIC.tbo");
  EXPECT_EQ(TempGreekIndexFile, folder.empty() ? "" : folder + "/tempigr.tbo");
}

// A refusal gives false with emptied paths; an installed program or an existing remembered folder
// is used without asking.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnsureFolder,
    ::testing::Values(
        EnsureCase{"mediumAsksNull", Settings::None, Program::Medium, true, "NULL", true, "chosen"},
        EnsureCase{"mediumCancelled", Settings::None, Program::Medium, false, "NULL", false, ""},
        EnsureCase{"missingProgramAsksNull", Settings::None, Program::Missing, true, "NULL", true, "chosen"},
        EnsureCase{"installedUsesItsData", Settings::None, Program::Installed, false, "", true, "appdata"},
        EnsureCase{"emptyLineAsksNull", Settings::EmptyLine, Program::Installed, true, "NULL", true, "chosen"},
        EnsureCase{"existingFolderTaken", Settings::ExistingFolder, Program::Medium, false, "", true, "settings"},
        EnsureCase{"missingFolderAsksInvalid", Settings::MissingFolder, Program::Medium, true, "INVALID", true,
                   "chosen"},
        EnsureCase{"invalidCancelled", Settings::MissingFolder, Program::Installed, false, "INVALID", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A NorvikaIC.tbo already in the current folder is enough even with an empty settings line; the
// paths stay on that folder.
TEST_F(SetupTest, AnExistingUserIndexFileIsEnoughAndNothingChanges) {
  Write(root / "mine/NorvikaIC.tbo", "");
  SetCustomPaths((root / "mine").string());
  Write(config / "Norvika.ini", "\r\n");
  SettingsFile = (config / "Norvika.ini").string();
  bool asked = false;
  // The callback both flags the call and confirms it.
  EXPECT_TRUE(EnsureUserEntriesFolder(AppDir, [&](const std::string&) { return asked = true; }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(CustomDescrFile, (root / "mine/NorvikaC.tbo").string());
}

TEST_F(SetupTest, AnErrorWhileAskingIsARefusal) {
  SetCustomPaths((root / "gone").string());
  // The exception must not escape; it counts as a refusal.
  EXPECT_FALSE(EnsureUserEntriesFolder(AppDir, [](const std::string&) -> bool { throw std::runtime_error("x"); }));
}

}  // namespace
