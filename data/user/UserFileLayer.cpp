#include "data/user/UserFileLayer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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

  std::unique_ptr<UserFolderLock> Lock(const std::string& lockFile) override {
    // Never a link, and never blocked in the open by a FIFO put there.
    const int fd =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return nullptr;
    }
    while (::flock(fd, LOCK_EX) != 0) {
      // A file system without locks (some network and FUSE ones) would
      // otherwise never let the user save; there a rewrite runs unlocked,
      // as it did before locks were taken.
      if (errno == ENOLCK || errno == EOPNOTSUPP) break;
      if (errno != EINTR) {
        ::close(fd);
        return nullptr;
      }
    }
    return std::make_unique<FlockedFile>(fd);
  }
};

}  // namespace

UserFileLayer& SystemUserFiles() {
  static SystemLayer layer;
  return layer;
}
