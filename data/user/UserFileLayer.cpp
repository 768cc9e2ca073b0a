#include "data/user/UserFileLayer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/WriteAll.h"

namespace {

bool CloseChecked(int fd) { return ::close(fd) == 0; }

class SystemLayer final : public UserFileLayer {
 public:
  ReadResult Read(const std::string& path, std::string& bytes) override {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return ReadResult::Failed;
    }
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        return ReadResult::Failed;
      }
      bytes.append(buf, static_cast<size_t>(n));
    }
    return CloseChecked(fd) ? ReadResult::Ok : ReadResult::Failed;
  }

  ReadResult Look(const std::string& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return ReadResult::Ok;
    return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }

  bool Write(const std::string& path, std::string_view bytes) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
};

}  // namespace

UserFileLayer& SystemUserFiles() {
  static SystemLayer layer;
  return layer;
}
