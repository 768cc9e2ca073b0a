#pragma once
// The text-file reader every data file goes through: a line ends at CR, at LF
// or at CR LF (which counts once), and a Ctrl-Z byte ends the file. Lines come
// back without their line ends. Writers end every line with CR LF.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegularFile.h"

// The same line rules over bytes already in memory. The lines are views into
// the text, which must outlive them.
class TextLineCursor {
 public:
  explicit TextLineCursor(std::string_view text);
  // False at the end of the text (or at Ctrl-Z).
  bool Next(std::string_view& line);

 private:
  std::string_view text_;  // up to the first Ctrl-Z
  size_t pos_ = 0;
};

class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader() { Close(); }

  // False when the file is missing or cannot be opened, and when it is no
  // regular file or holds more than `maxSize` bytes: Status tells which.
  bool Open(const std::filesystem::path& path, std::uint64_t maxSize = NoSizeLimit);
  RegularFileStatus Status() const { return status_; }
  // False at the end of the file (or at Ctrl-Z); a read error throws std::runtime_error.
  bool ReadLine(std::string& line);
  bool IsOpen() const { return file_.IsOpen(); }
  void Close();

 private:
  RegularFile file_;
  RegularFileStatus status_ = RegularFileStatus::Missing;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;       // the file has no more bytes to give
  bool ended_ = false;     // Ctrl-Z seen, or the end reached
  bool skipLF_ = false;    // the last line ended with a CR at the end of a block
  bool fill();
};

// The whole file's bytes; false, with none, when it cannot be opened or read,
// is no regular file or holds more than `maxSize` bytes.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::uint64_t maxSize = NoSizeLimit);

// Whole file at once; false when it cannot be opened, is no regular file or
// holds more than `maxSize` bytes. A read error throws std::runtime_error.
bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                   std::uint64_t maxSize = NoSizeLimit);

// Creates (or empties) the file and writes each line followed by CR LF;
// throws std::runtime_error on failure.
void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
