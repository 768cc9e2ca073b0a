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

// The orders of the chord: Shift going down with Alt held, and Alt going
// down with Shift held, which the usual X keymaps report as a Meta key.
enum class Chord { ShiftLast, AltLast, AltLastAsMeta };
void AltShift(QWidget* w, Chord chord = Chord::ShiftLast) {
  switch (chord) {
    case Chord::ShiftLast: QTest::keyClick(w, Qt::Key_Shift, Qt::AltModifier); break;
    case Chord::AltLast: QTest::keyClick(w, Qt::Key_Alt, Qt::ShiftModifier); break;
    case Chord::AltLastAsMeta: QTest::keyClick(w, Qt::Key_Meta, Qt::ShiftModifier); break;
  }
}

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
    for (const Chord c : {Chord::ShiftLast, Chord::AltLast, Chord::AltLastAsMeta}) {
      AltShift(e, c);
      QCOMPARE(keyboard::ActiveLayout(), layout);
    }
  }
}

// Alt+Shift in a word field switches the program's layout, in either order
// of the chord, and the keys then type through the other layout.
void ExpectSwitchingField(QWidget* field) {
  QVERIFY(field);
  field->setFocus();
  keyboard::Activate(English);
  Clear(field);
  wf::Type(field, QStringLiteral("antlia "));
  wf::Type(field, QStringLiteral("αντλία "));  // Greek keys of the desktop: their Latin letters
  AltShift(field, Chord::ShiftLast);
  QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Greek);
  wf::Type(field, QStringLiteral("antl;ia "));
  wf::Type(field, QStringLiteral("αντλία "));  // already Greek: as typed
  AltShift(field, Chord::AltLast);
  QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Latin);
  wf::Type(field, QStringLiteral("pump "));
  AltShift(field, Chord::AltLastAsMeta);
  QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Greek);
  wf::Type(field, QStringLiteral("ab"));
  QCOMPARE(TextOf(field), QStringLiteral("antlia antlia αντλία αντλία pump αβ"));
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
};

QTEST_MAIN(KeyboardLayoutsTest)
#include "KeyboardLayoutsTest.moc"
