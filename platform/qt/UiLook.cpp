#include "platform/qt/UiLook.h"

#include <QFontInfo>

namespace {
// Liberation Sans has the metrics of Arial; Tahoma and MS Sans Serif have no
// metric twin here, and DejaVu Sans is close in width and carries Greek.
// The first family of a list that is installed is used (fontconfig picks it
// without the whole font database being read, which would slow the start).
QStringList FamiliesFor(std::string_view family) {
  const QString f = QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
  if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
  if (f.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
  return {f};
}
}  // namespace

QString UiFamily(std::string_view family) { return QFontInfo(UiFont(family, 12)).family(); }

QFont UiFont(std::string_view family, int pixelHeight, bool bold) {
  QFont font;
  font.setFamilies(FamiliesFor(family));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QColor ColorFromString(std::string_view s) {
  if (s.empty()) return {};
  if (s.front() == '$') s.remove_prefix(1);
  if (s.empty() || s.size() > 8) return {};
  unsigned v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return {};
    v = v * 16 + static_cast<unsigned>(d);
  }
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}
