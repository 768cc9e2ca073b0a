// The lock two running copies take turns by: never waited for longer than a
// few seconds, whoever holds it, and a lock file that only those may open
// who may change the user files anyway.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "tests/AnotherUser.h"
#include "tests/LockHolder.h"
#include "tests/user/UserFixture.h"
#include "tests/user/UserFolderOnDisk.h"

using namespace ufx;

namespace {

class FolderLock : public UserFolderOnDisk {
 protected:
  UserWriteStatus Insert(const std::string& en, const UserFolderWaitObserver& waiting = {}) {
    return RewriteUserFiles(
        SystemUserFiles(), paths,
        [&](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), en, "", "text"); }, waiting);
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
  const UserFolderWaitObserver observe = [&waits](bool waiting) { waits.push_back(waiting); };
  hostile::LockHolder other(paths.LockFile());
  ASSERT_TRUE(other.Held());

  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Insert("while held", observe), UserWriteStatus::InUse);
  const UserFilesForLoad load = RecoverUserFilesForLoad(SystemUserFiles(), paths, observe);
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
  EXPECT_EQ(Insert("after", observe), UserWriteStatus::Saved);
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

// Open to the group or to everyone only where they may change the files
// too: where the folder lets them put files in place (written to, and not
// sticky) and the user files let them write. Before the first save the
// folder alone decides; the load after it fits the lock to the files.
TEST_F(FolderLock, TheLockFileIsOpenToThoseWhoMayChangeTheFiles) {
  struct Case {
    const char* Name;
    mode_t Folder, Umask;
    mode_t FirstLock;  // before there are user files
    mode_t Files, Lock;
  };
  const Case cases[] = {
      {"private", 0755, 022, 0600, 0644, 0600},
      {"group-writable, files the group may write", 02775, 002, 0660, 0664, 0660},
      {"group-writable, files the owner's alone", 02775, 022, 0660, 0644, 0600},
      {"sticky and world-writable, like /tmp", 01777, 000, 0600, 0644, 0600},
      {"world-writable, files everyone may write", 0777, 000, 0666, 0666, 0666},
      {"world-writable, umask 077", 0777, 077, 0666, 0600, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    ASSERT_EQ(::chmod(dir.c_str(), c.Folder), 0);
    const mode_t old = ::umask(c.Umask);
    const UserWriteStatus first = Insert("first");
    const mode_t firstLock = LockMode();
    // Let go at once, as a load does once it has read the indexes.
    const bool loadLocked = RecoverUserFilesForLoad(SystemUserFiles(), paths).Lock != nullptr;
    const mode_t loadLock = LockMode();
    const UserWriteStatus second = Insert("second");
    ::umask(old);
    ASSERT_EQ(first, UserWriteStatus::Saved);
    ASSERT_EQ(second, UserWriteStatus::Saved);
    EXPECT_TRUE(loadLocked);
    // Whatever the umask takes away, as the folder says.
    EXPECT_EQ(firstLock, c.FirstLock) << std::oct << firstLock;
    for (const std::string& file : {paths.Index, paths.Descr}) {
      struct stat st {};
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, c.Files) << file << " " << std::oct << (st.st_mode & 07777);
    }
    EXPECT_EQ(loadLock, c.Lock) << std::oct << loadLock;
    EXPECT_EQ(LockMode(), c.Lock) << std::oct << LockMode();
  }
  ::chmod(dir.c_str(), 0700);
}

// A lock file that cannot be opened for a lock (a folder, a FIFO, a link
// put in its place) refuses the save as such, so that the user can be told
// which file is in the way; the load goes on without the lock.
TEST_F(FolderLock, ALockFileThatCannotBeOpenedRefusesTheSaveAsSuch) {
  ASSERT_EQ(Insert("before"), UserWriteStatus::Saved);
  const UserFiles before = Files();
  const std::string lock = paths.LockFile();
  struct Kind {
    const char* Name;
    std::function<void()> Make;
  };
  const std::vector<Kind> kinds = {
      {"a folder", [&] { std::filesystem::create_directory(lock); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
      {"a link", [&] { std::filesystem::create_symlink(dir + "/elsewhere", lock); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    std::filesystem::remove_all(lock);
    kind.Make();
    EXPECT_EQ(Insert("refused"), UserWriteStatus::LockFileRefused);
    const UserFilesForLoad load = RecoverUserFilesForLoad(SystemUserFiles(), paths);
    EXPECT_FALSE(load.InUse);
    EXPECT_TRUE(load.State.Consistent);
    EXPECT_EQ(Files().Index, before.Index);
    EXPECT_EQ(Files().Descr, before.Descr);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere"));
  std::filesystem::remove_all(lock);
  EXPECT_EQ(Insert("after"), UserWriteStatus::Saved);
}

// As another user (a child process that gives up root): where only the
// owner may change the files, the lock file is closed to others, who can
// neither hold it nor save, and are told it is the lock file; where they
// may change the files, they take their turn and save.
TEST_F(FolderLock, AnotherUserTakesTheLockOnlyWhereTheyMayChangeTheFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  struct Case {
    const char* Name;
    mode_t Folder, Umask;
    bool OthersMay;
  };
  const Case cases[] = {
      {"sticky and world-writable, like /tmp", 01777, 022, false},
      {"world-writable, umask 077", 0777, 077, false},
      {"world-writable, files everyone may write", 0777, 000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    ASSERT_EQ(::chmod(dir.c_str(), c.Folder), 0);
    const mode_t old = ::umask(c.Umask);
    const UserWriteStatus mine = Insert("mine");
    const bool loaded = RecoverUserFilesForLoad(SystemUserFiles(), paths).Lock != nullptr;
    ::umask(old);
    ASSERT_EQ(mine, UserWriteStatus::Saved);
    ASSERT_TRUE(loaded);
    const UserFiles before = Files();
    enum : int { Done = 0, HeldTheLock = 1, WrongStatus = 2, LoadInUse = 3, CannotReach = 77 };
    const int result = hostile::AsAnotherUser([&] {
      if (::access(dir.c_str(), W_OK | X_OK) != 0) return int(CannotReach);
      const int fd = ::open(paths.LockFile().c_str(), O_RDONLY | O_CLOEXEC);
      const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      if (fd >= 0) ::close(fd);
      if (held != c.OthersMay) return int(HeldTheLock);
      if (RecoverUserFilesForLoad(SystemUserFiles(), paths).InUse) return int(LoadInUse);
      const UserWriteStatus s = Insert("theirs");
      return s == (c.OthersMay ? UserWriteStatus::Saved : UserWriteStatus::LockFileRefused) ? int(Done)
                                                                                           : int(WrongStatus);
    });
    if (result == CannotReach) GTEST_SKIP() << "another user cannot reach " << dir;
    EXPECT_EQ(result, Done);
    if (c.OthersMay) {
      EXPECT_NE(Files().Index, before.Index);
    } else {
      EXPECT_EQ(Files().Index, before.Index);
      EXPECT_EQ(Files().Descr, before.Descr);
    }
    // The owner's next save goes through in every case.
    EXPECT_EQ(Insert("mine again"), UserWriteStatus::Saved);
  }
  ::chmod(dir.c_str(), 0700);
}

}  // namespace
