/*
 * Checks RtfPlainText and RichTextBuffer, which turn a stream into the text a control shows. A
 * stream beginning exactly with {\rtf is parsed: \par, \line and \row give CR LF, \cell and \tab
 * give a tab, and hex escapes stay cp1253 bytes. Font, info, picture and \* groups drop out, while
 * a field's result stays. Any other stream is kept as plain text, and so is RTF nested past
 * rtf::kMaxGroupDepth.
 */
#include <gtest/gtest.h>

#include <string>

#include "richtext/RichTextBuffer.h"
#include "richtext/RtfPlainText.h"
#include "tests/richtext/CaseName.h"
#include "tests/richtext/RtfFixtures.h"

using fixtures::W;

namespace {

struct Case {
  const char* name;
  std::string rtf;
  std::string text;
};

// Failures name the case by its description, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlainTextRules : public ::testing::TestWithParam<Case> {};

TEST_P(PlainTextRules, GivesTheControlsText) {
  EXPECT_EQ(RtfPlainText(GetParam().rtf), GetParam().text) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, PlainTextRules,
    ::testing::Values(
        Case{"plain words", "{\\rtf1 abc}", "abc"},
        Case{"par between", "{\\rtf1 a\\par b}", "a\r\nb"},
        Case{"final par counts", "{\\rtf1 a\\par \\par}", "a\r\n\r\n"},
        Case{"source line ends are not text", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        Case{"space ends a control word", "{\\rtf1\\b bold\\b0  x}", "bold x"},
        Case{"hex escapes are cp1253", "{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'C2\\'a2}", W("αΒΆ")},
        Case{"raw high bytes are characters", "{\\rtf1 " + W("πλοίο") + "}", W("πλοίο")},
        Case{"unicode with fallback", "{\\rtf1 \\u945?\\u8364?\\u20013?x\\u-3999?}", W("α€?x?")},
        Case{"uc2 skips two", "{\\rtf1\\uc2 \\u946\\'e2\\'e2b}", W("βb")},
        Case{"uc0 skips none", "{\\rtf1\\uc0 \\u946 b}", W("βb")},
        Case{"brace ends fallback", "{\\rtf1\\uc3 {\\u946}b}", W("βb")},
        Case{"destinations skipped",
             "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red1\\green2\\blue3;}"
             "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\pict\\wmetafile8 0a0b0c}"
             "{\\*\\unknown zzz}{\\*\\fldinst HYPERLINK x}x}",
             "x"},
        Case{"field result stays", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}}", "link"},
        Case{"line and tab", "{\\rtf1 a\\line b\\tab c\td}", "a\r\nb\tc\td"},
        Case{"table cells and rows",
             "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row\\pard after}", "A\tB\t\r\nafter"},
        Case{"paragraph inside a cell", "{\\rtf1\\trowd\\cellx1000\\intbl A\\par B\\cell\\row}", "A\r\nB\t\r\n"},
        Case{"symbols",
             "{\\rtf1 \\{\\}\\\\\\~\\-\\_\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
             "{}\\\xA0\xAD-\x97\x96\x91\x92\x93\x94\x95"},
        Case{"escaped CR LF is one break", "{\\rtf1 a\\'0d\\'0ab\\'0dc\\'0ad}", "a\r\nb\r\nc\r\nd"},
        Case{"backslash newline is par", "{\\rtf1 a\\\nb}", "a\r\nb"},
        Case{"after the document", "{\\rtf1 a}b{c}", "a"},
        Case{"document never closed", "{\\rtf1 a\\par b", "a\r\nb"},
        Case{"binary data skipped", "{\\rtf1 a\\bin4 {}\\zb}", "ab"},
        Case{"bin longer than stream", "{\\rtf1 a\\bin999 xyz", "a"},
        Case{"truncated escapes", "{\\rtf1 a\\'4x\\'zzb\\'", "axzzb"},
        Case{"dangling backslash", "{\\rtf1 a\\", "a"},
        Case{"nul bytes", std::string("{\\rtf1 a\0b\\'00c}", 16), "abc"},
        Case{"huge parameter", "{\\rtf1\\fs" + std::string(10000, '9') + " x}", "x"},
        Case{"optional hyphen of the builder", "{\\rtf1 sea\\-man}", "sea\xADman"}),
    fixtures::NameOfCase());

// Only a stream beginning exactly with lowercase {\rtf counts as RTF. Otherwise lone CR and LF
// become CR LF and NUL bytes vanish, and the buffer and RtfPlainText must agree.
TEST(NotRtf, IsLoadedAsPlainText) {
  struct Plain {
    std::string stream, text;
  } cases[] = {
      {"abc", "abc"},
      {" {\\rtf1 x}", " {\\rtf1 x}"},  // must begin with the brace
      {"{\\RTF1 x}", "{\\RTF1 x}"},
      {"{rtf1 x}\r\ny\rz\nw", "{rtf1 x}\r\ny\r\nz\r\nw"},
      {std::string("a\0b", 3), "ab"},
      {"", ""},
  };
  RichTextBuffer buf;
  for (const Plain& c : cases) {
    EXPECT_FALSE(buf.LoadFromStream(c.stream));
    EXPECT_EQ(buf.Text(), c.text);
    EXPECT_FALSE(buf.LoadedAsRtf());
    EXPECT_EQ(RtfPlainText(c.stream), c.text);
  }
}

// The second argument forces plain text even for valid RTF; the same buffer parses the stream once
// it is loaded without that argument.
TEST(NotRtf, PlainTextModeNeverReadsRtf) {
  RichTextBuffer buf;
  EXPECT_FALSE(buf.LoadFromStream("{\\rtf1 a\\par b}\r\n", true));
  EXPECT_EQ(buf.Text(), "{\\rtf1 a\\par b}\r\n");
  EXPECT_TRUE(buf.LoadFromStream("{\\rtf1 a\\par b}\r\n"));
  EXPECT_EQ(buf.Text(), "a\r\nb");
}

// The document's own brace counts toward the depth, so kMaxGroupDepth extra braces are one level
// too many and return the stream unchanged, while one fewer still parses.
TEST(NotRtf, NestingPastTheLimitFallsBackToPlainText) {
  const std::string deep = "{\\rtf1 " + std::string(rtf::kMaxGroupDepth, '{') + "x}";
  EXPECT_EQ(RtfPlainText(deep), deep);
  const std::string fits = "{\\rtf1 " + std::string(rtf::kMaxGroupDepth - 1, '{') + "x}";
  EXPECT_EQ(RtfPlainText(fits), "x");
}

TEST(Malformed, NeverCrashesAndStaysBounded) {
  const std::string million(1000000, '{');
  EXPECT_EQ(RtfPlainText("{\\rtf1 " + million).size(), million.size() + 7);
  EXPECT_EQ(RtfPlainText("{\\rtf1 a}" + std::string(1000000, '}')), "a");
  std::string words = "{\\rtf1 ";
  for (int i = 0; i < 100000; ++i) words += "\\u-99999999999999999999\\'";
  const std::string text = RtfPlainText(words);
  EXPECT_EQ(text.size(), 100000u);
  EXPECT_EQ(text.find_first_not_of('?'), std::string::npos);
  EXPECT_EQ(RtfPlainText("{\\rtf1 \\" + std::string(100000, 'x') + "1 y}"), "y");
}

// The header alone yields no text: its font, colour and generator groups are skipped, and the CR
// LF after it is source layout.
TEST(ShippedDocuments, HeaderIsExactly511Bytes) {
  EXPECT_EQ(fixtures::DescriptionHeader511().size(), 511u);
  EXPECT_EQ(RtfPlainText(fixtures::DescriptionHeader() + "\r\n}\r\n"), "");
}

TEST(ShippedDocuments, ShownDescriptionTextByteForByte) {
  EXPECT_EQ(RtfPlainText(fixtures::ShownDocument(fixtures::ShipDescription())),
            W("Ναυτιλία είναι η τέχνη της πλεύσης των πλοίων (navigation). \r\nΒλέπε {Σχήμα 2}.\r\n\r\n"));
}

// UserAddition turns each escaped CR LF into " \par ", so every addition line ends with a blank
// before its CR LF.
TEST(ShippedDocuments, AdditionHeadingAndUserText) {
  const std::string add = fixtures::UserAddition("Δική μου σημείωση\r\nδεύτερη γραμμή");
  EXPECT_EQ(add.substr(0, 11), "{\\f60\\fs22 ");
  EXPECT_EQ(RtfPlainText(fixtures::ShownDocument(fixtures::ShipDescription(), &add)),
            W("Ναυτιλία είναι η τέχνη της πλεύσης των πλοίων (navigation). \r\nΒλέπε {Σχήμα 2}. \r\n"
              "Συμπλήρωση δική σας: \r\nΔική μου σημείωση \r\nδεύτερη γραμμή \r\n\r\n"));
}

TEST(ShippedDocuments, BuilderSourceLineGivesHeadwordAndTranslation) {
  const std::string line = "{\\b anchor} [" + fixtures::HexUtf8("άγκυρα") + "]. \\par Heavy device.";
  const std::string doc = fixtures::DescriptionHeader() + "\r\n" + line + "}\r\n";
  EXPECT_EQ(RtfPlainText(doc), W("anchor [άγκυρα]. \r\nHeavy device."));
}

TEST(ShippedDocuments, BrokenDescriptionShowsItsSource) {
  // A description that nests too deep is not RTF: its text starts with the
  // header's source, which is what the developer check looks for.
  const std::string doc = fixtures::DescriptionHeader() + "\r\n" + std::string(600, '{') + " \\par \\par}\r\n";
  RichTextBuffer buf;
  EXPECT_FALSE(buf.LoadFromStream(doc));
  EXPECT_EQ(buf.Text().substr(0, 5), "{\\rtf");
}

// A shorter second load replaces all of the earlier text, and Clear also resets the RTF flag.
TEST(Buffer, ReusedOverManyLoads) {
  RichTextBuffer buf;
  EXPECT_TRUE(buf.LoadFromStream("{\\rtf1 long text here}"));
  EXPECT_TRUE(buf.LoadFromStream("{\\rtf1 x}"));
  EXPECT_EQ(buf.Text(), "x");
  buf.Clear();
  EXPECT_EQ(buf.Text(), "");
  EXPECT_FALSE(buf.LoadedAsRtf());
}

}  // namespace
