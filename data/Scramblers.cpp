#include "data/Scramblers.h"

#include <cstdint>
#include <cstring>

// The constants below are fixed for good: data files written with other values
// cannot be read back.
namespace {

// --- Index-line rule -------------------------------------------------------
// Offsets 0..5: a byte from the blank (0x20) upward, lowered by at most 5, stays
// at 0x1B or above, so no stored byte of a printable line is NUL, LF, CR or
// Ctrl-Z (0x1A), and no byte of that range wraps, so raising restores it.
constexpr int IndexOffsetRange = 6;
constexpr int IndexCycleLength = 7;

struct IndexCycle {
  unsigned char o[IndexCycleLength];
};

// The seven decimal digits of a number made from the key, each reduced to
// 0..5. The multiplier spreads neighbouring keys over unrelated digits.
IndexCycle CycleForKey(int Key) {
  const uint64_t k = static_cast<uint32_t>(Key);
  uint64_t v = (k * 2654435761ULL + 40503ULL) % 9000000ULL + 1000000ULL;  // always 7 digits
  IndexCycle c{};
  for (int i = IndexCycleLength - 1; i >= 0; --i) {
    c.o[i] = static_cast<unsigned char>((v % 10) % IndexOffsetRange);
    v /= 10;
  }
  return c;
}

void MirrorIndexLineInto(int Key, std::string_view Line, bool scramble, std::string& result) {
  result.assign(Line.data(), Line.size());
  // A NUL and everything after it stay as they are.
  const void* nul = std::memchr(Line.data(), 0, Line.size());
  const size_t L = nul ? static_cast<size_t>(static_cast<const char*>(nul) - Line.data()) : Line.size();
  if (L < 2) return;
  const size_t E = L & ~static_cast<size_t>(1);
  const size_t H = E / 2;
  const IndexCycle cycle = CycleForKey(Key);
  const auto* in = reinterpret_cast<const unsigned char*>(Line.data());
  auto* out = reinterpret_cast<unsigned char*>(result.data());
  size_t m = 1 % IndexCycleLength;
  for (size_t p = 1; p <= H; ++p) {
    const unsigned char o = scramble ? static_cast<unsigned char>(-cycle.o[m]) : cycle.o[m];
    // 1-based positions p and E - p are the 0-based bytes p - 1 and E - p - 1.
    const unsigned char a = in[p - 1], b = in[E - p - 1];
    out[p - 1] = static_cast<unsigned char>(b + o);
    out[E - p - 1] = static_cast<unsigned char>(a + o);
    if (++m == IndexCycleLength) m = 0;
  }
}

// --- Description rule ------------------------------------------------------
// d(k) = k mod 13 + 80. The bytes 0x01..0x9F rotate within that range: the
// sum above 0x9F wraps down by 0x9F. Every byte of plain RTF (7-bit) and
// CR/LF lies in that range, so the rule is a bijection there and never
// yields NUL.
constexpr long long DescrModulus = 13;
constexpr int DescrOffset = 80;
constexpr int DescrHigh = 0x9F;   // scrambling threshold
constexpr int DescrLow = 0x01;    // unscrambling threshold
constexpr int DescrWrap = DescrHigh - DescrLow + 1;

int DescrAmount(long long Pos) {
  long long m = Pos % DescrModulus;
  if (m < 0) m += DescrModulus;
  return static_cast<int>(m) + DescrOffset;
}

// --- User-text rule --------------------------------------------------------
// amount(p) = p mod 11 + 7. Every byte 0x20..0xFF rotates within that range
// (the sum above 0xFF wraps down by 224), so all 224 values round-trip and
// no stored byte is ever below 0x20: no NUL, LF, CR or Ctrl-Z.
constexpr size_t UserModulus = 11;
constexpr int UserOffset = 7;
constexpr int UserHigh = 0xFF;  // scrambling threshold
constexpr int UserLow = 0x20;   // unscrambling threshold
constexpr int UserWrap = UserHigh - UserLow + 1;

std::string_view BeforeNul(std::string_view s) {
  const void* nul = std::memchr(s.data(), 0, s.size());
  return nul ? s.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - s.data())) : s;
}

}  // namespace

std::string UnscrambleIndexLine(int Key, std::string_view Line) {
  std::string result;
  MirrorIndexLineInto(Key, Line, false, result);
  return result;
}

void UnscrambleIndexLineInto(int Key, std::string_view Line, std::string& out) {
  MirrorIndexLineInto(Key, Line, false, out);
}

std::string ScrambleIndexLine(int Key, std::string_view Line) {
  std::string result;
  MirrorIndexLineInto(Key, Line, true, result);
  return result;
}

std::string UnscrambleDescrText(int StartPos, std::string_view Text) {
  const std::string_view in = BeforeNul(Text);
  std::string result(in.size(), '\0');
  long long pos = StartPos;
  int m = static_cast<int>(((pos % DescrModulus) + DescrModulus) % DescrModulus);
  for (size_t i = 0; i < in.size(); ++i) {
    int c = static_cast<unsigned char>(in[i]) - (m + DescrOffset);
    if (c < DescrLow) c += DescrWrap;
    result[i] = static_cast<char>(static_cast<unsigned char>(c));
    if (++m == DescrModulus) m = 0;
  }
  return result;
}

unsigned char ScrambleDescrByte(long long Pos, unsigned char Plain) {
  int s = (Plain + DescrAmount(Pos)) & 0xFF;
  if (s > DescrHigh) s -= DescrWrap;
  return static_cast<unsigned char>(s);
}

std::string ScrambleUserText(std::string_view Text, bool Unscramble) {
  const std::string_view in = BeforeNul(Text);
  std::string result(in.size(), '\0');
  size_t m = 1 % UserModulus;  // positions are 1-based
  for (size_t i = 0; i < in.size(); ++i) {
    const int amount = static_cast<int>(m) + UserOffset;
    int c = static_cast<unsigned char>(in[i]);
    if (Unscramble) {
      c -= amount;
      if (c < UserLow) c += UserWrap;
    } else {
      c += amount;
      if (c > UserHigh) c -= UserWrap;
    }
    result[i] = static_cast<char>(static_cast<unsigned char>(c));
    if (++m == UserModulus) m = 0;
  }
  return result;
}
