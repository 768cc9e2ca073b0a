#include "data/user/UserFileLayer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <utility>

#include "platform/RegularFile.h"
#include "platform/WriteAll.h"

namespace {

bool CloseChecked(int fd) { return ::close(fd) == 0; }

class FlockedFile final : public UserFolderLock {
 public:
  explicit FlockedFile(int fd) : fd_(fd) {}
  // Closing the descriptor lets the lock go.
  ~FlockedFile() override { ::close(fd_); }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// The group and other write bits of those who, besides a file's owner, may
// put new files in place of the files in `folder`: those the folder lets
// write to it. In a sticky folder (like /tmp) no one may replace another's
// files, so there it is the owner alone.
mode_t ReplacingBits(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & S_ISVTX)) return 0;
  return st.st_mode & (S_IWGRP | S_IWOTH);
}

// Never a link, and never blocked in the open by a FIFO put there.
constexpr int LockOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// The lock file as it is, never made. A lock file another user of a shared
// folder made may be one this user can only read: a lock needs no more.
int OpenExistingLockFile(const std::string& lockFile) {
  int fd = ::open(lockFile.c_str(), O_RDWR | LockOpenFlags);
  if (fd < 0 && errno == EACCES) fd = ::open(lockFile.c_str(), O_RDONLY | LockOpenFlags);
  return fd;
}

// Tries the lock once: 0 when taken, else the error (EWOULDBLOCK when
// another holder has it).
int TryFlock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

class SystemLayer final : public UserFileLayer {
 public:
  ReadResult Read(const std::string& path, std::string& bytes, std::uint64_t maxSize) override {
    switch (ReadRegularFile(path, bytes, maxSize)) {
      case RegularFileStatus::Ok:
        return ReadResult::Ok;
      case RegularFileStatus::Missing:
        return ReadResult::Missing;
      case RegularFileStatus::NotRegular:
      case RegularFileStatus::TooLarge:
        bytes.clear();
        return ReadResult::Refused;
      default:
        bytes.clear();
        return ReadResult::Failed;
    }
  }

  ReadResult Look(const std::string& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return ReadResult::Ok;
    return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }

  bool Write(const std::string& path, std::string_view bytes) override {
    // A name that is a link would be written through to the link's target,
    // a file of the user's elsewhere: the name is made free and the file
    // created new, and a link put there meanwhile makes the open fail.
    if (!Remove(path)) return false;
    // Writable by the group or everyone (as far as the umask lets them)
    // only where they may replace the files anyway: the lock follows these
    // bits, so that those who share a folder take turns.
    const mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH | ReplacingBits(FolderOf(path));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) return false;
    if (!WriteAll(fd, bytes)) {
      ::close(fd);
      return false;
    }
    if (::fsync(fd) != 0) {
      ::close(fd);
      return false;
    }
    return CloseChecked(fd);
  }

  bool Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }

  bool Remove(const std::string& path) override {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    // An empty folder put in a file's place would be in the way for good;
    // one that holds something is the user's, and stays.
    if (errno != EISDIR && errno != EPERM) return false;
    return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
  }

  bool SyncFolder(const std::string& folder) override {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return CloseChecked(fd) && synced;
  }

  std::unique_ptr<UserFolderLock> Lock(const UserFilePaths& paths, UserFolderLockDenial& denial,
                                       const UserFolderWaitObserver& waiting) override {
    denial = UserFolderLockDenial::None;
    const std::string lockFile = paths.LockFile();
    const int fd = OpenLockFile(lockFile, LockFileMode(paths), denial);
    if (fd < 0) return nullptr;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + UserFolderLockWait;
    std::chrono::milliseconds pause{5};
    bool waited = false;
    const auto endWait = [&] {
      if (waited && waiting) waiting(false);
    };
    for (;;) {
      const int error = TryFlock(fd);
      if (error == 0) break;
      // A file system without locks (some network and FUSE ones) would
      // otherwise never let the user save; there a rewrite runs unlocked,
      // as it did before locks were taken.
      if (error == ENOLCK || error == EOPNOTSUPP) break;
      if (error != EWOULDBLOCK || Clock::now() >= until) {
        denial = error == EWOULDBLOCK ? UserFolderLockDenial::InUse : UserFolderLockDenial::Failed;
        ::close(fd);
        endWait();
        return nullptr;
      }
      if (!waited) {
        waited = true;
        if (waiting) waiting(true);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      std::this_thread::sleep_for(std::min(pause, std::max(left, std::chrono::milliseconds{1})));
      // Short pauses: another copy saving back to back leaves only moments
      // between its locks, and a long sleep would miss every one of them.
      pause = std::min(pause * 2, std::chrono::milliseconds{20});
    }
    endWait();
    return std::make_unique<FlockedFile>(fd);
  }

  bool LockFree(const UserFilePaths& paths) override {
    const int fd = OpenExistingLockFile(paths.LockFile());
    if (fd < 0) return true;
    const bool held = TryFlock(fd) == EWOULDBLOCK;
    ::close(fd);  // lets go of it too
    return !held;
  }

 private:
  // Who may take the lock: its owner, and the group or everyone only where
  // they may change the user files too, since anyone who may open the lock
  // file can hold it and so keep the owner from every save. They may where
  // the folder lets them replace the files (written to, and not sticky) and
  // the user files this user owns let them write to them; with no such
  // files yet, the folder alone decides. Files of another user of a shared
  // folder say nothing of this user's wish, and are not asked.
  static mode_t LockFileMode(const UserFilePaths& paths) {
    mode_t shared = ReplacingBits(paths.Folder());
    for (const std::string* file : {&paths.Index, &paths.GreekIndex, &paths.Descr}) {
      struct stat st {};
      if (!file->empty() && ::lstat(file->c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        shared &= st.st_mode;
    }
    mode_t mode = S_IRUSR | S_IWUSR;
    if (shared & S_IWGRP) mode |= S_IRGRP | S_IWGRP;
    if (shared & S_IWOTH) mode |= S_IROTH | S_IWOTH;
    return mode;
  }

  // Opens the lock file, making it when it is not there yet, as a plain file
  // with exactly `mode`; -1 with `denial` set when it cannot be had.
  static int OpenLockFile(const std::string& lockFile, mode_t mode, UserFolderLockDenial& denial) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      int fd = OpenExistingLockFile(lockFile);
      if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
          ::close(fd);
          denial = UserFolderLockDenial::LockFileRefused;
          return -1;
        }
        // One of this user's own follows who may change the files now: one
        // an earlier version left open to every reader is closed to them,
        // and one made before the files were is fitted to them.
        if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != mode) ::fchmod(fd, mode);
        return fd;
      }
      if (errno != ENOENT) {
        // There but closed to this user (or a link, a socket): the lock file
        // is in the way, which the user is told by name.
        struct stat st {};
        denial = ::lstat(lockFile.c_str(), &st) == 0 ? UserFolderLockDenial::LockFileRefused
                                                      : UserFolderLockDenial::Failed;
        return -1;
      }
      fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | LockOpenFlags, mode);
      if (fd >= 0) {
        // Exactly these bits, whatever the umask takes away: the other users
        // of a shared folder must be able to open it.
        ::fchmod(fd, mode);
        return fd;
      }
      if (errno != EEXIST) break;  // else made meanwhile by the other copy: opened again
    }
    denial = UserFolderLockDenial::Failed;
    return -1;
  }
};

}  // namespace

UserFileLayer& SystemUserFiles() {
  static SystemLayer layer;
  return layer;
}
