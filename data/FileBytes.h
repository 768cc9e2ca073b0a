#pragma once
// A whole file's bytes in memory that is not cleared before the file is read
// into it, in large pages where the system gives them (LargePageMemory): the
// start-up load reads megabytes, and clearing the memory first (as a
// std::string of that size does) and taking it 4 KB page by page cost more
// than the reading.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/RegularFile.h"

class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // Reads the file to its end, also when it has grown since its size was
  // looked at. False, with nothing read, when it is missing, cannot be
  // opened, is no regular file or holds more than `maxSize` bytes (Status
  // tells which). A read error (or no memory) keeps what came before it and
  // sets ReadFailed.
  bool Read(const std::filesystem::path& path, std::uint64_t maxSize = NoSizeLimit);

  std::string_view View() const { return {data_, size_}; }
  bool ReadFailed() const { return failed_; }
  // Why the last Read took nothing; Ok when it read the file.
  RegularFileStatus Status() const { return status_; }

 private:
  bool Reserve(std::size_t capacity);
  void Release();

  char* data_ = nullptr;  // LargePageMemory of capacity_ bytes
  std::size_t size_ = 0, capacity_ = 0;
  bool failed_ = false;
  RegularFileStatus status_ = RegularFileStatus::Missing;
};
