#pragma once
// The application's title: the caption of message boxes that name none.
// Kept apart from Qt's display name, which the desktop would add to every
// window's title bar after the window's own caption.
#include <QString>

void SetApplicationTitle(const QString& title);
// The title last set; the application's name until then.
QString ApplicationTitle();
