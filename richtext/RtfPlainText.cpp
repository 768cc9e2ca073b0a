/*
 * Returns the text a fresh reader loads, ignoring whether the stream was RTF.
 */
#include "richtext/RtfPlainText.h"

#include "richtext/RichTextBuffer.h"

std::string RtfPlainText(std::string_view stream) {
  std::string text;
  rtf::Reader reader;
  rtf::LoadText(reader, stream, false, text);
  return text;
}
