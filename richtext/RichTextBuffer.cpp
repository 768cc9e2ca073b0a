#include "richtext/RichTextBuffer.h"

bool RichTextBuffer::LoadFromStream(std::string_view stream, bool plainText) {
  rtf_ = rtf::LoadText(reader_, stream, plainText, text_);
  return rtf_;
}

void RichTextBuffer::Clear() {
  text_.clear();
  rtf_ = false;
}
