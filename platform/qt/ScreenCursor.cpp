/*
 * Holds the program's cursor in one value and shows it as Qt's override cursor, popping the
 * previous override before pushing the next.
 */
#include "platform/qt/ScreenCursor.h"

#include <QApplication>
#include <QCursor>

namespace screen {
namespace {
CursorId current = DefaultCursor;

Qt::CursorShape ShapeOf(CursorId c) {
  switch (c) {
    case HourGlass: return Qt::WaitCursor;
    case HandPoint: return Qt::PointingHandCursor;
    // Arrow and any other value show the plain arrow.
    default: return Qt::ArrowCursor;
  }
}
}  // namespace

CursorId Cursor() { return current; }

void SetCursor(CursorId cursor) {
  if (cursor == current) return;
  // At most one override is on Qt's stack: ours.
  if (current != DefaultCursor) QApplication::restoreOverrideCursor();
  current = cursor;
  if (current != DefaultCursor) QApplication::setOverrideCursor(QCursor(ShapeOf(current)));
}

}  // namespace screen
