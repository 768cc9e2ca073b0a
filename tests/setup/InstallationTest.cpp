// Installing from the distribution folder into a folder on the disk: what is
// copied, what counts as a failed step, what is refused, and the desktop
// entry and settings line that follow.
#include "setup/Installation.h"

#include <cstdio>
#include <set>

#include "setup/PelmarkLib.h"
#include "setup/SettingsFile.h"
#include "tests/setup/SetupFixture.h"

using namespace setupfx;

namespace {

// Every file and folder under a folder, relative to it.
std::set<std::string> Tree(const fs::path& dir) {
  std::set<std::string> out;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
    out.insert(fs::relative(it->path(), dir).string() + (it->is_directory() && !it->is_symlink() ? "/" : ""));
  return out;
}

// desktop-file-validate's verdict: its exit status and what it printed.
std::pair<int, std::string> Validate(const fs::path& entry) {
  std::string out;
  FILE* p = ::popen(("desktop-file-validate '" + entry.string() + "' 2>&1").c_str(), "r");
  if (!p) return {-1, "cannot run desktop-file-validate"};
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int rc = ::pclose(p);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, out};
}

// The list in its medium form: Windows-1253, CR LF, subfolder lines ending
// in a backslash.
const std::string StandardList = "Norvika.htm\r\n\r\nPreface.htm\r\nfigs\\\r\nfig1.bmp\r\nfigs\\deep\\\r\nfig2.bmp\r\n";

const std::set<std::string> StandardTree = {
    "Norvika", "Data/", "Data/NorvikaI.tbo", "Data/NorvikaHI.tbo", "Data/Norvika.tbo", "content/",
    "content/Norvika.htm", "content/Preface.htm", "content/figs/", "content/figs/fig1.bmp", "content/figs/deep/",
    "content/figs/deep/fig2.bmp"};

class Install : public SetupTest {
 protected:
  fs::path target;
  void SetUp() override {
    SetupTest::SetUp();
    target = root / "disk/Norvika";
    fs::create_directories(target / "Data");  // the dialog makes these before installing
  }
  fs::path Desktop() const { return home / "Desktop"; }
};

TEST_F(Install, IntoANewFolderCopiesTheListedFilesAndWritesTheShortcutAndTheSettingsLine) {
  MakeMedium(StandardList);
  EXPECT_TRUE(RunInstallation(AppDir, target.string()));
  EXPECT_EQ(Tree(target), StandardTree);
  EXPECT_EQ(Read(target / "content/figs/deep/fig2.bmp"), "BM2");
  EXPECT_EQ(Read(target / "Data/Norvika.tbo"), "descriptions");
  // The installed program may be written by its owner (an installed copy)
  // and still runs.
  EXPECT_EQ(Mode(target / "Norvika"), 0755u);
  EXPECT_EQ(Settings(), target.string() + "\r\n");

  const fs::path entry = Desktop() / "Norvika.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry));
  EXPECT_TRUE(Mode(entry) & S_IXUSR);
  const std::string text = Read(entry);
  EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
  EXPECT_NE(text.find("Exec=\"" + target.string() + "/Norvika\"\n"), std::string::npos);
  EXPECT_NE(text.find("Path=" + target.string() + "\n"), std::string::npos);
  const auto [rc, said] = Validate(entry);
  EXPECT_EQ(rc, 0) << said;
}

TEST_F(Install, AgainIntoTheSameFolderOverwritesNothingAndSucceeds) {
  MakeMedium(StandardList);
  ASSERT_TRUE(RunInstallation(AppDir, target.string()));
  Write(target / "content/Preface.htm", "kept by the user");
  Write(target / "Data/NorvikaC.tbo", "the user's entries");
  Write(target / "Data/NorvikaI.tbo", "older index");
  fs::remove(Desktop() / "Norvika.desktop");
  WriteSettingsLine("/somewhere/else");
  EXPECT_TRUE(RunInstallation(AppDir, target.string()));
  EXPECT_EQ(Read(target / "content/Preface.htm"), "kept by the user");
  EXPECT_EQ(Read(target / "Data/NorvikaC.tbo"), "the user's entries");
  EXPECT_EQ(Read(target / "Data/NorvikaI.tbo"), "older index");
  EXPECT_TRUE(fs::exists(Desktop() / "Norvika.desktop"));
  EXPECT_EQ(Settings(), target.string() + "\r\n");
}

struct FailureCase {
  const char* name;
  std::string list;
  std::set<std::string> copied;    // content files that must be installed
  std::set<std::string> notThere;  // content paths that must not be installed
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class InstallFailures : public Install, public ::testing::WithParamInterface<FailureCase> {};

// Each list holds a bad line followed by good ones: the step fails, the
// rest still runs, and nothing lands outside the installation folder.
TEST_P(InstallFailures, AFailedLineFailsTheInstallationAndTheRestStillRuns) {
  const FailureCase& c = GetParam();
  MakeMedium(c.list);
  Write(root / "outside/secret.txt", "outside");
  fs::create_symlink(root / "outside", medium / "content/leads-out");
  fs::create_symlink(root / "outside/secret.txt", medium / "content/secret-link.txt");
  ASSERT_EQ(::mkfifo((medium / "content/pipe.htm").c_str(), 0644), 0);
  const auto outsideBefore = Tree(root / "outside");
  const auto rootBefore = Tree(root / "disk");
  EXPECT_FALSE(RunInstallation(AppDir, target.string()));
  for (const std::string& f : c.copied) EXPECT_TRUE(fs::is_regular_file(target / "content" / f)) << f;
  for (const std::string& f : c.notThere) EXPECT_FALSE(fs::exists(fs::symlink_status(target / "content" / f))) << f;
  EXPECT_EQ(Tree(root / "outside"), outsideBefore);
  EXPECT_FALSE(fs::exists(root / "evil"));
  EXPECT_FALSE(fs::exists(root / "disk/evil"));
  EXPECT_TRUE(fs::is_regular_file(target / "Norvika"));
  // The dictionary that was installed starts: the desktop entry and the
  // settings line name it, though the installation says it failed.
  EXPECT_TRUE(fs::exists(Desktop() / "Norvika.desktop"));
  EXPECT_EQ(Settings(), target.string() + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InstallFailures,
    ::testing::Values(
        FailureCase{"missingFile", "Norvika.htm\r\nno-such.htm\r\nPreface.htm\r\n", {"Norvika.htm", "Preface.htm"},
                    {"no-such.htm"}},
        FailureCase{"parentNotListed", "figs\\deep\\\r\nfig2.bmp\r\nfigs\\\r\nfig1.bmp\r\n", {"figs/fig1.bmp"},
                    {"figs/deep/fig2.bmp"}},
        FailureCase{"absolutePath", "/etc/hostname\r\nPreface.htm\r\n", {"Preface.htm"}, {"etc", "hostname"}},
        FailureCase{"dotDotFile", "../Data/Norvika.tbo\r\n..\\..\\medium\\Norvika\r\nPreface.htm\r\n",
                    {"Preface.htm"}, {"Norvika.tbo"}},
        // A subfolder line that names no folder: refused alone, and the
        // lines after it lie in the content folder itself.
        FailureCase{"bareBackslash", "figs\\\r\nfig1.bmp\r\n\\\r\nPreface.htm\r\n/\r\nNorvika.htm\r\n",
                    {"figs/fig1.bmp", "Preface.htm", "Norvika.htm"}, {"figs/Preface.htm"}},
        FailureCase{"dotDotFolder", "..\\..\\..\\evil\\\r\nx.txt\r\nfigs\\\r\nfig1.bmp\r\n", {"figs/fig1.bmp"},
                    {"x.txt"}},
        FailureCase{"folderLinkLeadsOut", "leads-out\\\r\nsecret.txt\r\nPreface.htm\r\n", {},
                    {"leads-out/secret.txt"}},
        FailureCase{"fileLinkLeadsOut", "secret-link.txt\r\nPreface.htm\r\n", {"Preface.htm"},
                    {"secret-link.txt"}},
        // A pipe is no file to copy, and waiting on it would hold the
        // installation forever.
        FailureCase{"pipe", "pipe.htm\r\nPreface.htm\r\n", {"Preface.htm"}, {"pipe.htm"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TakenTargetCase {
  const char* name;
  const char* taken;  // the target's place under the installation folder
  enum { Folder, LinkToAProgram, NotRunnable } what;
};
void PrintTo(const TakenTargetCase& c, std::ostream* os) { *os << c.name; }

class InstallTakenTargets : public Install, public ::testing::WithParamInterface<TakenTargetCase> {};

// Something other than a plain file where a listed file goes: the copy
// cannot go there, and the step counts as done only over a plain file (the
// program one its owner may run). The installation fails and leaves what
// was there as it was. Without the program or a shipped data file neither a
// desktop entry nor the settings line names the folder; a content file
// missing leaves a dictionary that starts, and both name it.
TEST_P(InstallTakenTargets, FailTheInstallationAndNameOnlyADictionaryThatStarts) {
  const TakenTargetCase& c = GetParam();
  MakeMedium(StandardList);
  WriteSettingsLine("/remembered");
  const fs::path taken = target / c.taken;
  switch (c.what) {
    case TakenTargetCase::Folder:
      Write(taken / "NorvikaIC.tbo", "the user's entries");
      break;
    case TakenTargetCase::LinkToAProgram:
      Write(root / "elsewhere/Norvika", "#!/bin/sh\n");
      fs::permissions(root / "elsewhere/Norvika", fs::perms(0755));
      fs::create_symlink(root / "elsewhere/Norvika", taken);
      break;
    case TakenTargetCase::NotRunnable:
      Write(taken, "not a program");
      fs::permissions(taken, fs::perms(0644));
      break;
  }
  EXPECT_FALSE(RunInstallation(AppDir, target.string()));
  if (c.what == TakenTargetCase::Folder) {
    EXPECT_EQ(Tree(taken), (std::set<std::string>{"NorvikaIC.tbo"}));
    EXPECT_EQ(Read(taken / "NorvikaIC.tbo"), "the user's entries");
  }
  if (c.what == TakenTargetCase::LinkToAProgram) EXPECT_TRUE(fs::is_symlink(taken));
  if (c.what == TakenTargetCase::NotRunnable) EXPECT_EQ(Mode(taken), 0644u);
  // The other files are installed all the same.
  for (const char* f : {"Norvika", "Data/Norvika.tbo", "content/Norvika.htm", "content/figs/deep/fig2.bmp"})
    if (target / f != taken) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / f))) << f;
  const bool startable = std::string_view(c.taken).rfind("content/", 0) == 0;
  EXPECT_EQ(fs::exists(Desktop() / "Norvika.desktop"), startable);
  EXPECT_EQ(Settings(), startable ? target.string() + "\r\n" : "/remembered\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Places, InstallTakenTargets,
    ::testing::Values(TakenTargetCase{"programIsAFolder", "Norvika", TakenTargetCase::Folder},
                      TakenTargetCase{"shippedDataFileIsAFolder", "Data/Norvika.tbo", TakenTargetCase::Folder},
                      TakenTargetCase{"listedContentFileIsAFolder", "content/figs/fig1.bmp", TakenTargetCase::Folder},
                      TakenTargetCase{"programIsALinkToAProgram", "Norvika", TakenTargetCase::LinkToAProgram},
                      TakenTargetCase{"programCannotBeRun", "Norvika", TakenTargetCase::NotRunnable}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedFolderCase {
  const char* name;
  std::string chosen;  // under the test root ("@" is the root itself), or absolute
  std::string made;    // a folder made beforehand under the root, "" for none
  std::string link;    // a link to `made` made beforehand under the root, "" for none
};
void PrintTo(const RefusedFolderCase& c, std::ostream* os) { *os << c.name; }

class InstallRefusedFolders : public Install, public ::testing::WithParamInterface<RefusedFolderCase> {};

// The folders the uninstallation refuses (the root, the home folder, one
// that holds it or the desktop), and those whose name or the name they lead
// to holds a line break, which the one-line settings file cannot hold: each
// is refused before anything is made, and nothing names it afterwards.
TEST_P(InstallRefusedFolders, AreRefusedBeforeAnythingIsMade) {
  const RefusedFolderCase& c = GetParam();
  MakeMedium(StandardList);
  // The desktop lies outside the home folder, so that a folder may hold it
  // and not the home folder.
  Write(config / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + (root / "shared/Desktop").string() + "\"\n");
  ASSERT_EQ(GetDesktopFolder(), (root / "shared/Desktop").string());
  fs::create_directories(root / "shared/Desktop");
  WriteSettingsLine("/remembered");
  if (!c.made.empty()) fs::create_directories(root / c.made);
  if (!c.link.empty()) fs::create_directory_symlink(root / c.made, root / c.link);
  const std::string chosen =
      c.chosen.front() == '/' ? c.chosen : c.chosen == "@" ? root.string() : (root / c.chosen).string();
  const auto before = Tree(root);
  EXPECT_FALSE(InstallableFolder(chosen));
  EXPECT_FALSE(RunInstallation(AppDir, chosen));
  EXPECT_EQ(Tree(root), before);
  EXPECT_EQ(Settings(), "/remembered\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstallRefusedFolders,
    ::testing::Values(RefusedFolderCase{"theRoot", "/", "", ""},
                      RefusedFolderCase{"theHomeFolder", "home", "", ""},
                      RefusedFolderCase{"theHomeFolderWithASeparator", "home/", "", ""},
                      RefusedFolderCase{"aLinkToTheHomeFolder", "my-home", "home", "my-home"},
                      RefusedFolderCase{"aFolderThatHoldsTheHomeFolder", "@", "", ""},
                      RefusedFolderCase{"theDesktopFolder", "shared/Desktop", "", ""},
                      RefusedFolderCase{"aFolderThatHoldsTheDesktopFolder", "shared", "", ""},
                      RefusedFolderCase{"lineFeedInTheLastPart", "disk/nl\nx", "", ""},
                      RefusedFolderCase{"carriageReturnInTheLastPart", "disk/cr\rx", "", ""},
                      RefusedFolderCase{"lineFeedInAnInnerPart", "disk/in\ner/Norvika", "", ""},
                      RefusedFolderCase{"carriageReturnInAnInnerPart", "disk/in\rer/Norvika", "disk/in\rer", ""},
                      RefusedFolderCase{"behindALink", "disk/plain/Norvika", "disk/a\nb", "disk/plain"},
                      RefusedFolderCase{"aLinkThatIsTheFolder", "disk/plain", "disk/a\rb", "disk/plain"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Install, AFolderBesideTheHomeFolderAndTheDesktopIsInstallable) {
  // Neither the home folder's parent's other folders nor a folder named
  // like the home folder hold it.
  EXPECT_TRUE(InstallableFolder((root / "homework").string()));
  EXPECT_TRUE(InstallableFolder((home / "Norvika").string()));
  EXPECT_TRUE(InstallableFolder((home / "Desktop/Norvika").string()));
}

TEST_F(Install, LinksInTheInstallationFolderAreNotFollowedOut) {
  MakeMedium("Norvika.htm\r\nfigs\\\r\nfig1.bmp\r\n");
  fs::create_directories(root / "outside");
  fs::create_directories(target / "content");
  // A dangling link where a file goes, and a folder link where a folder goes.
  fs::create_symlink(root / "outside/planted.htm", target / "content/Norvika.htm");
  fs::create_symlink(root / "outside", target / "content/figs");
  EXPECT_FALSE(RunInstallation(AppDir, target.string()));
  EXPECT_TRUE(fs::is_empty(root / "outside"));
}

TEST_F(Install, WithoutTheListInstallsTheProgramAndItsDataAndSucceeds) {
  MakeMedium("", false);
  EXPECT_TRUE(RunInstallation(AppDir, target.string()));
  EXPECT_EQ(Tree(target), (std::set<std::string>{"Norvika", "Data/", "Data/NorvikaI.tbo", "Data/NorvikaHI.tbo",
                                                  "Data/Norvika.tbo", "content/"}));
}

TEST_F(Install, AListThatIsNoPlainFileStopsTheInstallationBeforeTheSettingsLine) {
  MakeMedium("", false);
  ASSERT_EQ(::mkfifo((medium / "content/fil.tbo").c_str(), 0644), 0);
  EXPECT_THROW(RunInstallation(AppDir, target.string()), std::runtime_error);
  EXPECT_FALSE(fs::exists(config / "Norvika.ini"));
}

TEST_F(Install, AMissingProgramOrDataFileFailsTheInstallation) {
  MakeMedium(StandardList);
  fs::remove(medium / "Data/NorvikaHI.tbo");
  EXPECT_FALSE(RunInstallation(AppDir, target.string()));
  EXPECT_TRUE(fs::is_regular_file(target / "content/figs/deep/fig2.bmp"));
}

TEST_F(Install, AShortcutThatCannotBeWrittenStopsBeforeTheSettingsLine) {
  MakeMedium(StandardList);
  WriteSettingsLine("/remembered");
  Write(Desktop(), "a file where the desktop folder should be");
  EXPECT_THROW(RunInstallation(AppDir, target.string()), std::runtime_error);
  EXPECT_EQ(Tree(target), StandardTree);
  EXPECT_EQ(Settings(), "/remembered\r\n");
}

TEST_F(Install, AFolderWithBlanksAndGreekLetters) {
  MakeMedium(StandardList);
  target = root / "disk/Τα προγράμματά μου/Λεξικό $HOME \"ναυτικό\" 100%";
  fs::create_directories(target / "Data");
  EXPECT_TRUE(RunInstallation(AppDir, target.string()));
  EXPECT_EQ(Tree(target), StandardTree);
  EXPECT_EQ(Settings(), cp1253::FromUtf8(target.string()) + "\r\n");
  SettingsFile.clear();
  SetStartupUserPaths(AppDir);
  EXPECT_EQ(CustomIndexFile, target.string() + "/NorvikaIC.tbo");
  const fs::path entry = Desktop() / "Norvika.desktop";
  EXPECT_NE(Read(entry).find("Exec=\"" + (root / "disk/Τα προγράμματά μου/").string() +
                             "Λεξικό \\\\$HOME \\\\\"ναυτικό\\\\\" 100%%/Norvika\"\n"),
            std::string::npos)
      << Read(entry);
  const auto [rc, said] = Validate(entry);
  EXPECT_EQ(rc, 0) << said;
}

struct NotUtf8Case {
  const char* name;
  std::string made;    // the folder made under disk/, in the file system's bytes
  std::string chosen;  // the folder chosen, under disk/
};
void PrintTo(const NotUtf8Case& c, std::ostream* os) { *os << c.name; }

class InstallNotUtf8 : public Install, public ::testing::WithParamInterface<NotUtf8Case> {};

// A desktop entry is UTF-8 text: a folder whose name is not, or that leads
// to one that is not, cannot be started from the desktop. It is refused
// before anything is copied, and nothing names it afterwards.
TEST_P(InstallNotUtf8, IsRefusedBeforeAnythingIsCopied) {
  const NotUtf8Case& c = GetParam();
  MakeMedium(StandardList);
  WriteSettingsLine("/remembered");
  const fs::path made = root / "disk" / c.made;
  fs::create_directories(made / "Data");
  if (c.chosen != c.made) fs::create_directory_symlink(made, root / "disk" / c.chosen);
  target = root / "disk" / c.chosen;
  EXPECT_FALSE(InstallableFolder(target.string()));
  EXPECT_FALSE(RunInstallation(AppDir, target.string()));
  EXPECT_EQ(Tree(made), (std::set<std::string>{"Data/"}));
  EXPECT_FALSE(fs::exists(Desktop() / "Norvika.desktop"));
  EXPECT_EQ(Settings(), "/remembered\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstallNotUtf8,
    ::testing::Values(NotUtf8Case{"latin1", "caf\xe9", "caf\xe9"},
                      NotUtf8Case{"insideALatin1Folder", "caf\xe9/Norvika", "caf\xe9/Norvika"},
                      NotUtf8Case{"cp1253Greek", "\xcb\xe5\xe1\xe9\xea\xfc", "\xcb\xe5\xe1\xe9\xea\xfc"},
                      NotUtf8Case{"linkToALatin1Folder", "caf\xe9", "cafe"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Install, UnicodeFolderNamesAreInstallable) {
  for (const std::string name : {"Norvika", "Λεξικό ναυτικό", "caf\xc3\xa9 \"$HOME\" 100%", "€ ≥ 𝄞"}) {
    fs::create_directories(root / "disk" / name);
    EXPECT_TRUE(InstallableFolder((root / "disk" / name).string())) << name;
    // Not made yet: the dialog asks before it makes the folder.
    EXPECT_TRUE(InstallableFolder((root / "disk" / name / "new").string())) << name;
  }
  EXPECT_FALSE(InstallableFolder((root / "disk/caf\xe9/new").string()));
}

TEST_F(Install, ATrailingSeparatorIsKeptInTheSettingsLine) {
  MakeMedium(StandardList);
  EXPECT_TRUE(RunInstallation(AppDir, target.string() + "/"));
  EXPECT_EQ(Settings(), target.string() + "/\r\n");
  EXPECT_TRUE(fs::is_regular_file(target / "content/figs/fig1.bmp"));
}

TEST_F(Install, AListInTheLinuxFormWithForwardSlashes) {
  MakeMedium("figs/\r\nfig1.bmp\r\nfigs/deep/\r\nfig2.bmp\r\n");
  EXPECT_TRUE(RunInstallation(AppDir, target.string()));
  EXPECT_TRUE(fs::is_regular_file(target / "content/figs/deep/fig2.bmp"));
}

}  // namespace
