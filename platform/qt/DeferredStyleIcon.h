#pragma once
// A style's standard icon that is looked up only when it is first drawn or
// measured. Looking one up reads the desktop's icon themes from the disk,
// which took a hidden dialog's list longer to fill at start-up than all the
// rest of its making; drawn, the icon is the style's own in every respect.
#include <QIcon>
#include <QStyle>

class QWidget;

// The standard icon `which` of the style of `widget` (the application's
// style when the widget is gone by the time the icon is needed).
QIcon DeferredStyleIcon(QStyle::StandardPixmap which, const QWidget* widget);
