#include "platform/qt/EditControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>

#include "platform/qt/LayoutTyping.h"
#include "platform/qt/QtText.h"

EditControl::EditControl(QWidget* parent) : QLineEdit(parent) {
  keyboard::TypeWithProgramLayouts(this);
  connect(this, &QLineEdit::textChanged, this, &EditControl::textMaybeChanged);
}

std::string EditControl::Text() const { return FromQ(text()); }

void EditControl::SetText(std::string_view cp1253Text) { setText(ToQ(cp1253Text)); }

void EditControl::Paste() {
  if (isReadOnly()) return;
  QString clip = QGuiApplication::clipboard()->text();
  // The rest of a copied paragraph would otherwise join the line, its breaks
  // shown as blanks, and the search box would look up all of it.
  const qsizetype lineEnd = clip.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
  if (lineEnd >= 0) clip.truncate(lineEnd);
  if (clip.isEmpty() && !hasSelectedText()) return;
  insert(clip);
}

void EditControl::focusOutEvent(QFocusEvent* event) {
  const int start = selectionStart(), length = selectionLength();
  const bool caretAtStart = cursorPosition() == start;
  QLineEdit::focusOutEvent(event);
  if (length > 0 && !hasSelectedText()) {
    // Selected again from the same end, so the caret stays where it was.
    if (caretAtStart)
      setSelection(start + length, -length);
    else
      setSelection(start, length);
  }
}

void EditControl::textMaybeChanged(const QString& now) {
  // Qt already filters most non-changes; an undo that restores the same text
  // or a validator round trip must not start a search either.
  if (now == last_) return;
  last_ = now;
  emit Change();
}

void EditControl::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(event->key(), event->modifiers());
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}
