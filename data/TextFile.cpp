#include "data/TextFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

size_t Find(std::string_view s, char c, size_t from) {
  if (from >= s.size()) return s.size();
  const void* p = std::memchr(s.data() + from, c, s.size() - from);
  return p ? static_cast<size_t>(static_cast<const char*>(p) - s.data()) : s.size();
}

#if defined(__x86_64__) && defined(__GNUC__)
#define NORVIKA_AVX2_LINES 1
// FindCrOrLf 32 bytes at a time, on processors that have AVX2.
__attribute__((target("avx2"))) const char* FindCrOrLf32(const char* p, const char* end) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
  for (; end - p >= 32; p += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const unsigned hits = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf))));
    if (hits) return p + __builtin_ctz(hits);
  }
  for (; p < end; ++p)
    if (*p == '\r' || *p == '\n') return p;
  return end;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The first CR or LF in [p, end), or end.
const char* FindCrOrLf(const char* p, const char* end) {
#if defined(NORVIKA_AVX2_LINES)
  if (HasAvx2()) return FindCrOrLf32(p, end);
#endif
#if defined(__SSE2__)
  // Sixteen bytes at a time: lines of the index files are over a hundred long.
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (hits) return p + __builtin_ctz(static_cast<unsigned>(hits));
  }
#else
  // Eight bytes at a time: the test is true for a word holding any byte below
  // 0x0E, which the bytes of text and of scrambled lines almost never are.
  constexpr uint64_t Ones = 0x0101010101010101ULL, High = 0x8080808080808080ULL;
  for (;;) {
    while (end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      if ((w - Ones * 0x0E) & ~w & High) break;
      p += 8;
    }
    if (end - p < 8) break;
    for (const char* stop = p + 8; p < stop; ++p)
      if (*p == '\r' || *p == '\n') return p;
  }
#endif
  for (; p < end; ++p)
    if (*p == '\r' || *p == '\n') return p;
  return end;
}

}  // namespace

TextLineCursor::TextLineCursor(std::string_view text) : text_(text) {
  // Nothing after a Ctrl-Z is read; a line it cuts short still counts.
  text_ = text_.substr(0, Find(text_, CtrlZ, 0));
}

bool TextLineCursor::Next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  const char* begin = text_.data();
  const size_t end = static_cast<size_t>(FindCrOrLf(begin + pos_, begin + text_.size()) - begin);
  line = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

bool TextFileReader::Open(const std::filesystem::path& path, std::uint64_t maxSize) {
  Close();
  status_ = file_.Open(path, maxSize);
  if (status_ != RegularFileStatus::Ok) return false;
  buf_.clear();
  pos_ = 0;
  eof_ = ended_ = skipLF_ = false;
  return true;
}

void TextFileReader::Close() {
  file_.Close();
  buf_.clear();
  pos_ = 0;
}

bool TextFileReader::fill() {
  if (eof_ || !file_.IsOpen()) return false;
  buf_.resize(BlockSize);
  size_t got = 0;
  while (got < BlockSize) {
    const ssize_t n = ::read(file_.Fd(), buf_.data() + got, BlockSize - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("Read error");
    eof_ = true;
    break;
  }
  buf_.resize(got);
  pos_ = 0;
  return got > 0;
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_.IsOpen() || ended_) return false;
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

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::uint64_t maxSize) {
  return ReadRegularFile(path, bytes, maxSize) == RegularFileStatus::Ok;
}

bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines, std::uint64_t maxSize) {
  lines.clear();
  RegularFile file;
  if (file.Open(path, maxSize) != RegularFileStatus::Ok) return false;
  std::string bytes;
  switch (file.ReadAll(bytes, maxSize)) {
    case RegularFileStatus::Ok: break;
    case RegularFileStatus::TooLarge: return false;  // grown past its limit since it was opened
    default: throw std::runtime_error("Read error in " + path.string());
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
