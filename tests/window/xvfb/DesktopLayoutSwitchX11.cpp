// The program's keyboard layouts on a desktop that has a US and a Greek
// group and switches between them itself (setxkbmap us,gr with one of the
// common grp: options), with keys sent through the X server (xdotool): in
// the program's fields Alt+Shift switches the program's layout whatever the
// desktop's switch makes of it, the desktop's own switch there switches it
// too, and the letters follow the program's layout whichever group the
// desktop is in; the folder field types as the desktop types. Run by
// run-under-openbox.sh, which skips when a tool is missing.
//
// xdotool sends every key in a group that holds its keysym and puts the
// desktop's group back afterwards; so a key "typed in the Greek group" is
// sent as the Greek keysym it has there, which X reports with that group,
// exactly as it reports a key pressed on a desktop left in that group.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/qt/KeyboardLayouts.h"
#include "setup/SelectCustomDirFormU.h"
#include "tests/window/WindowFixture.h"
#include "tests/window/xvfb/XTools.h"
#include "window/InsertEntryfrmU.h"

namespace {

using xt::Run;

void Keys(const QStringList& keys) { Run("xdotool", QStringList{"key", "--delay", "20"} + keys); }

// The two keys of a chord: the first held while the second goes down.
void Chord(const QStringList& chord) {
  Run("xdotool", {"keydown", chord[0]});
  Run("xdotool", {"keydown", chord[1]});
  Run("xdotool", {"keyup", chord[1]});
  Run("xdotool", {"keyup", chord[0]});
}

// Latin keys as xdotool names them, in the US group. The ";" key goes by its
// keycode: its keysym is also on the q key of the Greek group.
QStringList UsKeys(const QString& keys) {
  QStringList out;
  for (QChar c : keys) {
    if (c == u';')
      out << QStringLiteral("47");
    else if (c == u' ')
      out << QStringLiteral("space");
    else
      out << QString(c);
  }
  return out;
}

// The same Latin keys pressed with the desktop in its Greek group: the
// Greek keysyms of those keys.
QStringList GreekGroupKeys(const QString& keys) {
  static const QHash<QChar, QString> greek = {
      {u'a', "Greek_alpha"},   {u'g', "Greek_gamma"},   {u'i', "Greek_iota"},    {u'l', "Greek_lamda"},
      {u'm', "Greek_mu"},      {u'o', "Greek_omicron"}, {u'r', "Greek_rho"},     {u's', "Greek_sigma"},
      {u'y', "Greek_upsilon"}, {u'u', "Greek_theta"},   {u'q', "semicolon"},     {u'w', "Greek_finalsmallsigma"},
      {u'h', "Greek_eta"},     {u'P', "Greek_PI"},      {u'W', "Greek_SIGMA"},   {u' ', "space"}};
  QStringList out;
  for (QChar c : keys) out << greek.value(c, QString(c));
  return out;
}

QStringList TypedIn(bool greekGroup, const QString& keys) { return greekGroup ? GreekGroupKeys(keys) : UsKeys(keys); }

// Gives `w`'s window the focus through the window manager, and `field` the
// focus inside it.
void FocusOn(QWidget* w, QWidget* field) {
  Run("xdotool", {"windowactivate", "--sync", xt::Hex(w->winId())});
  QTRY_VERIFY_WITH_TIMEOUT(xt::Active() == w->winId(), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == w, 10000);
  field->setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), 10000);
}

QString TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  return {};
}

}  // namespace

class DesktopLayoutSwitchX11 : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
  void cleanupTestCase() { Run("setxkbmap", {"-layout", "us", "-option", ""}); }

  void theProgramsFieldsTypeByTheProgramsLayout_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("altShift");
    QTest::addColumn<QStringList>("desktopSwitch");
    // Whether Alt+Shift puts the desktop in its other group as well.
    QTest::addColumn<bool>("altShiftIsTheDesktops");
    const QStringList shiftLast{"Alt_L", "Shift_L"}, altLast{"Shift_L", "Alt_L"};
    QTest::newRow("alt_shift_toggle, Shift last") << "grp:alt_shift_toggle" << shiftLast << shiftLast << true;
    QTest::newRow("alt_shift_toggle, Alt last") << "grp:alt_shift_toggle" << altLast << altLast << true;
    QTest::newRow("ctrl_shift_toggle") << "grp:ctrl_shift_toggle" << shiftLast << QStringList{"Control_L", "Shift_L"}
                                       << false;
    QTest::newRow("win_space_toggle") << "grp:win_space_toggle" << altLast << QStringList{"Super_L", "space"} << false;
  }

  void theProgramsFieldsTypeByTheProgramsLayout() {
    QFETCH(QString, option);
    QFETCH(QStringList, altShift);
    QFETCH(QStringList, desktopSwitch);
    QFETCH(bool, altShiftIsTheDesktops);

    wf::Dictionary dict;
    dict.AddGreek(dict.AddEntry("Plimsoll mark", "δίσκος Plimsoll", "The load line mark."), "δίσκος Plimsoll");
    auto w = dict.Open();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // The desktop's keymap is set while this program holds its connection:
    // an X server left by its last client starts again with its own.
    Run("setxkbmap", {"-layout", "us,gr", "-option", "", "-option", option});
    // Qt reads the new keymap: a Greek keysym then types Greek in a field
    // that types as the desktop does.
    QLineEdit plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    plain.setGeometry(700, 40, 200, 30);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    FocusOn(&plain, &plain);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          plain.clear();
          Keys({"Greek_alpha"});
          QTest::qWait(50);
          return plain.text() == QStringLiteral("α");
        }(),
        10000);
    plain.hide();

    // The search box in Greek mode: a word in the US group, Alt+Shift, and
    // the rest in the group the desktop is then in.
    FocusOn(w.get(), w->Entry_Text);
    w->Lang_ButtonClick();
    QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Greek);
    Keys(UsKeys(QStringLiteral("d;iskow ")));
    QTRY_COMPARE_WITH_TIMEOUT(w->Entry_Text->text(), QStringLiteral("δίσκος "), 10000);
    Chord(altShift);
    QTRY_COMPARE_WITH_TIMEOUT(keyboard::ActiveTyping(), keyboard::Typing::Latin, 10000);
    Keys(TypedIn(altShiftIsTheDesktops, QStringLiteral("Plimsoll")));
    QTRY_COMPARE_WITH_TIMEOUT(w->Entry_Text->text(), QStringLiteral("δίσκος Plimsoll"), 10000);
    QCOMPARE(w->Entry_Label->text(), QStringLiteral("δίσκος Plimsoll"));
    // The desktop's own switch, pressed there, switches the program's
    // layout back; the desktop is then in its Greek group, or back in its
    // US group where Alt+Shift had moved it already.
    Chord(desktopSwitch);
    QTRY_COMPARE_WITH_TIMEOUT(keyboard::ActiveTyping(), keyboard::Typing::Greek, 10000);
    Keys(TypedIn(!altShiftIsTheDesktops, QStringLiteral(" s")));
    QTRY_COMPARE_WITH_TIMEOUT(w->Entry_Text->text(), QStringLiteral("δίσκος Plimsoll σ"), 10000);

    // The editor: its description and its English headword.
    TInsertEntryFrm editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    FocusOn(&editor, editor.InsertEntry_Descr);
    keyboard::Activate(EnglishKeyboardLayout ? EnglishKeyboardLayout : keyboard::DefaultLayouts()[0].Handle);
    Chord(altShift);
    QTRY_COMPARE_WITH_TIMEOUT(keyboard::ActiveTyping(), keyboard::Typing::Greek, 10000);
    Keys(TypedIn(altShiftIsTheDesktops, QStringLiteral("aggyra")));
    QTRY_COMPARE_WITH_TIMEOUT(TextOf(editor.InsertEntry_Descr), QStringLiteral("αγγυρα"), 10000);
    // The English field brings the English layout; keys of the Greek group
    // type the Latin letters of their keys, q and Shift+W among them.
    FocusOn(&editor, editor.InsertEntry_Text);
    QCOMPARE(keyboard::ActiveTyping(), keyboard::Typing::Latin);
    Keys(GreekGroupKeys(QStringLiteral("quay Wash")));
    QTRY_COMPARE_WITH_TIMEOUT(TextOf(editor.InsertEntry_Text), QStringLiteral("quay Wash"), 10000);
    editor.hide();

    // Outside the program's fields nothing changes: the folder field types
    // as the desktop types, and Alt+Shift there leaves the program's layout.
    TSelectCustomDirForm folder;
    folder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&folder));
    FocusOn(&folder, folder.Dir_Edit);
    folder.Dir_Edit->clear();
    const keyboard::LayoutHandle before = keyboard::ActiveLayout();
    Chord(altShift);
    Keys(GreekGroupKeys(QStringLiteral("a")) + UsKeys(QStringLiteral("a")));
    QTRY_COMPARE_WITH_TIMEOUT(folder.Dir_Edit->text(), QStringLiteral("αa"), 10000);
    QCOMPARE(keyboard::ActiveLayout(), before);
    folder.hide();
  }
};

QTEST_MAIN(DesktopLayoutSwitchX11)
#include "DesktopLayoutSwitchX11.moc"
