// Every dialog of both programs minimised and restored through the window
// manager (openbox) while the user works in it: it keeps what the user
// typed and where it stands, and OK then does what it does without the
// minimise. Run by run-under-openbox.sh, which skips when a tool is missing.
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "launcher/ConfirmUninstallFormU.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "setup/Installation.h"
#include "setup/SelectCustomDirFormU.h"
#include "tests/FileBytes.h"
#include "tests/window/ScratchHome.h"
#include "tests/window/WindowFixture.h"
#include "tests/window/xvfb/XTools.h"
#include "window/FigFormU.h"
#include "window/InsertEntryfrmU.h"
#include "window/MessageFormU.h"
#include "window/SearchFormU.h"
#include "window/UserEntryHandover.h"

namespace fs = std::filesystem;

namespace {

// Runs `answer` inside the modal loop of the next modal dialog that shows
// (one other than the dialog active now). The returned timer, while it
// runs, is still waiting.
QPointer<QTimer> WhenShown(std::function<void(QDialog*)> answer) {
  QWidget* now = QApplication::activeModalWidget();
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, now, answer] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || d == now || !d->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(d);
    // A check that failed in it leaves the dialog up: closed, the test ends.
    if (QTest::currentTestFailed() && d->isVisible()) d->reject();
  });
  timer->start();
  return timer;
}

// Minimises and restores `d` through the window manager; it stands where it
// stood, at its size.
void MinimiseAndRestore(QDialog* d, QWidget* main) {
  QVERIFY(QTest::qWaitForWindowExposed(d));
  QTest::qWait(200);  // the window manager has placed it
  const QRect before = d->geometry();
  xt::MinimiseAndRestore(d, main);
  if (QTest::currentTestFailed()) return;
  QVERIFY(QTest::qWaitForWindowExposed(d));
  QTest::qWait(200);
  QCOMPARE(d->geometry(), before);
}

using filebytes::Read;
using filebytes::Write;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
const char* const Success =
    "Η εγκατάσταση ολοκληρώθηκε επιτυχώς. Για την εκκίνηση του Norvika μπορείτε πλέον να χρησιμοποιείτε το "
    "εικονίδιο στην επιφάνεια εργασίας.";

}  // namespace

class DialogsRestoredX11 : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp;
  std::unique_ptr<wf::Dictionary> dict;
  std::unique_ptr<TMainLex> w;
  std::string home;

  // A message box that shows where none should: what it said.
  std::vector<QString> unexpected;
  QPointer<QTimer> catcher;
  void CatchAnyFurtherBox() {
    catcher = WhenShown([this](QDialog* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      unexpected.push_back(box ? box->text() : d->objectName());
      d->reject();
    });
  }
  void StopCatching() {
    if (catcher) {
      catcher->stop();
      catcher->deleteLater();
    }
  }

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

  void init() {
    tmp = std::make_unique<QTemporaryDir>();
    home = wf::MakeScratchHome(tmp->path());
    SettingsFile.clear();
    CustomFolder.clear();
    SetMessageResponder(nullptr);
    dict = std::make_unique<wf::Dictionary>();
    dict->AddEntry("anchor", "άγκυρα", "A heavy hook.");
    // A program folder on the medium: a read-only program file, its data
    // and a content list.
    const std::string medium = dict->Root();
    Write(medium + "Norvika", "#!/bin/sh\n");
    fs::permissions(medium + "Norvika", fs::perms(0555));
    Write(medium + "Data/NorvikaI.tbo", "english");
    Write(medium + "Data/NorvikaHI.tbo", "greek");
    Write(medium + "content/fil.tbo", "");
    w = dict->Open();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    xt::Run("xdotool", {"windowactivate", "--sync", xt::Hex(w->winId())});
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), w.get(), 10000);
    unexpected.clear();
  }
  void cleanup() {
    StopCatching();
    w.reset();
    dict.reset();
    tmp.reset();
  }

  // The installation: the folder the user typed is installed to, and the
  // success box, itself minimised and restored, is the only message.
  void theInstallFolderDialogKeepsTheTypedFolder() {
    const QString typed = QString::fromStdString(home) + U("/Λεξικά/Norvika");
    bool answered = false, boxSeen = false;
    WhenShown([&](QDialog* d) {
      auto* f = qobject_cast<TSelectCustomDirForm*>(d);
      QVERIFY(f);
      f->Dir_Edit->clear();
      wf::Type(f->Dir_Edit, typed);
      MinimiseAndRestore(f, w.get());
      QCOMPARE(f->Dir_Edit->text(), typed);
      answered = true;
      WhenShown([&](QDialog* box) {
        auto* b = qobject_cast<QMessageBox*>(box);
        QVERIFY(b);
        QCOMPARE(b->text(), U(Success));
        MinimiseAndRestore(b, w.get());
        boxSeen = true;
        CatchAnyFurtherBox();
        b->buttons().front()->click();
      });
      f->BitBtn1->click();
    });
    w->InstallLabelClick();
    StopCatching();
    QVERIFY(answered);
    QVERIFY(boxSeen);
    QCOMPARE(unexpected, std::vector<QString>{});
    const std::string folder = typed.toStdString();
    QVERIFY(IsInstalledCopy(folder + "/"));
    QCOMPARE(CustomFolder, folder);
    QCOMPARE(Read(home + "/.config/Norvika.ini"), cp1253::FromUtf8(folder) + "\r\n");
  }

  // The first choice of the user-entries folder, then the entry editor: the
  // settings file names the typed folder, and the entry typed is saved.
  void theUserEntriesFolderAndTheEditorKeepWhatWasTyped() {
    const QString folder = QString::fromStdString(home) + U("/Λήμματα");
    bool asked = false, edited = false;
    WhenShown([&](QDialog* d) {
      auto* f = qobject_cast<TSelectCustomDirForm*>(d);
      QVERIFY(f);
      QCOMPARE(f->ShowMode, std::string("NULL"));
      f->Dir_Edit->clear();
      wf::Type(f->Dir_Edit, folder);
      MinimiseAndRestore(f, w.get());
      QCOMPARE(f->Dir_Edit->text(), folder);
      asked = true;
      WhenShown([&](QDialog* d2) {
        auto* e = qobject_cast<TInsertEntryFrm*>(d2);
        QVERIFY(e);
        // Each headword field brings its layout as it gets the focus.
        QTRY_VERIFY_WITH_TIMEOUT(e->isActiveWindow(), 10000);
        e->InsertEntry_Text->setFocus();
        wf::Type(e->InsertEntry_Text, QStringLiteral("bollard"));
        e->InsertEntry_Trans->setFocus();  // the Greek layout
        wf::Type(e->InsertEntry_Trans, QStringLiteral("dest;hraw"));
        e->InsertEntry_Descr->setFocus();
        wf::Type(e->InsertEntry_Descr, QStringLiteral("pasalow"));
        MinimiseAndRestore(e, w.get());
        QCOMPARE(e->InsertEntry_Text->text(), QStringLiteral("bollard"));
        QCOMPARE(e->InsertEntry_Trans->text(), U("δεστήρας"));
        QCOMPARE(e->InsertEntry_Descr->toPlainText(), U("πασαλος"));
        edited = true;
        e->InsertOk_Button->click();
      });
      f->BitBtn1->click();
    });
    w->InsertEntryItemClick();
    QVERIFY(asked);
    QVERIFY(edited);
    QCOMPARE(Read(home + "/.config/Norvika.ini"), cp1253::FromUtf8(folder.toStdString()) + "\r\n");
    QCOMPARE(CustomIndexFile, folder.toStdString() + "/NorvikaIC.tbo");
    // The editor handed over what was typed, and the user files were written.
    QCOMPARE(InsertEnglish, std::string("bollard"));
    QCOMPARE(InsertGreek, wf::W("δεστήρας"));
    QCOMPARE(InsertDescription, wf::W("πασαλος"));
    QVERIFY(fs::is_regular_file(CustomIndexFile));
    QVERIFY(fs::is_regular_file(CustomDescrFile));
  }

  void theCriteriaDialogKeepsItsCriteria() {
    bool answered = false;
    WhenShown([&](QDialog* d) {
      auto* f = qobject_cast<TSearchForm*>(d);
      QVERIFY(f);
      wf::Type(f->Start_Edit, QStringLiteral("anch"));
      MinimiseAndRestore(f, w.get());
      QCOMPARE(f->Start_Edit->text(), QStringLiteral("anch"));
      answered = true;
      f->BitBtn1->click();
    });
    w->Search_ButtonClick();
    QVERIFY(answered);
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("anch"));
    QCOMPARE(w->Entries_List->Count(), 1);
  }

  void theFullTextDialogKeepsItsWord() {
    bool answered = false;
    WhenShown([&](QDialog* d) {
      auto* f = qobject_cast<TMessageForm*>(d);
      QVERIFY(f);
      wf::Type(f->DescrSearch_Edit, QStringLiteral("hook"));
      MinimiseAndRestore(f, w.get());
      QCOMPARE(f->DescrSearch_Edit->text(), QStringLiteral("hook"));
      answered = true;
      f->BitBtn1->click();
    });
    w->DescrSearch_ButtonClick();
    QVERIFY(answered);
    QCOMPARE(w->Entry_Text->text(), QStringLiteral("hook"));
    QCOMPARE(w->Entries_List->Count(), 1);
    QCOMPARE(w->Entries_List->Item(0), std::string("anchor"));
  }

  // Dialogs without a field: each stands where it stood and answers as it
  // would have.
  void theOtherDialogsStayPutAndAnswer_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("message box") << 0;
    QTest::newRow("copyright box") << 1;
    QTest::newRow("figure") << 2;
    QTest::newRow("Quorbel's uninstall confirmation") << 3;
  }
  void theOtherDialogsStayPutAndAnswer() {
    QFETCH(int, which);
    bool answered = false;
    WhenShown([&](QDialog* d) {
      if (which == 0) {
        // The caption shows whole in openbox's title bar.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QTest::qWait(300);
        xt::Screenshot("x11-delete-confirmation.png");
      }
      MinimiseAndRestore(d, w.get());
      answered = true;
      if (auto* b = qobject_cast<QMessageBox*>(d)) {
        for (QAbstractButton* button : b->buttons())
          if (button->text() == U("Ναι")) button->click();
      } else if (auto* f = qobject_cast<TConfirmUninstallForm*>(d)) {
        f->BitBtn2->click();
      } else if (auto* fig = qobject_cast<TFigForm*>(d)) {
        fig->FigPanelClick();
      } else {
        d->reject();
      }
    });
    switch (which) {
      case 0:
        QCOMPARE(MessageBoxText(wf::W("Να διαγραφεί το Λήμμα;"), wf::W("Επιβεβαίωση Διαγραφής"), MsgKind::Plain,
                                mbYes | mbNo),
                 int(mrYes));
        break;
      case 1: w->CopyrightLabelClick(); break;
      case 2: {
        TFigForm f;
        f.FigFileName = NORVIKA_SOURCE_DIR "/content/fig33.bmp";
        QCOMPARE(f.ShowModal(), int(mrCancel));
        QVERIFY(!f.FigImage->pixmap().isNull());
        break;
      }
      case 3: {
        TConfirmUninstallForm f;
        QCOMPARE(f.ShowModal(), int(mrCancel));
        break;
      }
    }
    QVERIFY(answered);
  }
};

QTEST_MAIN(DialogsRestoredX11)
#include "DialogsRestoredX11.moc"
