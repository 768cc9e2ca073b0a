// libFuzzer target for the RTF reader, the plain-text path and the
// serialization: nothing may crash, and the three must agree on the text.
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

  rtf::Document doc;
  const bool docRtf = rtf::LoadDocument(reader, in, false, doc);
  if (docRtf != isRtf || doc.text != plain) std::abort();

  // What the serialization writes reads back to the same text.
  const std::string saved = rtf::SaveRtf(doc);
  rtf::Document back;
  if (!rtf::LoadDocument(reader, saved, false, back) || back.text != doc.text) std::abort();

  if (!doc.text.empty()) {
    const std::size_t from = data[0] % (doc.text.size() + 1);
    const std::size_t to = from + (size > 1 ? data[1] : 0) % (doc.text.size() - from + 1);
    (void)RtfPlainText(rtf::SaveRtfRange(doc, from, to));
  }
  return 0;
}
