/*
 * Checks the model built by rtf::Reader and the RTF written by SaveRtf and SaveRtfRange, against
 * each other and against RtfPlainText. Read parses a stream and expects ReadStatus::Ok, and Runs
 * flattens the result into its text runs. The writer tests serialize a document, then read it back
 * or extract its plain text, so a change to either side shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "richtext/RtfPlainText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "tests/richtext/CaseName.h"
#include "tests/richtext/RtfFixtures.h"

using fixtures::W;

namespace {

// A failed read is reported without stopping the test, and the document is returned anyway.
rtf::Document Read(const std::string& s) {
  rtf::Reader r;
  rtf::Document d;
  EXPECT_EQ(r.ReadDocument(s, d), rtf::ReadStatus::Ok);
  return d;
}

// All text runs of the document in order, with their cells flattened.
std::vector<const rtf::Run*> Runs(const rtf::Document& d) {
  std::vector<const rtf::Run*> out;
  auto add = [&](const rtf::Paragraph& p) {
    for (const rtf::Run& r : p.runs) out.push_back(&r);
  };
  // Row blocks contribute only their cells' paragraphs; other blocks give their own paragraph
  // first.
  for (const rtf::Block& b : d.blocks) {
    if (!b.isRow) add(b.paragraph);
    for (const rtf::TableCell& c : b.cells)
      for (const rtf::Paragraph& p : c.paragraphs) add(p);
  }
  return out;
}

// FindFont looks up the \f number, not the position, so font 60 is found although it is the sixth
// entry. The empty first colour entry is the automatic one.
TEST(Model, FontAndColourTablesOfTheHeader) {
  rtf::Document d = Read(fixtures::ShownDocument(fixtures::ShipDescription()));
  ASSERT_EQ(d.fonts.size(), 6u);
  EXPECT_EQ(d.fonts[0].name, "Arial");
  EXPECT_EQ(d.fonts[0].charset, 161);
  EXPECT_EQ(d.fonts[0].family, rtf::FontFamily::Swiss);
  ASSERT_NE(d.FindFont(60), nullptr);
  EXPECT_EQ(d.FindFont(60)->name, "Tahoma");
  EXPECT_EQ(d.FindFont(2)->family, rtf::FontFamily::Modern);
  EXPECT_EQ(d.FindFont(4)->charset, 0);
  ASSERT_EQ(d.colors.size(), 5u);
  EXPECT_TRUE(d.colors[0].automatic);
  EXPECT_FALSE(d.colors[2].automatic);
  EXPECT_EQ(d.colors[2].blue, 128);
  EXPECT_EQ(d.text, RtfPlainText(fixtures::ShownDocument(fixtures::ShipDescription())));
}

TEST(Model, CharacterFormattingRuns) {
  rtf::Document d = Read(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
      "n{\\b b}{\\i i}{\\ul u\\ulnone n\\ul1 u\\ul0 n}{\\f1\\fs30 big}{\\cf2 c}x\\super 2\\nosupersub\\sub 3\\plain p}");
  std::vector<const rtf::Run*> runs = Runs(d);
  std::string shape;
  for (const rtf::Run* r : runs) {
    const rtf::CharFormat& f = r->format;
    shape += r->text + ":" + (f.bold ? "B" : "") + (f.italic ? "I" : "") + (f.underline ? "U" : "") +
             (f.vertical == rtf::VerticalPosition::Super ? "^" : f.vertical == rtf::VerticalPosition::Sub ? "_" : "") +
             "f" + std::to_string(f.font) + "s" + std::to_string(f.halfPoints) + "c" + std::to_string(f.color) + " ";
  }
  EXPECT_EQ(shape,
            "n:f-1s24c0 b:Bf-1s24c0 i:If-1s24c0 u:Uf-1s24c0 n:f-1s24c0 u:Uf-1s24c0 n:f-1s24c0 big:f1s30c0 "
            "c:f-1s24c2 x:f-1s24c0 2:^f-1s24c0 3:_f-1s24c0 p:f-1s24c0 ");
}

// The last paragraph has no \par, so ended stays false; its textStart points at "last", four
// characters from the end of d.text.
TEST(Model, ParagraphFormattingIsTakenAtTheBreak) {
  rtf::Document d = Read("{\\rtf1\\qc\\li720\\fi-360\\sb120 centred\\par\\pard\\qr right\\par\\pard last}");
  ASSERT_EQ(d.blocks.size(), 3u);
  EXPECT_EQ(d.blocks[0].paragraph.format.alignment, rtf::Alignment::Center);
  EXPECT_EQ(d.blocks[0].paragraph.format.leftIndent, 720);
  EXPECT_EQ(d.blocks[0].paragraph.format.firstLineIndent, -360);
  EXPECT_EQ(d.blocks[0].paragraph.format.spaceBefore, 120);
  EXPECT_TRUE(d.blocks[0].paragraph.ended);
  EXPECT_EQ(d.blocks[1].paragraph.format.alignment, rtf::Alignment::Right);
  EXPECT_FALSE(d.blocks[2].paragraph.ended);
  EXPECT_EQ(d.blocks[2].paragraph.textStart, d.text.size() - 4);
}

// \cell adds a tab and \row a CR LF; the \par inside the second cell splits it into paragraphs B
// and C. Each rightEdge is its column's \cellx value.
TEST(Model, TableRowsAndCellWidths) {
  rtf::Document d = Read("{\\rtf1 before\\par\\trowd\\cellx1200\\cellx8414\\intbl A\\cell B\\par C\\cell\\row\\pard after}");
  ASSERT_EQ(d.blocks.size(), 3u);
  const rtf::Block& row = d.blocks[1];
  ASSERT_TRUE(row.isRow);
  ASSERT_EQ(row.cells.size(), 2u);
  EXPECT_EQ(row.cells[0].rightEdge, 1200);
  EXPECT_EQ(row.cells[1].rightEdge, 8414);
  EXPECT_EQ(row.cells[1].paragraphs.size(), 2u);
  EXPECT_EQ(d.text, "before\r\nA\tB\r\nC\t\r\nafter");
}

// The entry is built from a serialization, as printing does, so all three rows must keep the
// heading's 1200 and 8414 cell edges.
TEST(Model, PrintedEntryHasThreeRowsWithTheDescriptionInTheLastCell) {
  rtf::Document shown = Read(fixtures::ShownDocument(fixtures::ShipDescription()));
  const std::string t = rtf::SaveRtf(shown);
  const std::string doc = fixtures::PrintedEntryDocument(t, fixtures::kCopyrightLine, "navigation", "ναυσιπλοΐα");
  rtf::Document d = Read(doc);
  std::vector<const rtf::Block*> rows;
  for (const rtf::Block& b : d.blocks)
    if (b.isRow) rows.push_back(&b);
  ASSERT_EQ(rows.size(), 3u);
  for (const rtf::Block* r : rows) {
    ASSERT_EQ(r->cells.size(), 2u);
    EXPECT_EQ(r->cells[0].rightEdge, 1200);
    EXPECT_EQ(r->cells[1].rightEdge, 8414);
  }
  EXPECT_EQ(d.text, W(" " + std::string(fixtures::kCopyrightLine) +
                      " \r\n\r\n\r\nΛήμμα:\t    navigation\t\r\n \r\nΑπόδοση:\tναυσιπλοΐα \r\n\r\nΠεριγραφή:\t"
                      "Ναυτιλία είναι η τέχνη της πλεύσης των πλοίων (navigation). \r\nΒλέπε {Σχήμα 2}.\r\n\r\n"));
  // The heading takes the Greek font of the serialization: its font 0.
  EXPECT_NE(doc.find("{\\b\\ul\\f0\\fs24\\cf0 "), std::string::npos);
}

struct RoundTrip {
  const char* name;
  std::string rtf;
};

// PrintTo makes failure messages show the case name instead of the RTF bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class Serialization : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Serialization, ReadsBackToTheSameText) {
  rtf::Document d = Read(GetParam().rtf);
  const std::string saved = rtf::SaveRtf(d);
  // rfind starting at 0 can match only at the front, so this is a prefix test.
  EXPECT_EQ(saved.rfind("{\\rtf1\\ansi\\ansicpg1253\\deff0", 0), 0u);
  EXPECT_NE(saved.find("\\fcharset161"), std::string::npos);
  EXPECT_NE(saved.find("\\viewkind4\\uc1\\pard"), std::string::npos);
  rtf::Document back = Read(saved);
  EXPECT_EQ(back.text, d.text) << saved;
  for (unsigned char c : saved) EXPECT_LT(c, 0x80) << "the serialization is 7-bit";
}

// Each stream is built once by an immediately called lambda. The addition holds CR LF, braces and
// a final backslash, and all of them must survive the round trip.
INSTANTIATE_TEST_SUITE_P(
    Writer, Serialization,
    ::testing::Values(RoundTrip{"description", fixtures::ShownDocument(fixtures::ShipDescription())},
                      RoundTrip{"addition", [] {
                                  const std::string a = fixtures::UserAddition("Σημείωση\r\nγραμμή {2}\\");
                                  return fixtures::ShownDocument(fixtures::ShipDescription(), &a);
                                }()},
                      RoundTrip{"tables and breaks",
                                "{\\rtf1{\\fonttbl{\\f0\\fcharset161 Arial;}}\\trowd\\cellx100\\intbl a\\cell b\\line c"
                                "\\cell\\row x\\tab y\\~z\\-w\\par\\qc\\b\\i\\ul\\super t\\par}"},
                      RoundTrip{"printed entry", [] {
                                  rtf::Reader r;
                                  rtf::Document d;
                                  r.ReadDocument(fixtures::ShownDocument(fixtures::ShipDescription()), d);
                                  return fixtures::PrintedEntryDocument(rtf::SaveRtf(d), fixtures::kCopyrightLine,
                                                                        "anchor", "άγκυρα");
                                }()}),
    fixtures::NameOfCase());

// The document uses fonts 0 and 60 only, so the saved table holds just those two, renumbered 0 and
// 1 in order of first use; the addition's \f60\fs22 is written as \f1\fs22.
TEST(Writer, FontsRenumberedInOrderOfUseWithTheirSizes) {
  rtf::Document d = Read(fixtures::ShownDocument(fixtures::ShipDescription(), nullptr));
  const std::string a = fixtures::UserAddition("Σ");
  rtf::Document withAddition = Read(fixtures::ShownDocument(fixtures::ShipDescription(), &a));
  const std::string saved = rtf::SaveRtf(withAddition);
  EXPECT_NE(saved.find("{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}{\\f1\\fswiss\\fcharset161 Tahoma;}}"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("\\f1\\fs22 \\'d3"), std::string::npos) << saved;
  EXPECT_NE(saved.find("{\\colortbl ;\\red0\\green0\\blue0;"), std::string::npos);
}

// Offsets index d.text with the end excluded: 4..12 of "one two\r\nthree\r\nfour" is "two", CR LF,
// "thr".
TEST(Writer, RangeKeepsOnlyTheSelectedText) {
  rtf::Document d = Read("{\\rtf1{\\fonttbl{\\f0\\fcharset161 Arial;}}one {\\b two}\\par three\\par four}");
  // "one two\r\nthree\r\nfour": from "two" to the middle of "three".
  const std::string part = rtf::SaveRtfRange(d, 4, 12);
  EXPECT_EQ(RtfPlainText(part), "two\r\nthr");
  EXPECT_NE(part.find("\\b"), std::string::npos);
  EXPECT_EQ(RtfPlainText(rtf::SaveRtfRange(d, 0, d.text.size())), d.text);
  EXPECT_EQ(RtfPlainText(rtf::SaveRtfRange(d, 5, 5)), "");
}

TEST(Writer, RangeInsideTablesKeepsOnlyTheSelectedSeparators) {
  rtf::Document d =
      Read("{\\rtf1\\trowd\\cellx100\\cellx200\\cellx300\\intbl a\\cell bb\\par c\\cell d\\cell\\row x\\line y"
           "\\par\\intbl e\\cell f\\par\\row z}");
  ASSERT_EQ(d.text, "a\tbb\r\nc\td\t\r\nx\r\ny\r\ne\tf\r\n\r\nz");
  // Every pair of offsets is tried except pairs that split a CR LF, where from or to falls just
  // after a '\r'. Each slice, tabs and breaks included, must come back exactly.
  for (std::size_t from = 0; from <= d.text.size(); ++from)
    for (std::size_t to = from; to <= d.text.size(); ++to) {
      if ((from && d.text[from - 1] == '\r') || (to && d.text[to - 1] == '\r')) continue;
      EXPECT_EQ(RtfPlainText(rtf::SaveRtfRange(d, from, to)), d.text.substr(from, to - from)) << from << ".." << to;
    }
}

// Text without {\rtf loads as plain text, so LoadDocument returns false; the writer then takes the
// font name and size from WriterDefaults.
TEST(Writer, PlainTextDocumentTakesTheControlsFont) {
  rtf::Reader r;
  rtf::Document d;
  EXPECT_FALSE(rtf::LoadDocument(r, "line one\r\nline two", false, d));
  rtf::WriterDefaults def;
  def.fontName = "DejaVu Sans";
  def.halfPoints = 18;
  const std::string saved = rtf::SaveRtf(d, def);
  EXPECT_NE(saved.find("DejaVu Sans;"), std::string::npos);
  EXPECT_NE(saved.find("\\fs18"), std::string::npos);
  EXPECT_EQ(RtfPlainText(saved), "line one\r\nline two");
}

}  // namespace
