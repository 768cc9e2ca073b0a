#pragma once
// What the active keyboard layout makes of a typed character, and the
// application-wide filter that applies it to key presses aimed at the
// program's own edit controls where a Greek or English word is typed. In
// those, Alt+Shift (the usual desktop chord) switches to the other layout,
// and so does the desktop's own group switch, whatever its keys; each key
// is read by the desktop's Latin group (DesktopKeymap.h), so the program's
// layout types the same whichever group the desktop is in.
// Every other control, the desktop's and Qt's own dialogs (print, file, ...)
// among them, takes keys as the desktop's layout types them.
#include <QObject>
#include <QString>
#include <optional>

namespace keyboard {

// Installs the filter on the running application once; later calls do nothing.
void EnsureLayoutTyping();

// Marks a line edit or text edit as one of the program's word fields: keys
// typed into it go through the active layout, and Alt+Shift in it switches
// the layout. Installs the filter when it is not yet there.
void TypeWithProgramLayouts(QObject* control);
// Takes the mark away again: a control that holds names of the file system
// (a folder field) takes keys as the desktop's own layout types them, so a
// folder named in Greek, in Latin letters or in both can be typed as it is on
// the disk.
void TypeWithDesktopLayout(QObject* control);
// Whether keys typed into `control` go through the program's layouts.
bool TypesWithProgramLayouts(const QObject* control);

// The typing state of one stream of keys: the Greek layout's dead keys wait
// for the next key. Typed returns the text that the key types (possibly
// empty while a dead key waits).
class LayoutTyper {
 public:
  QString Typed(const QString& keyText);
  bool DeadKeyWaiting() const { return dead_ != 0; }
  void Reset() { dead_ = 0; }

 private:
  char16_t dead_ = 0;  // the waiting accent: U+0384 tonos, U+00A8 dialytika, U+0385 both
};

// The Greek letter a Latin key types on the standard Greek layout (";" and
// ":" are dead keys and are not mapped here); nullopt for a key it leaves.
std::optional<char16_t> GreekOfLatinKey(char16_t latin);
// The Latin letter of the key that types a Greek letter on the Greek layout.
std::optional<char16_t> LatinOfGreekKey(char16_t greek);

// The filter's own typer, so tests can see or clear a waiting dead key.
LayoutTyper& ApplicationTyper();

}  // namespace keyboard
