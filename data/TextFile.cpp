#include "data/TextFile.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t BlockSize = 1 << 20;
constexpr char CtrlZ = 0x1A;

// Index of the first CR, LF or Ctrl-Z at or after `from`, or the size.
size_t FindLineEnd(std::string_view s, size_t from) {
  const char* p = s.data() + from;
  const char* end = s.data() + s.size();
  for (; p < end; ++p) {
    const char c = *p;
    // One comparison rejects almost every byte of text.
    if (static_cast<unsigned char>(c) <= 0x1A && (c == '\n' || c == '\r' || c == CtrlZ)) break;
  }
  return static_cast<size_t>(p - s.data());
}

}  // namespace

bool TextLineCursor::Next(std::string_view& line) {
  if (done_ || pos_ >= text_.size()) return false;
  const size_t end = FindLineEnd(text_, pos_);
  line = text_.substr(pos_, end - pos_);
  if (end >= text_.size()) {
    pos_ = end;
    return true;
  }
  const char c = text_[end];
  if (c == CtrlZ) {
    done_ = true;
    // Text before the Ctrl-Z on its line is still a line.
    return end > pos_;
  }
  pos_ = end + 1;
  if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

bool TextFileReader::Open(const std::filesystem::path& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  buf_.clear();
  pos_ = 0;
  eof_ = ended_ = skipLF_ = false;
  return true;
}

void TextFileReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  buf_.clear();
  pos_ = 0;
}

bool TextFileReader::fill() {
  if (eof_ || !file_) return false;
  buf_.resize(BlockSize);
  const size_t got = std::fread(buf_.data(), 1, BlockSize, file_);
  if (got < BlockSize) {
    if (std::ferror(file_)) throw std::runtime_error("Read error");
    eof_ = true;
  }
  buf_.resize(got);
  pos_ = 0;
  return got > 0;
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_ || ended_) return false;
  bool any = false;  // a line has started (bytes taken, or a line end seen)
  for (;;) {
    if (pos_ >= buf_.size() && !fill()) {
      ended_ = true;
      return any;
    }
    if (skipLF_) {
      skipLF_ = false;
      if (buf_[pos_] == '\n' && ++pos_ >= buf_.size()) continue;
    }
    const size_t end = FindLineEnd(buf_, pos_);
    line.append(buf_, pos_, end - pos_);
    if (end > pos_) any = true;
    if (end >= buf_.size()) {
      pos_ = end;
      continue;  // the line goes on in the next block
    }
    const char c = buf_[end];
    if (c == CtrlZ) {
      ended_ = true;
      return any;
    }
    pos_ = end + 1;
    if (c == '\r') {
      if (pos_ < buf_.size()) {
        if (buf_[pos_] == '\n') ++pos_;
      } else {
        skipLF_ = true;  // its LF may open the next block
      }
    }
    return true;
  }
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = true;
  // One read of the known size; then on until the end, should the file have grown.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  size_t have = 0;
  if (!ec && size > 0 && size < (static_cast<uintmax_t>(1) << 40)) {
    bytes.resize(static_cast<size_t>(size));
    have = std::fread(bytes.data(), 1, bytes.size(), f);
  }
  for (;;) {
    if (have < bytes.size()) {
      if (std::ferror(f)) ok = false;
      break;
    }
    bytes.resize(have + BlockSize);
    have += std::fread(bytes.data() + have, 1, BlockSize, f);
  }
  bytes.resize(have);
  std::fclose(f);
  return ok;
}

bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines) {
  lines.clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    // Distinguish a file that cannot be opened from a read error.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    throw std::runtime_error("Read error in " + path.string());
  }
  TextLineCursor cursor(bytes);
  std::string_view line;
  while (cursor.Next(line)) lines.emplace_back(line);
  return true;
}

void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("Cannot create " + path.string());
  const bool wrote = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed) throw std::runtime_error("Cannot write " + path.string());
}
