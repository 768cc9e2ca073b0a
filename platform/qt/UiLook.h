#pragma once
// Fonts and colours as the forms name them. Font heights are character
// heights in pixels; the classic Windows families resolve to installed
// metric-compatible families that carry Greek letters.
#include <QColor>
#include <QFont>
#include <string_view>

// "Arial", "Tahoma", "MS Sans Serif" or any installed family.
QFont UiFont(std::string_view family, int pixelHeight, bool bold = false);
// The family actually used for a form's family name.
QString UiFamily(std::string_view family);

// A colour written "$00BBGGRR": hexadecimal, blue-green-red from the left.
// An unreadable string gives an invalid QColor.
QColor ColorFromString(std::string_view s);

// The named colours of the forms.
inline const QColor clSilver(0xC0, 0xC0, 0xC0);
inline const QColor clMaroon(0x80, 0x00, 0x00);
inline const QColor clWhite(0xFF, 0xFF, 0xFF);
