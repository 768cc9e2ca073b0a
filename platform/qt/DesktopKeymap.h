#pragma once
// The desktop's own keymap, as far as the program's keyboard layouts need
// it: which key was pressed, whatever group of its keymap the desktop is in.
// A desktop with a US and a Greek group types "π" or "p" on the same key
// depending on its group, and switches its group on keys of its own (on a
// Greek desktop often Alt+Shift); the program's layouts go by the key, so
// that the program's fields type by the program's layout whichever group
// the desktop is in.
//
// Where the window system tells the keymap (X11, through XKB), a key is read
// in the keymap's Latin group: the first group whose letter keys type the
// letters a to z. Elsewhere (Wayland, offscreen) nothing is known and the
// typed text is all there is. Tests install a keymap of their own.
#include <QString>
#include <memory>

namespace keyboard {

class DesktopKeymap {
 public:
  virtual ~DesktopKeymap() = default;
  // What the key with X keycode `keycode` types in the Latin group with the
  // Shift and Caps Lock of `state` (an X key event's state, the group in
  // its bits 13 and 14); `keysym` is what it typed now, by which a keymap
  // changed since it was read is noticed. Empty when the key is pressed in
  // the Latin group already, with other modifiers (AltGr), when the keymap
  // has no Latin group or the key types nothing printable there.
  virtual QString LatinText(quint32 keycode, quint32 keysym, quint32 state) = 0;
};

// The running desktop's keymap, read when first asked; nullptr where the
// window system tells none.
DesktopKeymap* TheDesktopKeymap();
// Tests: puts a keymap of their own in the desktop's place; nullptr gives
// back the window system's.
void InstallDesktopKeymap(std::unique_ptr<DesktopKeymap> keymap);

// The keysyms by which the desktop switches its group (ISO_Next_Group,
// ISO_Prev_Group, ISO_First_Group, ISO_Last_Group and their lock forms).
bool IsGroupSwitchKeysym(quint32 keysym);

}  // namespace keyboard
