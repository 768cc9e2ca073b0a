/*
 * Checks the three scrambling rules in data/Scramblers.h through round trips and through the shape
 * of their output. Index lines are scrambled with an integer key, descriptions with a one-based
 * position in the description file, and user texts with a direction flag alone. Random inputs come
 * from Mersenne Twister engines with fixed seeds, so each run sees the same bytes. The last test
 * pins the index-line rule down byte for byte, using offsets read off a probe line.
 */
#include "data/Scramblers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// These are the four byte values that no scrambled index line or user text may contain; the tests
// check every output byte against them.
bool IsForbiddenInLines(unsigned char c) { return c == 0x00 || c == 0x0A || c == 0x0D || c == 0x1A; }

// Draws each byte uniformly from low to high inclusive. The caller's engine advances with every
// byte, so successive calls give different text.
std::string RandomText(std::mt19937& rng, size_t length, int low, int high) {
  std::uniform_int_distribution<int> byte(low, high);
  std::string s(length, ' ');
  for (auto& c : s) c = static_cast<char>(byte(rng));
  return s;
}

// Every byte from the blank upward, in every position of a cycle several times over.
std::string AllBytesFromBlank() {
  // Each pass adds 0xFF - 0x20 + 1 = 224 bytes, so the result is 672 bytes long.
  std::string s;
  for (int rep = 0; rep < 3; ++rep)
    for (int b = 0x20; b <= 0xFF; ++b) s += static_cast<char>(b);
  return s;
}

}  // namespace

TEST(IndexLineRule, RestoresEveryLineFromTheBlankUpForManyKeys) {
  std::mt19937 rng(7);
  const std::string all = AllBytesFromBlank();
  for (int key = 1; key <= 256; ++key) {
    // Both even and odd lengths appear, because an odd line's last byte has no partner and stays
    // in place.
    for (size_t len : {size_t{2}, size_t{3}, size_t{150}, size_t{171}}) {
      const std::string x = RandomText(rng, len, 0x20, 0xFF);
      ASSERT_EQ(UnscrambleIndexLine(key, ScrambleIndexLine(key, x)), x) << key;
      // Unscrambling raises bytes by up to 5, so an arbitrary 0xFB..0xFF may
      // wrap to a NUL, which ends the line: the reverse direction holds below 0xFB.
      const std::string y = RandomText(rng, len, 0x20, 0xFA);
      ASSERT_EQ(ScrambleIndexLine(key, UnscrambleIndexLine(key, y)), y) << key;
    }
    const std::string s = ScrambleIndexLine(key, all);
    ASSERT_EQ(UnscrambleIndexLine(key, s), all);
    // Besides coming back whole, the scrambled 672-byte line must contain no forbidden byte, for
    // every key from 1 to 256.
    for (unsigned char c : s) ASSERT_FALSE(IsForbiddenInLines(c)) << "key " << key << " byte " << int(c);
  }
  // Keys above 256, a negative key and zero are checked only for the round trip, not for forbidden
  // bytes.
  for (int key : {30000, 65535, 1000000, -3, 0}) {
    const std::string x = RandomText(rng, 149, 0x20, 0xFF);
    EXPECT_EQ(UnscrambleIndexLine(key, ScrambleIndexLine(key, x)), x);
  }
}

TEST(IndexLineRule, KeysGiveDifferentLines) {
  const std::string x(150, 'a');
  // All 150 bytes are the same, so the lines can differ only through the offsets each key gives.
  EXPECT_NE(ScrambleIndexLine(1, x), ScrambleIndexLine(2, x));
  EXPECT_NE(ScrambleIndexLine(2, x), ScrambleIndexLine(3, x));
}

TEST(IndexLineRule, ShortLinesComeBackUnchanged) {
  for (int key : {1, 17, 23177}) {
    // A line shorter than two bytes has no pair to exchange, so both directions return it as it
    // was.
    EXPECT_EQ(ScrambleIndexLine(key, ""), "");
    EXPECT_EQ(UnscrambleIndexLine(key, ""), "");
    EXPECT_EQ(ScrambleIndexLine(key, "x"), "x");
    EXPECT_EQ(UnscrambleIndexLine(key, "x"), "x");
  }
}

TEST(IndexLineRule, FourCharactersExchangeOnePairAndKeepTheLast) {
  for (int key = 1; key <= 50; ++key) {
    const std::string s = ScrambleIndexLine(key, "abcd");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[3], 'd');
    // Positions 1 and 3 exchange, both lowered by the first step's offset.
    const int o1 = 'c' - static_cast<unsigned char>(s[0]);
    EXPECT_EQ('a' - static_cast<unsigned char>(s[2]), o1);
    EXPECT_GE(o1, 0);
    EXPECT_LE(o1, 5);
    const int o2 = 'b' - static_cast<unsigned char>(s[1]);
    EXPECT_GE(o2, 0);
    EXPECT_LE(o2, 5);
    // Five characters: the first four as above, the fifth unchanged.
    EXPECT_EQ(ScrambleIndexLine(key, "abcde"), s + "e");
    EXPECT_EQ(UnscrambleIndexLine(key, s + "e"), "abcde");
  }
}

TEST(IndexLineRule, ANulAndWhatFollowsStayUnchanged) {
  // The NUL sits at index 8, and the six bytes after it must come out unchanged.
  const std::string line = std::string("abcdefgh") + '\0' + "ijklmn";
  const std::string s = ScrambleIndexLine(9, line);
  EXPECT_EQ(s.size(), line.size());
  EXPECT_EQ(s.substr(8), line.substr(8));
  // The first eight bytes scramble exactly as a line of those eight bytes alone would, so the NUL
  // acts as the end of the line.
  EXPECT_EQ(s.substr(0, 8), ScrambleIndexLine(9, "abcdefgh"));
  EXPECT_EQ(UnscrambleIndexLine(9, s), line);
}

TEST(DescriptionRule, RestoresRtfAndLineEndsAtAnyStartAndNeverStoresNul) {
  // The text is a line end followed by the 95 bytes from 0x20 to 0x7E, 97 bytes in all, tripled to
  // 291.
  std::string plain = "\r\n";
  for (int b = 0x20; b <= 0x7E; ++b) plain += static_cast<char>(b);
  plain += plain + plain;
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> start(1, 20000000);
  for (int i = 0; i < 300; ++i) {
    // The first 30 starts are 1 to 30 in order; the other 270 are random, up to 20,000,000.
    const int pos = i < 30 ? i + 1 : start(rng);
    std::string stored(plain.size(), ' ');
    for (size_t k = 0; k < plain.size(); ++k) {
      // Each byte is scrambled with its own position, the start plus its index, as a description
      // stored at that start would be.
      stored[k] = static_cast<char>(ScrambleDescrByte(pos + static_cast<long long>(k),
                                                      static_cast<unsigned char>(plain[k])));
      ASSERT_NE(stored[k], '\0');
    }
    ASSERT_EQ(UnscrambleDescrText(pos, stored), plain) << pos;
  }
}

TEST(DescriptionRule, LongTextsComeBackWholeAtEveryPhase) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> byte(0x01, 0x9F);
  std::string plain(9001, ' ');
  for (char& c : plain) c = static_cast<char>(byte(rng));
  for (long long pos = 1; pos <= 14; ++pos) {
    std::string stored(plain.size(), ' ');
    for (size_t k = 0; k < plain.size(); ++k)
      stored[k] = static_cast<char>(ScrambleDescrByte(pos + static_cast<long long>(k), static_cast<unsigned char>(plain[k])));
    // out starts out non-empty, so passing the check also shows that the call replaces its
    // contents rather than appending to them.
    std::string out = "old content";
    UnscrambleDescrTextInto(pos, stored, out);
    ASSERT_EQ(out, plain) << pos;
  }
}

TEST(DescriptionRule, AStartOneOffGivesADifferentText) {
  const std::string plain = "{\\b anchor} \\'e1\\'e3\\'ea\\'f5\\'f1\\'e1 \\par";
  std::string stored;
  for (size_t k = 0; k < plain.size(); ++k)
    stored += static_cast<char>(ScrambleDescrByte(514 + static_cast<long long>(k), static_cast<unsigned char>(plain[k])));
  EXPECT_EQ(UnscrambleDescrText(514, stored), plain);
  // Starting one position off in either direction does not restore the text, so the stored start
  // must be exact.
  EXPECT_NE(UnscrambleDescrText(513, stored), plain);
  EXPECT_NE(UnscrambleDescrText(515, stored), plain);
}

TEST(DescriptionRule, TheResultEndsBeforeANul) {
  EXPECT_EQ(UnscrambleDescrText(1, ""), "");
  // The middle stored byte is a literal NUL, and the result stops there as "a", even though a
  // scrambled byte follows it.
  const std::string stored = {static_cast<char>(ScrambleDescrByte(1, 'a')), '\0',
                              static_cast<char>(ScrambleDescrByte(3, 'b'))};
  EXPECT_EQ(UnscrambleDescrText(1, stored), "a");
}

TEST(UserTextRule, RestoresEveryByteFromTheBlankUpAndStoresNoControlByte) {
  const std::string all = AllBytesFromBlank();
  const std::string s = ScrambleUserText(all, false);
  ASSERT_EQ(s.size(), all.size());
  for (unsigned char c : s) ASSERT_GE(c, 0x20);
  EXPECT_EQ(ScrambleUserText(s, true), all);
  // The reverse order, restoring first and then scrambling, also gives every byte back.
  EXPECT_EQ(ScrambleUserText(ScrambleUserText(all, true), false), all);
  std::mt19937 rng(11);
  for (int i = 0; i < 500; ++i) {
    const std::string x = RandomText(rng, 1 + i % 160, 0x20, 0xFF);
    const std::string st = ScrambleUserText(x, false);
    for (unsigned char c : st) ASSERT_FALSE(IsForbiddenInLines(c));
    ASSERT_EQ(ScrambleUserText(st, true), x);
  }
}

TEST(UserTextRule, PositionsStartAtEachTextAndANulEndsIt) {
  const std::string text = "{\\'41\\'62 \\par \\'E3}";
  // The same text scrambles to the same bytes wherever it is stored.
  EXPECT_EQ(ScrambleUserText(text, false), ScrambleUserText(text, false));
  EXPECT_EQ(ScrambleUserText("xy" + text, false).substr(2), ScrambleUserText("xy" + text, false).substr(2));
  // With two bytes in front, the same text scrambles to different bytes, so each byte's scrambling
  // depends on its index in the string passed.
  EXPECT_NE(ScrambleUserText("xy" + text, false).substr(2), ScrambleUserText(text, false));
  EXPECT_EQ(ScrambleUserText("", false), "");
  // The literal needs the explicit length 5 to keep its NUL. Both directions stop at the NUL and
  // match "ab" alone.
  EXPECT_EQ(ScrambleUserText(std::string("ab\0cd", 5), false), ScrambleUserText("ab", false));
  EXPECT_EQ(ScrambleUserText(std::string("ab\0cd", 5), true), ScrambleUserText("ab", true));
}

// The rule written out step by step, with the offsets read off a line of one
// repeated character: long lines (the ones scrambled eight bytes at a time)
// must follow it byte for byte.
TEST(IndexLineRule, LongLinesFollowTheStepByStepRule) {
  std::mt19937 rng(5);
  for (int key : {1, 2, 7, 8, 99, 23177, 29999}) {
    const size_t longest = 401;
    // The probe's even part is 400 bytes, giving pairs p = 1 to 200. Each scrambled 'a' read back
    // gives that pair's offset.
    const std::string probe = ScrambleIndexLine(key, std::string(longest, 'a'));
    std::vector<int> o(longest / 2 + 1);
    for (size_t p = 1; p <= longest / 2; ++p) {
      o[p] = 'a' - static_cast<unsigned char>(probe[p - 1]);
      // The partner of index p - 1 is index 399 - p, and it must be lowered by the same offset.
      ASSERT_EQ(o[p], 'a' - static_cast<unsigned char>(probe[(longest & ~size_t{1}) - p - 1])) << p;
      ASSERT_GE(o[p], 0);
      ASSERT_LE(o[p], 5);
      if (p > 7) {
        ASSERT_EQ(o[p], o[p - 7]) << "the offsets repeat with the cycle";
      }
    }
    // Lengths run from 2 in steps of 1 + len / 7, for example 2, 3, 4, 5, 6, 7, 9, up to 401.
    for (size_t len = 2; len <= longest; len += 1 + len / 7) {
      const std::string x = RandomText(rng, len, 0x20, 0xFF);
      // E is the length rounded down to even and H is the number of pairs. For example, length 9
      // gives E = 8 and H = 4, and byte 8 stays as it is.
      const size_t E = len & ~size_t{1}, H = E / 2;
      std::string expected = x;
      for (size_t p = 1; p <= H; ++p) {
        expected[p - 1] = static_cast<char>(static_cast<unsigned char>(x[E - p - 1]) - o[p]);
        expected[E - p - 1] = static_cast<char>(static_cast<unsigned char>(x[p - 1]) - o[p]);
      }
      ASSERT_EQ(ScrambleIndexLine(key, x), expected) << key << " " << len;
      ASSERT_EQ(UnscrambleIndexLine(key, expected), x) << key << " " << len;
      std::string into;
      UnscrambleIndexLineInto(key, expected, into, false);
      ASSERT_EQ(into, x);
    }
  }
}
