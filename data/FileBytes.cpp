#include "data/FileBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

FileBytes::~FileBytes() { Release(); }

void FileBytes::Release() {
  if (data_ != nullptr) {
    if (mapped_) ::munmap(data_, capacity_);
    else delete[] data_;
  }
  data_ = nullptr;
  size_ = capacity_ = 0;
  mapped_ = false;
}

// Room for `capacity` bytes, keeping the ones read so far.
bool FileBytes::Reserve(std::size_t capacity) {
  char* p = nullptr;
  bool mapped = true;
  // Mapped in one go up to a size an index file can sensibly have; a huge
  // file takes its pages as they are read, like any buffer.
  constexpr std::size_t kPopulateLimit = std::size_t{256} << 20;
  const int populate = capacity <= kPopulateLimit ? MAP_POPULATE : 0;
  void* m = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
  if (m == MAP_FAILED) {
    mapped = false;
    p = new (std::nothrow) char[capacity];
    if (p == nullptr) return false;
  } else {
    p = static_cast<char*>(m);
  }
  if (size_ > 0) std::memcpy(p, data_, size_);
  const std::size_t size = size_;
  Release();
  data_ = p;
  size_ = size;
  capacity_ = capacity;
  mapped_ = mapped;
  return true;
}

bool FileBytes::Read(const std::filesystem::path& path) {
  Release();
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
    const ssize_t n = ::read(fd, data_ + size_, capacity_ - size_);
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
