#include "richtext/RichTextBuffer.h"

bool RichTextBuffer::LoadFromStream(std::string_view stream, bool plainText) {
  rtf_ = rtf::LoadText(reader_, stream, plainText, text_);
  return rtf_;
}

void RichTextBuffer::Clear() {
  text_.clear();
  rtf_ = false;
}

void RichTextBuffer::SetPrefix(std::string_view prefix) {
  prefix_.assign(prefix);
  prefixRead_ = reader_.ReadTextPrefix(prefix_);
}

bool RichTextBuffer::LoadWithPrefix(std::string_view rest) {
  if (prefixRead_ && reader_.ReadTextAfterPrefix(rest, text_) == rtf::ReadStatus::Ok) {
    rtf_ = true;
    return true;
  }
  // The rare stream the shortcut cannot take (too deep, or a prefix that is
  // no RTF) is read whole.
  whole_.assign(prefix_).append(rest);
  return LoadFromStream(whole_);
}
