/*
 * Converts between this code page's bytes and Unicode. The byte-to-code-point direction reads the
 * 128-entry table for bytes from 0x80 up, and ASCII passes through unchanged. The reverse
 * direction uses an array indexed by code point, built from that same table on first use. The
 * UTF-16 and UTF-8 converters are loops over ToUnicode and FromUnicode. An unassigned byte b
 * travels as UnassignedBase + b, so every byte has one code point and comes back from it.
 */
#include "platform/Cp1253.h"

#include <array>

namespace cp1253 {
namespace {

// 0x80..0xFF; 0 marks an unassigned byte.
constexpr char16_t kHigh[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0,      0x2039, 0,      0,      0,      0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0,      0x203A, 0,      0,      0,      0,       // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,  // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,  // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,  // C8
    0x03A0, 0x03A1, 0,      0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,  // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,  // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,  // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,  // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,  // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0,       // F8
};

// Reverse lookup for U+0080..U+2122 built once; everything the code page has
// above 0x7F lies in that range.
struct Reverse {
  // Indexed by code point, each entry holding its byte. Zero means no byte, which cannot clash
  // because only bytes 0x80 to 0xFF are stored. The size covers code points below 0x2200.
  std::array<unsigned char, 0x2200> byte{};
  Reverse() {
    for (int i = 0; i < 128; ++i)
      if (kHigh[i] != 0) byte[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
  }
};
// The function-local static is built on the first call, with initialisation the language makes
// thread-safe; every later call reuses it.
const Reverse& reverse() {
  static const Reverse r;
  return r;
}

// One code point as 1 to 4 UTF-8 bytes. For example, U+03B1 gives 0xC0|(0x3B1>>6) = 0xCE, then
// 0x80|0x31 = 0xB1.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool IsAssigned(unsigned char byte) { return byte < 0x80 || kHigh[byte - 0x80] != 0; }

char32_t ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  char16_t u = kHigh[byte - 0x80];
  // For example, unassigned 0x81 decodes to 0xF781.
  return u != 0 ? char32_t(u) : UnassignedBase + byte;
}

bool FromUnicode(char32_t cp, unsigned char& out) {
  if (cp < 0x80) {
    out = static_cast<unsigned char>(cp);
    return true;
  }
  // A private-use code point maps back only when its byte is unassigned. The twin of an assigned
  // byte, such as UnassignedBase + 0x80, gets false and so the replacement, which keeps the
  // mapping one-to-one.
  if (cp >= UnassignedBase + 0x80 && cp <= UnassignedBase + 0xFF) {
    auto b = static_cast<unsigned char>(cp - UnassignedBase);
    if (!IsAssigned(b)) {
      out = b;
      return true;
    }
    return false;
  }
  // The size check turns away code points from 0x2200 up, surrogates included. A zero entry means
  // the code page has no byte for it.
  if (cp < reverse().byte.size() && reverse().byte[cp] != 0) {
    out = reverse().byte[cp];
    return true;
  }
  return false;
}

// Each result is below 0x10000, the private-use ones reaching at most 0xF7FF, so one unit per byte
// and the output is as long as the input.
std::u16string DecodeUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) out += static_cast<char16_t>(ToUnicode(b));
  return out;
}

std::string EncodeUtf16(std::u16string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate followed by a low one is joined, e.g. D83D DE00: 0x3D<<10 = 0xF400, plus
    // 0x10000 plus 0x200 gives 0x1F600. That code point has no byte, so the pair yields one
    // replacement. A lone surrogate yields one of its own.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    unsigned char b;
    out += FromUnicode(cp, b) ? static_cast<char>(b) : replacement;
  }
  return out;
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) appendUtf8(out, ToUnicode(b));
  return out;
}

std::string FromUtf8(std::string_view s, char replacement) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    // The lead byte gives the length and its payload bits. A stray continuation byte or a lead
    // from 0xF8 up costs one replacement and advances one byte.
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out += replacement; ++i; continue; }
    // A sequence cut off by the end yields one replacement and ends the loop, so the remaining
    // bytes are dropped.
    if (i + len > s.size()) { out += replacement; break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // After a bad continuation byte the scan resumes one byte past the lead, so that byte is read
    // again as a lead.
    if (!ok) { out += replacement; ++i; continue; }
    unsigned char b;
    out += FromUnicode(cp, b) ? static_cast<char>(b) : replacement;
    i += len;
  }
  return out;
}

}  // namespace cp1253
