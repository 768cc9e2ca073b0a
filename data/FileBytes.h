#pragma once
// A whole file's bytes in memory that is not cleared before the file is read
// into it: the start-up load reads megabytes, and clearing the memory first
// (as a std::string of that size does) cost as much as the reading.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

class FileBytes {
 public:
  // Reads the file to its end, also when it has grown since its size was
  // looked at. False, with nothing read, when it cannot be opened or is a
  // folder. A read error (or no memory) keeps what came before it and sets
  // ReadFailed.
  bool Read(const std::filesystem::path& path);

  std::string_view View() const { return {data_.get(), size_}; }
  bool ReadFailed() const { return failed_; }

 private:
  bool Reserve(std::size_t capacity);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
  bool failed_ = false;
};
