#include "richtext/PrintedEntry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1253.h"

namespace {

std::string W(std::string_view utf8) { return cp1253::FromUtf8(utf8); }

// The heading line after the head, for font F and the two cells.
std::string Heading(char f, const std::string& headword, const std::string& translation) {
  const std::string F(1, f);
  return " \\ql {\\b\\ul\\f" + F + "\\fs24\\cf0 " + HexEscapeRtf(W("Copyright © Εκδόσεις Velmora")) +
         "} \\par \\par \\par \\ql " + "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs24\\cf0 " +
         HexEscapeRtf(W("Λήμμα")) + ":\\ul0\\cell}{\\b\\f" + F + "\\fs22\\cf0     " + HexEscapeRtf(headword) +
         "\\cell\\row\\trowd} \\par" + "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " +
         HexEscapeRtf(W("Απόδοση")) + ":\\ul0\\cell}{\\b\\f" + F + "\\fs22\\cf0 " + HexEscapeRtf(translation) +
         "} \\par \\par" + "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " +
         HexEscapeRtf(W("Περιγραφή")) + ":\\ul0\\cell}{\\f" + F + "\\fs22\\cf0 ";
}

TEST(PrintedEntry, HexEscapingAndTheLinesOfAStringList) {
  EXPECT_EQ(HexEscapeRtf(""), "");
  EXPECT_EQ(HexEscapeRtf(W("Aά ")), "\\'41\\'DC\\'20");
  EXPECT_EQ(JoinedLines(""), "");
  EXPECT_EQ(JoinedLines("a\r\nb\nc\rd"), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(JoinedLines("x\r\n"), "x\r\n");
}

TEST(PrintedEntry, FontNumberIsTheOneDigitFontBeforeTheFirstGreekCharset) {
  EXPECT_EQ(PrintFontNumber("{\\fonttbl{\\f0\\fswiss\\fcharset0 A;}{\\f3\\froman\\fcharset161 B;}}"), '3');
  EXPECT_EQ(PrintFontNumber("{\\fonttbl{\\f3\\froman\\fcharset0 B;}}"), '0');
  // A Greek font numbered 12 is passed over for the one-digit font before it.
  EXPECT_EQ(PrintFontNumber("{\\f1\\fnil\\fcharset0 X;}{\\f12\\fswiss\\fcharset161 Y;}"), '1');
  EXPECT_EQ(PrintFontNumber("{\\f12\\fswiss\\fcharset161 Y;}"), '0');
}

TEST(PrintedEntry, TheDocumentSplitsBeforeTheFirstFontSize) {
  // The font table's \fswiss is skipped; the split falls on the brace
  // before the first real size, which ends the head and starts the body.
  const std::string t =
      "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs22 text\\par\r\n}\r\n";
  const size_t k = t.find("}}\r\n") + 2;  // 1-based position of the second brace
  const std::string head = t.substr(0, k), body = t.substr(k - 1);
  const std::string hw = W("άγκυρα"), tr = "anchor";
  EXPECT_EQ(PrintedEntryDocument(t, hw, tr), head + Heading('0', hw, tr) + "\r\n" + body + "\r\n}}}\r\n");

  // A blank before the size is the split point just as well.
  const std::string u = "{\\rtf1{\\fonttbl{\\f2\\fcharset161 A;}} \\pard\\fs20 x}";
  const size_t b = u.find(" \\pard") + 1;
  EXPECT_EQ(PrintedEntryDocument(u, "h", ""), u.substr(0, b) + Heading('2', "h", "") + "\r\n" + u.substr(b - 1) +
                                                  "\r\n}}}\r\n");
}

TEST(PrintedEntry, NoSplitPointGivesTheWholeTextWithItsFamilyWordsTurned) {
  EXPECT_EQ(PrintedEntryDocument("\\fswiss\\fs20abc", "h", "t"), Heading('0', "h", "t") + "\r\n\\aawiss\\fs20abc\r\n}}}\r\n");
  EXPECT_EQ(PrintedEntryDocument("", "h", "t"), Heading('0', "h", "t") + "\r\n\r\n}}}\r\n");
}

TEST(PrintedEntry, TheBodyIsCutAt20000Characters) {
  const std::string t = "{\\rtf1 \\fs22 " + std::string(30000, 'x') + "}";
  const std::string doc = PrintedEntryDocument(t, "h", "t");
  const size_t line2 = doc.find("\r\n") + 2;
  const size_t end2 = doc.find("\r\n", line2);
  EXPECT_EQ(end2 - line2, 20000u);
  EXPECT_EQ(doc.substr(line2, 5), " \\fs2");
  EXPECT_EQ(doc.substr(end2), "\r\n}}}\r\n");
}

}  // namespace
