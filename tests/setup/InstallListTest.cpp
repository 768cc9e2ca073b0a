// The installation list as both the installation and the uninstallation read
// it: which folders and files each form of line names, what is refused, and
// the list file that cannot be read.
#include "setup/InstallList.h"

#include <sys/stat.h>

#include <fstream>
#include <set>

#include "tests/setup/SetupFixture.h"

using namespace setupfx;

namespace {

struct ListCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> folders, files;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Strings(const std::vector<fs::path>& paths) {
  std::vector<std::string> out;
  for (const fs::path& p : paths) out.push_back(p.string());
  return out;
}

class ParseList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ParseList, NamesTheFoldersAndFilesInOrder) {
  const ListCase& c = GetParam();
  const InstallList list = ParseInstallList(c.bytes);
  EXPECT_EQ(Strings(list.folders), c.folders);
  EXPECT_EQ(Strings(list.files), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseList,
    ::testing::Values(
        ListCase{"medium", "a.htm\r\n\r\nfigs\\\r\nf1.bmp\r\nfigs\\deep\\\r\nf2.bmp\r\n", {"figs", "figs/deep"},
                 {"a.htm", "figs/f1.bmp", "figs/deep/f2.bmp"}},
        ListCase{"forwardSlashesAndBareLineEnds", "figs/\nf1.bmp\rfigs/deep/\nf2.bmp", {"figs", "figs/deep"},
                 {"figs/f1.bmp", "figs/deep/f2.bmp"}},
        // A bare separator names no folder: the lines after it lie in the
        // content folder itself, the lines before it keep their folder.
        ListCase{"bareBackslash", "figs\\\r\nf1.bmp\r\n\\\r\na.htm\r\n/\r\nb.htm\r\n\\\\\r\nc.htm\r\n", {"figs"},
                 {"figs/f1.bmp", "a.htm", "b.htm", "c.htm"}},
        ListCase{"emptyAndDotParts", ".\\figs\\\\\r\n.\\f1.bmp\r\n.\\\r\na.htm\r\n.\r\n", {"figs"},
                 {"figs/f1.bmp", "a.htm"}},
        // The files under a refused folder would land in the wrong one.
        ListCase{"refusedFolder", "..\\evil\\\r\nx.txt\r\nfigs\\\r\nf1.bmp\r\n", {"figs"}, {"figs/f1.bmp"}},
        ListCase{"refusedFiles", "/etc/passwd\r\n\\\\server\\x\r\n..\\Data\\Norvika.tbo\r\na\\..\\..\\b\r\nok.htm\r\n",
                 {}, {"ok.htm"}},
        ListCase{"nulByte", std::string("bad\0name\r\nok.htm\r\n", 18), {}, {"ok.htm"}},
        ListCase{"namedTwice", "a.htm\r\na.htm\r\nfigs\\\r\nfigs\\\r\n", {"figs"}, {"a.htm"}},
        // Each name stays where it first stood, however it is spelt again.
        ListCase{"firstSeenOrder", "b.htm\r\na.htm\r\nb.htm\r\nfigs\\f.bmp\r\nc.htm\r\n.\\figs//f.bmp\r\na.htm\r\n"
                 "figs\\\r\nf.bmp\r\nx\\\r\n.\\figs\\\r\n",
                 {"figs", "x"}, {"b.htm", "a.htm", "figs/f.bmp", "c.htm"}},
        ListCase{"ctrlZEndsTheList", "a.htm\r\n\x1a" "b.htm\r\n", {}, {"a.htm"}},
        // Windows-1253 names come out in the file system's UTF-8.
        ListCase{"greek", "\xd0\xe9\xed\xe1\xea\xe5\xf2\\\r\n\xe1.htm\r\n", {"Πινακες"}, {"Πινακες/α.htm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Many names, most listed several times, in a scrambled order and under
// changing subfolders: every path comes out once, where it first stood.
TEST(ParseLongList, KeepsEachPathOnceWhereItFirstStood) {
  std::string bytes, folder;
  std::vector<std::string> folders, files;
  std::set<std::string> seenFolders, seenFiles;
  unsigned x = 12345;
  auto next = [&x](unsigned n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
  };
  for (int i = 0; i < 20000; ++i) {
    if (i % 100 == 0) {
      folder = "f" + std::to_string(next(7));
      bytes += folder + "\\\r\n";
      if (seenFolders.insert(folder).second) folders.push_back(folder);
    }
    const std::string name = std::to_string(next(3000)) + ".bmp";
    bytes += name + "\r\n";
    if (seenFiles.insert(folder + "/" + name).second) files.push_back(folder + "/" + name);
  }
  ASSERT_LT(files.size(), 19000u);  // names repeat
  const InstallList list = ParseInstallList(bytes);
  EXPECT_EQ(Strings(list.folders), folders);
  EXPECT_EQ(Strings(list.files), files);
}

class ReadList : public SetupTest {};

TEST_F(ReadList, APlainFileIsRead) {
  Write(root / "fil.tbo", "a.htm\r\nfigs\\\r\nf1.bmp\r\n");
  InstallList list;
  ASSERT_TRUE(ReadInstallList(root / "fil.tbo", list));
  EXPECT_EQ(Strings(list.files), (std::vector<std::string>{"a.htm", "figs/f1.bmp"}));
}

// Missing, a pipe (never waited on), a folder or more than a list can be:
// nothing is read, and nothing is named.
TEST_F(ReadList, WhatIsNoListIsNotRead) {
  Write(root / "big.tbo", std::string(MaxInstallListSize + 1, 'a'));
  ASSERT_EQ(::mkfifo((root / "pipe.tbo").c_str(), 0600), 0);
  fs::create_directory(root / "folder.tbo");
  for (const char* name : {"missing.tbo", "big.tbo", "pipe.tbo", "folder.tbo"}) {
    InstallList list;
    list.files = {"stale"};
    EXPECT_FALSE(ReadInstallList(root / name, list)) << name;
    EXPECT_TRUE(list.files.empty() && list.folders.empty()) << name;
  }
}

}  // namespace
