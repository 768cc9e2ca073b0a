// The lock two running copies take turns by: never waited for longer than a
// few seconds, whoever holds it, and a lock file that only those may open
// who may change the user files anyway.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "tests/LockHolder.h"
#include "tests/user/UserFixture.h"
#include "tests/user/UserFolderOnDisk.h"

using namespace ufx;

namespace {

class FolderLock : public UserFolderOnDisk {
 protected:
  void TearDown() override {
    SetUserFolderLockWaitHook(nullptr);
    UserFolderOnDisk::TearDown();
  }
  UserWriteStatus Insert(const std::string& en) {
    return RewriteUserFiles(SystemUserFiles(), paths,
                            [&](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), en, "", "text"); });
  }
  UserFiles Files() {
    UserFiles f;
    EXPECT_EQ(ReadUserFiles(SystemUserFiles(), paths, f), UserWriteStatus::Saved);
    return f;
  }
  mode_t LockMode() {
    struct stat st {};
    EXPECT_EQ(::stat(paths.LockFile().c_str(), &st), 0);
    return st.st_mode & 07777;
  }
};

using Clock = std::chrono::steady_clock;
// Far above the wait, far below a hang.
constexpr auto Sane = std::chrono::seconds(30);

TEST_F(FolderLock, ALockHeldElsewhereEndsTheSaveAndTheLoadWithinTheWaitAndChangesNothing) {
  ASSERT_EQ(Insert("before"), UserWriteStatus::Saved);
  const UserFiles before = Files();
  std::vector<bool> waits;
  SetUserFolderLockWaitHook([&waits](bool waiting) { waits.push_back(waiting); });
  hostile::LockHolder other(paths.LockFile());
  ASSERT_TRUE(other.Held());

  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Insert("while held"), UserWriteStatus::InUse);
  const UserFilesForLoad load = RecoverUserFilesForLoad(SystemUserFiles(), paths);
  EXPECT_LT(Clock::now() - start, Sane);
  EXPECT_TRUE(load.InUse);
  EXPECT_FALSE(load.Lock);
  EXPECT_FALSE(load.State.Consistent);
  // Each wait was one, said at its start and at its end.
  EXPECT_EQ(waits, (std::vector<bool>{true, false, true, false}));
  const UserFiles after = Files();
  EXPECT_EQ(after.Index, before.Index);
  EXPECT_EQ(after.Descr, before.Descr);
  EXPECT_EQ(after.GreekIndex, before.GreekIndex);

  // Let go, the next save goes through without a wait.
  other.LetGo();
  waits.clear();
  EXPECT_EQ(Insert("after"), UserWriteStatus::Saved);
  EXPECT_TRUE(waits.empty());
  EXPECT_FALSE(HeadwordOf(Files(), Shipped::Count + 2).empty());
}

TEST_F(FolderLock, TheLockFileOfAFolderOfOnesOwnIsTheOwnersAlone) {
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(Insert("one"), UserWriteStatus::Saved);
  EXPECT_EQ(LockMode(), mode_t(0600));
  // One an earlier version left open to every reader is closed to them.
  ASSERT_EQ(::chmod(paths.LockFile().c_str(), 0644), 0);
  ASSERT_EQ(Insert("two"), UserWriteStatus::Saved);
  EXPECT_EQ(LockMode(), mode_t(0600));
}

TEST_F(FolderLock, TheLockFileOfASharedFolderIsOpenToThoseWhoShareIt) {
  const mode_t old = ::umask(022);
  struct Case {
    mode_t Folder, Lock;
  };
  for (const Case c : {Case{02775, 0660}, Case{01777, 0666}}) {
    std::filesystem::remove(paths.LockFile());
    ASSERT_EQ(::chmod(dir.c_str(), c.Folder), 0);
    ASSERT_EQ(Insert("shared"), UserWriteStatus::Saved);
    // Whatever the umask takes away: the other users must be able to take
    // their turn.
    EXPECT_EQ(LockMode(), c.Lock) << std::oct << c.Folder;
  }
  ::umask(old);
  ::chmod(dir.c_str(), 0700);
}

}  // namespace
