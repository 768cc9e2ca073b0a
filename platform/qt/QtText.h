#pragma once
// The widget edge: Windows-1253 bytes become QString here and nowhere else.
#include <QString>
#include <string>
#include <string_view>

#include "platform/Cp1253.h"

inline QString ToQ(std::string_view bytes) {
  std::u16string u = cp1253::DecodeUtf16(bytes);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

// Typed or pasted text: oxia and combining accents become the tonos letters
// of the code page; a polytonic letter becomes its monotonic form (breathings
// and the iota subscript go, any accent becomes the tonos), since the
// dictionary's keys know only the monotonic letters. What the code page still
// cannot hold becomes '?'.
std::string FromQ(const QString& text);
