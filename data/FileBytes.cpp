#include "data/FileBytes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/LargePageMemory.h"

FileBytes::~FileBytes() { Release(); }

void FileBytes::Release() {
  FreeLargePageMemory(data_, capacity_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

// Room for `capacity` bytes, keeping the ones read so far.
bool FileBytes::Reserve(std::size_t capacity) {
  char* data = nullptr;
  try {
    data = static_cast<char*>(AllocateLargePageMemory(capacity));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (size_ > 0) std::memcpy(data, data_, size_);
  const std::size_t size = size_;
  Release();
  data_ = data;
  size_ = size;
  capacity_ = capacity;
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
