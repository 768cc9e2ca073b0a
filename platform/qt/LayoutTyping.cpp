#include "platform/qt/LayoutTyping.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/qt/DesktopKeymap.h"
#include "platform/qt/KeyboardLayouts.h"

namespace keyboard {
namespace {

constexpr char16_t Tonos = 0x0384, Dialytika = 0x00A8, DialytikaTonos = 0x0385;

// The standard Greek layout, key by key: Latin letters a..z, small and capital.
constexpr char16_t GreekSmall[26] = {
    u'α', u'β', u'ψ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ξ', u'κ', u'λ', u'μ',
    u'ν', u'ο', u'π', u';', u'ρ', u'σ', u'τ', u'θ', u'ω', u'ς', u'χ', u'υ', u'ζ'};
constexpr char16_t GreekCapital[26] = {
    u'Α', u'Β', u'Ψ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'Ξ', u'Κ', u'Λ', u'Μ',
    u'Ν', u'Ο', u'Π', u':', u'Ρ', u'Σ', u'Τ', u'Θ', u'Ω', u'Σ', u'Χ', u'Υ', u'Ζ'};

struct Combo {
  char16_t base, accented;
};
constexpr Combo WithTonos[] = {{u'α', u'ά'}, {u'ε', u'έ'}, {u'η', u'ή'}, {u'ι', u'ί'}, {u'ο', u'ό'},
                               {u'υ', u'ύ'}, {u'ω', u'ώ'}, {u'Α', u'Ά'}, {u'Ε', u'Έ'}, {u'Η', u'Ή'},
                               {u'Ι', u'Ί'}, {u'Ο', u'Ό'}, {u'Υ', u'Ύ'}, {u'Ω', u'Ώ'}};
constexpr Combo WithDialytika[] = {{u'ι', u'ϊ'}, {u'υ', u'ϋ'}, {u'Ι', u'Ϊ'}, {u'Υ', u'Ϋ'}};
constexpr Combo WithBoth[] = {{u'ι', u'ΐ'}, {u'υ', u'ΰ'}};

template <size_t N>
std::optional<char16_t> Lookup(const Combo (&table)[N], char16_t c) {
  for (const Combo& k : table)
    if (k.base == c) return k.accented;
  return std::nullopt;
}

std::optional<char16_t> Accented(char16_t dead, char16_t c) {
  switch (dead) {
    case Tonos: return Lookup(WithTonos, c);
    case Dialytika: return Lookup(WithDialytika, c);
    case DialytikaTonos: return Lookup(WithBoth, c);
  }
  return std::nullopt;
}

char16_t DeadOfKey(char16_t c) {
  if (c == u';') return Tonos;
  if (c == u':') return Dialytika;
  return 0;
}

// The Latin key that types an accented letter on the Greek layout is the key
// of its base letter (after the dead key).
char16_t BaseOf(char16_t c) {
  for (const Combo& k : WithTonos)
    if (k.accented == c) return k.base;
  for (const Combo& k : WithDialytika)
    if (k.accented == c) return k.base;
  for (const Combo& k : WithBoth)
    if (k.accented == c) return k.base;
  return c;
}

bool IsTextEdit(QObject* o) {
  return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o);
}

constexpr const char* ProgramLayoutsProperty = "norvikaProgramLayouts";

bool IsMarked(const QObject* o) { return o && o->property(ProgramLayoutsProperty).toBool(); }

// A marked edit, or the viewport of one: keys may reach a text edit's
// viewport first.
bool IsEditTarget(QObject* o) {
  if (!o) return false;
  if (IsTextEdit(o)) return IsMarked(o);
  auto* area = qobject_cast<QAbstractScrollArea*>(o->parent());
  return area && area->viewport() == o && IsTextEdit(area) && IsMarked(area);
}

// Alt+Shift, in either order: the second key goes down with the first held.
// With Shift held, the usual X keymaps make the Alt key a Meta key. Where
// the desktop switches its own groups with Alt+Shift (or with any other
// chord), X reports the second key as a group switch, a keysym Qt has no
// key for: in the program's fields that switches the program's layout too.
bool IsLayoutSwitch(const QKeyEvent* key) {
  if ((key->key() == 0 || key->key() == Qt::Key_unknown) && IsGroupSwitchKeysym(key->nativeVirtualKey())) return true;
  return (key->key() == Qt::Key_Shift && (key->modifiers() & Qt::AltModifier)) ||
         ((key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta) && (key->modifiers() & Qt::ShiftModifier));
}

// What the key types before the program's layout applies: the key as the
// desktop's Latin group has it, so that a desktop in its Greek group types
// the program's layout all the same ("q" stays q, Shift+W W); else the text
// the desktop typed.
QString KeyText(const QKeyEvent* key) {
  if (DesktopKeymap* desktop = TheDesktopKeymap()) {
    QString latin = desktop->LatinText(key->nativeScanCode(), key->nativeVirtualKey(), key->nativeModifiers());
    if (!latin.isEmpty()) return latin;
  }
  return key->text();
}

class TypingFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* target, QEvent* event) override {
    // Every event of the application passes here: the type is the cheap test.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::InputMethod) return false;
    if (sending_ || !IsEditTarget(target)) return false;
    if (type == QEvent::InputMethod) return inputMethod(target, static_cast<QInputMethodEvent*>(event));
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsLayoutSwitch(key)) {
      // The layout before the active one: with two layouts, the other one.
      Activate(0);
      ApplicationTyper().Reset();
      return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = KeyText(key);
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    const QString typed = ApplicationTyper().Typed(text);
    if (typed == key->text()) return false;
    if (!typed.isEmpty()) {
      QKeyEvent rewritten(QEvent::KeyPress, key->key(), key->modifiers(), typed, key->isAutoRepeat(),
                          static_cast<quint16>(typed.size()));
      sending_ = true;
      QCoreApplication::sendEvent(target, &rewritten);
      sending_ = false;
    }
    return true;
  }

 private:
  bool sending_ = false;

  // Desktops with an input method deliver typed text as a commit rather
  // than as key presses; the layout applies to it the same way.
  bool inputMethod(QObject* target, QInputMethodEvent* im) {
    if (im->commitString().isEmpty() || !im->preeditString().isEmpty()) return false;
    const QString typed = ApplicationTyper().Typed(im->commitString());
    if (typed == im->commitString()) return false;
    QInputMethodEvent rewritten;
    rewritten.setCommitString(typed, im->replacementStart(), im->replacementLength());
    sending_ = true;
    QCoreApplication::sendEvent(target, &rewritten);
    sending_ = false;
    return true;
  }
};

bool installed = false;

}  // namespace

std::optional<char16_t> GreekOfLatinKey(char16_t c) {
  if (c >= u'a' && c <= u'z') return GreekSmall[c - u'a'];
  if (c >= u'A' && c <= u'Z') return GreekCapital[c - u'A'];
  return std::nullopt;
}

std::optional<char16_t> LatinOfGreekKey(char16_t g) {
  g = BaseOf(g);
  for (int i = 0; i < 26; ++i) {
    if (GreekSmall[i] == g && g != u';') return static_cast<char16_t>(u'a' + i);
    if (GreekCapital[i] == g && g != u':') return static_cast<char16_t>(u'A' + i);
  }
  if (g == Tonos) return u';';
  if (g == Dialytika) return u':';
  return std::nullopt;
}

QString LayoutTyper::Typed(const QString& keyText) {
  if (ActiveTyping() == Typing::Latin) {
    dead_ = 0;
    QString out;
    out.reserve(keyText.size());
    for (QChar ch : keyText) {
      const auto latin = LatinOfGreekKey(ch.unicode());
      out += latin ? QChar(*latin) : ch;
    }
    return out;
  }
  QString out;
  for (QChar ch : keyText) {
    const char16_t c = ch.unicode();
    const char16_t dead = DeadOfKey(c);
    if (dead_ == 0) {
      if (dead) {
        dead_ = dead;
        continue;
      }
      const auto g = GreekOfLatinKey(c);
      out += g ? QChar(*g) : ch;
      continue;
    }
    // A dead key is waiting.
    const char16_t waiting = dead_;
    dead_ = 0;
    if (dead && dead != waiting && waiting != DialytikaTonos) {
      dead_ = DialytikaTonos;  // tonos and dialytika together
      continue;
    }
    if (c == u' ') {
      out += QChar(waiting);
      continue;
    }
    const auto g = GreekOfLatinKey(c);
    const char16_t letter = g ? *g : c;
    if (const auto a = Accented(waiting, letter)) {
      out += QChar(*a);
      continue;
    }
    // Nothing to combine with: the accent, then the key as it comes (a dead
    // key again waits, as on any layout with dead keys).
    out += QChar(waiting);
    if (dead)
      dead_ = dead;
    else
      out += QChar(letter);
  }
  return out;
}

LayoutTyper& ApplicationTyper() {
  static LayoutTyper typer;
  return typer;
}

void TypeWithProgramLayouts(QObject* control) {
  control->setProperty(ProgramLayoutsProperty, true);
  EnsureLayoutTyping();
}

void TypeWithDesktopLayout(QObject* control) { control->setProperty(ProgramLayoutsProperty, false); }

bool TypesWithProgramLayouts(const QObject* control) { return IsMarked(control); }

void EnsureLayoutTyping() {
  if (installed || !QCoreApplication::instance()) return;
  installed = true;
  QCoreApplication::instance()->installEventFilter(new TypingFilter(QCoreApplication::instance()));
}

}  // namespace keyboard
