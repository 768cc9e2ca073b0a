/*
 * Keeps one process-wide title in a function-local static; an empty title falls back to Qt's
 * application name.
 */
#include "platform/qt/ApplicationTitle.h"

#include <QCoreApplication>

namespace {
QString& Title() {
  static QString title;
  return title;
}
}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

QString ApplicationTitle() { return Title().isEmpty() ? QCoreApplication::applicationName() : Title(); }
