// Modal dialogs under a real window manager (openbox): each is transient for
// the main window and asks for no minimise or maximise button; minimising
// it takes the main window along, bringing the main window back brings the
// dialog back above it, and a click on the main window brings the dialog to
// the front. Run by run-under-openbox.sh, which skips when a tool is missing.
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/MessageBoxes.h"
#include "tests/window/WindowFixture.h"
#include "tests/window/xvfb/XTools.h"

namespace {

using xt::Active;
using xt::Hex;
using xt::Normal;
using xt::Ids;
using xt::Property;
using xt::RootProperty;
using xt::Run;
using xt::Screenshot;

// Whether `top` lies above `below` in the window manager's stacking order.
bool Above(WId top, WId below) {
  const QList<qulonglong> order = Ids(RootProperty("_NET_CLIENT_LIST_STACKING"));
  const qsizetype t = order.indexOf(top), b = order.indexOf(below);
  return t >= 0 && b >= 0 && t > b;
}

// The motif hints: functions that the window manager may offer, and the
// decorations it may draw, neither with minimise or maximise.
bool MotifHintsOfferNoMinimiseOrMaximise(WId id, QString* what) {
  const QString hints = Property(id, "_MOTIF_WM_HINTS");
  *what = hints.trimmed();
  const qsizetype eq = hints.indexOf('=');
  if (eq < 0) return false;
  QList<qulonglong> v;
  for (const QString& part : hints.mid(eq + 1).split(',')) v << part.trimmed().toULongLong(nullptr, 16);
  if (v.size() < 3) return false;
  constexpr qulonglong FunctionsHint = 1, DecorationsHint = 2;
  constexpr qulonglong All = 1, FuncMinimize = 8, FuncMaximize = 16, DecorMinimize = 0x20, DecorMaximize = 0x40;
  if (!(v[0] & FunctionsHint) || (v[1] & (All | FuncMinimize | FuncMaximize))) return false;
  if ((v[0] & DecorationsHint) && (v[2] & (All | DecorMinimize | DecorMaximize))) return false;
  return true;
}

// What the dialog did under the window manager; read inside its modal loop.
void Exercise(QDialog* d, QWidget* owner, QWidget* other, const char* screenshot) {
  const WId dialog = d->winId(), main = owner->winId();
  QTRY_VERIFY_WITH_TIMEOUT(Normal(dialog), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(Active() == dialog, 10000);

  const QList<qulonglong> transientFor = Ids(Property(dialog, "WM_TRANSIENT_FOR"));
  QCOMPARE(transientFor.value(0), static_cast<qulonglong>(main));
  QString hints;
  QVERIFY2(MotifHintsOfferNoMinimiseOrMaximise(dialog, &hints), qPrintable(hints));
  QVERIFY(Property(dialog, "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_MODAL")));
  QVERIFY(Above(dialog, main));
  // Openbox draws its minimise button on every dialog whatever the hints
  // ask; maximising, though, it refuses a dialog of fixed size.
  QVERIFY(!Property(dialog, "_NET_WM_ALLOWED_ACTIONS").contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")));
  if (screenshot) {
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->repaint();
    QCoreApplication::processEvents();
    Screenshot(screenshot);
  }

  // Minimised, the dialog takes its owner along: nothing is left blocked.
  // Bringing the main window back brings the dialog back, in front of it.
  xt::MinimiseAndRestore(d, owner);
  if (QTest::currentTestFailed()) return;
  QVERIFY(Above(dialog, main));

  // A click on the main window, beside the dialog, brings the dialog to the
  // front. Another window has the focus first, so that the click is seen to
  // have arrived when the focus leaves it.
  Run("xdotool", {"windowactivate", Hex(other->winId())});
  QTRY_VERIFY_WITH_TIMEOUT(Active() == other->winId(), 10000);
  const QPoint corner = owner->mapToGlobal(QPoint(8, owner->height() - 8));
  QVERIFY(!d->frameGeometry().contains(corner));
  QVERIFY(!other->frameGeometry().contains(corner));
  Run("xdotool", {"mousemove", QString::number(corner.x()), QString::number(corner.y()), "click", "1"});
  QTRY_VERIFY_WITH_TIMEOUT(Active() != other->winId(), 10000);
  QCOMPARE(Active(), static_cast<qulonglong>(dialog));
  QVERIFY(Above(dialog, main));
  QVERIFY(d->isVisible());
}

}  // namespace

class ModalDialogsX11 : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

  void dialogsStayInFrontOfTheMainWindow_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("criteria dialog") << 0;
    QTest::newRow("copyright box") << 1;
    QTest::newRow("message box") << 2;
  }

  void dialogsStayInFrontOfTheMainWindow() {
    QFETCH(int, which);
    wf::Dictionary dict;
    dict.AddEntry("anchor", "άγκυρα", "A heavy hook.");
    auto w = dict.Open();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    SetMessageResponder(nullptr);
    // A window of its own, away from the main window, to hold the focus.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Other"));
    other.setGeometry(860, 620, 140, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    w->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(Active() == w->winId(), 10000);
    // The dialog belongs to the window the user works in: the active one.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), w.get(), 10000);

    bool seen = false;
    const char* shots[] = {"x11-criteria-dialog.png", "x11-copyright-box.png", "x11-message-box.png"};
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      seen = true;
      Exercise(d, w.get(), &other, shots[which]);
      d->done(0);
    });
    switch (which) {
      case 0: w->Search_ButtonClick(); break;
      case 1: w->CopyrightLabelClick(); break;
      case 2: ShowMessage(wf::W("Το Λήμμα αποθηκεύτηκε.")); break;
    }
    QVERIFY(seen);
  }
};

QTEST_MAIN(ModalDialogsX11)
#include "ModalDialogsX11.moc"
