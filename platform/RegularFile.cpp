/*
 * RegularFile owns one read-only descriptor and the size seen when it was opened. Open admits only
 * a regular file no larger than maxSize. ReadAll reads it whole from its start, and ReadAt reads a
 * range without moving the offset. ReadRegularFile is Open followed by ReadAll. A move hands over
 * the descriptor and leaves the source closed, with -1 and 0.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

RegularFile::~RegularFile() { Close(); }

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    // Closing first keeps the descriptor held so far from staying open once it is replaced. The
    // self-move check keeps an object from closing its own descriptor.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void RegularFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

RegularFileStatus RegularFile::Open(const std::filesystem::path& path, std::uint64_t maxSize) {
  // Any earlier file is dropped first, so a failed Open leaves the object closed.
  Close();
  if (path.empty()) return RegularFileStatus::Missing;
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of
  // waiting; it is turned off again below for the regular file's reads.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means a part of the path is not a folder; it counts as missing.
    if (errno == ENOENT || errno == ENOTDIR) return RegularFileStatus::Missing;
    if (errno == ENXIO || errno == EISDIR) return RegularFileStatus::NotRegular;
    return RegularFileStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return RegularFileStatus::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return RegularFileStatus::NotRegular;
  }
  // Only the size at the open is checked here; growth after it is caught by ReadAll.
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    return RegularFileStatus::TooLarge;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // If F_GETFL fails, the descriptor stays non-blocking.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return RegularFileStatus::Ok;
}

RegularFileStatus RegularFile::ReadAll(std::string& bytes, std::uint64_t maxSize) {
  bytes.clear();
  if (fd_ < 0) return RegularFileStatus::Failed;
  if (::lseek(fd_, 0, SEEK_SET) < 0) return RegularFileStatus::Failed;
  // One byte past the size seen at the open shows whether it has grown.
  std::size_t capacity = static_cast<std::size_t>(size_) + 1;
  try {
    bytes.resize(capacity);
    std::size_t done = 0;
    for (;;) {
      if (done == bytes.size()) {
        // Growth stops once more than maxSize bytes are in. With maxSize 10 and 11 bytes read,
        // this breaks and the result is TooLarge.
        if (done > maxSize) break;
        bytes.resize(bytes.size() * 2);
      }
      const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        bytes.clear();
        return RegularFileStatus::Failed;
      }
      break;
    }
    // Memory is given back as well, since a too-large buffer may be big.
    if (done > maxSize) {
      bytes.clear();
      bytes.shrink_to_fit();
      return RegularFileStatus::TooLarge;
    }
    bytes.resize(done);
  } catch (const std::bad_alloc&) {
    bytes.clear();
    bytes.shrink_to_fit();
    return RegularFileStatus::Failed;
  }
  return RegularFileStatus::Ok;
}

// A range reaching past the end returns true with only what was there, and an offset beyond the
// end gives an empty result. pread leaves the file offset where it was.
bool RegularFile::ReadAt(std::uint64_t offset, std::size_t length, std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0) return false;
  bytes.resize(length);
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return false;
    }
    break;
  }
  bytes.resize(got);
  return true;
}

RegularFileStatus ReadRegularFile(const std::filesystem::path& path, std::string& bytes, std::uint64_t maxSize) {
  // Cleared here so an Open failure also leaves bytes empty.
  bytes.clear();
  RegularFile file;
  const RegularFileStatus opened = file.Open(path, maxSize);
  if (opened != RegularFileStatus::Ok) return opened;
  return file.ReadAll(bytes, maxSize);
}

const char* RegularFileStatusText(RegularFileStatus status) {
  switch (status) {
    case RegularFileStatus::Ok: return "ok";
    case RegularFileStatus::Missing: return "missing";
    case RegularFileStatus::NotRegular: return "not a regular file";
    case RegularFileStatus::TooLarge: return "larger than its format allows";
    case RegularFileStatus::Failed: return "cannot be read";
  }
  // Reached only for a value outside the listed statuses.
  return "cannot be read";
}
