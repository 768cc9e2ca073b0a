#pragma once
// The presentation program's own pictures, drawn at start-up: the
// publisher's banner, the line under it, the icon beside the uninstall link,
// the close button's glyph and the confirmation dialog's picture. The
// window's background is a JPEG the program carries (Background()).
#include <QImage>
#include <QPixmap>

namespace launcherart {

QPixmap Banner(int w = 333, int h = 57);
QPixmap Line(int w = 753, int h = 2);
QPixmap UninstallIcon(int size = 18);
QPixmap CloseGlyph(int size = 16);
QPixmap ConfirmPicture(int size = 45);
// The background decoded from the embedded JPEG; null when it cannot be read.
QImage Background();

}  // namespace launcherart
