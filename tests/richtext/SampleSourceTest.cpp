/*
 * Checks that each line of the sample builder source, wrapped with the source's first line into
 * one RTF stream, loads as RTF into a RichTextBuffer whose text has a '[' before a ']' and no
 * backslash left over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "richtext/RichTextBuffer.h"

namespace {

// The sample dictionary's builder source: the header line, then one entry per line.
std::vector<std::string> SourceLines() {
  // Read as binary so the CR LF pairs survive; lines are split on CR LF only, and any text after
  // the last CR LF becomes a final line.
  std::ifstream in(NORVIKA_SOURCE_DIR "/utils/Docs/OLO2.tbo", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string all = ss.str();
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < all.size();) {
    std::size_t e = all.find("\r\n", p);
    if (e == std::string::npos) e = all.size();
    lines.push_back(all.substr(p, e - p));
    p = e + 2;
  }
  return lines;
}

TEST(SampleSource, EveryEntryReadsAsRtfWithItsHeadwordAndTranslation) {
  const std::vector<std::string> lines = SourceLines();
  ASSERT_GT(lines.size(), 100u);
  // The first line gets the opening brace and each entry the closing one, so every stream is a
  // single group.
  const std::string header = "{" + lines[0];
  RichTextBuffer buf;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Empty lines, such as one between two CR LF pairs, are skipped.
    if (lines[i].empty()) continue;
    ASSERT_TRUE(buf.LoadFromStream(header + "\r\n" + lines[i] + "}\r\n")) << "line " << i + 1;
    const std::string& t = buf.Text();
    // A text that still starts with "{\rtf" would mean the stream was taken as plain text.
    EXPECT_NE(t.rfind("{\\rtf", 0), 0u);
    const std::size_t a = t.find('['), b = t.find(']');
    ASSERT_NE(a, std::string::npos) << "line " << i + 1;
    ASSERT_NE(b, std::string::npos) << "line " << i + 1;
    EXPECT_LT(a, b);
    EXPECT_EQ(t.find('\\'), std::string::npos) << "no control word leaks into the text, line " << i + 1;
  }
}

}  // namespace
