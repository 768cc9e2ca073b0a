// Characters that Windows-1253 cannot hold (\uN): '?' in the plain text, the
// characters themselves in the document model and in what is written back.
#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1253.h"
#include "richtext/RtfPlainText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace {

using rtf::WideChar;

// Reads a whole stream, records a failure if the reader does not report Ok, and returns the
// document either way so each test goes on with what was read.
rtf::Document Read(const std::string& stream) {
  rtf::Reader reader;
  rtf::Document doc;
  EXPECT_EQ(reader.ReadDocument(stream, doc), rtf::ReadStatus::Ok);
  return doc;
}

// Turns UTF-16 into UTF-8 for comparison with the literals: a high surrogate followed by another
// unit is joined with it into one code point, and any other unit is encoded alone in one to three
// bytes.
std::string Utf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Worked number: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // which then takes the four-byte branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The whole document as UTF-8, from position 0 to the end of the code-page text.
std::string AllText(const rtf::Document& d) { return Utf8(d.UnicodeText(0, d.text.size())); }

// "water" as a real dictionary writes it: IPA beside Greek, and signs.
const std::string kWater =
    "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}"
    "\\f0 water /w\\u712?\\u596?\\u720?t\\u601?/ \\'ed\\'e5\\'f1\\'fc \\u8805?1 \\u8594? \\u8730?2\\par}";

TEST(RtfUnicode, PlainTextKeepsTheCodePageAndTheModelKeepsTheCharacters) {
  const rtf::Document d = Read(kWater);
  const std::string plain = cp1253::FromUtf8("water /w???t?/ νερό ?1 ? ?2\r\n");
  EXPECT_EQ(d.text, plain);
  EXPECT_EQ(RtfPlainText(kWater), plain);  // what the searches and the builder read
  // Each pair is a text position and its character: counting "water /w" as 0 to 7 puts the four
  // IPA marks at 8, 9, 10 and 12, around the 't' at 11, and the signs at 20, 23 and 25.
  const std::vector<WideChar> wide{{8, 0x2C8}, {9, 0x254}, {10, 0x2D0}, {12, 0x259},
                                   {20, 0x2265}, {23, 0x2192}, {25, 0x221A}};
  EXPECT_EQ(d.wide, wide);
  EXPECT_EQ(AllText(d), "water /wˈɔːtə/ νερό ≥1 → √2\r\n");
  // The arguments are start and end positions, not a length: 7 to 14 covers positions 7 to 13, the
  // 'w' through the closing '/'.
  EXPECT_EQ(Utf8(d.UnicodeText(7, 14)), "wˈɔːtə/");
  // An end before the start gives nothing.
  EXPECT_EQ(Utf8(d.UnicodeText(14, 7)), "");
}

TEST(RtfUnicode, FallbacksSurrogatesAndOddValues) {
  const struct {
    const char* name;
    const char* rtf;
    const char* text;     // UTF-8 of the plain text
    const char* unicode;  // UTF-8 of UnicodeText
  } cases[] = {
      {"uc2 fallback skipped", "{\\rtf1\\uc2 a\\u8805>=b}", "a?b", "a≥b"},
      {"uc0 no fallback", "{\\rtf1\\uc0 a\\u8594 b}", "a?b", "a→b"},
      {"negative value", "{\\rtf1 \\u-1?}", "?", "\xEF\xBF\xBF"},
      {"code page letters stay bytes", "{\\rtf1 \\u945?\\u8364?}", "α€", "α€"},
      {"surrogate pair is one character", "{\\rtf1 a\\u-10179?\\u-8704?b}", "a?b", "a😀b"},
      {"lone high surrogate", "{\\rtf1 a\\u-10179?b}", "a?b", "a\xEF\xBF\xBD" "b"},
      {"lone low surrogate", "{\\rtf1 a\\u-8704?b}", "a?b", "a\xEF\xBF\xBD" "b"},
      {"high then text then low", "{\\rtf1 \\u-10179?x\\u-8704?}", "?x?", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
      {"beyond Unicode", "{\\rtf1 a\\u99999999?b}", "a?b", "a?b"},
      {"in the font table, not text", "{\\rtf1{\\fonttbl{\\f0 A\\u8805?;}}x}", "x", "x"},
      {"in a skipped group", "{\\rtf1{\\*\\x \\u8805?}x}", "x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const rtf::Document d = Read(c.rtf);
    EXPECT_EQ(cp1253::ToUtf8(d.text), c.text);
    EXPECT_EQ(AllText(d), c.unicode);
    // at() throws if a recorded position lies outside the text, so such a case fails instead of
    // reading past the end.
    for (const WideChar& w : d.wide) EXPECT_EQ(d.text.at(w.at), '?');
  }
}

TEST(RtfUnicode, WrittenBackAsTheyAre) {
  const rtf::Document d = Read(kWater);
  const std::string saved = rtf::SaveRtf(d);
  EXPECT_NE(saved.find("/w\\u712?\\u596?\\u720?t\\u601?/"), std::string::npos) << saved;
  const rtf::Document again = Read(saved);
  // Reading the saved stream again gives the same bytes and the same positioned characters.
  EXPECT_EQ(again.text, d.text);
  EXPECT_EQ(again.wide, d.wide);

  // A part: only its own characters, in their places.
  const rtf::Document part = Read(rtf::SaveRtfRange(d, 7, 21));
  EXPECT_EQ(AllText(part), "wˈɔːtə/ νερό ≥");

  // Beyond 16 bits: two halves, read back as one character.
  const rtf::Document emoji = Read("{\\rtf1 a\\u-10179?\\u-8704?b}");
  const std::string e = rtf::SaveRtf(emoji);
  EXPECT_NE(e.find("\\u-10179?\\u-8704?"), std::string::npos) << e;
  EXPECT_EQ(AllText(Read(e)), "a😀b");
}

}  // namespace
