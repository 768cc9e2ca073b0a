// Quick translation on a real X display: a text that another process copies
// is looked up, the dictionary's own copies are not. Run by
// run-under-xvfb.sh, which skips when there is no Xvfb or no xclip.
#include <QClipboard>
#include <QProcess>
#include <QTest>

#include "tests/window/WindowFixture.h"

namespace {
// Copies a text to the clipboard from another process, which keeps serving
// it until someone else takes the clipboard.
std::unique_ptr<QProcess> CopyElsewhere(const QString& text) {
  auto p = std::make_unique<QProcess>();
  p->start("xclip", {"-selection", "clipboard", "-quiet"});
  if (!p->waitForStarted(5000)) return nullptr;
  p->write(text.toUtf8());
  p->closeWriteChannel();
  return p;
}

// What another process reads from the clipboard; the event loop keeps
// running meanwhile, so this program can serve its own copy.
QString PastedElsewhere() {
  QProcess p;
  p.start("xclip", {"-o", "-selection", "clipboard"});
  if (!p.waitForStarted(5000)) return "<no xclip>";
  for (int i = 0; i < 500 && p.state() != QProcess::NotRunning; ++i) QTest::qWait(10);
  return QString::fromUtf8(p.readAllStandardOutput());
}

void Stop(std::unique_ptr<QProcess>& p) {
  if (!p) return;
  if (p->state() != QProcess::NotRunning) {
    p->kill();
    p->waitForFinished(2000);
  }
  p.reset();
}
}  // namespace

class QuickTranslationX11 : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

  void copiesOfOtherProgramsAreLookedUp() {
    wf::Dictionary dict;
    dict.AddEntry("engine", "μηχανή", "A machine that turns fuel into work.");
    dict.AddEntry("engine room", "μηχανοστάσιο", "The space of the main engines.");
    dict.AddEntry("pump", "αντλία", "Moves liquids.");
    auto w = dict.Open();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    w->AutoTranslate_ButtonClick();
    QVERIFY(w->IsQuickTranslation());
    QCOMPARE(w->windowTitle(), QStringLiteral("Norvika - Γρήγορη Μετάφραση"));

    auto other = CopyElsewhere("engine room");
    QVERIFY(other);
    QTRY_COMPARE_WITH_TIMEOUT(w->Entry_Text->text(), QStringLiteral("engine room"), 10000);
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(w->Entry_Label->text(), QStringLiteral("engine room"));
    QCOMPARE(w->Trans_Label->text(), QStringLiteral("μηχανοστάσιο"));

    // The dictionary's own copy: the other process reads it, and it is not
    // looked up, now or when the clipboard's news arrives later.
    w->Entry_Text->setText("eng");
    QCOMPARE(w->Entries_List->ItemIndex(), 0);
    w->Copy_ButtonClick();
    QCOMPARE(PastedElsewhere(), QStringLiteral("engine"));
    QTest::qWait(500);
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("eng"));
    QTRY_COMPARE_WITH_TIMEOUT(other->state(), QProcess::NotRunning, 5000);  // it lost the clipboard to us

    // Still watching after its own copy.
    auto again = CopyElsewhere("pump");
    QVERIFY(again);
    QTRY_COMPARE_WITH_TIMEOUT(w->Entry_Text->text(), QStringLiteral("pump"), 10000);
    QCOMPARE(w->Entry_Label->text(), QStringLiteral("pump"));

    // Switched off: copies elsewhere are left alone.
    w->AutoTranslate_ButtonClick();
    QCOMPARE(w->windowTitle(), QStringLiteral("Norvika"));
    auto ignored = CopyElsewhere("engine");
    QVERIFY(ignored);
    QTRY_COMPARE_WITH_TIMEOUT(again->state(), QProcess::NotRunning, 5000);
    QTest::qWait(500);
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("pump"));

    Stop(other);
    Stop(again);
    Stop(ignored);
  }
};

QTEST_MAIN(QuickTranslationX11)
#include "QuickTranslationX11.moc"
