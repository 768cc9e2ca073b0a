// The folder dialog on its real widgets: its three modes, its layout, the
// drive box and folder list, and what OK makes on the disk.
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Cp1253.h"
#include "platform/qt/KeyboardLayouts.h"
#include "platform/qt/LayoutTyping.h"
#include "platform/qt/MessageBoxes.h"
#include "setup/SelectCustomDirFormU.h"
#include "tests/window/ScratchHome.h"

namespace fs = std::filesystem;

namespace {
// Every message box text is recorded, converted to UTF-8, and answered with OK, so no box blocks a
// test.
std::vector<std::string> messages;
int Record(std::string_view text, unsigned) {
  messages.emplace_back(cp1253::ToUtf8(text));
  return mrOk;
}
QString U(const char* s) { return QString::fromUtf8(s); }
// Sums up a child as name, position, size and visibility, to compare two dialogs child by child.
QString Described(const QWidget* w) {
  const QRect g = w->geometry();
  return QStringLiteral("%1 %2,%3 %4x%5 %6").arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
      .arg(w->isVisible());
}
}  // namespace

class FolderDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp;
  // home is the scratch home folder; program is the folder made current at start, from which the
  // dialog moves away.
  QString home, program;

  // ShowMode must be set before show; processing events lets the dialog finish moving its list and
  // proposing a folder.
  std::unique_ptr<TSelectCustomDirForm> Shown(const char* mode) {
    auto d = std::make_unique<TSelectCustomDirForm>();
    d->ShowMode = mode;
    d->show();
    QApplication::processEvents();
    return d;
  }
  void Shot(QWidget* w, const QString& name) {
    // Screenshots go under the build folder, which is created when missing; a failed save fails
    // the test.
    const QString dir = QStringLiteral(NORVIKA_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QVERIFY(w->grab().save(dir + "/" + name + ".png"));
  }

 private slots:
  // Runs before each test: a fresh tree whose home holds Documents with a Greek subfolder, Music
  // and a hidden folder the list must skip.
  void init() {
    tmp = std::make_unique<QTemporaryDir>();
    home = tmp->path() + "/home";
    program = tmp->path() + "/medium";
    QDir().mkpath(home + "/Documents/Έγγραφα");
    QDir().mkpath(home + "/Music");
    QDir().mkpath(home + "/.hidden");
    QDir().mkpath(program);
    wf::UseScratchHome(home);
    QDir::setCurrent(program);
    messages.clear();
    SetMessageResponder(Record);
  }
  void cleanup() {
    SetMessageResponder(nullptr);
    // The current folder leaves the temporary tree before tmp.reset() deletes it.
    QDir::setCurrent(QDir::tempPath());
    tmp.reset();
  }

  void modes_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("notebook");
    QTest::addColumn<QString>("text");
    QTest::newRow("INSTALL") << "INSTALL" << U("Επιλογή φακέλου για εγκατάσταση λεξικού") << false
                             << U("Παρακαλώ επιλέξτε το φάκελο του δίσκου σας στον οποίο θα εγκατασταθεί το Norvika. "
                                  "Άμα θέλετε να εγκατασταθεί σε νέο φάκελο απλά πληκτρολογήστε τον στο χώρο από "
                                  "κάτω. Σας προτείνουμε να κρατήσετε το φάκελο που εμφανίζεται. Η διαδικασία της "
                                  "εγκατάστασης θα δημιουργήσει εικονίδιο για το λεξικό στην επιφάνεια εργασίας.");
    QTest::newRow("NULL") << "NULL" << U("Επιλογή φακέλου για επεξεργασμένα λήμματα") << true
                          << U("Για να επεξεργαστείτε λήμματα στο Norvika πρέπει να ορίσετε στον υπολογιστή σας το "
                               "φάκελο μέσα στον οποίο θα αποθηκεύονται οι τροποποιήσεις.\n\nΓια δική σας ευκολία "
                               "μπορείτε να κρατήσετε το φάκελο που προτείνεται παρακάτω.");
    QTest::newRow("INVALID") << "INVALID" << U("Επιλογή φακέλου για επεξεργασμένα λήμματα") << true
                             << U("Ο φάκελος που έχει οριστεί για την αποθήκευση των επεξεργασμένων λημμάτων δεν "
                                  "είναι έγκυρος. Αν υπάρχουν ήδη επεξεργασμένα λήμματα πρέπει να ορίσετε το φάκελο "
                                  "που τα περιέχει ώστε το λεξικό να τα βρει. Αν δεν υπάρχουν τότε πρέπει να ορίσετε "
                                  "το φάκελο μέσα στον οποίο θα αποθηκεύονται αυτά που θα δημιουργήσετε.");
  }
  void modes() {
    QFETCH(QString, mode);
    QFETCH(QString, caption);
    QFETCH(bool, notebook);
    QFETCH(QString, text);
    auto d = Shown(mode.toLatin1().constData());
    QCOMPARE(d->windowTitle(), caption);
    QCOMPARE(d->Image1->isVisible(), notebook);
    QCOMPARE(d->Image2->isVisible(), !notebook);
    QCOMPARE(d->MsgMemo->toPlainText(), text);
    // Only the last paragraph's horizontal alignment is checked, masking off any vertical flags.
    QCOMPARE(d->MsgMemo->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // Drive c is the home folder: the list moved there from the program
    // folder and made it current; the proposal lies under it.
    QCOMPARE(d->DriveComboBox1->Drive(), QChar('c'));
    QCOMPARE(d->DriveComboBox1->currentText(), QStringLiteral("c: ~"));
    QCOMPARE(d->DirectoryListBox1->Directory(), home);
    QCOMPARE(QDir::currentPath(), home);
    // The proposed folder is home plus "/Norvika"; the next test shows it moves under Program
    // Files when that folder exists.
    QCOMPARE(d->Dir_Edit->text(), home + "/Norvika");
    QCOMPARE(QApplication::focusWidget(), d->Dir_Edit);
    Shot(d.get(), "FolderDialog-" + mode);
  }

  void proposalUnderProgramFilesWhenItExists() {
    QDir().mkpath(home + "/Program Files");
    auto d = Shown("NULL");
    QCOMPARE(d->Dir_Edit->text(), home + "/Program Files/Norvika");
  }

  void layout() {
    auto d = Shown("INSTALL");
    QCOMPARE(d->size(), QSize(477, 218));
    // The dialog offers neither a close button nor a system menu, so only its own buttons and
    // Escape end it.
    QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(d->windowFlags() & Qt::WindowSystemMenuHint));
    const std::pair<QWidget*, QRect> geometry[] = {
        {d->Image1, {8, 16, 41, 33}},          {d->Image2, {8, 16, 49, 49}},
        {d->MsgMemo, {48, 16, 233, 113}},      {d->Dir_Edit, {64, 136, 209, 21}},
        {d->BitBtn1, {128, 176, 105, 25}},     {d->BitBtn2, {256, 176, 105, 25}},
        {d->DriveComboBox1, {288, 136, 177, 19}}, {d->DirectoryListBox1, {288, 17, 177, 112}}};
    for (const auto& [w, r] : geometry) QCOMPARE(w->geometry(), r);
    QCOMPARE(d->Label1->pos(), QPoint(8, 136));
    QCOMPARE(d->Label1->text(), U("Φάκελος"));
    QCOMPARE(d->BitBtn2->text(), U("Άκυρο"));
    QVERIFY(d->BitBtn1->isDefault());
    QVERIFY(!d->BitBtn1->icon().isNull());
    QCOMPARE(d->DirectoryListBox1->ItemHeight(), 16);
    QCOMPARE(d->DirectoryListBox1->visualItemRect(d->DirectoryListBox1->item(0)).height(), 16);
    // Tab order: memo, folder, OK, Cancel, drive box, folder list.
    const QList<QWidget*> order = {d->MsgMemo, d->Dir_Edit, d->BitBtn1, d->BitBtn2, d->DriveComboBox1,
                                   d->DirectoryListBox1};
    QList<QWidget*> chain;
    // The focus chain is walked once round, from the memo back to it, keeping only the six listed
    // widgets, so other focusable children cannot break the comparison.
    QWidget* w = d->MsgMemo;
    do {
      if (order.contains(w)) chain << w;
      w = w->nextInFocusChain();
    } while (w != d->MsgMemo);
    QCOMPARE(chain, order);
  }

  void folderListAndDriveBox() {
    auto d = Shown("NULL");
    auto* list = d->DirectoryListBox1;
    // Home, then its visible subfolders in name order.
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    // The hidden folder is left out; "home" is the name of the home folder itself, followed by its
    // subfolders in name order.
    QCOMPARE(rows, QStringList({"home", "Documents", "Music"}));
    // Opening row 1 moves both the folder field and the process's current folder into Documents,
    // and the list then shows the path down to it followed by its subfolders.
    QVERIFY(list->OpenItem(1));
    QCOMPARE(d->Dir_Edit->text(), home + "/Documents");
    QCOMPARE(QDir::currentPath(), home + "/Documents");
    rows.clear();
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    QCOMPARE(rows, QStringList({"home", "Documents", U("Έγγραφα")}));
    // Enter on a row opens it, as a double click does.
    list->setFocus();
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(d->Dir_Edit->text(), home + U("/Documents/Έγγραφα"));
    // Enter opens the row but does not accept the dialog: the modal result stays mrNone.
    QCOMPARE(d->GetModalResult(), int(mrNone));
    // Each drive keeps the folder the list last showed on it: the program
    // folder's drive goes back to the program folder, c to the folder left
    // there.
    const QChar other = d->DriveComboBox1->DriveOf(program);
    // The program folder lies outside home, so it must belong to a drive other than c.
    QVERIFY(other != QChar('c'));
    QVERIFY(d->DriveComboBox1->SetDrive(other));
    QCOMPARE(d->Dir_Edit->text(), program);
    QCOMPARE(QDir::currentPath(), program);
    // The letter is given in upper case and still selects drive c, which returns to the folder
    // left open there.
    QVERIFY(d->DriveComboBox1->SetDrive('C'));
    QCOMPARE(d->Dir_Edit->text(), home + U("/Documents/Έγγραφα"));
    QCOMPARE(QDir::currentPath(), home + U("/Documents/Έγγραφα"));
  }

  void okCreatesTheFolderWithItsDataFolder_data() {
    QTest::addColumn<QString>("typed");
    // '@' in any column is replaced by home before use.
    QTest::addColumn<QString>("folder");  // expected full folder, "" for none
    QTest::addColumn<QString>("data");
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("several levels") << "@/a/b/c" << "@/a/b/c" << "@/a/b/c/Data";
    QTest::newRow("trailing separator") << "@/trail/" << "@/trail/" << "@/trail/Data";
    QTest::newRow("greek and blanks") << U("@/Τα λήμματά μου") << U("@/Τα λήμματά μου") << U("@/Τα λήμματά μου/Data");
    // Typed relative to the folder the list shows, kept as a full path.
    QTest::newRow("relative") << "mine" << "@/mine" << "@/mine/Data";
    // "~" stands for the home folder, not for a folder of that name.
    QTest::newRow("home") << U("~/Λεξικό") << U("@/Λεξικό") << U("@/Λεξικό/Data");
    // "~" alone means home itself, so Data is made directly in home.
    QTest::newRow("home alone") << "~" << "@" << "@/Data";
  }
  void okCreatesTheFolderWithItsDataFolder() {
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QFETCH(QString, data);
    auto d = Shown("NULL");
    d->Dir_Edit->setText(QString(typed).replace('@', home));
    d->BitBtn1->click();
    QCOMPARE(d->GetModalResult(), int(mrOk));
    QCOMPARE(d->Dir_Edit->text(), QString(folder).replace('@', home));
    if (!data.isEmpty()) QVERIFY(QFileInfo(QString(data).replace('@', home)).isDir());
    QVERIFY(messages.empty());
    // No row may make a folder literally named "~".
    QVERIFY(!QFileInfo::exists(home + "/~"));
    // With nothing typed nothing is made: home still lists only Documents and Music, since
    // entryList without QDir::Hidden skips the hidden folder.
    if (typed.isEmpty()) QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
  }

  void anExistingFolderIsKeptAsItIs() {
    QDir().mkpath(home + "/kept/Data");
    // A 7-byte file is placed in an existing Data folder; its unchanged size after OK shows the
    // folder was kept rather than rewritten.
    QFile f(home + "/kept/Data/NorvikaC.tbo");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("entries");
    f.close();
    auto d = Shown("INVALID");
    d->Dir_Edit->setText(home + "/kept");
    d->BitBtn1->click();
    QCOMPARE(d->GetModalResult(), int(mrOk));
    QCOMPARE(QFileInfo(home + "/kept/Data/NorvikaC.tbo").size(), 7);
  }

  void aFolderThatCannotBeMadeKeepsTheDialogOpen() {
    QFile f(home + "/plain-file");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    auto d = Shown("NULL");
    // A folder under a plain file cannot be made: one message is shown, the dialog stays open with
    // no result and the text stays as typed.
    d->Dir_Edit->setText(home + "/plain-file/sub");
    d->BitBtn1->click();
    QCOMPARE(messages, std::vector<std::string>{
                           "Παρουσιάστηκε πρόβλημα κατά τη δημιουργία του φακέλου. Παρακαλώ επιλέξτε άλλο φάκελο"});
    QVERIFY(d->isVisible());
    QCOMPARE(d->GetModalResult(), int(mrNone));
    QCOMPARE(d->Dir_Edit->text(), home + "/plain-file/sub");
  }

  void cancelAndEscape() {
    auto d = Shown("INSTALL");
    // Cancel and Escape both end the dialog with mrCancel before anything is made on the disk.
    d->Dir_Edit->setText(home + "/never");
    d->BitBtn2->click();
    QCOMPARE(d->GetModalResult(), int(mrCancel));
    auto e = Shown("NULL");
    QTest::keyClick(e->Dir_Edit, Qt::Key_Escape);
    QCOMPARE(e->GetModalResult(), int(mrCancel));
    QVERIFY(!QFileInfo::exists(home + "/never"));
  }

  void enterInTheFolderFieldIsOk() {
    auto d = Shown("NULL");
    d->Dir_Edit->clear();
    // Characters are sent one by one as text-only key events, as the keyboard delivers them, not
    // set directly.
    for (QChar c : home + U("/Ναυτικά λήμματα"))
      QTest::sendKeyEvent(QTest::Click, d->Dir_Edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(d->Dir_Edit->text(), home + U("/Ναυτικά λήμματα"));
    Shot(d.get(), "FolderDialog-GreekFolder");
    QTest::keyClick(d->Dir_Edit, Qt::Key_Return);
    QCOMPARE(d->GetModalResult(), int(mrOk));
    QVERIFY(QFileInfo(home + U("/Ναυτικά λήμματα/Data")).isDir());
  }

  // The program's layouts rewrite keys in its other edit controls; the
  // folder field takes them as the desktop's layout types them, so a folder
  // named in Greek and Latin letters can be typed as it is.
  void theFolderFieldTypesWithTheDesktopsLayout() {
    // Every default layout is activated in turn; the plain edit control shows the program's
    // rewriting, Λ becoming L under a layout typing Latin and l becoming λ otherwise, while the
    // folder field keeps what was typed in every layout.
    const std::vector<keyboard::LayoutInfo> layouts = keyboard::DefaultLayouts();
    keyboard::InstallLayouts(layouts);
    auto d = Shown("NULL");
    auto* other = new EditControl(d.get());
    other->show();
    auto type = [](QWidget* w, const QString& text) {
      for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    for (const keyboard::LayoutInfo& l : layouts) {
      keyboard::Activate(l.Handle);
      other->clear();
      type(other, l.Types == keyboard::Typing::Latin ? U("Λ") : U("l"));
      QCOMPARE(other->text(), l.Types == keyboard::Typing::Latin ? U("L") : U("λ"));
      d->Dir_Edit->clear();
      type(d->Dir_Edit, U("/Λεξικό Norvika"));
      QCOMPARE(d->Dir_Edit->text(), U("/Λεξικό Norvika"));
    }
    keyboard::InstallLayouts(layouts);
  }

  void theStartUpInstanceChangesNothing() {
    // Constructing without showing leaves the current folder at program, points the list there and
    // leaves ShowMode empty.
    TSelectCustomDirForm d;
    QCOMPARE(QDir::currentPath(), program);
    QCOMPARE(d.DirectoryListBox1->Directory(), program);
    QVERIFY(d.ShowMode.empty());
    QCOMPARE(GetWindowsVersionCode(), 0);
  }

  // The entry point's instance makes its controls only once shown, and
  // shown it is the same dialog as one made by a command.
  void theEntryPointsInstanceMakesItsControlsWhenShown() {
    // Built with the StartupInstance tag, the dialog has no child controls and no chosen folder
    // until it is shown, and the current folder is untouched.
    TSelectCustomDirForm late{StartupInstance{}};
    QCOMPARE(late.objectName(), QStringLiteral("SelectCustomDirForm"));
    QVERIFY(late.DirectoryListBox1 == nullptr && late.Dir_Edit == nullptr && late.MsgMemo == nullptr);
    QVERIFY(late.ChosenFolder().empty());
    QCOMPARE(QDir::currentPath(), program);
    late.ShowMode = "NULL";
    late.show();
    QApplication::processEvents();
    QVERIFY(late.DirectoryListBox1 != nullptr && late.Dir_Edit != nullptr);
    // A dialog made the ordinary way is compared with the late one by title, size, flags, text,
    // folder, chosen folder and every direct child's summary.
    const auto box = Shown("NULL");
    QCOMPARE(late.windowTitle(), box->windowTitle());
    QCOMPARE(late.size(), box->size());
    QCOMPARE(late.windowFlags(), box->windowFlags());
    QCOMPARE(late.MsgMemo->toPlainText(), box->MsgMemo->toPlainText());
    QCOMPARE(late.Dir_Edit->text(), box->Dir_Edit->text());
    QCOMPARE(late.ChosenFolder(), box->ChosenFolder());
    QStringList a, b;
    for (const QWidget* w : late.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      a << Described(w);
    for (const QWidget* w : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      b << Described(w);
    QCOMPARE(a, b);
    // A non-empty list keeps the equal comparison above from passing on two empty lists.
    QVERIFY(!a.isEmpty());
  }
};

QTEST_MAIN(FolderDialogTest)
#include "FolderDialogTest.moc"
