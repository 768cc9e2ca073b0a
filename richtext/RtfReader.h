#pragma once
// The RTF reader: one linear pass over the stream with an explicit group
// stack (no recursion), giving the plain text and, when asked, the document
// model. It reads what this program writes and ships, and is lenient with the
// rest the way a rich edit control is.
//
// When a stream is read as RTF (LoadText / LoadDocument):
//   - It must begin with the five bytes "{\rtf". Anything else is not RTF.
//   - Groups may nest at most kMaxGroupDepth deep. A deeper stream is not
//     RTF either: a rich edit control gives up on it, and taking it as plain
//     text keeps it visible and the work bounded.
//   - Everything else is read: the closing brace of the outermost group ends
//     the document and whatever follows it is ignored; a stream that ends
//     before its outermost group closes is read as far as it goes; unknown
//     control words are ignored.
// A stream that is not RTF is loaded as plain text (below), so the text then
// begins with the RTF source itself.
//
// The plain text, Windows-1253 bytes:
//   - \par, \sect, \page: CR LF. Every one counts, also the last of the
//     document; nothing is added at the end of the document.
//   - \line: CR LF as well (the display keeps it a line break inside the
//     paragraph). \tab and a tab byte: TAB.
//   - Tables: \cell gives TAB, \row gives CR LF; a paragraph break inside a
//     cell gives CR LF.
//   - \'hh: the byte hh, taken as Windows-1253 whatever the font's \fcharset.
//     An escape without two hex digits is dropped. \'00 is dropped.
//     An escaped CR or LF is a paragraph break (CR LF); an escaped LF right
//     after an escaped CR belongs to the same break.
//   - \uN: the Windows-1253 byte of the code point (N < 0 counts from 65536),
//     or '?' when the code page lacks it; then the next \ucN (default 1) text
//     characters or \'hh escapes are skipped as its fallback. Control words do
//     not count, and a brace ends the fallback.
//   - \~ 0xA0, \- 0xAD (soft hyphen), \_ '-', \emdash 0x97, \endash 0x96,
//     \bullet 0x95, \lquote 0x91, \rquote 0x92, \ldblquote 0x93,
//     \rdblquote 0x94, \emspace \enspace \qmspace a blank; \{ \} \\ themselves.
//   - CR, LF and NUL bytes of the source are not text; other bytes, 0x80 and
//     above included, are taken as Windows-1253 characters.
//   - Destinations without text are skipped whole: \fonttbl, \colortbl,
//     \stylesheet, \info, \pict, \object, headers and footers, footnotes,
//     \fldinst, and every \* destination. \bin N skips N bytes.
//
// Plain text loading (plain-text mode, or the fallback): every byte is text,
// except that CR LF, a lone CR and a lone LF each become one paragraph break
// (CR LF) and NUL bytes are dropped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/RtfDocument.h"

namespace rtf {

inline constexpr std::size_t kMaxGroupDepth = 512;

enum class ReadStatus { Ok, NotRtf, TooDeep };

// True when the stream begins with "{\rtf".
bool StartsAsRtf(std::string_view stream);

class Reader {
 public:
  Reader();
  ~Reader();
  // Reads the stream as RTF. On anything but Ok the outputs are empty.
  ReadStatus ReadText(std::string_view stream, std::string& text);
  ReadStatus ReadDocument(std::string_view stream, Document& doc);

  // For many streams that all begin with the same bytes: the beginning is
  // read once here, and ReadTextAfterPrefix(rest) then gives what
  // ReadText(prefix + rest) gives. False when the reads cannot go on from
  // where the prefix left off (it is no RTF, does not end in CR or LF, or
  // binary data runs past its end); ReadTextAfterPrefix then reports NotRtf and the caller reads the
  // whole stream.
  bool ReadTextPrefix(std::string_view prefix);
  ReadStatus ReadTextAfterPrefix(std::string_view rest, std::string& text);

  struct Group;

 private:
  std::vector<Group> stack_;  // kept between reads so a reused reader does not allocate
  std::vector<Group> prefixStack_;
  std::string prefixText_;
  std::size_t prefixCrBreak_ = 0;
  int prefixUcSkip_ = 0;
  bool prefixReady_ = false;
  bool prefixEnded_ = false;
};

// The plain-text loading of the rule above.
void ReadPlainText(std::string_view stream, std::string& text);
void ReadPlainDocument(std::string_view stream, Document& doc);

// Loads as the rich-text control does: RTF when it can, plain text otherwise,
// or plain text always in plain-text mode. True when read as RTF.
bool LoadText(Reader& reader, std::string_view stream, bool plainTextMode, std::string& text);
bool LoadDocument(Reader& reader, std::string_view stream, bool plainTextMode, Document& doc);

}  // namespace rtf
