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
// of the code page before encoding; what it cannot hold becomes '?'.
inline std::string FromQ(const QString& text) {
  QString nfc = text.normalized(QString::NormalizationForm_C);
  return cp1253::EncodeUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(nfc.utf16()),
                                                 static_cast<size_t>(nfc.size())));
}
