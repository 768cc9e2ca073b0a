// libFuzzer target for the RTF reader, the plain-text path and the
// serialization: nothing may crash, and the three must agree on the text,
// also when the stream is read after a prefix read once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "richtext/RichTextBuffer.h"
#include "richtext/RtfPlainText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  static RichTextBuffer buffer;
  static rtf::Reader reader;

  const std::string plain = RtfPlainText(in);
  const bool isRtf = buffer.LoadFromStream(in);
  if (buffer.Text() != plain) std::abort();
  buffer.LoadFromStream(in, true);

  // Read after a prefix that ends at a line end (as the full-text search
  // splits its documents), the stream gives the same text.
  if (const std::size_t cut = in.find('\n'); cut != std::string_view::npos) {
    static RichTextBuffer split;
    split.SetPrefix(in.substr(0, cut + 1));
    if (split.LoadWithPrefix(in.substr(cut + 1)) != isRtf || split.Text() != plain) std::abort();
  }

  rtf::Document doc;
  const bool docRtf = rtf::LoadDocument(reader, in, false, doc);
  if (docRtf != isRtf || doc.text != plain) std::abort();

  // What the serialization writes reads back to the same text.
  const std::string saved = rtf::SaveRtf(doc);
  rtf::Document back;
  if (!rtf::LoadDocument(reader, saved, false, back) || back.text != doc.text) std::abort();

  // A part of the text, as a selection gives it (never between CR and LF),
  // is written so that it reads back to exactly that part.
  if (!doc.text.empty()) {
    const std::string& t = doc.text;
    std::size_t from = data[0] % (t.size() + 1);
    std::size_t to = from + (size > 1 ? data[1] : 0) % (t.size() - from + 1);
    if (from > 0 && t[from - 1] == '\r') --from;
    if (to > 0 && t[to - 1] == '\r') --to;
    if (RtfPlainText(rtf::SaveRtfRange(doc, from, to)) != t.substr(from, to - from)) std::abort();
  }
  return 0;
}
