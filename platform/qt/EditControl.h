#pragma once
// A one-line edit control as the dialogs and the main window expect it: its
// change event fires only when the text really changes (writing the same text
// again is no change), and its key-down event comes before the control's own
// handling of the key. Text goes in and out as Windows-1253 bytes. Being one
// line, it takes a pasted text only up to its first line break. It keeps its
// selection when the focus moves to another control, so that a command
// started by a click on a button still finds what the user selected. A word
// field of the program, it types through the program's keyboard layouts,
// Alt+Shift switching them (a field for names of the file system opts out).
#include <QLineEdit>
#include <string>
#include <string_view>

class EditControl : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditControl(QWidget* parent = nullptr);

  std::string Text() const;
  void SetText(std::string_view cp1253Text);
  // Replaces the selection by the clipboard's text up to its first line
  // break. Ctrl+V and Shift+Insert paste the same way.
  void Paste();

 signals:
  // The text is now different from what it was at the last change.
  void Change();
  // A key went down; `key` is the Qt key code. Emitted before the edit
  // handles the key itself.
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString last_;
  void textMaybeChanged(const QString& now);
};
