#pragma once
// The hidden rich-text control of the uses that need only plain text (the
// data builder, the developer checks, the full-text search): it loads a
// stream the way the rich-text control does and keeps its text. Reusing one
// buffer over many loads allocates nothing once it has grown to the largest
// document.
#include <string>
#include <string_view>

#include "richtext/RtfReader.h"

class RichTextBuffer {
 public:
  // True when the stream was read as RTF. Otherwise it was loaded as plain
  // text (always so with plainText on), and Text() begins with the stream.
  bool LoadFromStream(std::string_view stream, bool plainText = false);
  // Windows-1253, paragraphs separated by CR LF (the rules: RtfReader.h).
  const std::string& Text() const { return text_; }
  bool LoadedAsRtf() const { return rtf_; }

  // For many streams that begin with the same bytes (the description header
  // and its line end): the beginning is read once, and LoadWithPrefix(rest)
  // loads prefix + rest exactly as LoadFromStream would.
  void SetPrefix(std::string_view prefix);
  bool LoadWithPrefix(std::string_view rest);
  void Clear();

 private:
  rtf::Reader reader_;
  std::string text_;
  bool rtf_ = false;
  std::string prefix_, whole_;
  bool prefixRead_ = false;
};
