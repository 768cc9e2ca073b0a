/*
 * Checks the CP1253 converter four ways: each byte it calls assigned must convert to UTF-8 exactly
 * as glibc's iconv does, all 256 bytes must survive a round trip through UTF-8 and through UTF-16,
 * Greek text must land on the expected bytes, and text it cannot encode or decode must turn into
 * '?'.
 */
#include "platform/Cp1253.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// glibc's CP1253 converter is the reference for every byte the code page assigns.
std::string IconvToUtf8(unsigned char b) {
  iconv_t cd = iconv_open("UTF-8", "CP1253");
  // A converter that cannot be opened yields a marker string, so each comparison fails with a
  // readable value.
  if (cd == (iconv_t)-1) return "<no iconv>";
  char in[1] = {static_cast<char>(b)};
  char out[8] = {};
  char* ip = in;
  char* op = out;
  size_t il = 1, ol = sizeof out;
  // iconv advances op past what it wrote, so the range from out to op is the converted text.
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return "<unassigned>";
  return std::string(out, op);
}

TEST(Cp1253, AssignedBytesAgreeWithIconv) {
  int assigned = 0;
  for (int b = 0; b < 256; ++b) {
    if (!cp1253::IsAssigned(static_cast<unsigned char>(b))) continue;
    ++assigned;
    std::string mine = cp1253::ToUtf8(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(mine, IconvToUtf8(static_cast<unsigned char>(b))) << "byte " << b;
  }
  // 239 assigned bytes means the code page leaves 17 unassigned.
  EXPECT_EQ(assigned, 256 - 17);
}

TEST(Cp1253, EveryByteRoundTripsThroughUnicode) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The round trip covers the unassigned bytes as well, so they must come back unchanged.
  EXPECT_EQ(cp1253::FromUtf8(cp1253::ToUtf8(all)), all);
  EXPECT_EQ(cp1253::EncodeUtf16(cp1253::DecodeUtf16(all)), all);
}

TEST(Cp1253, GreekLettersSitWhereTheCodePagePutsThem) {
  EXPECT_EQ(cp1253::FromUtf8("Ά"), "\xA2");  // not 0xB6 as in ISO-8859-7
  EXPECT_EQ(cp1253::FromUtf8("μηχανή"), "\xEC\xE7\xF7\xE1\xED\xDE");
  EXPECT_EQ(cp1253::FromUtf8("ΐΰς"), "\xC0\xE0\xF2");
  EXPECT_EQ(cp1253::ToUtf8("\xD3\xCA\xC1\xD6\xCF\xD3"), "ΣΚΑΦΟΣ");
}

TEST(Cp1253, UnencodableAndMalformedBecomeReplacement) {
  EXPECT_EQ(cp1253::FromUtf8("a中b"), "a?b");
  EXPECT_EQ(cp1253::FromUtf8("x\xC3"), "x?");        // truncated sequence
  EXPECT_EQ(cp1253::FromUtf8("\xFFz"), "?z");        // invalid lead byte
  // A character outside the BMP arrives as a surrogate pair, yet it must produce a single '?'.
  EXPECT_EQ(cp1253::EncodeUtf16(u"\U0001F6A2"), "?");  // one character, one '?'
}

}  // namespace
