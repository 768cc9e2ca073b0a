// Where the program's keyboard layouts apply: in its own fields where a Greek
// or English word is typed, each switched by Alt+Shift; never in Qt's dialogs
// (file, print, or any other control that is not one of the program's word
// fields), which take keys as the desktop types them.
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/DesktopKeymap.h"
#include "platform/qt/KeyboardLayouts.h"
#include "platform/qt/LayoutTyping.h"
#include "setup/SelectCustomDirFormU.h"
#include "tests/window/WindowFixture.h"
#include "window/InsertEntryfrmU.h"
#include "window/MessageFormU.h"
#include "window/SearchFormU.h"

namespace {

const keyboard::LayoutHandle English = keyboard::DefaultLayouts()[0].Handle;
const keyboard::LayoutHandle Greek = keyboard::DefaultLayouts()[1].Handle;

// A key as X reports it: Qt's key, the X keycode, the keysym and the X
// state (Shift 0x1, Mod1 0x8 for Alt, the desktop's group in bits 13-14).
void XKey(QWidget* w, int key, Qt::KeyboardModifiers mods, quint32 keycode, quint32 keysym, quint32 state,
          const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, keycode, keysym, state, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, keycode, keysym, state, text);
  QCoreApplication::sendEvent(w, &release);
}

// The keysyms of the desktop's group switch.
constexpr quint32 NextGroup = 0xfe08, PrevGroup = 0xfe0a, FirstGroup = 0xfe0c, LastGroup = 0xfe0e;
constexpr quint32 LeftShift = 50, LeftAlt = 64, GreekGroup = 1u << 13;

// The orders of the chord: Shift going down with Alt held, and Alt going
// down with Shift held, which the usual X keymaps report as a Meta key.
// Where the desktop itself switches groups with Alt+Shift, X reports the
// second key, in either order, as a group switch that Qt knows no key for.
enum class Chord { ShiftLast, AltLast, AltLastAsMeta, NextGroupShiftLast, NextGroupAltLast, PrevGroup, FirstGroup, LastGroup };
void AltShift(QWidget* w, Chord chord = Chord::ShiftLast) {
  switch (chord) {
    case Chord::ShiftLast: QTest::keyClick(w, Qt::Key_Shift, Qt::AltModifier); break;
    case Chord::AltLast: QTest::keyClick(w, Qt::Key_Alt, Qt::ShiftModifier); break;
    case Chord::AltLastAsMeta: QTest::keyClick(w, Qt::Key_Meta, Qt::ShiftModifier); break;
    case Chord::NextGroupShiftLast: XKey(w, 0, Qt::AltModifier, LeftShift, NextGroup, 0x8); break;
    case Chord::NextGroupAltLast: XKey(w, 0, Qt::ShiftModifier, LeftAlt, NextGroup, 0x1); break;
    case Chord::PrevGroup: XKey(w, 0, Qt::ShiftModifier, LeftAlt, PrevGroup, 0x1 | GreekGroup); break;
    case Chord::FirstGroup: XKey(w, 0, Qt::AltModifier, LeftShift, FirstGroup, 0x8 | GreekGroup); break;
    case Chord::LastGroup: XKey(w, 0, Qt::AltModifier, LeftShift, LastGroup, 0x8); break;
  }
}
const Chord QtChords[] = {Chord::ShiftLast, Chord::AltLast, Chord::AltLastAsMeta};
const Chord GroupChords[] = {Chord::NextGroupShiftLast, Chord::NextGroupAltLast, Chord::PrevGroup};
const Chord AllChords[] = {Chord::ShiftLast,  Chord::AltLast,    Chord::AltLastAsMeta, Chord::NextGroupShiftLast,
                           Chord::NextGroupAltLast, Chord::PrevGroup, Chord::FirstGroup, Chord::LastGroup};

// The X keycodes of the letter keys this file types, and what each types
// in the desktop's US group and in its Greek group.
struct LetterKey {
  char16_t latin;
  quint32 keycode;
  char16_t greekSmall, greekCapital;  // ';' and ':' on the q key
};
constexpr LetterKey LetterKeys[] = {
    {u'a', 38, u'α', u'Α'}, {u'd', 40, u'δ', u'Δ'}, {u'g', 42, u'γ', u'Γ'}, {u'i', 31, u'ι', u'Ι'},
    {u'k', 45, u'κ', u'Κ'}, {u'l', 46, u'λ', u'Λ'}, {u'm', 58, u'μ', u'Μ'}, {u'o', 32, u'ο', u'Ο'},
    {u'p', 33, u'π', u'Π'}, {u'q', 24, u';', u':'}, {u'r', 27, u'ρ', u'Ρ'}, {u's', 39, u'σ', u'Σ'},
    {u'w', 25, u'ς', u'Σ'}, {u'y', 29, u'υ', u'Υ'},
};
const LetterKey* KeyOf(QChar latin) {
  for (const LetterKey& k : LetterKeys)
    if (k.latin == latin.toLower().unicode()) return &k;
  return nullptr;
}

// Types Latin keys as X reports them with the desktop in its US or its
// Greek group: the same keycodes, the group's keysym and text. A key this
// table lacks goes as its text.
void TypeKeys(QWidget* w, const QString& latinKeys, bool greekGroup) {
  for (QChar c : latinKeys) {
    const LetterKey* k = KeyOf(c);
    if (!k) {
      wf::Type(w, QString(c));
      continue;
    }
    const bool capital = c.isUpper();
    const QChar typed = greekGroup ? QChar(capital ? k->greekCapital : k->greekSmall) : c;
    // Keysyms 0x01000000 + a code point stand for any character.
    const quint32 keysym = typed.unicode() < 0x80 ? typed.unicode() : 0x01000000u + typed.unicode();
    XKey(w, Qt::Key_unknown, capital ? Qt::ShiftModifier : Qt::NoModifier, k->keycode, keysym,
         (capital ? 0x1u : 0u) | (greekGroup ? GreekGroup : 0u), QString(typed));
  }
}

// A desktop keymap of a US and a Greek group, for the keys of LetterKeys.
class UsGreekKeymap : public keyboard::DesktopKeymap {
 public:
  QString LatinText(quint32 keycode, quint32, quint32 state) override {
    if ((state >> 13) == 0 || (state & 0xff & ~0x1u)) return {};
    for (const LetterKey& k : LetterKeys)
      if (k.keycode == keycode) return QString(QChar(state & 0x1 ? QChar(k.latin).toUpper() : QChar(k.latin)));
    return {};
  }
};

QString TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  return {};
}

void Clear(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->clear();
}

// Types `keys` into a field that is not the program's, with each of the
// program's layouts active: the text arrives as sent, and Alt+Shift there
// leaves the program's layout alone.
void ExpectDesktopTyping(QLineEdit* e) {
  QVERIFY(e);
  QVERIFY(e->isEnabled());
  e->setFocus();
  for (const keyboard::LayoutHandle layout : {Greek, English}) {
    keyboard::Activate(layout);
    for (const QString& keys : {QStringLiteral("norvika_G.pdf"), QStringLiteral("αντλία ;:q")}) {
      e->clear();
      wf::Type(e, keys);
      QCOMPARE(e->text(), keys);
    }
    for (const Chord c : AllChords) {
      AltShift(e, c);
      QCOMPARE(keyboard::ActiveLayout(), layout);
    }
    // Keys of the desktop's Greek group type Greek there, whatever the
    // program's layout.
    e->clear();
    TypeKeys(e, QStringLiteral("aggyra q"), true);
    QCOMPARE(e->text(), QStringLiteral("αγγυρα ;"));
  }
}

// Alt+Shift in a word field switches the program's layout, in either order
// of the chord, and the keys then type through the other layout; so does
// the desktop's own group switch. Every field is tried with Qt's own keys
// for the chord and with the group switches X reports.
void ExpectSwitchingField(QWidget* field, const Chord (&chords)[3]) {
  QVERIFY(field);
  field->setFocus();
  keyboard::Activate(English);
  Clear(field);
  wf::Type(field, QStringLiteral("antlia "));
  wf::Type(field, QStringLiteral("αντλία "));  // Greek keys of the desktop: their Latin letters
  AltShift(field, chords[0]);
  QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Greek);
  wf::Type(field, QStringLiteral("antl;ia "));
  wf::Type(field, QStringLiteral("αντλία "));  // already Greek: as typed
  AltShift(field, chords[1]);
  QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Latin);
  wf::Type(field, QStringLiteral("pump "));
  AltShift(field, chords[2]);
  QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Greek);
  wf::Type(field, QStringLiteral("ab"));
  QCOMPARE(TextOf(field), QStringLiteral("antlia antlia αντλία αντλία pump αβ"));
}
void ExpectSwitchingField(QWidget* field) {
  ExpectSwitchingField(field, QtChords);
  ExpectSwitchingField(field, GroupChords);
}

}  // namespace

class KeyboardLayoutsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { wf::ResetProcessState(); }

  void aPlainQtFieldTypesAsTheDesktopTypes() {
    QDialog d;
    auto* e = new QLineEdit(&d);
    (new QVBoxLayout(&d))->addWidget(e);
    d.show();
    ExpectDesktopTyping(e);
  }

  void theFileDialogsNameTypesAsTheDesktopTypes() {
    QTemporaryDir dir;
    QFileDialog d(nullptr, QStringLiteral("Αποθήκευση"), dir.path());
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.show();
    ExpectDesktopTyping(d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
  }

  // The output file's name, printing to a PDF file.
  void thePrintDialogsFileNameTypesAsTheDesktopTypes() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog d(&printer);
    d.show();
    auto* e = d.findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(e && e->isVisible());
    ExpectDesktopTyping(e);
  }

  void theCriteriaFieldsSwitchWithAltShift() {
    TSearchForm f;
    f.show();
    for (EditControl* e : {f.Start_Edit, f.Contain_edit, f.End_Edit}) ExpectSwitchingField(e);
  }

  void theFullTextFieldSwitchesWithAltShift() {
    TMessageForm f;
    f.show();
    ExpectSwitchingField(f.DescrSearch_Edit);
  }

  void theEditorsFieldsSwitchWithAltShift() {
    TInsertEntryFrm f;
    f.show();
    for (QWidget* e : std::initializer_list<QWidget*>{f.InsertEntry_Text, f.InsertEntry_Trans, f.InsertEntry_Descr})
      ExpectSwitchingField(e);
  }

  void theSearchBoxSwitchesWithAltShift() {
    wf::Dictionary dict;
    dict.AddEntry("pump", "", "A machine that moves a liquid.");
    auto w = dict.Open();
    ExpectSwitchingField(w->Entry_Text);
  }

  // A folder's name is typed as it stands on the disk.
  void theFolderFieldTypesAsTheDesktopTypes() {
    TSelectCustomDirForm f;
    f.show();
    ExpectDesktopTyping(f.Dir_Edit);
  }

  // On a desktop that switches its own groups with Alt+Shift: in Greek mode
  // a word is typed in the US group, Alt+Shift (which also puts the desktop
  // in its Greek group) and the rest is typed in the Greek group. The
  // program's layout decides the letters, with or without the desktop's
  // keymap to read the keys by.
  void aWordTypedAcrossTheDesktopsOwnSwitchFollowsTheProgramsLayout_data() {
    QTest::addColumn<int>("chord");
    QTest::addColumn<bool>("keymap");
    for (const bool keymap : {false, true}) {
      const char* with = keymap ? ", keys read by the keymap" : ", keys by their text";
      QTest::addRow("Shift last%s", with) << int(Chord::NextGroupShiftLast) << keymap;
      QTest::addRow("Alt last%s", with) << int(Chord::NextGroupAltLast) << keymap;
    }
  }
  void aWordTypedAcrossTheDesktopsOwnSwitchFollowsTheProgramsLayout() {
    QFETCH(int, chord);
    QFETCH(bool, keymap);
    wf::Dictionary dict;
    dict.AddGreek(dict.AddEntry("Plimsoll mark", "δίσκος Plimsoll", "The load line mark."), "δίσκος Plimsoll");
    auto w = dict.Open();
    if (keymap) keyboard::InstallDesktopKeymap(std::make_unique<UsGreekKeymap>());
    w->Lang_ButtonClick();  // Greek headwords, Greek layout
    QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Greek);
    TypeKeys(w->Entry_Text, QStringLiteral("d;iskow "), false);
    AltShift(w->Entry_Text, static_cast<Chord>(chord));
    QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Latin);
    TypeKeys(w->Entry_Text, QStringLiteral("Plimsoll"), true);
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("δίσκος Plimsoll"));
    QCOMPARE(w->Entry_Label->text(), QStringLiteral("δίσκος Plimsoll"));
    keyboard::InstallDesktopKeymap(nullptr);
  }

  // A letter of the desktop's Greek group in English mode types the Latin
  // letter of its key, and a letter of the US group in Greek mode the Greek
  // one; read by the key, even the keys whose Greek letters say nothing of
  // it (q types ";" in the Greek group, and Shift+W the same "Σ" as Shift+S).
  void lettersFollowTheProgramsLayoutWhicheverGroupTheDesktopIsIn_data() {
    QTest::addColumn<bool>("greekLayout");
    QTest::addColumn<bool>("greekGroup");
    QTest::addColumn<bool>("keymap");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::newRow("English, Greek group") << false << true << false << "Plimsoll" << "Plimsoll";
    QTest::newRow("English, Greek group, keymap") << false << true << true << "quay Wash" << "quay Wash";
    QTest::newRow("English, US group, keymap") << false << false << true << "quay Wash" << "quay Wash";
    QTest::newRow("Greek, US group") << true << false << false << "aggyra" << "αγγυρα";
    QTest::newRow("Greek, US group, keymap") << true << false << true << "d;iskow" << "δίσκος";
    QTest::newRow("Greek, Greek group, keymap") << true << true << true << "qWs" << ";Σσ";
  }
  void lettersFollowTheProgramsLayoutWhicheverGroupTheDesktopIsIn() {
    QFETCH(bool, greekLayout);
    QFETCH(bool, greekGroup);
    QFETCH(bool, keymap);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    if (keymap) keyboard::InstallDesktopKeymap(std::make_unique<UsGreekKeymap>());
    TInsertEntryFrm f;
    f.show();
    for (QWidget* field : std::initializer_list<QWidget*>{f.InsertEntry_Text, f.InsertEntry_Trans, f.InsertEntry_Descr}) {
      field->setFocus();
      keyboard::Activate(greekLayout ? Greek : English);
      Clear(field);
      TypeKeys(field, keys, greekGroup);
      QCOMPARE(TextOf(field), typed);
    }
    keyboard::InstallDesktopKeymap(nullptr);
  }
};

QTEST_MAIN(KeyboardLayoutsTest)
#include "KeyboardLayoutsTest.moc"
