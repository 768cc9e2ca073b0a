#pragma once
// The file operations the user-entry writers are made of, behind an interface
// so that tests can make any one of them fail or stop the writer between two
// of them as a crash would. Paths are the file system's own bytes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/user/UserFiles.h"

// Held while one copy of the program reads and rewrites the user files; a
// second copy asking for the same folder waits until it is let go, but never
// longer than this: a copy that holds it for good (stuck on a slow file
// system, or anyone who may open the file) must not hang the other.
inline constexpr std::chrono::milliseconds UserFolderLockWait{3000};

class UserFolderLock {
 public:
  virtual ~UserFolderLock() = default;
};

// Told, on the thread that takes the lock, with true when the lock is not
// free at once and the wait for it begins, and with false when the wait is
// over, so that a window can show its busy cursor meanwhile. Empty: no one
// is told.
using UserFolderWaitObserver = std::function<void(bool waiting)>;

// Why no lock was had.
enum class UserFolderLockDenial {
  None,
  InUse,            // another holder kept it for the whole wait
  LockFileRefused,  // the lock file is there but cannot be opened for a lock
                    // (another user's, closed to this one) or is no plain file
  Failed,           // it could not be made or opened for another reason
};

class UserFileLayer {
 public:
  // Refused: not a regular file (a folder, FIFO or device), or larger than
  // its format allows; such a file counts as damaged.
  enum class ReadResult { Ok, Missing, Failed, Refused };

  virtual ~UserFileLayer() = default;
  // The whole file; Missing only when there is no such file. Anything but a
  // regular file of at most `maxSize` bytes is Refused.
  virtual ReadResult Read(const std::string& path, std::string& bytes, std::uint64_t maxSize) = 0;
  // Ok when the file is there, Missing when it is not, Failed when the
  // system cannot tell.
  virtual ReadResult Look(const std::string& path) = 0;
  // Creates the file anew (whatever had the name, a link too, is removed
  // first and never written through), writes every byte, flushes it to the
  // disk and closes it; false when any of these failed.
  virtual bool Write(const std::string& path, std::string_view bytes) = 0;
  // Replaces `to` by `from` in one step (both in one folder).
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // True when the file is gone afterwards, also when it never was there. An
  // empty folder in its place goes too; one that holds something stays.
  virtual bool Remove(const std::string& path) = 0;
  // Flushes the folder's entries (creations, renames, removals) to the disk.
  virtual bool SyncFolder(const std::string& folder) = 0;
  // Waits for the lock of the user files `paths` names, at most
  // UserFolderLockWait, telling `waiting` of the wait; nothing when it cannot
  // be had, and then `denial` says why. Files of one process's own are never
  // shared: the default holds none.
  virtual std::unique_ptr<UserFolderLock> Lock(const UserFilePaths& paths, UserFolderLockDenial& denial,
                                               const UserFolderWaitObserver& waiting) {
    (void)paths;
    (void)waiting;
    denial = UserFolderLockDenial::None;
    return std::make_unique<UserFolderLock>();
  }
  // Whether no other holder has the lock now: it is tried once, never waited
  // for, and let go at once; a lock file that is not there or cannot be
  // opened is no lock anyone is kept waiting by.
  virtual bool LockFree(const UserFilePaths& paths) {
    (void)paths;
    return true;
  }
};

// The real files, through POSIX calls whose every result is checked; the
// lock is an exclusive flock, which a second running copy waits for.
UserFileLayer& SystemUserFiles();
