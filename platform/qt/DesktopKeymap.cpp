#include "platform/qt/DesktopKeymap.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Xlib last: its macros (None, Bool, KeyPress, ...) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>

namespace keyboard {
namespace {

constexpr quint32 FirstGroupKeysym = 0xfe08;  // ISO_Next_Group
constexpr quint32 LastGroupKeysym = 0xfe0f;   // ISO_Last_Group_Lock

// Shift, Caps Lock and Num Lock choose the level of a key; any other
// modifier (AltGr among them) types something the Latin group may not hold.
constexpr unsigned LevelMods = ShiftMask | LockMask | Mod2Mask;

QString TextOfKeysym(KeySym sym) {
  if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff)) return QString(QChar(static_cast<char16_t>(sym)));
  // Keysyms 0x01000000 + a code point stand for that character.
  if (sym >= 0x01000100 && sym <= 0x0100ffff) return QString(QChar(static_cast<char16_t>(sym - 0x01000000)));
  return {};
}

bool SameKeysym(KeySym a, KeySym b) {
  if (a == b) return true;
  KeySym lowerA, upperA, lowerB, upperB;
  XConvertCase(a, &lowerA, &upperA);
  XConvertCase(b, &lowerB, &upperB);
  return lowerA == lowerB;
}

// The keymap of the X server the application is connected to, read with
// Xlib's XKB calls on the application's own connection.
class X11Keymap : public DesktopKeymap {
 public:
  explicit X11Keymap(Display* display) : display_(display) {}
  ~X11Keymap() override {
    if (keymap_) XkbFreeKeyboard(keymap_, XkbAllComponentsMask, True);
  }

  QString LatinText(quint32 keycode, quint32 keysym, quint32 state) override {
    if (state & 0xff & ~LevelMods) return {};
    if (!keymap_) Read();
    const unsigned group = (state >> 13) & 3;
    if (!Matches(keycode, keysym, state)) {
      // The desktop changed its keymap since it was read (a new layout, a
      // new switch option): read it again, once for the same key.
      const Key key{keycode, keysym, state};
      if (key == reread_) return {};
      reread_ = key;
      Read();
      if (!Matches(keycode, keysym, state)) return {};
    }
    if (latin_ < 0 || group == static_cast<unsigned>(latin_)) return {};
    return TextOfKeysym(Sym(keycode, state & 0xff, static_cast<unsigned>(latin_)));
  }

 private:
  struct Key {
    quint32 keycode = 0, keysym = 0, state = 0;
    bool operator==(const Key&) const = default;
  };

  void Read() {
    if (keymap_) XkbFreeKeyboard(keymap_, XkbAllComponentsMask, True);
    keymap_ = XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    latin_ = keymap_ ? LatinGroup() : -1;
  }

  KeySym Sym(quint32 keycode, unsigned mods, unsigned group) const {
    if (!keymap_ || keycode < keymap_->min_key_code || keycode > keymap_->max_key_code) return NoSymbol;
    unsigned consumed = 0;
    KeySym sym = NoSymbol;
    XkbTranslateKeyCode(keymap_, static_cast<KeyCode>(keycode), XkbBuildCoreState(mods, group), &consumed, &sym);
    return sym;
  }

  bool Matches(quint32 keycode, quint32 keysym, quint32 state) const {
    return keymap_ && SameKeysym(Sym(keycode, state & 0xff, (state >> 13) & 3), keysym);
  }

  // The first group in which most of the letter keys type a to z.
  int LatinGroup() const {
    for (int g = 0; g < XkbNumKbdGroups; ++g) {
      int letters = 0;
      for (int k = keymap_->min_key_code; k <= keymap_->max_key_code; ++k) {
        if (XkbKeyNumGroups(keymap_, k) <= g) continue;
        const KeySym sym = XkbKeySymEntry(keymap_, k, 0, g);
        if (sym >= 'a' && sym <= 'z') ++letters;
      }
      if (letters >= 20) return g;
    }
    return -1;
  }

  Display* display_;
  XkbDescPtr keymap_ = nullptr;
  int latin_ = -1;
  Key reread_;
};

struct Installed {
  bool chosen = false;  // a test's keymap, or the window system's once looked for
  std::unique_ptr<DesktopKeymap> keymap;
};
Installed& TheInstalled() {
  static Installed i;
  return i;
}

}  // namespace

bool IsGroupSwitchKeysym(quint32 keysym) { return keysym >= FirstGroupKeysym && keysym <= LastGroupKeysym; }

DesktopKeymap* TheDesktopKeymap() {
  Installed& i = TheInstalled();
  if (!i.chosen && qGuiApp) {
    i.chosen = true;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
      if (Display* display = x11->display()) i.keymap = std::make_unique<X11Keymap>(display);
  }
  return i.keymap.get();
}

void InstallDesktopKeymap(std::unique_ptr<DesktopKeymap> keymap) {
  Installed& i = TheInstalled();
  i.chosen = keymap != nullptr;
  i.keymap = std::move(keymap);
}

}  // namespace keyboard
