#pragma once
// Documents of the kinds the program builds, shared by the reader's tests and
// the control's tests: a description header of the shipped file's shape,
// descriptions with and without a user addition.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Cp1253.h"

namespace fixtures {

// Every byte as \'HH, as the program writes user texts.
inline std::string Hex(std::string_view bytes) {
  std::string out;
  char buf[5];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "\\'%02X", b);
    out += buf;
  }
  return out;
}
inline std::string HexUtf8(std::string_view utf8) { return Hex(cp1253::FromUtf8(utf8)); }
inline std::string W(std::string_view utf8) { return cp1253::FromUtf8(utf8); }

// The 511-byte header of the description file (without its leading "{"):
// Greek fonts with \fcharset161, font 60 for the user's additions, a colour
// table, then the opening of the body's formatting.
inline std::string DescriptionHeader511() {
  const std::string head =
      "\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032"
      "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset161 Arial;}"
      "{\\f1\\fnil\\fcharset161 Tahoma;}"
      "{\\f2\\fmodern\\fprq1\\fcharset161 Courier New;}"
      "{\\f3\\froman\\fprq2\\fcharset161 Times New Roman;}"
      "{\\f4\\fswiss\\fcharset0 Arial;}"
      "{\\f60\\fswiss\\fprq2\\fcharset161 Tahoma;}}"
      "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red128\\green0\\blue0;"
      "\\red0\\green102\\blue0;}"
      "{\\*\\generator Norvika data builder ";
  const std::string tail = ";}\\viewkind4\\uc1\\pard\\lang1032\\f0\\fs20 ";
  std::string h = head;
  while (h.size() + tail.size() < 511) h += '.';
  return h + tail;
}
inline std::string DescriptionHeader() { return "{" + DescriptionHeader511(); }

// A description fragment as the shipped file holds it.
inline std::string ShipDescription() {
  return "{\\b " + HexUtf8("Ναυτιλία") + "} " + HexUtf8("είναι η τέχνη της πλεύσης των πλοίων") +
         " (navigation). \\par " + HexUtf8("Βλέπε ") + "{\\i " + HexUtf8("{Σχήμα 2}") + "}.";
}

inline const char* kAdditionHeading =
    " \\par {\\i\\ul\\f0 \\'D3\\'F5\\'EC\\'F0\\'EB\\'DE\\'F1\\'F9\\'F3\\'E7\\'20\\'E4\\'E9\\'EA\\'DE\\'20\\'F3\\'E1\\'F2\\'3A} \\par \\i0\\ul0 ";

// The RTF form of a user's addition: every byte escaped, CR LF as " \par ".
inline std::string UserAddition(std::string_view utf8) {
  std::string body = HexUtf8(utf8);
  for (std::size_t p; (p = body.find("\\'0D\\'0A")) != std::string::npos;) body.replace(p, 8, " \\par ");
  return "{\\f60\\fs22 " + body + "}";
}

// The shown document: header line, body line, each ended by CR LF.
inline std::string ShownDocument(const std::string& body, const std::string* addition = nullptr) {
  std::string b = body;
  if (addition) b += kAdditionHeading + *addition + " ";
  b += "\\par \\par}";
  return DescriptionHeader() + "\r\n" + b + "\r\n";
}

// The printed entry, put together from a description's RTF serialization T
// exactly as the print command does: the Greek font F found before the first
// "\fcharset161", the split at the blank or brace before the first real "\fs",
// then the heading line with the copyright line and the table, the body, and
// "}}}".
inline std::string PrintedEntryDocument(const std::string& t, const std::string& copyrightUtf8,
                                        const std::string& headwordUtf8, const std::string& translationUtf8) {
  char f = '0';
  const std::size_t cs = t.find("\\fcharset161");
  if (cs != std::string::npos) {
    for (std::size_t p = cs; p-- > 0;) {
      if (p + 3 < t.size() && t[p] == '\\' && t[p + 1] == 'f' && t[p + 3] == '\\') {
        f = t[p + 2];
        break;
      }
    }
  }
  std::string s = t;
  std::size_t accepted = std::string::npos;
  for (std::size_t q = s.find("\\fs"); q != std::string::npos; q = s.find("\\fs")) {
    auto at = [&](std::size_t i) { return i < s.size() ? s[i] : '\0'; };
    const char c3 = at(q + 3), c5 = at(q + 5);
    if (c3 == '1' || c3 == '2' || c5 == '\\' || c5 == ' ' || c5 == '}' || c5 == '{') {
      accepted = q;
      break;
    }
    s.replace(q, 3, "\\aa");
  }
  std::size_t k = std::string::npos;  // 0-based; npos when there is none
  if (accepted != std::string::npos) {
    for (std::size_t p = accepted + 1; p-- > 0;)
      if (t[p] == ' ' || t[p] == '}') {
        k = p;
        break;
      }
  }
  std::string head, body;
  if (k != std::string::npos) {
    head = t.substr(0, k + 1);
    body = t.substr(k, 20000);
  } else {
    body = s;
  }
  const std::string F(1, f);
  std::string h = head + " \\ql {\\b\\ul\\f" + F + "\\fs24\\cf0 " + HexUtf8(copyrightUtf8) + "} \\par \\par \\par \\ql ";
  h += "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs24\\cf0 " + HexUtf8("Λήμμα") + ":\\ul0\\cell}" +
       "{\\b\\f" + F + "\\fs22\\cf0     " + HexUtf8(headwordUtf8) + "\\cell\\row\\trowd} \\par";
  h += "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " + HexUtf8("Απόδοση") + ":\\ul0\\cell}" +
       "{\\b\\f" + F + "\\fs22\\cf0 " + HexUtf8(translationUtf8) + "} \\par \\par";
  h += "{\\i\\ul\\f" + F + "\\cellx1200\\cellx8414\\pard\\intbl\\fs22\\cf0 " + HexUtf8("Περιγραφή") + ":\\ul0\\cell}" +
       "{\\f" + F + "\\fs22\\cf0 ";
  return h + "\r\n" + body + "\r\n}}}\r\n";
}

inline const char* kCopyrightLine = "Norvika - Λεξικό Ναυτιλιακών Όρων © Εκδόσεις Velmora";

}  // namespace fixtures
