#pragma once
// The folder dialog's pictures, drawn by the program: the notebook with a
// pen of the user-entries modes and the computer with a software box of the
// installation.
#include <QPixmap>

namespace folderart {

QPixmap Notebook(int w = 29, int h = 22);
QPixmap ComputerWithBox(int w = 41, int h = 41);

}  // namespace folderart
