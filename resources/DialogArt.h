#pragma once
// The pictures of the dialogs' OK and Cancel buttons, drawn by the program.
#include <QPixmap>

namespace art {

// A green check mark.
QPixmap OkGlyph(int size = 16);
// A red cross.
QPixmap CancelGlyph(int size = 16);

}  // namespace art
