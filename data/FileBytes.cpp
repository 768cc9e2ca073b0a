#include "data/FileBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}

FileBytes::~FileBytes() { Release(); }

void FileBytes::Release() {
  if (mapping_ != nullptr) ::munmap(mapping_, mappedLength_);
  else delete[] data_;
  data_ = nullptr;
  mapping_ = nullptr;
  size_ = capacity_ = mappedLength_ = 0;
}

// Room for `capacity` bytes, keeping the ones read so far: a mapping whose
// start is aligned to a huge page, so the system may back it with them;
// plain memory when no mapping can be had.
bool FileBytes::Reserve(std::size_t capacity) {
  const std::size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
  const std::size_t length = rounded + kHugePage;
  char* data = nullptr;
  void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    mapping = nullptr;
    data = new (std::nothrow) char[capacity];
    if (data == nullptr) return false;
  } else {
    const auto at = (reinterpret_cast<std::uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1);
    data = reinterpret_cast<char*>(at);
#ifdef MADV_HUGEPAGE
    ::madvise(data, rounded, MADV_HUGEPAGE);  // a hint: without it the pages are 4 KB
#endif
  }
  if (size_ > 0) std::memcpy(data, data_, size_);
  const std::size_t size = size_;
  Release();
  data_ = data;
  size_ = size;
  capacity_ = capacity;
  mapping_ = mapping;
  mappedLength_ = mapping ? length : 0;
  return true;
}

bool FileBytes::Read(const std::filesystem::path& path, std::uint64_t maxSize) {
  Release();
  failed_ = false;
  RegularFile file;
  status_ = file.Open(path, maxSize);
  if (status_ != RegularFileStatus::Ok) return false;
  // One byte more than the size said, so the end of the file is seen
  // without growing the buffer.
  const std::size_t guess = file.Size() > 0 ? static_cast<std::size_t>(file.Size()) + 1 : 4096;
  if (!Reserve(guess)) {
    failed_ = true;
    return true;
  }
  for (;;) {
    if (size_ > maxSize) {
      // It has grown past its format since it was opened: refused whole.
      Release();
      status_ = RegularFileStatus::TooLarge;
      return false;
    }
    if (size_ == capacity_ && !Reserve(capacity_ * 2)) {
      failed_ = true;
      break;
    }
    const ssize_t n = ::read(file.Fd(), data_ + size_, capacity_ - size_);
    if (n > 0) {
      size_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    break;
  }
  return true;
}
