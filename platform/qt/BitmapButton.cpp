/*
 * An icon-only QToolButton that re-emits clicked as Click and reports the pointer's position as
 * MouseMove, both on entering and on each move.
 */
#include "platform/qt/BitmapButton.h"

#include <QMouseEvent>

BitmapButton::BitmapButton(QWidget* parent) : QToolButton(parent) {
  // Without tracking, move events arrive only while a mouse button is held.
  setMouseTracking(true);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setAutoRaise(false);
  connect(this, &QToolButton::clicked, this, [this] { emit Click(); });
}

void BitmapButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  setIcon(QIcon(glyph));
  setIconSize(glyph.size() / glyph.devicePixelRatio());
}

void BitmapButton::mouseMoveEvent(QMouseEvent* event) {
  QToolButton::mouseMoveEvent(event);
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void BitmapButton::enterEvent(QEnterEvent* event) {
  QToolButton::enterEvent(event);
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}
