#pragma once
// The small pictures on the dialogs' bitmap buttons.
#include <QPixmap>

namespace art {

// A green tick, for the buttons that confirm.
QPixmap OkTick(int w = 16, int h = 16);
// A red cross, for the buttons that cancel.
QPixmap CancelCross(int w = 16, int h = 16);

}  // namespace art
