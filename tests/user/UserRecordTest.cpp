// The commit record and the temporary files: a set is put in place only when
// each file is the size and has the checksum the record holds; a record of
// the earlier form (names alone) is finished only over a set that holds
// together; a record that cannot be read is told apart from none; temporary
// files are created anew and never written through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/user/UserFixture.h"

using namespace ufx;

namespace {

// A folder whose renames fail: a rewrite stops right after its record.
class NoRenames : public MemoryFiles {
 public:
  bool Blocked = true;
  bool Rename(const std::string& from, const std::string& to) override {
    if (Blocked) return false;
    return MemoryFiles::Rename(from, to);
  }
};

UserWriteStatus InsertInto(UserFileLayer& fs, const UserFilePaths& p, std::string en, std::string d) {
  return RewriteUserFiles(fs, p, [&](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), en, "", d); });
}

// Old set: one entry; new set, stopped before its renames: two entries.
struct Stopped {
  NoRenames fs;
  Model Old, New;
  Stopped() {
    fs.Blocked = false;
    EXPECT_EQ(InsertInto(fs, Paths(), "ba", "old text"), UserWriteStatus::Saved);
    Old = Read(Current(fs));
    fs.Blocked = true;
    EXPECT_EQ(InsertInto(fs, Paths(), "bb", "new text"), UserWriteStatus::Saved);
    fs.Blocked = false;
    EXPECT_TRUE(fs.Files.count(Paths().CommitRecord()));
    UserFiles next;
    next.Index = fs.Files[Paths().TempIndex];
    next.Descr = fs.Files[Paths().TempDescr];
    next.HasIndex = next.HasDescr = true;
    New = Read(next);
  }
};

void ExpectNoLeftovers(MemoryFiles& fs) {
  for (const std::string& p : {Paths().CommitRecord(), Paths().TempIndex, Paths().TempGreekIndex, Paths().TempDescr})
    EXPECT_FALSE(fs.Files.count(p)) << p;
}

TEST(UserRecord, CarriesEachFilesSizeAndChecksum) {
  Stopped s;
  const std::string record = s.fs.Files[Paths().CommitRecord()];
  const std::string index = s.fs.Files[Paths().TempIndex];
  EXPECT_EQ(record.substr(0, 14 + std::to_string(index.size()).size() + 1),
            "NorvikaIC.tbo " + std::to_string(index.size()) + " ");
  EXPECT_NE(record.find("\r\nNorvikaC.tbo "), std::string::npos);
  EXPECT_EQ(record.substr(record.size() - 5), "end\r\n");
  // Whole files are put in place.
  EXPECT_TRUE(RecoverUserFiles(s.fs, Paths()).Clean);
  EXPECT_TRUE(Read(Current(s.fs)) == s.New);
  ExpectNoLeftovers(s.fs);
}

TEST(UserRecord, FilesNotAsRecordedAreForgottenAndTheOldSetStays) {
  const std::vector<std::pair<const char*, std::function<void(MemoryFiles&)>>> damages = {
      {"temporary index cut short", [](MemoryFiles& fs) { fs.Files[Paths().TempIndex].resize(50); }},
      {"temporary description one byte changed",
       [](MemoryFiles& fs) { fs.Files[Paths().TempDescr][3] ^= 1; }},
      {"temporary description grown", [](MemoryFiles& fs) { fs.Files[Paths().TempDescr] += "x"; }},
      {"temporary index gone and the old one unlike it", [](MemoryFiles& fs) { fs.Files.erase(Paths().TempIndex); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    Stopped s;
    const std::string oldIndex = s.fs.Files[Paths().Index], oldDescr = s.fs.Files[Paths().Descr];
    damage(s.fs);
    const UserFilesState state = RecoverUserFiles(s.fs, Paths());
    EXPECT_TRUE(state.Consistent);
    EXPECT_TRUE(state.Clean);
    EXPECT_EQ(s.fs.Files[Paths().Index], oldIndex);
    EXPECT_EQ(s.fs.Files[Paths().Descr], oldDescr);
    EXPECT_TRUE(Read(Current(s.fs)) == s.Old);
    ExpectNoLeftovers(s.fs);
  }
}

TEST(UserRecord, ARecordOfNamesAloneIsFinishedOnlyOverASetThatHoldsTogether) {
  {
    Stopped s;
    s.fs.Files[Paths().CommitRecord()] = "NorvikaIC.tbo\r\nNorvikaC.tbo\r\nend\r\n";
    EXPECT_TRUE(RecoverUserFiles(s.fs, Paths()).Clean);
    EXPECT_TRUE(Read(Current(s.fs)) == s.New);
    ExpectNoLeftovers(s.fs);
  }
  {
    Stopped s;
    s.fs.Files[Paths().CommitRecord()] = "NorvikaIC.tbo\r\nNorvikaC.tbo\r\nend\r\n";
    s.fs.Files[Paths().TempDescr].resize(s.fs.Files[Paths().TempDescr].size() - 4);
    EXPECT_TRUE(RecoverUserFiles(s.fs, Paths()).Clean);
    EXPECT_TRUE(Read(Current(s.fs)) == s.Old);
    ExpectNoLeftovers(s.fs);
  }
}

TEST(UserRecord, ALeftoverTemporaryFileGoesAtTheNextRewrite) {
  MemoryFiles fs;
  ASSERT_EQ(InsertInto(fs, Paths(), "ba", "text"), UserWriteStatus::Saved);
  fs.Files[Paths().TempGreekIndex] = "left from a rewrite forgotten";
  fs.Files[Paths().TempIndex] = "and this";
  // A change that writes no Greek index.
  ASSERT_EQ(InsertInto(fs, Paths(), "bb", "more"), UserWriteStatus::Saved);
  ExpectNoLeftovers(fs);
}

// ---------------------------------------------------------------- real files

UserFiles ReadFrom(UserFileLayer& fs, const UserFilePaths& p) {
  UserFiles f;
  EXPECT_EQ(ReadUserFiles(fs, p, f), UserWriteStatus::Saved);
  return f;
}

class UserFolder : public ::testing::Test {
 protected:
  std::string dir;
  UserFilePaths paths;
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "userrecXXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    dir = t;
    paths = UserFilePathsIn(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  static std::string Bytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(UserFolder, ARecordThatCannotBeReadIsToldApartFromNone) {
  ASSERT_EQ(InsertInto(SystemUserFiles(), paths, "ba", "text"), UserWriteStatus::Saved);
  EXPECT_FALSE(RecoverUserFiles(SystemUserFiles(), paths).RecordUnreadable);
  const std::string record = paths.CommitRecord();
  const std::vector<std::pair<const char*, std::function<void()>>> kinds = {
      {"a folder", [&] { std::filesystem::create_directory(record); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
      {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", record); }},
      {"larger than a record can be", [&] { std::ofstream(record, std::ios::binary) << std::string(5000, 'x'); }},
  };
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    make();
    const UserFilesState s = RecoverUserFiles(SystemUserFiles(), paths);
    EXPECT_TRUE(s.RecordUnreadable);
    EXPECT_FALSE(s.Consistent);
    EXPECT_FALSE(s.Clean);
    const std::string index = Bytes(paths.Index);
    EXPECT_EQ(InsertInto(SystemUserFiles(), paths, "bb", "more"), UserWriteStatus::NotSaved);
    EXPECT_EQ(Bytes(paths.Index), index);
    std::filesystem::remove_all(record);
  }
}

TEST_F(UserFolder, ATemporaryNameThatIsALinkIsNeverWrittenThrough) {
  const std::string elsewhere = dir + "/elsewhere.txt";
  std::ofstream(elsewhere, std::ios::binary) << "a file of the user's";
  std::filesystem::create_symlink(elsewhere, paths.TempIndex);
  std::filesystem::create_symlink(elsewhere, paths.TempDescr);
  ASSERT_EQ(InsertInto(SystemUserFiles(), paths, "ba", "text"), UserWriteStatus::Saved);
  EXPECT_EQ(Bytes(elsewhere), "a file of the user's");
  EXPECT_FALSE(std::filesystem::is_symlink(paths.Index));
  EXPECT_EQ(HeadwordOf(ReadFrom(SystemUserFiles(), paths), 31), "ba");
}

TEST_F(UserFolder, AUserFileThatIsNoPlainFileStopsTheSave) {
  ASSERT_EQ(InsertInto(SystemUserFiles(), paths, "ba", "text"), UserWriteStatus::Saved);
  ASSERT_EQ(::unlink(paths.GreekIndex.c_str()) == 0 || errno == ENOENT, true);
  ASSERT_EQ(::mkfifo(paths.GreekIndex.c_str(), 0600), 0);
  const std::string index = Bytes(paths.Index);
  // Counted as damaged: the save stops before it starts, and says so.
  EXPECT_EQ(InsertInto(SystemUserFiles(), paths, "bb", "more"), UserWriteStatus::BadFiles);
  EXPECT_EQ(Bytes(paths.Index), index);
}

}  // namespace
