#include "platform/qt/EditControl.h"

#include <QKeyEvent>

#include "platform/qt/QtText.h"

EditControl::EditControl(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &EditControl::textMaybeChanged);
}

std::string EditControl::Text() const { return FromQ(text()); }

void EditControl::SetText(std::string_view cp1253Text) { setText(ToQ(cp1253Text)); }

void EditControl::textMaybeChanged(const QString& now) {
  // Qt already filters most non-changes; an undo that restores the same text
  // or a validator round trip must not start a search either.
  if (now == last_) return;
  last_ = now;
  emit Change();
}

void EditControl::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(event->key(), event->modifiers());
  QLineEdit::keyPressEvent(event);
}
