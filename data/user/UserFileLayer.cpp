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

std::function<void(bool)>& WaitHook() {
  static std::function<void(bool)> hook;
  return hook;
}

bool CloseChecked(int fd) { return ::close(fd) == 0; }

class FlockedFile final : public UserFolderLock {
 public:
  explicit FlockedFile(int fd) : fd_(fd) {}
  // Closing the descriptor lets the lock go.
  ~FlockedFile() override { ::close(fd_); }

 private:
  int fd_;
};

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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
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

  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

  bool SyncFolder(const std::string& folder) override {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return CloseChecked(fd) && synced;
  }

  std::unique_ptr<UserFolderLock> Lock(const std::string& lockFile, bool* inUse) override {
    if (inUse) *inUse = false;
    const int fd = OpenLockFile(lockFile);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return nullptr;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + UserFolderLockWait;
    std::chrono::milliseconds pause{5};
    bool waited = false;
    const auto endWait = [&waited] {
      if (waited && WaitHook()) WaitHook()(false);
    };
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
      const int error = errno;
      if (error == EINTR) continue;
      // A file system without locks (some network and FUSE ones) would
      // otherwise never let the user save; there a rewrite runs unlocked,
      // as it did before locks were taken.
      if (error == ENOLCK || error == EOPNOTSUPP) break;
      if (error != EWOULDBLOCK || Clock::now() >= until) {
        if (error == EWOULDBLOCK && inUse) *inUse = true;
        ::close(fd);
        endWait();
        return nullptr;
      }
      if (!waited) {
        waited = true;
        if (WaitHook()) WaitHook()(true);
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

 private:
  // Who may open the lock file: its owner alone, unless others may write to
  // the folder too (a folder several users share), who must then be able
  // to take turns with the owner: the group, or everyone, as the folder's
  // own write bits say. Anyone who may open it can hold the lock, so it is
  // open to no one who could not change the files anyway.
  static mode_t LockFileMode(const std::string& lockFile) {
    const size_t slash = lockFile.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : lockFile.substr(0, slash == 0 ? 1 : slash);
    struct stat st {};
    mode_t mode = S_IRUSR | S_IWUSR;
    if (::stat(folder.c_str(), &st) != 0) return mode;
    if (st.st_mode & S_IWGRP) mode |= S_IRGRP | S_IWGRP;
    if (st.st_mode & S_IWOTH) mode |= S_IROTH | S_IWOTH;
    return mode;
  }

  // Never a link, and never blocked in the open by a FIFO put there. A lock
  // file another user of a shared folder made may be one this user can only
  // read: a lock needs no more.
  static int OpenLockFile(const std::string& lockFile) {
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const mode_t mode = LockFileMode(lockFile);
    for (int attempt = 0; attempt < 2; ++attempt) {
      int fd = ::open(lockFile.c_str(), O_RDWR | flags);
      if (fd < 0 && errno == EACCES) fd = ::open(lockFile.c_str(), O_RDONLY | flags);
      if (fd >= 0) {
        // One left by an earlier version, open to every reader, is closed
        // to them where the folder is the owner's alone.
        struct stat st {};
        if (mode == (S_IRUSR | S_IWUSR) && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)))
          ::fchmod(fd, mode);
        return fd;
      }
      if (errno != ENOENT) return -1;
      fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, mode);
      if (fd >= 0) {
        // Exactly these bits, whatever the umask takes away: the other users
        // of a shared folder must be able to open it.
        ::fchmod(fd, mode);
        return fd;
      }
      if (errno != EEXIST) return -1;  // made meanwhile by the other copy: opened again
    }
    return -1;
  }
};

}  // namespace

void SetUserFolderLockWaitHook(std::function<void(bool waiting)> hook) { WaitHook() = std::move(hook); }

UserFileLayer& SystemUserFiles() {
  static SystemLayer layer;
  return layer;
}
