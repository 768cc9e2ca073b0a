// The presentation window over the titles' content files: the link rule,
// the opening, selecting titles, missing and damaged files, the close
// button's keys, and the uninstallation with its confirmation.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <QTest>
#include <functional>

#include "launcher/ConfirmUninstallFormU.h"
#include "tests/DamagedPictures.h"
#include "tests/ModalDialogSeen.h"
#include "launcher/EntryFormU.h"
#include "launcher/LauncherArtwork.h"
#include "platform/Cp1253.h"
#include "platform/qt/ApplicationTerminate.h"
#include "platform/qt/JpegDecoder.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/WindowRegistry.h"
#include "setup/InstallList.h"
#include "setup/PelmarkLib.h"
#include "tests/launcher/LauncherFixture.h"

namespace {
int terminated = 0;
void CountTerminate() { ++terminated; }

std::vector<std::string> messages;
int NoteMessage(std::string_view text, unsigned) {
  messages.push_back(cp1253::ToUtf8(text));
  return mrOk;
}

// Copies the titles' content files of the repository into `dir`/content.
void CopyContent(const std::string& dir) {
  lf::fs::create_directories(dir + "/content");
  for (const auto& e : lf::fs::directory_iterator(NORVIKA_SOURCE_DIR "/content")) {
    const std::string n = e.path().filename().string();
    if (n.rfind("menu", 0) == 0 || n.rfind("velm", 0) == 0)
      lf::fs::copy_file(e.path(), dir + "/content/" + n, lf::fs::copy_options::overwrite_existing);
  }
}

// Answers the next confirmation dialog with its "Ναι" or "Όχι" button.
void AnswerConfirmation(bool yes) {
  QTimer::singleShot(0, [yes] {
    auto* d = qobject_cast<TConfirmUninstallForm*>(QApplication::activeModalWidget());
    if (!d) return;
    (yes ? d->BitBtn1 : d->BitBtn2)->click();
  });
}

std::string Cp(const char* utf8) { return cp1253::FromUtf8(utf8); }
}  // namespace

class EntryFormTest : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;
  std::string root, prog, desktop;

  std::unique_ptr<TEntryForm> Open(const std::string& param, const std::string& cwd) {
    QDir::setCurrent(QString::fromStdString(cwd));
    SetProgramArguments(param.empty() ? std::vector<std::string>{"Quorbel"} : std::vector<std::string>{"Quorbel", param});
    CurrentTitle = 0;
    auto w = std::make_unique<TEntryForm>();
    w->show();
    return w;
  }

  // The presentation started for the installation in `d`, from it, and its
  // uninstallation confirmed; `terminated` and `messages` tell what followed.
  void UninstallAnsweringYes(const std::string& d) {
    auto w = Open(d + "/", d);
    terminated = 0;
    messages.clear();
    AnswerConfirmation(true);
    w->UninstallLabelClick();
  }

 private slots:
  void initTestCase() {
    root = tmp.path().toStdString();
    desktop = lf::UsePrivateHome(root);
    prog = root + "/medium";
    CopyContent(prog);
    app::SetTerminateHook(CountTerminate);
    SetMessageResponder(NoteMessage);
  }

  void linkRule_data() {
    QTest::addColumn<QString>("program");  // "writable", "read-only", "missing", "link"
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<bool>("shown");
    QTest::newRow("writable") << "writable" << true << true;
    QTest::newRow("read-only") << "read-only" << true << false;
    QTest::newRow("missing") << "missing" << true << false;
    // A link to a writable program file is nothing the installation made.
    QTest::newRow("link") << "link" << true << false;
    QTest::newRow("no parameter") << "writable" << true << false;
    QTest::newRow("without trailing slash") << "writable" << false << false;
  }
  void linkRule() {
    QFETCH(QString, program);
    QFETCH(bool, trailingSlash);
    QFETCH(bool, shown);
    const std::string dir = root + "/link " + QTest::currentDataTag();
    lf::fs::create_directories(dir);
    if (program == "link") {
      lf::WriteFile(dir + "-program");
      ::chmod((dir + "-program").c_str(), 0755);
      lf::fs::create_symlink(dir + "-program", dir + "/Norvika");
    } else if (program != "missing") {
      lf::WriteFile(dir + "/Norvika");
      ::chmod((dir + "/Norvika").c_str(), program == "writable" ? 0755 : 0555);
    }
    const bool noParam = std::string(QTest::currentDataTag()) == "no parameter";
    auto w = Open(noParam ? "" : dir + (trailingSlash ? "/" : ""), prog);
    QCOMPARE(AppDir, noParam ? std::string() : dir + (trailingSlash ? "/" : ""));
    QCOMPARE(w->UninstallLabel->isVisible(), shown);
    QCOMPARE(w->InstallImage->isVisible(), shown);
    QVERIFY(!w->InstallLabel->isVisible());
    QVERIFY(!w->VovoravLabel->isVisible());
    QCOMPARE(w->PresRTF->height(), shown ? 333 : 382);
  }

  void openingGeometry() {
    auto w = Open("", prog);
    QCOMPARE(w->windowTitle(), QStringLiteral("Εκδόσεις Velmora"));
    QCOMPARE(w->size(), QSize(750, 495));
    QCOMPARE(w->EntryImage->geometry(), QRect(0, 0, 749, 496));
    QVERIFY(!w->EntryImage->Picture().isNull());  // the embedded JPEG decoded
    QCOMPARE(w->VelmImage1->geometry(), QRect(4, 6, 333, 57));
    QCOMPARE(w->EntryLineImage->geometry(), QRect(0, 64, 753, 2));
    QCOMPARE(w->VelmTitle->geometry(), QRect(4, 88, 201, 16));
    QVERIFY(w->VelmTitle->isVisible());
    QCOMPARE(w->VelmTitle->Caption(), Cp("Τίτλοι"));
    const int tops[] = {0, 104, 140, 176, 212, 248, 284, 320, 356, 392, 428};
    for (int n = 1; n <= TitleCount; ++n) {
      QCOMPARE(w->MenuImage[n]->geometry(), QRect(4, tops[n], 201, n == 10 ? 49 : 37));
      QCOMPARE(w->MenuImage[n]->Tag, n);
      QVERIFY(w->MenuImage[n]->isVisible());
    }
    QCOMPARE(w->PresImage->geometry(), QRect(495, 84, 249, 333));
    QCOMPARE(w->PresRTF->geometry(), QRect(208, 84, 282, 382));
    QVERIFY(w->PresRTF->isVisible());
    QCOMPARE(w->InstallImage->geometry(), QRect(224, 437, 18, 18));
    QCOMPARE(w->UninstallLabel->pos(), QPoint(248, 439));
    QCOMPARE(w->EntryClose_Button->geometry(), QRect(540, 439, 161, 25));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->EntryClose_Button));
    QCOMPARE(CurrentTitle, 1);
    QCOMPARE(w->MenuImage[1]->Picture().cacheKey(), w->MenuPicture(1, 2).cacheKey());
    QCOMPARE(w->PresImage->Picture().cacheKey(), w->PresPicture(1).cacheKey());
    QVERIFY(w->PresRTF->Text().find("Norvika") != std::string::npos);
  }

  void selectingTitles() {
    auto w = Open("", prog);
    for (int n = 1; n <= TitleCount; ++n) {
      QVERIFY(!w->MenuPicture(n, 1).isNull());
      QVERIFY(!w->MenuPicture(n, 2).isNull());
      QVERIFY(!w->PresPicture(n).isNull());
      QVERIFY(!w->PresText(n).empty());
    }
    QCOMPARE(w->MenuPicture(10, 1).size(), QSize(201, 49));
    QTest::mouseClick(w->MenuImage[3], Qt::LeftButton);
    QCOMPARE(CurrentTitle, 3);
    for (int n = 1; n <= TitleCount; ++n)
      QCOMPARE(w->MenuImage[n]->Picture().cacheKey(), w->MenuPicture(n, n == 3 ? 2 : 1).cacheKey());
    QVERIFY(w->PresRTF->LoadedAsRtf());
    QVERIFY(w->PresRTF->Text().find(Cp("Ναυσιπλοΐα και Χάρτες")) != std::string::npos);
    QCOMPARE(w->PresImage->Picture().cacheKey(), w->PresPicture(3).cacheKey());
    // The selected title again changes nothing.
    w->PresRTF->SetSelStart(5);
    QTest::mouseClick(w->MenuImage[3], Qt::LeftButton);
    QCOMPARE(CurrentTitle, 3);
    QCOMPARE(w->PresRTF->SelStart(), 5);
    QTest::mouseClick(w->MenuImage[10], Qt::LeftButton);
    QCOMPARE(CurrentTitle, 10);
    QCOMPARE(w->MenuImage[3]->Picture().cacheKey(), w->MenuPicture(3, 1).cacheKey());
    QCOMPARE(w->MenuImage[10]->Picture().cacheKey(), w->MenuPicture(10, 2).cacheKey());
    QVERIFY(w->PresRTF->Text().find(Cp("Εμπορική Αλληλογραφία")) != std::string::npos);
  }

  // A missing or damaged file leaves only its own place empty.
  void missingAndDamagedFiles() {
    const std::string dir = root + "/damaged";
    CopyContent(dir);
    lf::fs::remove(dir + "/content/menu5.bmp");
    lf::fs::remove(dir + "/content/velm5.rtf");
    lf::WriteFile(dir + "/content/velm6.bmp", "BM this is no picture");
    lf::WriteFile(dir + "/content/menu7c.bmp", "");
    // Cut off after the header, and after part of the rows.
    lf::fs::resize_file(dir + "/content/velm9.bmp", 60);
    lf::fs::resize_file(dir + "/content/menu9c.bmp", lf::fs::file_size(dir + "/content/menu9c.bmp") / 2);
    lf::fs::remove(dir + "/content/velm8.rtf");
    lf::fs::create_directories(dir + "/content/velm8.rtf");  // a folder, not a file
    auto w = Open("", dir);
    QVERIFY(w->MenuPicture(5, 1).isNull());
    QVERIFY(!w->MenuPicture(5, 2).isNull());
    QVERIFY(w->PresPicture(6).isNull());
    QVERIFY(w->MenuPicture(7, 2).isNull());
    QVERIFY(w->PresText(8).empty());
    QVERIFY(w->PresPicture(9).isNull());
    QVERIFY(w->MenuPicture(9, 2).isNull());
    QVERIFY(!w->MenuPicture(9, 1).isNull());
    QVERIFY(!w->PresPicture(10).isNull());
    QCOMPARE(CurrentTitle, 1);
    QTest::mouseClick(w->MenuImage[5], Qt::LeftButton);
    QCOMPARE(CurrentTitle, 5);
    QVERIFY(w->PresRTF->Text().empty());
    QVERIFY(!w->PresImage->Picture().isNull());
    QTest::mouseClick(w->MenuImage[6], Qt::LeftButton);
    QVERIFY(w->PresImage->Picture().isNull());
    QVERIFY(!w->PresRTF->Text().empty());
  }

  // Each way a picture arrives damaged leaves only its own place empty, and
  // none of them hangs the opening.
  void damagedPicturesOpenNothing() {
    const std::string dir = root + "/damaged pictures";
    CopyContent(dir);
    for (const damaged::Case& c : damaged::Cases()) {
      const std::string cover = dir + "/content/velm3.bmp";
      lf::fs::remove_all(cover);
      c.make(cover);
      auto w = Open("", dir);
      QVERIFY2(w->PresPicture(3).isNull(), c.what);
      QVERIFY2(!w->PresPicture(4).isNull(), c.what);
      QVERIFY2(!w->MenuPicture(3, 1).isNull(), c.what);
      QCOMPARE(CurrentTitle, 1);
    }
  }

  // The background the window carries decodes whole, and no copy of it cut
  // short or damaged gives a picture (libjpeg would fill the rest with grey).
  void aDamagedBackgroundGivesNoPicture() {
    QFile f(QStringLiteral(NORVIKA_SOURCE_DIR "/launcher/Background.jpg"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    auto decode = [](const QByteArray& b) {
      return DecodeJpeg(reinterpret_cast<const unsigned char*>(b.constData()), static_cast<size_t>(b.size()));
    };
    QCOMPARE(decode(whole).size(), QSize(750, 495));
    QCOMPARE(decode(whole), launcherart::Background());
    for (const auto& [what, bytes] : damaged::DamagedJpegs(whole)) QVERIFY2(decode(bytes).isNull(), what);
  }

  void startedFromItsOwnFolder() {
    auto w = Open("", prog + "/content");
    for (int n = 1; n <= TitleCount; ++n) {
      QVERIFY(w->MenuPicture(n, 1).isNull());
      QVERIFY(w->PresText(n).empty());
      QVERIFY(w->MenuImage[n]->isVisible());
    }
    QCOMPARE(CurrentTitle, 1);
    QVERIFY(w->PresRTF->Text().empty());
  }

  void closeButtonKeys() {
    auto w = Open("", prog);
    terminated = 0;
    QTest::keyClick(w->EntryClose_Button, Qt::Key_Return);
    QTest::keyClick(w->EntryClose_Button, Qt::Key_Escape);
    QTest::mouseClick(w->EntryClose_Button, Qt::LeftButton);
    QCOMPARE(terminated, 3);
  }

  void uninstallAnsweredNo() {
    const std::string d = root + "/installed no";
    lf::MakeInstallation(d, true);
    lf::WriteFile(desktop + "/Norvika.desktop");
    auto w = Open(d + "/", d);
    QVERIFY(w->UninstallLabel->isVisible());
    QTest::mouseClick(w->MenuImage[4], Qt::LeftButton);
    const auto before = lf::Listing(d);
    terminated = 0;
    messages.clear();
    QDir::setCurrent(QString::fromStdString(root));
    AnswerConfirmation(false);
    w->UninstallLabelClick();
    QCOMPARE(terminated, 0);
    QVERIFY(messages.empty());
    QCOMPARE(lf::Listing(d), before);
    QVERIFY(lf::fs::exists(desktop + "/Norvika.desktop"));
    QVERIFY(!lf::fs::exists(desktop + "/uninst.sh"));
    QCOMPARE(CurrentTitle, 4);
    QCOMPARE(GetAppDir(), d + "/");  // the program folder is current again
  }

  // The confirmation is a dialog of the presentation window: transient for
  // it, modal, with no minimise or maximise button.
  void confirmationIsADialogOfTheWindow() {
    const std::string d = root + "/installed dialog";
    lf::MakeInstallation(d, true);
    auto w = Open(d + "/", d);
    QVERIFY(w->UninstallLabel->isVisible());
    QDir::setCurrent(QString::fromStdString(root));
    terminated = 0;
    modal::Seen seen;
    modal::LookAtNextDialog(seen);
    w->UninstallLabelClick();
    QString why;
    QVERIFY2(modal::KeepsRule(seen, w.get(), &why), qPrintable(why));
    QCOMPARE(seen.name, QStringLiteral("ConfirmUninstallForm"));
    QCOMPARE(terminated, 0);  // closed without an answer: nothing is removed
    QVERIFY(lf::fs::exists(d + "/Norvika"));
  }

  void uninstallAnsweredYes() {
    const std::string d = root + "/Λεξικό 'it's' $HOME 100%";
    lf::MakeInstallation(d, true);
    CreateDesktopShortcut(d + "/Norvika", "", d, DesktopShortcutName);
    lf::WriteFile(desktop + "/uninst.sh", "an old script");
    // The installed dictionary running from its folder, the medium's copy
    // under the same caption, and one with quick translation on.
    QProcess dictionary, medium, quick;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (QProcess* p : {&dictionary, &medium, &quick}) p->setProcessEnvironment(env);
    dictionary.setWorkingDirectory(QString::fromStdString(d));
    medium.setWorkingDirectory(QString::fromStdString(prog));
    quick.setWorkingDirectory(QString::fromStdString(d));
    // The medium's copy first, as when it was the one a caption alone found.
    medium.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika")});
    QVERIFY(medium.waitForReadyRead(15000));
    dictionary.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika")});
    quick.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika"), QStringLiteral("Norvika - Γρήγορη μετάφραση")});
    QVERIFY(dictionary.waitForReadyRead(15000));
    QVERIFY(quick.waitForReadyRead(15000));
    auto w = Open(d + "/", d);
    terminated = 0;
    messages.clear();
    AnswerConfirmation(true);
    QTest::mouseClick(w->InstallImage, Qt::LeftButton);
    QCOMPARE(terminated, 1);
    QVERIFY(messages.empty());
    QVERIFY(dictionary.waitForFinished(10000));
    QCOMPARE(dictionary.exitStatus(), QProcess::NormalExit);
    QCOMPARE(dictionary.exitCode(), 0);
    for (QProcess* p : {&medium, &quick}) {
      QCOMPARE(p->state(), QProcess::Running);
      p->kill();
      QVERIFY(p->waitForFinished(5000));
    }
    QVERIFY(!lf::fs::exists(desktop + "/Norvika.desktop"));
    // The script runs on its own; it removes itself last.
    QTRY_VERIFY_WITH_TIMEOUT(!lf::fs::exists(desktop + "/uninst.sh"), 15000);
    QCOMPARE(lf::Listing(d), (std::set<std::string>{"Data", "Data/NorvikaC.tbo", "Data/NorvikaHIC.tbo", "Data/NorvikaIC.tbo"}));
    QVERIFY(lf::fs::exists(desktop));
  }

  // Two installations, the second made last: the desktop entry is the
  // second's, and uninstalling the first keeps it.
  void uninstallingOneOfTwoKeepsTheOthersDesktopEntry() {
    const std::string first = root + "/installed first", second = root + "/installed second";
    lf::MakeInstallation(first, false);
    lf::MakeInstallation(second, false);
    CreateDesktopShortcut(first + "/Norvika", "", first, DesktopShortcutName);
    CreateDesktopShortcut(second + "/Norvika", "", second, DesktopShortcutName);
    const std::string entry = desktop + "/" + DesktopShortcutName;
    const std::string secondsEntry = lf::ReadFile(entry);
    auto uninstall = [&](const std::string& d) {
      UninstallAnsweringYes(d);
      QCOMPARE(terminated, 1);
      QVERIFY(messages.empty());
      QTRY_VERIFY_WITH_TIMEOUT(!lf::fs::exists(desktop + "/uninst.sh"), 15000);
      QVERIFY(!lf::fs::exists(d));
    };
    uninstall(first);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(lf::ReadFile(entry), secondsEntry);
    QVERIFY(lf::fs::is_regular_file(second + "/Norvika"));
    uninstall(second);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!lf::fs::exists(entry));
  }

  // An installed copy whose list cannot be read: the program and its data
  // go, the content folder stays whole, and the user is told.
  void uninstallWithUnreadableList() {
    const std::string d = root + "/installed nolist";
    lf::MakeInstallation(d, false);
    lf::WriteFile(d + "/content/fil.tbo", std::string(MaxInstallListSize + 1, 'x'));
    const auto contentBefore = lf::Listing(d + "/content");
    UninstallAnsweringYes(d);
    QCOMPARE(terminated, 1);
    QCOMPARE(messages, std::vector<std::string>{"Η διαδικασία απεγκατάστασης παρουσίασε προβλήματα"});
    QTRY_VERIFY_WITH_TIMEOUT(!lf::fs::exists(desktop + "/uninst.sh"), 15000);
    QVERIFY(!lf::fs::exists(d + "/Norvika") && !lf::fs::exists(d + "/Data"));
    QCOMPARE(lf::Listing(d + "/content"), contentBefore);
  }

  void uninstallWithoutDesktop() {
    const std::string d = root + "/installed nodesk";
    lf::MakeInstallation(d, false);
    auto w = Open(d + "/", d);
    lf::fs::remove_all(desktop);
    terminated = 0;
    messages.clear();
    AnswerConfirmation(true);
    w->UninstallLabelClick();
    lf::fs::create_directories(desktop);
    QCOMPARE(terminated, 0);
    QCOMPARE(messages, std::vector<std::string>{"Η διαδικασία απεγκατάστασης παρουσίασε προβλήματα"});
    QVERIFY(lf::fs::exists(d + "/Norvika"));
  }

  // No runtime folder, and the temporary folder's name for the user's
  // records taken by a file of someone else's: the installed dictionary,
  // registered elsewhere, is still found and asked to quit.
  void uninstallWithoutRuntimeFolder() {
    const std::string d = root + "/installed noruntime";
    lf::MakeInstallation(d, false);
    const lf::WithoutRuntimeFolder noRuntime(root + "/tmp noruntime");
    lf::WriteFile(root + "/tmp noruntime/norvika-" + std::to_string(::getuid()), "taken");
    QProcess dictionary;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    dictionary.setProcessEnvironment(env);
    dictionary.setWorkingDirectory(QString::fromStdString(d));
    dictionary.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika")});
    QVERIFY(dictionary.waitForReadyRead(15000));
    UninstallAnsweringYes(d);
    QCOMPARE(terminated, 1);
    QVERIFY(messages.empty());
    QVERIFY(dictionary.waitForFinished(10000));
    QCOMPARE(dictionary.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!lf::fs::exists(desktop + "/uninst.sh"), 15000);
    QVERIFY(!lf::fs::exists(d));
  }

  // The records of an installed copy that was killed, left under a process
  // id that lives again (the first process's, which the finder meets
  // first): the running copy of the folder is still found, asked to quit,
  // and ends before its folder goes.
  void uninstallPastALeftoverRecord() {
    const std::string d = root + "/installed leftover";
    lf::MakeInstallation(d, false);
    const std::string registry = winreg::RegistryFolder();
    QVERIFY(lf::LeftoverRecord(registry, "1-1", d + "/"));
    QProcess dictionary;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    dictionary.setProcessEnvironment(env);
    dictionary.setWorkingDirectory(QString::fromStdString(d));
    dictionary.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika")});
    QVERIFY(dictionary.waitForReadyRead(15000));
    UninstallAnsweringYes(d);
    for (const char* suffix : {".folder", ".caption", ".sock"}) ::unlink((registry + "/1-1" + suffix).c_str());
    QCOMPARE(terminated, 1);
    QVERIFY(messages.empty());
    QVERIFY(dictionary.waitForFinished(10000));
    QCOMPARE(dictionary.exitStatus(), QProcess::NormalExit);
    QCOMPARE(dictionary.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!lf::fs::exists(desktop + "/uninst.sh"), 15000);
    QVERIFY(!lf::fs::exists(d));
  }

  // The program itself, as the dictionary starts it from the distribution
  // folder: it opens and stays open until closed.
  void programStartsFromTheMedium() {
    const QString medium = QStringLiteral(NORVIKA_MEDIUM_DIR);
    QProcess quorbel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    quorbel.setProcessEnvironment(env);
    quorbel.setWorkingDirectory(medium);
    quorbel.start(medium + QStringLiteral("/content/Quorbel"), {medium + QStringLiteral("/")});
    QVERIFY(quorbel.waitForStarted(10000));
    QVERIFY(!quorbel.waitForFinished(1500));
    quorbel.kill();
    QVERIFY(quorbel.waitForFinished(5000));
    QCOMPARE(quorbel.exitStatus(), QProcess::CrashExit);  // ended by us, not by itself
  }

  void screenshots() {
    auto w = Open(root + "/link writable/", prog);
    QTest::mouseClick(w->MenuImage[2], Qt::LeftButton);
    QVERIFY(w->grab().save(QStringLiteral(NORVIKA_BINARY_DIR "/quorbel-window.png")));
    TConfirmUninstallForm confirm;
    confirm.show();
    QVERIFY(confirm.grab().save(QStringLiteral(NORVIKA_BINARY_DIR "/quorbel-confirm.png")));
    QCOMPARE(confirm.size(), QSize(292, 158));
    QCOMPARE(confirm.BitBtn1->geometry(), QRect(28, 118, 101, 25));
    QCOMPARE(confirm.BitBtn2->geometry(), QRect(156, 118, 101, 25));
    QVERIFY(confirm.Memo1->toPlainText().contains(QStringLiteral("Να συνεχιστεί η διαδικασία;")));
  }
};

QTEST_MAIN(EntryFormTest)
#include "EntryFormTest.moc"
