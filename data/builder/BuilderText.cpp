/*
 * Byte-level helpers for the builder: ReplaceFirst edits its string in place, and the others
 * return new strings, treating only bytes below 0x20 as control bytes.
 */
#include "data/builder/BuilderText.h"

#include <cstdio>

namespace buildtext {

bool ReplaceFirst(std::string& s, std::string_view from, std::string_view to) {
  size_t p = s.find(from);
  if (p == std::string::npos) return false;
  s.replace(p, from.size(), to);
  return true;
}

std::string Cut(std::string_view s, size_t width) { return std::string(s.substr(0, width)); }

std::string BlankControls(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return r;
}

std::string Digits(long long value, int width) {
  char buf[32];
  // The * takes the width from the arguments, so Digits(42, 5) gives "00042".
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  return buf;
}

std::string PadRight(std::string_view s, size_t width) {
  std::string r(s);
  if (r.size() < width) r.append(width - r.size(), ' ');
  return r;
}

}  // namespace buildtext
