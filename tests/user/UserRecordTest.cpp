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
#include "tests/user/UserFolderOnDisk.h"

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

// A record whose temporary files are all gone has nothing left to put in
// place: it goes, also when the files it names cannot be read to tell
// whether they are the ones it was written for.
TEST(UserRecord, ARecordNamingNoTemporaryFileThatIsThereGoes) {
  class IndexUnreadable : public NoRenames {
   public:
    ReadResult Read(const std::string& p, std::string& bytes, std::uint64_t maxSize) override {
      if (Unreadable && p == Paths().Index) return ReadResult::Failed;
      return NoRenames::Read(p, bytes, maxSize);
    }
    bool Unreadable = false;
  };
  Stopped s;
  IndexUnreadable fs;
  fs.Files = s.fs.Files;
  fs.Blocked = false;
  fs.Files.erase(Paths().TempIndex);
  fs.Files.erase(Paths().TempDescr);
  fs.Unreadable = true;
  const UserFilesState state = RecoverUserFiles(fs, Paths());
  EXPECT_TRUE(state.Consistent);
  EXPECT_TRUE(state.Clean);
  ExpectNoLeftovers(fs);
  fs.Unreadable = false;
  EXPECT_TRUE(Read(Current(fs)) == s.Old);
}

// Temporary files a rewrite left before it wrote its record go at the next
// start, under the folder's lock; without the lock (another copy may be
// writing them) they stay.
TEST(UserRecord, LeftoverTemporaryFilesGoAtTheNextLoadUnderTheLock) {
  class NoLock : public MemoryFiles {
   public:
    std::unique_ptr<UserFolderLock> Lock(const UserFilePaths&, UserFolderLockDenial& denial,
                                         const UserFolderWaitObserver&) override {
      denial = UserFolderLockDenial::Failed;
      return nullptr;
    }
  };
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked" : "without the lock");
    NoLock unlocked;
    MemoryFiles plain;
    MemoryFiles& fs = locked ? plain : unlocked;
    ASSERT_EQ(InsertInto(plain, Paths(), "ba", "text"), UserWriteStatus::Saved);
    fs.Files = plain.Files;
    const auto saved = fs.Files;
    for (const std::string& p : {Paths().TempIndex, Paths().TempGreekIndex, Paths().TempDescr})
      fs.Files[p] = "left by a crash";
    const UserFilesForLoad load = RecoverUserFilesForLoad(fs, Paths());
    EXPECT_TRUE(load.State.Consistent);
    if (locked) {
      EXPECT_EQ(fs.Files, saved);
    } else {
      EXPECT_EQ(fs.Files.size(), saved.size() + 3);
    }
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

class UserFolder : public UserFolderOnDisk {
 protected:
  static std::string Bytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// A record that cannot be read is told apart from none. With a temporary
// file beside it, it may stand for a save that can still be finished, and
// stays until the user removes it; with none it has nothing to put in
// place, and goes like any garbage record (an empty folder too), unless it
// cannot be removed.
TEST_F(UserFolder, ARecordThatCannotBeReadIsToldApartFromNone) {
  ASSERT_EQ(InsertInto(SystemUserFiles(), paths, "ba", "text"), UserWriteStatus::Saved);
  EXPECT_FALSE(RecoverUserFiles(SystemUserFiles(), paths).RecordUnreadable);
  const std::string record = paths.CommitRecord();
  struct Kind {
    const char* Name;
    std::function<void()> Make;
    bool Removable;
  };
  const std::vector<Kind> kinds = {
      // An empty folder is removed like a file; one that holds something
      // may be the user's, and stays.
      {"an empty folder", [&] { std::filesystem::create_directory(record); }, true},
      {"a folder holding a file",
       [&] {
         std::filesystem::create_directory(record);
         std::ofstream(record + "/kept.txt", std::ios::binary) << "the user's";
       },
       false},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }, true},
      {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", record); }, true},
      {"larger than a record can be", [&] { std::ofstream(record, std::ios::binary) << std::string(5000, 'x'); }, true},
  };
  for (const Kind& kind : kinds) {
    for (const bool temporary : {true, false}) {
      SCOPED_TRACE(std::string(kind.Name) + (temporary ? ", a temporary file beside it" : ", alone"));
      kind.Make();
      if (temporary) std::ofstream(paths.TempDescr, std::ios::binary) << "texts";
      const std::string index = Bytes(paths.Index);
      const UserFilesState s = RecoverUserFiles(SystemUserFiles(), paths);
      EXPECT_TRUE(s.RecordUnreadable);
      if (temporary || !kind.Removable) {
        EXPECT_EQ(s.Consistent, !temporary);  // with nothing to put in place, the files stand
        EXPECT_FALSE(s.Clean);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(record)));
        EXPECT_EQ(InsertInto(SystemUserFiles(), paths, "bb", "more"), UserWriteStatus::UnfinishedSave);
        EXPECT_EQ(Bytes(paths.Index), index);
      } else {
        EXPECT_TRUE(s.Consistent);
        EXPECT_TRUE(s.Clean);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(record)));
        EXPECT_EQ(Bytes(paths.Index), index);
        EXPECT_EQ(InsertInto(SystemUserFiles(), paths, "bb", "more"), UserWriteStatus::Saved);
        ASSERT_EQ(RewriteUserFiles(SystemUserFiles(), paths,
                                   [](const UserFiles& f) { return DeleteUserEntry(f, 32, "bb"); }),
                  UserWriteStatus::Saved);
      }
      std::filesystem::remove_all(record);
      std::filesystem::remove(paths.TempDescr);
    }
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
