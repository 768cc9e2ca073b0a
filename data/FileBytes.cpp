#include "data/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

// Room for `capacity` bytes, keeping the ones read so far; new char[] leaves
// the memory as it is.
bool FileBytes::Reserve(std::size_t capacity) {
  std::unique_ptr<char[]> p(new (std::nothrow) char[capacity]);
  if (!p) return false;
  if (size_ > 0) std::memcpy(p.get(), data_.get(), size_);
  data_ = std::move(p);
  capacity_ = capacity;
  return true;
}

bool FileBytes::Read(const std::filesystem::path& path) {
  data_.reset();
  size_ = capacity_ = 0;
  failed_ = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // One byte more than the size said, so the end of the file is seen
  // without growing the buffer.
  const std::size_t guess = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
  if (!Reserve(guess)) {
    failed_ = true;
    ::close(fd);
    return true;
  }
  for (;;) {
    if (size_ == capacity_ && !Reserve(capacity_ * 2)) {
      failed_ = true;
      break;
    }
    const ssize_t n = ::read(fd, data_.get() + size_, capacity_ - size_);
    if (n > 0) {
      size_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    break;
  }
  ::close(fd);
  return true;
}
