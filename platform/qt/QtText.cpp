#include "platform/qt/QtText.h"

namespace {

bool Encode(QChar c, unsigned char& out) { return cp1253::FromUnicode(c.unicode(), out); }

// The monotonic letter of a polytonic one, or nothing.
bool Monotonic(QChar c, unsigned char& out) {
  const QString parts = QString(c).normalized(QString::NormalizationForm_D);
  if (parts.size() < 2) return false;
  const QChar base = parts[0];
  if (base.script() != QChar::Script_Greek) return false;
  bool accent = false, diaeresis = false;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const char16_t m = parts[i].unicode();
    if (m == 0x0300 || m == 0x0301 || m == 0x0342) accent = true;  // varia, oxia, perispomeni
    else if (m == 0x0308) diaeresis = true;
    // psili, dasia, ypogegrammeni and the like have no monotonic counterpart
  }
  QString mono(base);
  if (diaeresis) mono += QChar(0x0308);
  if (accent) mono += QChar(0x0301);
  mono = mono.normalized(QString::NormalizationForm_C);
  if (mono.size() == 1 && Encode(mono[0], out)) return true;
  return Encode(base, out);
}

}  // namespace

std::string FromQ(const QString& text) {
  QString nfc = text.normalized(QString::NormalizationForm_C);
  // A polytonic letter the code page lacks becomes its monotonic letter;
  // everything else is the code page's own encoding.
  for (QChar& c : nfc) {
    unsigned char b;
    if (!c.isSurrogate() && !Encode(c, b) && Monotonic(c, b)) c = QChar(static_cast<char16_t>(cp1253::ToUnicode(b)));
  }
  return cp1253::EncodeUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(nfc.utf16()), static_cast<size_t>(nfc.size())));
}
