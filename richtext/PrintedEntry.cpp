#include "richtext/PrintedEntry.h"

namespace {

// "Λήμμα", "Απόδοση", "Περιγραφή".
constexpr std::string_view kHeadwordLabel = "\xCB\xDE\xEC\xEC\xE1";
constexpr std::string_view kTranslationLabel = "\xC1\xF0\xFC\xE4\xEF\xF3\xE7";
constexpr std::string_view kDescriptionLabel = "\xD0\xE5\xF1\xE9\xE3\xF1\xE1\xF6\xDE";

// The byte at 1-based position p, or 0 past either end.
char At(std::string_view s, std::size_t p) { return p >= 1 && p <= s.size() ? s[p - 1] : '\0'; }

// The 1-based position of the "\fs" where the body's formatting starts, or 0;
// `s` has every font-family word met before it turned into "\aa".
std::size_t FirstFontSize(std::string& s) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = s.find("\\fs", from);
    if (at == std::string::npos) return 0;
    const std::size_t q = at + 1;
    // q points at the backslash, so c3 is the first digit and c5 follows a two-digit size: "\fs24
    // " gives '2' and ' ' and is taken, while "\fswiss" gives 'w' and 's' and is renamed.
    const char c3 = At(s, q + 3), c5 = At(s, q + 5);
    if (c3 == '1' || c3 == '2' || c5 == '\\' || c5 == ' ' || c5 == '}' || c5 == '{') return q;
    // Renaming the match lets the next search from the same spot move past it.
    s.replace(at, 3, "\\aa");
    from = at;
  }
}

}  // namespace

std::string HexEscapeRtf(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 4);
  for (unsigned char b : text) {
    out += "\\'";
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string JoinedLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
    out.append(text.substr(i, j - i)).append("\r\n");
    // CR LF counts as one break, and a lone CR or LF as one too, so "a\rb\n" and "a\r\nb" both
    // give "a\r\nb\r\n".
    if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return out;
}

char PrintFontNumber(std::string_view t) {
  const std::size_t at = t.find("\\fcharset161");
  if (at == std::string_view::npos) return '0';
  // 1-based: the "\fcharset161" stands at at + 1; start just before it.
  for (std::size_t p = at; p >= 1; --p) {
    // Looks for a one-digit "\fN\": walking back from "{\f2\fswiss\fcharset161", it stops at
    // "\f2\" and returns '2'.
    if (At(t, p) == '\\' && At(t, p + 1) == 'f' && At(t, p + 3) == '\\') return At(t, p + 2);
  }
  return '0';
}

std::string PrintedEntryDocument(std::string_view descriptionRtf, std::string_view headwordCell,
                                 std::string_view translationCell, std::string_view copyrightLine) {
  const std::string_view t = descriptionRtf;
  const char f = PrintFontNumber(t);

  std::string s(t);
  const std::size_t q = FirstFontSize(s);
  std::size_t k = 0;
  // The nearest space or '}' before the "\fs" is the split point; with q at 0 the loop never runs
  // and k stays 0.
  for (std::size_t p = q; p >= 1; --p) {
    if (At(s, p) == ' ' || At(s, p) == '}') {
      k = p;
      break;
    }
  }
  std::string head, body;
  if (k > 0) {
    head.assign(t.substr(0, k));
    body.assign(t.substr(k - 1, MaxPrintedBody));
  } else {
    // With no usable font size, the whole text, with its font-family words renamed, becomes the
    // body and head stays empty.
    body = std::move(s);
  }

  const std::string F(1, f);
  std::string doc = head;
  doc += " \\ql {\\b\\ul\\f" + F + "\\fs24\\cf0 " + HexEscapeRtf(copyrightLine) + "} \\par \\par \\par \\ql ";
  // \cellx1200 and \cellx8414 set the two cells' right edges in twips, with the label in the first
  // cell and the value in the second.
  doc += "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs24\\cf0 " + HexEscapeRtf(kHeadwordLabel) +
         ":\\ul0\\cell}" + "{\\b\\f" + F + "\\fs22\\cf0     " + HexEscapeRtf(headwordCell) + "\\cell\\row\\trowd} \\par";
  doc += "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " + HexEscapeRtf(kTranslationLabel) +
         ":\\ul0\\cell}" + "{\\b\\f" + F + "\\fs22\\cf0 " + HexEscapeRtf(translationCell) + "} \\par \\par";
  doc += "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " + HexEscapeRtf(kDescriptionLabel) +
         ":\\ul0\\cell}" + "{\\f" + F + "\\fs22\\cf0 ";
  doc += "\r\n";
  doc += body;
  doc += "\r\n}}}\r\n";
  return doc;
}
