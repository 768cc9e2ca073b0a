// A prefix read once and many streams read after it give exactly what
// reading each whole stream gives, also where the shortcut must step aside.
#include <gtest/gtest.h>

#include <string>

#include "richtext/RichTextBuffer.h"
#include "tests/richtext/RtfFixtures.h"

namespace {

struct Case {
  const char* name;
  std::string prefix, rest;
};

std::string Deep(int n) { return std::string(static_cast<size_t>(n), '{'); }

TEST(RtfPrefix, ReadingAfterThePrefixEqualsReadingTheWholeStream) {
  const std::string header = fixtures::DescriptionHeader() + "\r\n";
  const Case cases[] = {
      {"description", header, fixtures::ShipDescription() + " }\r\n"},
      {"escapes and runs", header, "ab\\'e1\\'E2\\'0d\\'0a c\\'0dd\\'0a\\'00e }\r\n"},
      {"an escape split by the line end", "{\\rtf1 x\\'e\r\n", "1 y}"},
      {"unicode fallback across the line end", "{\\rtf1\\uc2 \\u945\r\n", "??z}"},
      {"the prefix ends the document", "{\\rtf1 done}\r\n", "more text}"},
      {"binary data past the prefix", "{\\rtf1 a\\bin5 \r\n", "xyzw after}"},
      {"not RTF", "plain text\r\n", "{\\b x}"},
      {"no line end at the prefix's end", "{\\rtf1 \\pa", "r x}"},
      {"too deep after the prefix", header, Deep(600) + "x" + std::string(600, '}') + "}"},
      {"skipped destination around the line end", "{\\rtf1 {\\*\\x a\r\n", "b} c}"},
  };
  for (const Case& c : cases) {
    RichTextBuffer whole, split;
    const bool wholeRtf = whole.LoadFromStream(c.prefix + c.rest);
    split.SetPrefix(c.prefix);
    const bool splitRtf = split.LoadWithPrefix(c.rest);
    EXPECT_EQ(split.Text(), whole.Text()) << c.name;
    EXPECT_EQ(splitRtf, wholeRtf) << c.name;
    // A second stream after the same prefix starts afresh.
    RichTextBuffer again;
    again.LoadFromStream(c.prefix + "q}");
    split.LoadWithPrefix("q}");
    EXPECT_EQ(split.Text(), again.Text()) << c.name;
  }
}

}  // namespace
