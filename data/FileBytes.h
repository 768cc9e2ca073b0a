#pragma once
// A whole file's bytes in memory that is not cleared before the file is read
// into it: the start-up load reads megabytes, and clearing the memory first
// (as a std::string of that size does) cost as much as the reading. The
// memory is mapped in one go rather than page by page as it is first written.
#include <cstddef>
#include <filesystem>
#include <string_view>

class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // Reads the file to its end, also when it has grown since its size was
  // looked at. False, with nothing read, when it cannot be opened or is a
  // folder. A read error keeps what came before it and sets ReadFailed.
  bool Read(const std::filesystem::path& path);

  std::string_view View() const { return {data_, size_}; }
  bool ReadFailed() const { return failed_; }

 private:
  bool Reserve(std::size_t capacity);
  void Release();

  char* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
  bool mapped_ = false;
  bool failed_ = false;
};
