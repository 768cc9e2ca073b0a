#pragma once
// The folder dialog's pictures, drawn by the program: the notebook with a
// pen of the user-entries modes, the computer with a software box of the
// installation, and the glyphs of its two buttons.
#include <QPixmap>

namespace folderart {

QPixmap Notebook(int w = 29, int h = 22);
QPixmap ComputerWithBox(int w = 41, int h = 41);
QPixmap Tick(int size = 16);
QPixmap Cross(int size = 16);

}  // namespace folderart
