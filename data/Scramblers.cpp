#include "data/Scramblers.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

// The constants below are fixed for good: data files written with other values
// cannot be read back.
namespace {

// --- Index-line rule -------------------------------------------------------
// Offsets 0..5: a byte from the blank (0x20) upward, lowered by at most 5, stays
// at 0x1B or above, so no stored byte of a printable line is NUL, LF, CR or
// Ctrl-Z (0x1A), and no byte of that range wraps, so raising restores it.
constexpr int IndexOffsetRange = 6;
constexpr int IndexCycleLength = 7;

// The seven decimal digits of a number made from the key, each reduced to
// 0..5, packed one per byte: digit i (the most significant first) in bits
// 8i..8i+7. The multiplier spreads neighbouring keys over unrelated digits.
// Three decimal digits at a time through a table: the per-line cost matters
// when a whole index is read.
struct DigitTriples {
  uint32_t packed[1000];  // digits of 000..999, each reduced, most significant in the low byte
  constexpr DigitTriples() : packed() {
    for (uint32_t n = 0; n < 1000; ++n)
      packed[n] = (n / 100 % IndexOffsetRange) | ((n / 10 % 10 % IndexOffsetRange) << 8) |
                  ((n % 10 % IndexOffsetRange) << 16);
  }
};
constexpr DigitTriples kTriples;

uint64_t CycleForKey(int Key) {
  const uint64_t k = static_cast<uint32_t>(Key);
  const uint64_t v = (k * 2654435761ULL + 40503ULL) % 9000000ULL + 1000000ULL;  // always 7 digits
  const uint64_t first = v / 1000000, rest = v % 1000000;
  return (first % IndexOffsetRange) | (static_cast<uint64_t>(kTriples.packed[rest / 1000]) << 8) |
         (static_cast<uint64_t>(kTriples.packed[rest % 1000]) << 32);
}

// The same seven offsets in the reverse order.
uint64_t ReversedCycle(uint64_t cycle) {
  uint64_t r = 0;
  for (int i = 0; i < IndexCycleLength; ++i) r |= ((cycle >> (8 * i)) & 0xFF) << (8 * (IndexCycleLength - 1 - i));
  return r;
}

inline unsigned Offset(uint64_t cycle, size_t m) { return static_cast<unsigned>(cycle >> (8 * m)) & 0xFF; }

// Byte-wise arithmetic on eight bytes at once, no carry crossing bytes.
constexpr uint64_t High = 0x8080808080808080ULL;
inline uint64_t AddBytes(uint64_t x, uint64_t y) { return ((x & ~High) + (y & ~High)) ^ ((x ^ y) & High); }
inline uint64_t NegateBytes(uint64_t x) { return AddBytes(~x, 0x0101010101010101ULL); }

// The offsets of steps m, m+1, ..., m+7 of the cycle, step m in the lowest byte.
inline uint64_t EightOffsets(uint64_t cycle, size_t m) {
  constexpr uint64_t Low56 = 0x00FFFFFFFFFFFFFFULL;
  const uint64_t rotated = ((cycle >> (8 * m)) | (cycle << (8 * (IndexCycleLength - m)))) & Low56;
  return rotated | (static_cast<uint64_t>(Offset(cycle, m)) << 56);
}

inline uint64_t Load8(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline void Store8(unsigned char* p, uint64_t v) { std::memcpy(p, &v, 8); }

#if defined(__SSE2__)
// Sixteen bytes in the reverse order, with SSE2 alone.
inline __m128i Reverse16(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1);
  return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

// byte t of a load from kHalfMask + 16 - d is 0xFF exactly when t >= d.
alignas(16) constexpr unsigned char kHalfMask[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                                     0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The mirrored part out[0 .. E-2] of a line of E - 1 >= 16 bytes, sixteen
// bytes at a time. The last block overlaps the one before it when E - 1 is no
// multiple of 16; it writes the same bytes again.
template <bool scramble>
void MirrorBlocks(const unsigned char* in, unsigned char* out, size_t E, uint64_t cycle) {
  // up[t] is the offset of step t (mod the cycle), down[t] that of step -t:
  // the offsets of steps i + 1, i + 2, ... start at up[(i + 1) % 7], those of
  // steps E - 1 - i, E - 2 - i, ... at down[(i + 1 - E) mod 7].
  unsigned char up[40], down[40];
  const uint64_t reversed = ReversedCycle(cycle);
  for (int k = 0; k < 5; ++k) Store8(up + 7 * k, cycle);
  down[0] = static_cast<unsigned char>(cycle);
  for (int k = 0; k < 5; ++k) Store8(down + 1 + 7 * k, reversed);
  const size_t H = E / 2;  // from 0-based i = H on, the steps count down
  const size_t n = E - 1;
  // Where blocks i = 0, 16, 32, ... start reading up and down: each block
  // moves both 16 mod 7 = 2 places on.
  size_t u = 1, w = (E % IndexCycleLength == 0 ? 0 : IndexCycleLength - E % IndexCycleLength) + 1;
  for (size_t i = 0;; i += 16) {
    if (i + 16 > n) {
      i = n - 16;
      u = (i + 1) % IndexCycleLength;
      w = (i + 1 + IndexCycleLength - E % IndexCycleLength) % IndexCycleLength;
    }
    if (w >= IndexCycleLength) w -= IndexCycleLength;
    __m128i o;
    if (i + 16 <= H) {
      o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + u));
    } else if (i >= H) {
      o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + w));
    } else {  // the block where the steps turn
      const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHalfMask + 16 - (H - i)));
      o = _mm_or_si128(_mm_and_si128(mask, _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + w))),
                       _mm_andnot_si128(mask, _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + u))));
    }
    u += 16 % IndexCycleLength;
    if (u >= IndexCycleLength) u -= IndexCycleLength;
    w += 16 % IndexCycleLength;
    const __m128i v = Reverse16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + E - 17 - i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), scramble ? _mm_sub_epi8(v, o) : _mm_add_epi8(v, o));
    if (i + 16 >= n) return;
  }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define NORVIKA_AVX2_MIRROR 1
// MirrorBlocks with 32-byte blocks, for lines of E - 1 >= 32 bytes on
// processors that have AVX2; the same bytes in the same places.
// For each start u of the cycle, the byte indexes u, u + 1, ... (mod 7) of
// the cycle upward, and u, u - 1, ... (mod 7) downward, 32 of each: shuffled
// from the cycle in a register, they give the offsets without building them
// in memory for every line.
struct CycleShuffles {
  alignas(32) unsigned char up[IndexCycleLength][32];
  alignas(32) unsigned char down[IndexCycleLength][32];
  constexpr CycleShuffles() : up(), down() {
    for (int u = 0; u < IndexCycleLength; ++u)
      for (int t = 0; t < 32; ++t) {
        up[u][t] = static_cast<unsigned char>((u + t) % IndexCycleLength);
        down[u][t] = static_cast<unsigned char>((u + IndexCycleLength * 8 - t) % IndexCycleLength);
      }
  }
};
constexpr CycleShuffles kShuffles;

// MirrorBlocks with 32-byte blocks, for lines of E - 1 >= 32 bytes on
// processors that have AVX2; the same bytes in the same places.
template <bool scramble>
__attribute__((target("avx2"))) void MirrorBlocks32(const unsigned char* in, unsigned char* out, size_t E,
                                                    uint64_t cycle) {
  alignas(32) static constexpr unsigned char halfMask[64] = {
      0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
      0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // The offset of step s is byte s % 7 of every 8 bytes here.
  const __m256i offsets = _mm256_set1_epi64x(static_cast<long long>(cycle));
  const __m256i reverseLanes =
      _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5,
                       4, 3, 2, 1, 0);
  const size_t H = E / 2;
  const size_t n = E - 1;
  // Block i's steps run upward from i + 1 and downward from E - 1 - i; each
  // block moves both 32 mod 7 = 4 places on.
  size_t u = 1, w = (E - 1) % IndexCycleLength;
  for (size_t i = 0;; i += 32) {
    if (i + 32 > n) {
      i = n - 32;
      u = (i + 1) % IndexCycleLength;
      w = (E - 1 - i) % IndexCycleLength;
    }
    const __m256i upward =
        _mm256_shuffle_epi8(offsets, _mm256_load_si256(reinterpret_cast<const __m256i*>(kShuffles.up[u])));
    const __m256i downward =
        _mm256_shuffle_epi8(offsets, _mm256_load_si256(reinterpret_cast<const __m256i*>(kShuffles.down[w])));
    __m256i o;
    if (i + 32 <= H) {
      o = upward;
    } else if (i >= H) {
      o = downward;
    } else {  // the block where the steps turn
      const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(halfMask + 32 - (H - i)));
      o = _mm256_blendv_epi8(upward, downward, mask);
    }
    u += 32 % IndexCycleLength;
    if (u >= IndexCycleLength) u -= IndexCycleLength;
    w += IndexCycleLength - 32 % IndexCycleLength;
    if (w >= IndexCycleLength) w -= IndexCycleLength;
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + E - 33 - i));
    v = _mm256_shuffle_epi8(_mm256_permute4x64_epi64(v, 0x4E), reverseLanes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), scramble ? _mm256_sub_epi8(v, o) : _mm256_add_epi8(v, o));
    if (i + 32 >= n) return;
  }
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

void MirrorIndexLineInto(int Key, std::string_view Line, bool scramble, std::string& result,
                         bool mayHoldNul = true) {
  const size_t size = Line.size();
  result.resize(size);
  const auto* in = reinterpret_cast<const unsigned char*>(Line.data());
  auto* out = reinterpret_cast<unsigned char*>(result.data());
  // A NUL and everything after it stay as they are.
  const void* nul = mayHoldNul && size ? std::memchr(in, 0, size) : nullptr;
  const size_t L = nul ? static_cast<size_t>(static_cast<const unsigned char*>(nul) - in) : size;
  if (L < 2) {
    if (size) std::memcpy(out, in, size);
    return;
  }
  const size_t E = L & ~static_cast<size_t>(1);
  const size_t H = E / 2;
  // Bytes from position E (1-based) on are not moved.
  std::memcpy(out + E - 1, in + E - 1, size - (E - 1));
  const uint64_t cycle = CycleForKey(Key);
#if defined(NORVIKA_AVX2_MIRROR)
  if (E - 1 >= 32 && HasAvx2())
    return scramble ? MirrorBlocks32<true>(in, out, E, cycle) : MirrorBlocks32<false>(in, out, E, cycle);
#endif
#if defined(__SSE2__)
  if (E - 1 >= 16) return scramble ? MirrorBlocks<true>(in, out, E, cycle) : MirrorBlocks<false>(in, out, E, cycle);
#endif
  // In 0-based terms, for i below E - 1: out[i] = in[E - 2 - i] moved by the
  // offset of step min(i + 1, E - 1 - i): i + 1 upward in the first half,
  // E - 1 - i downward in the second. m is the step modulo the cycle.
  const auto one = [&](size_t i, size_t m) {
    const unsigned o = Offset(cycle, m);
    out[i] = static_cast<unsigned char>(in[E - 2 - i] + (scramble ? 0x100 - o : o));
  };
  constexpr bool eightAtATime = std::endian::native == std::endian::little;
  size_t i = 0;
  size_t m = 1;
  // Eight bytes at a time, each store at a multiple of eight in `out`, so that
  // later reads of whole words come straight from single stores.
  if constexpr (eightAtATime) {
    for (; i + 8 <= H; i += 8) {
      uint64_t o = EightOffsets(cycle, m);
      if (scramble) o = NegateBytes(o);
      Store8(out + i, AddBytes(__builtin_bswap64(Load8(in + E - 9 - i)), o));
      m += 8 % IndexCycleLength;
      if (m >= IndexCycleLength) m -= IndexCycleLength;
    }
  }
  for (; i < H; ++i) {
    one(i, m);
    if (++m == IndexCycleLength) m = 0;
  }
  m = (E - 1 - i) % IndexCycleLength;
  const auto down = [&] { m = m ? m - 1 : IndexCycleLength - 1; };
  if constexpr (eightAtATime) {
    for (; i < E - 1 && (i & 7); ++i, down()) one(i, m);
    // Steps downward: the reversed cycle read upward.
    const uint64_t reversed = ReversedCycle(cycle);
    for (; i + 8 <= E - 1; i += 8) {
      uint64_t o = EightOffsets(reversed, IndexCycleLength - 1 - m);
      if (scramble) o = NegateBytes(o);
      Store8(out + i, AddBytes(__builtin_bswap64(Load8(in + E - 9 - i)), o));
      for (int k = 0; k < 8 % IndexCycleLength; ++k) down();
    }
  }
  for (; i < E - 1; ++i, down()) one(i, m);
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
  const void* nul = s.empty() ? nullptr : std::memchr(s.data(), 0, s.size());
  return nul ? s.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - s.data())) : s;
}

}  // namespace

// An internal error (out of memory) gives an empty result, which every caller
// takes like any other line or text.
std::string UnscrambleIndexLine(int Key, std::string_view Line) {
  try {
    std::string result;
    MirrorIndexLineInto(Key, Line, false, result);
    return result;
  } catch (const std::bad_alloc&) {
    return std::string();
  }
}

void UnscrambleIndexLineInto(int Key, std::string_view Line, std::string& out, bool mayHoldNul) {
  try {
    MirrorIndexLineInto(Key, Line, false, out, mayHoldNul);
  } catch (const std::bad_alloc&) {
    out.clear();
  }
}

std::string ScrambleIndexLine(int Key, std::string_view Line) {
  try {
    std::string result;
    MirrorIndexLineInto(Key, Line, true, result);
    return result;
  } catch (const std::bad_alloc&) {
    return std::string();
  }
}

namespace {
// The description rule's amounts from phase 0 on, long enough for a block
// that starts at any phase: byte j of a block at phase m loses amounts[m + j].
constexpr size_t DescrBlock = 4096;
struct DescrAmounts {
  unsigned char a[DescrModulus + DescrBlock];
  constexpr DescrAmounts() : a() {
    for (size_t k = 0; k < sizeof a; ++k) a[k] = static_cast<unsigned char>(k % DescrModulus + DescrOffset);
  }
};
constexpr DescrAmounts kDescrAmounts;
}  // namespace

void UnscrambleDescrTextInto(long long StartPos, std::string_view Text, std::string& out) {
  const std::string_view in = BeforeNul(Text);
  out.resize(in.size());
  const auto* src = reinterpret_cast<const unsigned char*>(in.data());
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  size_t m = static_cast<size_t>(((StartPos % DescrModulus) + DescrModulus) % DescrModulus);
  // A byte at or below its amount wraps: in 8-bit lanes that is one add of
  // the wrap on top of the subtraction.
  for (size_t i = 0; i < in.size();) {
    const size_t len = std::min(in.size() - i, DescrBlock);
    const unsigned char* a = kDescrAmounts.a + m;
    size_t j = 0;
#if defined(__SSE2__)
    const __m128i wrap = _mm_set1_epi8(static_cast<char>(DescrWrap));
    for (; j + 16 <= len; j += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + j));
      const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + j));
      const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(x, k), x);  // x <= k
      const __m128i r = _mm_add_epi8(_mm_sub_epi8(x, k), _mm_and_si128(low, wrap));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + j), r);
    }
#endif
    for (; j < len; ++j) {
      int c = src[i + j] - a[j];
      if (c < DescrLow) c += DescrWrap;
      dst[i + j] = static_cast<unsigned char>(c);
    }
    m = (m + len) % DescrModulus;
    i += len;
  }
}

std::string UnscrambleDescrText(int StartPos, std::string_view Text) {
  try {
    std::string result;
    UnscrambleDescrTextInto(StartPos, Text, result);
    return result;
  } catch (const std::bad_alloc&) {
    return std::string();
  }
}

unsigned char ScrambleDescrByte(long long Pos, unsigned char Plain) {
  int s = (Plain + DescrAmount(Pos)) & 0xFF;
  if (s > DescrHigh) s -= DescrWrap;
  return static_cast<unsigned char>(s);
}

std::string ScrambleUserText(std::string_view Text, bool Unscramble) {
  try {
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
  } catch (const std::bad_alloc&) {
    return std::string();
  }
}
