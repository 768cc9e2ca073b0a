/*
 * Decodes each multi-byte sequence into its code point in a single pass and rejects the whole
 * string at the first malformed one.
 */
#include "platform/Utf8.h"

bool IsUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned char c = *p++;
    if (c < 0x80) continue;
    int more;
    char32_t cp, least;
    if ((c & 0xE0) == 0xC0) more = 1, cp = c & 0x1F, least = 0x80;
    else if ((c & 0xF0) == 0xE0) more = 2, cp = c & 0x0F, least = 0x800;
    else if ((c & 0xF8) == 0xF0) more = 3, cp = c & 0x07, least = 0x10000;
    else return false;
    // A lead byte whose continuation bytes would run past the end is incomplete.
    if (end - p < more) return false;
    for (int i = 0; i < more; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (*p & 0x3F);
    }
    // Overlong forms fail here: 0xC0 0x80 decodes to 0, which is below its least of 0x80.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  }
  return true;
}
