#pragma once
// Opening a file for reading only when it is a plain file of a size its
// format allows. A FIFO put in place of a data file would block open() and
// read() for ever, and a link to /dev/zero would be read without end; the
// open therefore never blocks, and nothing but a regular file is read.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

enum class RegularFileStatus {
  Ok,
  Missing,     // no such file (or a dangling link)
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // more bytes than the caller's limit
  Failed,      // cannot be opened or read
};

// No limit beyond what memory holds.
inline constexpr std::uint64_t NoSizeLimit = UINT64_MAX;

// An open, read-only descriptor of a regular file; closed by the destructor.
class RegularFile {
 public:
  RegularFile() = default;
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // Opens without blocking, then checks that the file is regular and no
  // larger than `maxSize`; the descriptor is left in blocking mode.
  RegularFileStatus Open(const std::filesystem::path& path, std::uint64_t maxSize = NoSizeLimit);
  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  // The size the file had when it was opened.
  std::uint64_t Size() const { return size_; }
  // Reads the whole file into `bytes`; a file that has grown past `maxSize`
  // since it was opened is TooLarge, with nothing kept.
  RegularFileStatus ReadAll(std::string& bytes, std::uint64_t maxSize = NoSizeLimit);
  // Up to `length` bytes at `offset` into `bytes`: fewer when the file ends
  // first, none past its end. False, with none, on a read error.
  bool ReadAt(std::uint64_t offset, std::size_t length, std::string& bytes) const;
  void Close();

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// A file one part of the program holds open for another to read from, or
// why it could not be opened.
struct HeldRegularFile {
  const RegularFile* File = nullptr;  // open only when Status is Ok
  RegularFileStatus Status = RegularFileStatus::Missing;
};

// The whole file, when it is a regular file no larger than `maxSize`.
RegularFileStatus ReadRegularFile(const std::filesystem::path& path, std::string& bytes,
                                  std::uint64_t maxSize = NoSizeLimit);

// What a refused or unreadable file is, in a few English words for logs and tools.
const char* RegularFileStatusText(RegularFileStatus status);
