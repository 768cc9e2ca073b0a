#include "data/SearchKeys.h"

#include <cstring>

#include <array>
#include <cstdint>
#include <new>

namespace {

// The Greek capitals, the accented letters and, from position 44 on, the
// fourteen punctuation characters that vanish from a search key:
// + * , ( ) / - . " « » ` ΄ '
constexpr char kKeyFoldFrom[] =
    "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1"
    "\xD3\xD4\xD5\xD6\xD7\xD8\xD9"
    "\xDC\xA2"
    "\xDD\xB8"
    "\xDE\xB9"
    "\xDF\xFA\xC0\xBA\xDA"
    "\xFC\xBC"
    "\xFD\xBE\xFB\xE0"
    "\xFE\xBF"
    "+*,()/-.\"\xAB\xBB`\xB4'";

constexpr char kKeyFoldTo[] =
    "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1"
    "\xF3\xF4\xF5\xF6\xF7\xF8\xF9"
    "\xE1\xE1"
    "\xE5\xE5"
    "\xE7\xE7"
    "\xE9\xE9\xE9\xE9\xE9"
    "\xEF\xEF"
    "\xF5\xF5\xF5\xF5"
    "\xF9\xF9"
    "              ";

constexpr size_t kKeyFoldLength = sizeof(kKeyFoldFrom) - 1;
constexpr size_t kGreekFoldLength = 43;  // the letters only, no punctuation
static_assert(kKeyFoldLength == 57 && sizeof(kKeyFoldTo) - 1 == 57);

using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap MakeMap(const char* from, const char* to, size_t n) {
  ByteMap m{};
  for (int i = 0; i < 256; ++i) m[i] = static_cast<unsigned char>(i);
  for (size_t i = 0; i < n; ++i)
    m[static_cast<unsigned char>(from[i])] = static_cast<unsigned char>(to[i]);
  return m;
}

constexpr ByteMap kKeyMap = MakeMap(kKeyFoldFrom, kKeyFoldTo, kKeyFoldLength);
constexpr ByteMap kGreekMap = MakeMap(kKeyFoldFrom, kKeyFoldTo, kGreekFoldLength);

// What GreekSearchKey does with each byte: a byte to append, or one of the
// two markers. Blanks stay; Latin letters of either case and the fourteen
// punctuation characters are dropped; digits depend on where they stand.
constexpr int16_t kKeyDrop = -1;
constexpr int16_t kKeyDigit = -2;

constexpr std::array<int16_t, 256> MakeKeyActions() {
  std::array<int16_t, 256> a{};
  for (int i = 0; i < 256; ++i) {
    unsigned char m = kKeyMap[i];
    if (i == ' ')
      a[i] = ' ';
    else if ((i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z'))
      a[i] = kKeyDrop;
    else if (i >= '0' && i <= '9')
      a[i] = kKeyDigit;
    else if (m == ' ')
      a[i] = kKeyDrop;
    else
      a[i] = m;
  }
  return a;
}

constexpr std::array<int16_t, 256> kKeyAction = MakeKeyActions();

// The same without the skipping of leading digits: each byte's key byte,
// and whether it is kept.
constexpr std::array<unsigned char, 256> MakeKeyNoSkip() {
  std::array<unsigned char, 256> m{};
  for (int i = 0; i < 256; ++i) m[i] = kKeyAction[i] >= 0 ? static_cast<unsigned char>(kKeyAction[i]) : static_cast<unsigned char>(i);
  return m;
}
constexpr std::array<unsigned char, 256> MakeKeyKept() {
  std::array<unsigned char, 256> k{};
  for (int i = 0; i < 256; ++i) k[i] = kKeyAction[i] >= 0 || kKeyAction[i] == kKeyDigit;
  return k;
}
constexpr std::array<unsigned char, 256> kKeyNoSkip = MakeKeyNoSkip();
constexpr std::array<unsigned char, 256> kKeyKept = MakeKeyKept();

constexpr ByteMap MakeLowerCp1253() {
  ByteMap m{};
  for (int i = 0; i < 256; ++i) m[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) m[c] = static_cast<unsigned char>(c + 0x20);
  // Α..Ω, Ϊ, Ϋ sit 0x20 below their small letters; 0xD2 is unassigned.
  for (int c = 0xC1; c <= 0xDB; ++c)
    if (c != 0xD2) m[c] = static_cast<unsigned char>(c + 0x20);
  m[0xA2] = 0xDC;  // Ά ά
  m[0xB8] = 0xDD;  // Έ έ
  m[0xB9] = 0xDE;  // Ή ή
  m[0xBA] = 0xDF;  // Ί ί
  m[0xBC] = 0xFC;  // Ό ό
  m[0xBE] = 0xFD;  // Ύ ύ
  m[0xBF] = 0xFE;  // Ώ ώ
  return m;
}

constexpr ByteMap kLowerCp1253 = MakeLowerCp1253();

constexpr bool IsLetterByte(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if ((c >= 0xC1 && c <= 0xD9) || (c >= 0xE1 && c <= 0xF9)) return true;
  // The accented letters, positions 25-43 of the key table.
  for (size_t i = 24; i < kGreekFoldLength; ++i)
    if (static_cast<unsigned char>(kKeyFoldFrom[i]) == c) return true;
  return false;
}

constexpr std::array<bool, 256> MakeLetterClass() {
  std::array<bool, 256> a{};
  for (int i = 0; i < 256; ++i) a[i] = IsLetterByte(static_cast<unsigned char>(i));
  return a;
}

constexpr std::array<bool, 256> kIsLetter = MakeLetterClass();

constexpr bool IsKeyPunctuation(unsigned char c) {
  for (size_t i = kGreekFoldLength; i < kKeyFoldLength; ++i)
    if (static_cast<unsigned char>(kKeyFoldFrom[i]) == c) return true;
  return false;
}

constexpr std::array<bool, 256> MakePunctuationClass() {
  std::array<bool, 256> a{};
  for (int i = 0; i < 256; ++i) a[i] = IsKeyPunctuation(static_cast<unsigned char>(i));
  return a;
}

constexpr std::array<bool, 256> kIsPunctuation = MakePunctuationClass();

inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Every function reads its text up to its end or a NUL.
std::string_view UpToNul(std::string_view s) {
  size_t n = s.find('\0');
  return n == std::string_view::npos ? s : s.substr(0, n);
}

}  // namespace

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && U(s[b]) <= 0x20) ++b;
  while (e > b && U(s[e - 1]) <= 0x20) --e;
  return s.substr(b, e - b);
}

const std::string_view KeyFoldFrom(kKeyFoldFrom, kKeyFoldLength);
const std::string_view KeyFoldTo(kKeyFoldTo, kKeyFoldLength);
const std::string_view GreekFoldFrom(kKeyFoldFrom, kGreekFoldLength);
const std::string_view GreekFoldTo(kKeyFoldTo, kGreekFoldLength);

unsigned char LowerCp1253Byte(unsigned char c) { return kLowerCp1253[c]; }

std::string TrimBoth(std::string_view s) { return std::string(TrimView(s)); }

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && U(s[b]) <= 0x20) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && U(s[e - 1]) <= 0x20) --e;
  return std::string(s.substr(0, e));
}

std::string LowerAZ(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(LowerAZByte(U(c)));
  return r;
}

std::string LowerCp1253(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(kLowerCp1253[U(c)]);
  return r;
}

void GreekSearchKeyInto(std::string_view Text, bool SkipLeadingDigits, std::string& out) {
  // Trimming first means the walk below never meets a leading or trailing
  // blank of the text itself.
  std::string_view t = TrimView(UpToNul(Text));
  out.resize(t.size());  // a key is never longer than its text
  char* const begin = out.data();
  char* p = begin;
  bool onlyBlanksSoFar = true;  // the key holds nothing above 0x20 yet
  if (!SkipLeadingDigits) {
    for (char ch : t) {
      const unsigned char c = U(ch);
      *p = static_cast<char>(kKeyNoSkip[c]);
      p += kKeyKept[c];
    }
    t = std::string_view();
  }
  for (char ch : t) {
    int16_t a = kKeyAction[U(ch)];
    if (a >= 0) {
      *p++ = static_cast<char>(a);
      if (a > 0x20) onlyBlanksSoFar = false;
    } else if (a == kKeyDigit && !(SkipLeadingDigits && onlyBlanksSoFar)) {
      *p++ = ch;
      onlyBlanksSoFar = false;
    }
  }
  while (p > begin && U(p[-1]) <= 0x20) --p;
  char* b = begin;
  while (b < p && U(*b) <= 0x20) ++b;
  out.resize(static_cast<size_t>(p - begin));
  if (b > begin) out.erase(0, static_cast<size_t>(b - begin));
}

std::string GreekSearchKey(std::string_view Text, bool SkipLeadingDigits) {
  std::string key;
  try {
    GreekSearchKeyInto(Text, SkipLeadingDigits, key);
  } catch (const std::bad_alloc&) {
    return std::string();
  }
  return key;
}

void EnglishSearchKeyInto(std::string_view Text, bool SkipLeadingDigits, std::string& out) {
  std::string_view t = UpToNul(Text);
  out.resize(t.size());  // a key is never longer than its text
  char* const begin = out.data();
  char* p = begin;
  bool onlyBlanksSoFar = true;  // the key, trimmed, is still empty
  if (!SkipLeadingDigits) {
    // Every byte is written and only the kept ones move on: no branch per byte.
    for (char ch : t) {
      const unsigned char c = U(ch);
      *p = static_cast<char>(LowerAZByte(c));
      p += !kIsPunctuation[c];
    }
    t = std::string_view();
  }
  for (char ch : t) {
    unsigned char c = U(ch);
    if (kIsPunctuation[c]) continue;
    if (c >= '0' && c <= '9' && SkipLeadingDigits && onlyBlanksSoFar) continue;
    *p++ = static_cast<char>(LowerAZByte(c));
    if (c > 0x20) onlyBlanksSoFar = false;
  }
  while (p > begin && U(p[-1]) <= 0x20) --p;
  char* b = begin;
  while (b < p && U(*b) <= 0x20) ++b;
  out.resize(static_cast<size_t>(p - begin));
  if (b > begin) out.erase(0, static_cast<size_t>(b - begin));
}

std::string EnglishSearchKey(std::string_view Text, bool SkipLeadingDigits) {
  std::string key;
  try {
    EnglishSearchKeyInto(Text, SkipLeadingDigits, key);
  } catch (const std::bad_alloc&) {
    return std::string();
  }
  return key;
}

std::string FoldGreek(std::string_view Text) {
  std::string r(TrimView(UpToNul(Text)));
  for (char& c : r) c = static_cast<char>(kGreekMap[LowerAZByte(U(c))]);
  return r;
}

bool ContainsWholeWord(std::string_view Text, std::string_view Word) {
  Text = UpToNul(Text);
  Word = UpToNul(Word);
  if (Text.empty() || Word.empty()) return false;
  // memmem finds the same first occurrence, without a start at every byte
  // that equals the word's first one.
  const void* at = ::memmem(Text.data(), Text.size(), Word.data(), Word.size());
  if (at == nullptr) return false;
  const size_t p = static_cast<size_t>(static_cast<const char*>(at) - Text.data());
  if (p > 0 && kIsLetter[U(Text[p - 1])]) return false;
  size_t after = p + Word.size();
  if (after < Text.size() && kIsLetter[U(Text[after])]) return false;
  return true;
}
