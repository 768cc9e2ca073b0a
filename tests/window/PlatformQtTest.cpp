// The layer under the windows: captions, edits, list boxes, menu items,
// the screen cursor, modal results, colours and the program's keyboard layouts.
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

#include "platform/qt/CaptionLabel.h"
#include "platform/qt/DeferredStyleIcon.h"
#include "platform/qt/EditControl.h"
#include "platform/qt/KeyboardLayouts.h"
#include "platform/qt/LayoutTyping.h"
#include "platform/qt/ListBox.h"
#include "platform/qt/MenuItem.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ModalForm.h"
#include "platform/qt/ScreenCursor.h"
#include "platform/qt/UiLook.h"
#include "tests/window/WindowFixture.h"

class PlatformQtTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { wf::ResetProcessState(); }

  void captionTreatsAmpersandAsAccessMark_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("doubled") << "R&&D" << "R&D";
    QTest::newRow("access key") << "&File" << "File";
    QTest::newRow("three") << "a&&&b" << "a&b";
    QTest::newRow("lone at end") << "x&" << "x";
    QTest::newRow("greek") << "Λ&&Ε" << "Λ&Ε";
  }
  void captionTreatsAmpersandAsAccessMark() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    CaptionLabel l;
    l.SetCaption(cp1253::FromUtf8(caption.toStdString()));
    QCOMPARE(l.text(), shown);
    QCOMPARE(QString::fromStdString(cp1253::ToUtf8(l.Caption())), caption);  // kept as given
  }

  void typedTextBecomesWindows1253_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // as the widget shows it back
    QTest::newRow("monotonic") << "μηχανή" << "μηχανή";
    QTest::newRow("oxia form") << QString::fromUtf8("\u1F71\u03B3\u03BA\u03C5\u03C1\u03B1") << "άγκυρα";
    QTest::newRow("combining acute") << QString::fromUtf8("\u03B1\u0301") << "ά";
    QTest::newRow("polytonic") << "ἄγκυρα τῷ πλοίῳ" << "άγκυρα τώ πλοίω";
    QTest::newRow("dialytika and accent") << "ῒ" << "ΐ";
    QTest::newRow("breathing on capital") << "Ἀθῆναι" << "Αθήναι";
    QTest::newRow("not greek") << "трос 中" << "???? ?";
    QTest::newRow("outside the BMP") << QString::fromUtf8("a\xF0\x9F\x9A\xA2" "b") << "a?b";
  }
  void typedTextBecomesWindows1253() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(ToQ(FromQ(typed)), stored);
  }

  void editChangesOnlyOnRealChange() {
    EditControl e;
    QSignalSpy spy(&e, &EditControl::Change);
    e.SetText("abc");
    e.SetText("abc");
    QCOMPARE(spy.count(), 1);
    e.SetText("");
    e.SetText("");
    QCOMPARE(spy.count(), 2);
    QCOMPARE(e.Text(), std::string());
  }

  void editPastesOneLine_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("result");  // pasted over "b" of "abc"
    QTest::newRow("one line") << "xy" << "axyc";
    QTest::newRow("lf") << "x\ny" << "axc";
    QTest::newRow("crlf") << "x\r\ny" << "axc";
    QTest::newRow("cr") << "x\ry" << "axc";
    QTest::newRow("break first") << "\nxy" << "ac";
  }
  void editPastesOneLine() {
    QFETCH(QString, clip);
    QFETCH(QString, result);
    EditControl e;
    e.show();
    QGuiApplication::clipboard()->setText(clip);
    e.setText(QStringLiteral("abc"));
    e.setSelection(1, 1);
    e.Paste();
    QCOMPARE(e.text(), result);
    e.setText(QStringLiteral("abc"));
    e.setSelection(1, 1);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.text(), result);
  }

  void editKeepsItsSelectionWhenLeft() {
    QWidget form;
    auto* e = new EditControl(&form);
    auto* b = new QPushButton(QStringLiteral("b"), &form);
    b->move(0, 40);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    e->setFocus();
    e->setText(QStringLiteral("abcdef"));
    e->setSelection(4, -3);  // "bcd", selected leftwards
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), b);
    QCOMPARE(e->selectedText(), QStringLiteral("bcd"));
    QCOMPARE(e->cursorPosition(), 1);
  }

  void listBoxSelectsAndClicks() {
    ListBox l;
    l.resize(200, 100);
    l.show();
    l.Assign({"one", "two", "three"});
    QSignalSpy clicks(&l, &ListBox::Click);
    int seen = -2;  // the row a click handler finds selected
    connect(&l, &ListBox::Click, &l, [&] { seen = l.ItemIndex(); });
    QCOMPARE(l.ItemIndex(), -1);
    l.SetItemIndex(1);
    QCOMPARE(l.ItemIndex(), 1);
    QCOMPARE(clicks.count(), 0);  // code does not click
    const QRect r2 = l.visualRect(l.model()->index(2, 0));
    QTest::mouseClick(l.viewport(), Qt::LeftButton, Qt::NoModifier, r2.center());
    QCOMPARE(l.ItemIndex(), 2);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(seen, 2);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, Qt::NoModifier, r2.center());
    QCOMPARE(clicks.count(), 2);  // the selected row clicked again
    QTest::keyClick(&l, Qt::Key_Up);
    QCOMPARE(l.ItemIndex(), 1);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(seen, 1);
    QCOMPARE(l.ItemAtPos(QPoint(5, 3 * l.ItemHeight() + 5)), -1);  // below the last row
    QCOMPARE(l.IntegralHeight(228 + 2 * l.frameWidth()) - 2 * l.frameWidth(), 224);
  }

  // Every change of the selection by the user is a click, whatever moved it;
  // the focus arriving in a list with nothing selected is none.
  void listBoxClicksOnlyForSelectionChanges() {
    QWidget form;
    auto* before = new QLineEdit(&form);
    auto* l = new ListBox(&form);
    before->setGeometry(0, 0, 200, 20);
    l->setGeometry(0, 30, 200, 100);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    l->Assign({"one", "two", "three", "four"});
    int clicks = 0, seen = -2;
    connect(l, &ListBox::Click, l, [&] {
      ++clicks;
      seen = l->ItemIndex();
    });
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(l->hasFocus());
    QCOMPARE(clicks, 0);
    QCOMPARE(l->ItemIndex(), -1);
    // Dragging with the button held selects row after row; each is a click.
    const QPoint p0 = l->visualRect(l->model()->index(0, 0)).center();
    const QPoint p2 = l->visualRect(l->model()->index(2, 0)).center();
    QTest::mousePress(l->viewport(), Qt::LeftButton, Qt::NoModifier, p0);
    QCOMPARE(seen, 0);
    QMouseEvent move(QEvent::MouseMove, p2, l->viewport()->mapToGlobal(p2), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(l->viewport(), &move);
    QCOMPARE(l->ItemIndex(), 2);
    QCOMPARE(seen, 2);
    QCOMPARE(clicks, 2);
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, Qt::NoModifier, p2);
    QCOMPARE(clicks, 2);
    // Below the last row, and with Ctrl on the selected row, the selection stays.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 4 * l->ItemHeight() + 20));
    QCOMPARE(l->ItemIndex(), 2);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, p2);
    QCOMPARE(l->ItemIndex(), 2);
  }

  void listBoxShowsItsOwnHint() {
    ListBox l;
    l.resize(200, 100);
    l.show();
    l.Assign({"one"});
    l.setToolTip(QStringLiteral("the whole entry"));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), l.viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(l.viewport(), &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("the whole entry"));
    QToolTip::hideText();
  }

  void menuItemReleasedInsideItsOwnClick() {
    QMenu menu;
    auto* a = new MenuItem("first", 7, &menu);
    auto* b = new MenuItem("R&D", 8, &menu);
    menu.addAction(a);
    InsertFirst(&menu, b);
    QCOMPARE(MenuItemsOf(&menu).first()->Tag, 8);
    QCOMPARE(b->text(), QStringLiteral("R&&D"));  // a headword's "&" is a letter
    QPointer<MenuItem> watch = a;
    connect(a, &MenuItem::Click, [](MenuItem* self) { self->Release(); });
    a->trigger();
    QCOMPARE(MenuItemsOf(&menu).size(), 1);  // out of the menu at once
    QVERIFY(!watch.isNull());                // freed only later
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
  }

  void screenCursorSavesAndRestores() {
    const screen::CursorId saved = screen::Cursor();
    screen::SetCursor(screen::HourGlass);
    QCOMPARE(screen::Cursor(), screen::HourGlass);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    screen::SetCursor(saved);
    QCOMPARE(screen::Cursor(), saved);
    QVERIFY(!QApplication::overrideCursor());
  }

  void modalResults() {
    ModalForm f;
    auto* ok = new QPushButton(QStringLiteral("OK"), &f);
    connect(ok, &QPushButton::clicked, &f, [&f] { f.SetModalResult(mrOk); });
    QTimer::singleShot(0, ok, &QPushButton::click);
    QCOMPARE(f.ShowModal(), 1);
    QTimer::singleShot(0, &f, [&f] { f.reject(); });  // Escape or the close box
    QCOMPARE(f.ShowModal(), 2);
  }

  void messageBoxesAnswerThroughResponder() {
    SetMessageResponder([](std::string_view, unsigned buttons) { return (buttons & mbNo) ? int(mrNo) : int(mrOk); });
    QCOMPARE(MessageDlg("?", MsgKind::Confirmation, mbYes | mbNo), int(mrNo));
    SetMessageResponder(nullptr);
    QCOMPARE(QString::fromUtf8(ButtonCaptionUtf8(mbYes)), QStringLiteral("Ναι"));
    QCOMPARE(QString::fromUtf8(ButtonCaptionUtf8(mbCancel)), QStringLiteral("Άκυρο"));
  }

  void coloursAreBlueGreenRed() {
    QCOMPARE(ColorFromString("$00000088"), QColor(0x88, 0, 0));
    QCOMPARE(ColorFromString("$0059B3DB"), QColor(0xDB, 0xB3, 0x59));
    QVERIFY(!ColorFromString("$zz").isValid());
  }

  void fontsResolveToFamiliesWithGreek() {
    const QFont f = UiFont("Arial", 17, true);
    QCOMPARE(f.pixelSize(), 17);
    QVERIFY(f.bold());
    QVERIFY(QFontMetrics(f).inFont(QChar(u'μ')));
    QVERIFY(QFontMetrics(UiFont("Tahoma", 12)).inFont(QChar(u'Ω')));
  }

  // A folder row's icon, looked up only when drawn, draws and measures as
  // the style's own icon: in a list, in each mode and at each size asked.
  void deferredStyleIconDrawsAsTheStylesIcon_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("open folder") << int(QStyle::SP_DirOpenIcon);
    QTest::newRow("closed folder") << int(QStyle::SP_DirClosedIcon);
  }
  void deferredStyleIconDrawsAsTheStylesIcon() {
    QFETCH(int, which);
    const auto sp = static_cast<QStyle::StandardPixmap>(which);
    QListWidget own, deferred;
    const QIcon real = own.style()->standardIcon(sp);
    const QIcon late = DeferredStyleIcon(sp, &deferred);
    QVERIFY(!late.isNull());
    for (QListWidget* list : {&own, &deferred}) {
      list->setIconSize(QSize(14, 14));
      list->resize(160, 60);
      new QListWidgetItem(list == &own ? real : late, QStringLiteral("Data"), list);
      new QListWidgetItem(list == &own ? real : late, QStringLiteral("Φάκελος"), list);
      list->setCurrentRow(1);
    }
    QCOMPARE(deferred.grab().toImage(), own.grab().toImage());
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
      for (int size : {14, 16, 32}) {
        QCOMPARE(late.actualSize(QSize(size, size), mode), real.actualSize(QSize(size, size), mode));
        QCOMPARE(late.pixmap(size, mode).toImage(), real.pixmap(size, mode).toImage());
      }
  }

  void layoutListAndNames() {
    const auto list = keyboard::LayoutList(20);
    QCOMPARE(list.size(), size_t(2));
    keyboard::Activate(list[1]);
    QCOMPARE(QString::fromStdString(keyboard::ActiveLayoutName()), QStringLiteral("00000408"));
    QCOMPARE(QString::fromStdString(keyboard::LocaleLanguageName(0x408)), QStringLiteral("Greek"));
    QCOMPARE(QString::fromStdString(keyboard::LocaleLanguageName(0x809)), QStringLiteral("English"));
    QVERIFY(keyboard::LocaleLanguageName(0x41F).empty());
    keyboard::Activate(0);  // the one before in the list
    QCOMPARE(keyboard::ActiveLayout(), list[0]);
    QCOMPARE(keyboard::Activate(0x12345678u), keyboard::LayoutHandle(0));  // unknown: no change
    QCOMPARE(keyboard::ActiveLayout(), list[0]);
  }

  void greekLayoutTypesGreekWithDeadKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "mhxanh" << "μηχανη";
    QTest::newRow("final sigma") << "skafow" << "σκαφος";
    QTest::newRow("capitals") << "MHXANH" << "ΜΗΧΑΝΗ";
    QTest::newRow("q types semicolon") << "q" << ";";
    QTest::newRow("tonos") << "mhxan;h" << "μηχανή";
    QTest::newRow("capital tonos") << ";A" << "Ά";
    QTest::newRow("dialytika") << "pro:i" << "προϊ";
    QTest::newRow("both, tonos first") << ";:i" << "ΐ";
    QTest::newRow("both, dialytika first") << ":;y" << "ΰ";
    QTest::newRow("dead then consonant") << ";k" << "΄κ";
    QTest::newRow("dead then space") << "; " << "΄";
    QTest::newRow("dead then digit") << ":1" << "¨1";
    QTest::newRow("digits stay") << "12" << "12";
  }
  void greekLayoutTypesGreekWithDeadKeys() {
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    EditControl e;
    e.show();
    keyboard::Activate(keyboard::DefaultLayouts()[1].Handle);
    wf::Type(&e, keys);
    QCOMPARE(e.text(), typed);
  }

  void englishLayoutTypesLatinFromGreekKeys() {
    EditControl e;
    e.show();
    keyboard::Activate(keyboard::DefaultLayouts()[0].Handle);
    wf::Type(&e, QStringLiteral("μηχανή ΣΚΑΦΟΣ ς"));
    QCOMPARE(e.text(), QStringLiteral("mhxanh SKAFOS w"));
  }

  void inputMethodCommitsFollowTheLayout() {
    EditControl e;
    e.show();
    keyboard::Activate(keyboard::DefaultLayouts()[1].Handle);
    QInputMethodEvent im;
    im.setCommitString(QStringLiteral("naus"));
    QCoreApplication::sendEvent(&e, &im);
    QCOMPARE(e.text(), QStringLiteral("ναθσ"));
  }

  void shortcutsPassUntouched() {
    EditControl e;
    e.show();
    keyboard::Activate(keyboard::DefaultLayouts()[1].Handle);
    e.setText(QStringLiteral("abc"));
    QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);  // select all, not "α"
    QCOMPARE(e.selectedText(), QStringLiteral("abc"));
  }
};

QTEST_MAIN(PlatformQtTest)
#include "PlatformQtTest.moc"
