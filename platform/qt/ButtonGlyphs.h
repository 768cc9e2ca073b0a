#pragma once
// The pictures of the bitmap buttons that confirm (OK, Yes) and cancel
// (Cancel, No), drawn by the program; every dialog of both programs uses them.
#include <QPixmap>

namespace glyphs {

// A green check mark.
QPixmap OkGlyph(int size = 16);
// A red cross.
QPixmap CancelGlyph(int size = 16);

}  // namespace glyphs
