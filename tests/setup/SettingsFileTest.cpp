// The settings file: where the start-up finds it, what its line does to the
// user paths, and how it is rewritten.
#include "setup/SettingsFile.h"

#include "data/FileNames.h"
#include "tests/setup/SetupFixture.h"

using namespace setupfx;

namespace {

struct LookupCase {
  const char* name;
  const char* inConfig;  // nullptr: no file there
  const char* inHome;
  const char* expectFile;  // "config", "home" or ""
  const char* expectFolder;  // relative to the test root, "" for none
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class SettingsLookup : public SetupTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SettingsLookup, FindsTheFileAndSetsThePathsFromItsFirstLine) {
  const LookupCase& c = GetParam();
  auto line = [&](const char* l) { return l[0] ? (root / l).string() + "\r\nsecond line\r\n" : std::string(); };
  if (c.inConfig) Write(config / "Norvika.ini", line(c.inConfig));
  if (c.inHome) Write(home / "Norvika.ini", line(c.inHome));
  SetStartupUserPaths(AppDir);
  const std::string file = std::string(c.expectFile) == "config" ? (config / "Norvika.ini").string()
                           : std::string(c.expectFile) == "home" ? (home / "Norvika.ini").string()
                                                                 : std::string();
  EXPECT_EQ(SettingsFile, file);
  if (c.expectFolder[0]) {
    const std::string f = (root / c.expectFolder).string();
    EXPECT_EQ(CustomIndexFile, f + "/NorvikaIC.tbo");
    EXPECT_EQ(CustomGreekIndexFile, f + "/NorvikaHIC.tbo");
    EXPECT_EQ(CustomDescrFile, f + "/NorvikaC.tbo");
    EXPECT_EQ(TempIndexFile, f + "/tempi.tbo");
    EXPECT_EQ(TempGreekIndexFile, f + "/tempigr.tbo");
    EXPECT_EQ(TempDescrFile, f + "/templex.tbo");
  } else {
    EXPECT_EQ(CustomIndexFile, "");
    EXPECT_EQ(TempDescrFile, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsLookup,
    ::testing::Values(LookupCase{"none", nullptr, nullptr, "", ""},
                      LookupCase{"configOnly", "mine", nullptr, "config", "mine"},
                      LookupCase{"homeOnly", nullptr, "athome", "home", "athome"},
                      LookupCase{"configWins", "mine", "athome", "config", "mine"},
                      // A folder that does not exist is not tested at start-up.
                      LookupCase{"missingFolderKept", "gone/away", nullptr, "config", "gone/away"},
                      LookupCase{"emptyLine", "", "athome", "config", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, ProgramDataFolderWinsAndNoSettingsFileIsLookedFor) {
  Write(medium / "Data/NorvikaC.tbo", "");
  Write(config / "Norvika.ini", (root / "elsewhere").string() + "\r\n");
  SetStartupUserPaths(AppDir);
  EXPECT_EQ(SettingsFile, "");
  EXPECT_EQ(CustomIndexFile, medium.string() + "/Data/NorvikaIC.tbo");
}

TEST_F(SetupTest, TrailingSeparatorAndGreekLineAreUsedUnchanged) {
  // The file is Windows-1253; the paths are the file system's UTF-8.
  Write(config / "Norvika.ini", cp1253::FromUtf8((root / "Λήμματα μου").string() + "/") + "\r\n");
  SetStartupUserPaths(AppDir);
  EXPECT_EQ(CustomIndexFile, (root / "Λήμματα μου").string() + "//NorvikaIC.tbo");
}

TEST_F(SetupTest, WriteCreatesTheFileInTheConfigurationFolderInWindows1253) {
  const std::string folder = (root / "Τα λήμματά μου").string();
  WriteSettingsLine(folder);
  EXPECT_EQ(SettingsFile, (config / "Norvika.ini").string());
  EXPECT_EQ(Settings(), cp1253::FromUtf8(folder) + "\r\n");
  EXPECT_EQ(ReadSettingsLine(SettingsFile), folder);
}

// Windows-1253 has no "é": its '?' would name another folder, and the
// user's entries would not be found at the next start.
TEST_F(SetupTest, AFolderTheCodePageCannotHoldIsKeptInTheFileSystemsBytes) {
  const std::string folder = (root / "Renée/Λήμματα").string();
  fs::create_directories(folder);
  WriteSettingsLine(folder);
  EXPECT_EQ(Settings(), folder + "\r\n");
  SettingsFile.clear();
  SetStartupUserPaths(AppDir);
  EXPECT_EQ(CustomIndexFile, folder + "/NorvikaIC.tbo");
}

TEST_F(SetupTest, WriteWithAnEmptyLineKeepsTheFirstLineAndDropsTheRest) {
  Write(config / "Norvika.ini", "/first\r\n/second\r\n");
  SettingsFile = (config / "Norvika.ini").string();
  WriteSettingsLine("");
  EXPECT_EQ(Settings(), "/first\r\n");
  WriteSettingsLine("/third");
  EXPECT_EQ(Settings(), "/third\r\n");
}

TEST_F(SetupTest, WriteWithAnEmptyLineOnAMissingFileLeavesAnEmptyFile) {
  WriteSettingsLine("");
  EXPECT_TRUE(fs::is_regular_file(config / "Norvika.ini"));
  EXPECT_EQ(Settings(), "");
}

TEST_F(SetupTest, WriteFallsBackToTheHomeFolderWhenTheConfigurationFolderCannotBeMade) {
  Write(config, "a file where the folder should be");
  WriteSettingsLine("/chosen");
  EXPECT_EQ(SettingsFile, (home / "Norvika.ini").string());
  EXPECT_EQ(Read(home / "Norvika.ini"), "/chosen\r\n");
  // And the start-up of the next run finds it there.
  SettingsFile.clear();
  SetStartupUserPaths(AppDir);
  EXPECT_EQ(CustomIndexFile, "/chosen/NorvikaIC.tbo");
}

// One line holds one folder: a line with a line break would be read back as
// another folder, so it is not written and the file keeps its line.
TEST_F(SetupTest, ALineWithALineBreakIsNotWritten) {
  for (const std::string bad : {"/tmp/a/nl\nx", "/tmp/a/cr\rx", "/tmp/a/crlf\r\nx", "/tmp/ends\n", "\r"}) {
    WriteSettingsLine("/remembered");
    WriteSettingsLine(bad);
    EXPECT_EQ(Settings(), "/remembered\r\n") << bad;
  }
}

// An empty line keeps the old one: a name kept whole over two lines stays
// whole, rather than cut down to its first line.
TEST_F(SetupTest, WriteWithAnEmptyLineKeepsANameWithALineBreakWhole) {
  const std::string folder = (root / "a/nl\nx").string();
  fs::create_directories(folder);
  Write(config / "Norvika.ini", folder + "\r\n");
  SettingsFile = (config / "Norvika.ini").string();
  WriteSettingsLine("");
  EXPECT_EQ(Settings(), folder + "\r\n");
  EXPECT_EQ(ReadSettingsLine(SettingsFile), folder);
}

struct StoredCase {
  const char* name;
  std::string text;    // the file's bytes; "@" stands for the test root
  std::string folder;  // a folder made beforehand under the root, "" for none
  std::string read;    // what the read gives, "@" for the root
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class SettingsRead : public SetupTest, public ::testing::WithParamInterface<StoredCase> {};

// A name with a line break, written whole by something else, is read whole
// when it is a folder; its first line alone, another folder, never is.
TEST_P(SettingsRead, NeverNamesAFolderCutFromTheOneWritten) {
  const StoredCase& c = GetParam();
  auto at = [&](std::string t) {
    for (size_t i; (i = t.find('@')) != std::string::npos;) t.replace(i, 1, root.string());
    return t;
  };
  fs::create_directories(root / "a/nl");  // the first line's folder is there
  fs::create_directories(root / "a/cr");
  if (!c.folder.empty()) fs::create_directories(root / c.folder);
  Write(config / "Norvika.ini", at(c.text));
  EXPECT_EQ(ReadSettingsLine((config / "Norvika.ini").string()), at(c.read));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRead,
    ::testing::Values(StoredCase{"oneLine", "@/a/nl\r\n", "", "@/a/nl"},
                      StoredCase{"noLineEnd", "@/a/nl", "", "@/a/nl"},
                      StoredCase{"lineFeedAlone", "@/a/nl\n", "", "@/a/nl"},
                      StoredCase{"blankLinesAfter", "@/a/nl\r\n\r\n\r\n", "", "@/a/nl"},
                      StoredCase{"lineFeedInTheName", "@/a/nl\nx\r\n", "a/nl\nx", "@/a/nl\nx"},
                      StoredCase{"lineFeedInAGoneName", "@/a/nl\nx\r\n", "", ""},
                      StoredCase{"carriageReturnInTheName", "@/a/cr\rx\r\n", "a/cr\rx", "@/a/cr\rx"},
                      StoredCase{"carriageReturnInAGoneName", "@/a/cr\rx\r\n", "", ""},
                      StoredCase{"carriageReturnEndsTheName", "@/a/cr\r\r\n", "a/cr\r", "@/a/cr\r"},
                      StoredCase{"carriageReturnEndsAGoneName", "@/a/cr\r\r\n", "", ""},
                      StoredCase{"lineFeedEndsAGoneName", "@/a/nl\n\r\n", "", ""},
                      StoredCase{"bothInTheName", "@/a/nl\r\nx\r\n", "a/nl\r\nx", "@/a/nl\r\nx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, WriteNeverThrowsWhenNoPlaceCanBeWritten) {
  Write(config, "file");
  SettingsFile = (root / "no/such/folder/Norvika.ini").string();
  ::setenv("HOME", (root / "no/such/home").c_str(), 1);
  EXPECT_NO_THROW(WriteSettingsLine("/chosen"));
}

}  // namespace
