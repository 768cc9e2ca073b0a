// The install link and the choice of the user-entries folder through the main
// window, with the folder dialog answered as a person would.
#include <sys/stat.h>
#include <unistd.h>

#include <QTimer>
#include <functional>
#include <set>
#include <vector>

#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ScreenCursor.h"
#include "setup/Installation.h"
#include "setup/PelmarkLib.h"
#include "setup/SelectCustomDirFormU.h"
#include "setup/SettingsFile.h"

#include "tests/FileBytes.h"
#include "tests/window/ScratchHome.h"
#include "tests/window/WindowFixture.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> messages;
int Record(std::string_view text, unsigned) {
  messages.emplace_back(cp1253::ToUtf8(text));
  return mrOk;
}
using filebytes::Read;
using filebytes::Write;
const char* const Success =
    "Η εγκατάσταση ολοκληρώθηκε επιτυχώς. Για την εκκίνηση του Norvika μπορείτε πλέον να χρησιμοποιείτε το "
    "εικονίδιο στην επιφάνεια εργασίας.";
const char* const Problems = "Η εγκατάσταση παρουσίασε προβλήματα";
const char* const ProcessProblems = "Η διαδικασία εγκατάστασης παρουσίασε προβλήματα";
const char* const FolderProblem =
    "Παρουσιάστηκε πρόβλημα κατά τη δημιουργία του φακέλου. Παρακαλώ επιλέξτε άλλο φάκελο";
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Every file and folder under a folder, links not followed.
std::set<std::string> Tree(const std::string& dir) {
  std::set<std::string> out;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
    out.insert(fs::relative(it->path(), dir).string() + (it->is_directory() && !it->is_symlink() ? "/" : ""));
  return out;
}
}  // namespace

class InstallTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp;
  std::unique_ptr<wf::Dictionary> dict;
  std::string home, medium;
  std::string seenMode;

  // Answers the next folder dialog: `answer` gets it while it is showing.
  void Answer(std::function<void(TSelectCustomDirForm*)> answer) {
    seenMode.clear();
    QTimer::singleShot(0, [this, answer] {
      auto* d = qobject_cast<TSelectCustomDirForm*>(QApplication::activeModalWidget());
      QVERIFY(d);
      seenMode = d->ShowMode;
      answer(d);
    });
  }
  static void Choose(TSelectCustomDirForm* d, const std::string& folder) {
    d->Dir_Edit->setText(QString::fromStdString(folder));
    d->BitBtn1->click();
  }
  std::string CurrentFolder() const { return fs::current_path().string() + "/"; }

 private slots:
  void init() {
    tmp = std::make_unique<QTemporaryDir>();
    home = wf::MakeScratchHome(tmp->path());
    SettingsFile.clear();
    CustomFolder.clear();
    dict = std::make_unique<wf::Dictionary>();
    medium = dict->Root();
    Write(medium + "Norvika", "#!/bin/sh\n");
    fs::permissions(medium + "Norvika", fs::perms(0555));
    Write(medium + "Data/NorvikaI.tbo", "english");
    Write(medium + "Data/NorvikaHI.tbo", "greek");
    Write(medium + "content/Norvika.htm", "help");
    Write(medium + "content/fil.tbo", "Norvika.htm\r\n");
    messages.clear();
    SetMessageResponder(Record);
  }
  void cleanup() {
    SetMessageResponder(nullptr);
    screen::SetCursor(screen::DefaultCursor);
    dict.reset();
    tmp.reset();
  }

  void installLinkInstallsIntoAFolderWithBlanksAndGreekLetters() {
    auto w = dict->Open();
    QVERIFY(w->InstallLabel->isVisible());
    const std::string target = home + "/Τα προγράμματά μου/Norvika";
    Answer([&](TSelectCustomDirForm* d) { Choose(d, target); });
    QTest::mouseClick(w->InstallLabel, Qt::LeftButton);
    QCOMPARE(seenMode, std::string("INSTALL"));
    QCOMPARE(messages, std::vector<std::string>{Success});
    QVERIFY(IsInstalledCopy(target + "/"));
    QCOMPARE(Read(target + "/content/Norvika.htm"), std::string("help"));
    QCOMPARE(Read(target + "/Data/Norvika.tbo"), Read(medium + "Data/Norvika.tbo"));
    QVERIFY(fs::is_regular_file(home + "/Desktop/Norvika.desktop"));
    QCOMPARE(Read(home + "/.config/Norvika.ini"), cp1253::FromUtf8(target) + "\r\n");
    QCOMPARE(CustomFolder, target);
    QCOMPARE(screen::Cursor(), screen::Arrow);
    QCOMPARE(CurrentFolder(), AppDir);
    // The running copy goes on from the medium.
    QVERIFY(w->InstallLabel->isVisible());
    QCOMPARE(CustomIndexFile, std::string());
    // The next edit of this run takes the installation folder itself.
    QVERIFY(w->EnsureCustomEntriesFolder());
    QCOMPARE(CustomIndexFile, target + "/NorvikaIC.tbo");
  }

  // The assembled distribution folder: its own list names only files it
  // holds, and the copy runs as an installed one.
  void theDistributionFolderInstallsCompletely() {
    const std::string m = std::string(NORVIKA_MEDIUM_DIR) + "/";
    const std::string target = home + "/installed";
    fs::create_directories(target + "/Data");
    QVERIFY(!IsInstalledCopy(m));
    QVERIFY(RunInstallation(m, target));
    QVERIFY(IsInstalledCopy(target + "/"));
    QVERIFY(fs::status(target + "/Norvika").permissions() == (fs::status(m + "Norvika").permissions() |
            fs::perms::owner_write));
    for (const char* f : {"Norvika", "Data/NorvikaI.tbo", "Data/NorvikaHI.tbo", "Data/Norvika.tbo"})
      QVERIFY2(Read(target + "/" + f) == Read(m + f), f);
  }

  void aMissingProgramFileGivesBothMessages() {
    fs::remove(medium + "Norvika");
    auto w = dict->Open();
    Answer([&](TSelectCustomDirForm* d) { Choose(d, home + "/Norvika"); });
    w->InstallLabelClick();
    QCOMPARE(messages, (std::vector<std::string>{Problems, ProcessProblems}));
    QCOMPARE(CustomFolder, home + "/Norvika");
  }

  // A folder named in Latin-1 (as a folder list shows it, and a name typed
  // there is taken in it): no desktop entry can name it, so it is refused
  // with the installation's message before anything is made, and the dialog
  // stays open for another folder.
  void aFolderWhoseNameIsNotUtf8IsRefusedBeforeAnythingIsCopied() {
    const std::string latin1 = home + "/caf\xe9";
    fs::create_directories(latin1);
    auto w = dict->Open();
    bool stayedOpen = false;
    Answer([&](TSelectCustomDirForm* d) {
      QVERIFY(::chdir(latin1.c_str()) == 0);
      Choose(d, "Norvika");
      stayedOpen = d->isVisible() && d->GetModalResult() == 0;
      d->BitBtn2->click();
    });
    w->InstallLabelClick();
    QVERIFY(stayedOpen);
    QCOMPARE(messages, std::vector<std::string>{Problems});
    QVERIFY(fs::is_empty(latin1));
    QVERIFY(!fs::exists(home + "/Desktop/Norvika.desktop"));
    QVERIFY(!fs::exists(home + "/.config/Norvika.ini"));
    QCOMPARE(CustomFolder, std::string());
    QCOMPARE(CurrentFolder(), AppDir);
  }

  // Installation folders, each with what the dialog says and what is made.
  // "@" is the home folder, "%" the test's own folder (which holds it), with
  // the desktop in "%/shared/Desktop", outside the home folder. `taken` is a
  // folder, with the user's entries in it, where the installation would put
  // one of its files.
  void installationFolders_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");   // under the typed folder, "" for none
    QTest::addColumn<QString>("made");    // made beforehand, "" for none
    QTest::addColumn<QString>("link");    // a link to `made` made beforehand, "" for none
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("open");       // the dialog stays open, and nothing is made
    const QStringList problems{U(Problems)}, both{U(Problems), U(ProcessProblems)}, folder{U(FolderProblem)};
    QTest::newRow("a folder where the program goes") << "@/disk" << "Norvika" << "" << "" << both << false;
    QTest::newRow("a folder where a shipped data file goes")
        << "@/disk" << "Data/Norvika.tbo" << "" << "" << problems << false;
    QTest::newRow("a folder where a listed content file goes")
        << "@/disk" << "content/Norvika.htm" << "" << "" << problems << false;
    // The entries folder proposed first, "~/Norvika", is where the program
    // would go.
    QTest::newRow("the home folder") << "@" << "Norvika" << "" << "" << problems << true;
    QTest::newRow("the home folder typed as ~") << "~" << "Norvika" << "" << "" << problems << true;
    QTest::newRow("a folder that holds the desktop") << "%/shared" << "" << "" << "" << problems << true;
    QTest::newRow("a folder that holds the home folder") << "%" << "" << "" << "" << problems << true;
    QTest::newRow("the root") << "/" << "" << "" << "" << problems << true;
    QTest::newRow("LF in the last part") << "@/nl\nx" << "" << "" << "" << folder << true;
    QTest::newRow("CR in the last part") << "@/cr\rx" << "" << "" << "" << folder << true;
    QTest::newRow("LF in an inner part") << "@/in\ner/Norvika" << "" << "" << "" << folder << true;
    QTest::newRow("CR in an inner part") << "@/in\rer/Norvika" << "" << "@/in\rer" << "" << folder << true;
    QTest::newRow("LF behind a link") << "@/plain/Norvika" << "" << "@/a\nb" << "@/plain" << folder << true;
    QTest::newRow("CR behind a link") << "@/plain" << "" << "@/a\rb" << "@/plain" << folder << true;
  }
  void installationFolders() {
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, made);
    QFETCH(QString, link);
    QFETCH(QStringList, said);
    QFETCH(bool, open);
    const QString top = tmp->path();
    auto at = [&](QString p) { return p.replace('@', QString::fromStdString(home)).replace('%', top); };
    auto path = [&](const QString& p) { return QFile::encodeName(at(p)).toStdString(); };
    Write(home + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + path("%/shared/Desktop") + "\"\n");
    QCOMPARE(GetDesktopFolder(), path("%/shared/Desktop"));
    fs::create_directories(path("%/shared/Desktop"));
    WriteSettingsLine("/remembered");
    const std::string target = typed == "~" ? home : path(typed);
    if (!taken.isEmpty()) Write(target + "/" + taken.toStdString() + "/NorvikaIC.tbo", "the user's entries");
    if (!made.isEmpty()) fs::create_directories(path(made));
    if (!link.isEmpty()) fs::create_directory_symlink(path(made), path(link));
    auto w = dict->Open();
    const auto before = Tree(path("%"));
    bool stayedOpen = false;
    Answer([&](TSelectCustomDirForm* d) {
      d->Dir_Edit->setText(at(typed));
      QCOMPARE(d->ChosenFolder(), typed == "~" ? std::string("~") : target);
      d->BitBtn1->click();
      stayedOpen = d->isVisible() && d->GetModalResult() == 0;
      if (stayedOpen) d->BitBtn2->click();
    });
    w->InstallLabelClick();
    QCOMPARE(stayedOpen, open);
    QStringList shown;
    for (const std::string& m : messages) shown << QString::fromStdString(m);
    QCOMPARE(shown, said);
    // Only a dictionary that starts is named: a content file missing leaves
    // one; otherwise no desktop entry, and the settings line is kept.
    const bool named = taken.startsWith(QStringLiteral("content/"));
    QCOMPARE(fs::exists(path("%/shared/Desktop/Norvika.desktop")), named);
    QCOMPARE(Read(home + "/.config/Norvika.ini"), named ? target + "\r\n" : std::string("/remembered\r\n"));
    if (open) {
      QCOMPARE(Tree(path("%")), before);
      QCOMPARE(CustomFolder, std::string());
    } else {
      // The rest is installed, and the user's folder stays as it was.
      QCOMPARE(Read(target + "/" + taken.toStdString() + "/NorvikaIC.tbo"), std::string("the user's entries"));
      QCOMPARE(fs::is_regular_file(target + "/Norvika"), taken != "Norvika");
      QCOMPARE(fs::is_regular_file(target + "/Data/NorvikaI.tbo"), true);
    }
    QCOMPARE(CurrentFolder(), AppDir);
  }

  // The entries folder's dialog refuses the same names, and makes nothing.
  void theEntriesFolderRefusesALineBreak_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("link");
    QTest::newRow("LF in the last part") << "@/nl\nx" << "" << "";
    QTest::newRow("CR in an inner part") << "@/in\rer/Λήμματα" << "" << "";
    QTest::newRow("LF behind a link") << "@/plain/Λήμματα" << "@/a\nb" << "@/plain";
  }
  void theEntriesFolderRefusesALineBreak() {
    QFETCH(QString, typed);
    QFETCH(QString, made);
    QFETCH(QString, link);
    auto path = [&](QString p) { return QFile::encodeName(p.replace('@', QString::fromStdString(home))).toStdString(); };
    if (!made.isEmpty()) fs::create_directories(path(made));
    if (!link.isEmpty()) fs::create_directory_symlink(path(made), path(link));
    auto w = dict->Open();
    const auto before = Tree(home);
    bool stayedOpen = false;
    Answer([&](TSelectCustomDirForm* d) {
      d->Dir_Edit->setText(QString(typed).replace('@', QString::fromStdString(home)));
      d->BitBtn1->click();
      stayedOpen = d->isVisible() && d->GetModalResult() == 0;
      d->BitBtn2->click();
    });
    QVERIFY(!w->EnsureCustomEntriesFolder());
    QCOMPARE(seenMode, std::string("NULL"));
    QVERIFY(stayedOpen);
    QCOMPARE(messages, std::vector<std::string>{FolderProblem});
    QCOMPARE(Tree(home), before);
    QCOMPARE(CustomIndexFile, std::string());
  }

  void aShortcutThatCannotBeWrittenEndsWithoutAMessage() {
    Write(home + "/Desktop", "not a folder");
    WriteSettingsLine("/remembered");
    auto w = dict->Open();
    Answer([&](TSelectCustomDirForm* d) {
      Choose(d, home + "/Norvika");
      QVERIFY(!d->isVisible());
      QCOMPARE(d->GetModalResult(), int(mrCancel));
    });
    w->InstallLabelClick();
    QVERIFY(messages.empty());
    QVERIFY(fs::is_regular_file(home + "/Norvika/Norvika"));
    QCOMPARE(Read(home + "/.config/Norvika.ini"), std::string("/remembered\r\n"));
    QCOMPARE(CustomFolder, std::string());
    QCOMPARE(screen::Cursor(), screen::Arrow);
    QCOMPARE(CurrentFolder(), AppDir);
  }

  void cancellingTheInstallationChangesNothing() {
    auto w = dict->Open();
    Answer([&](TSelectCustomDirForm* d) { d->BitBtn2->click(); });
    w->InstallLabelClick();
    QVERIFY(messages.empty());
    QVERIFY(!fs::exists(home + "/Norvika"));
    QVERIFY(!fs::exists(home + "/.config/Norvika.ini"));
    QCOMPARE(CurrentFolder(), AppDir);
  }

  void theFirstEditOnTheMediumAsksForTheFolder() {
    auto w = dict->Open();
    const std::string chosen = home + "/Λήμματα";
    Answer([&](TSelectCustomDirForm* d) { Choose(d, chosen); });
    QVERIFY(w->EnsureCustomEntriesFolder());
    QCOMPARE(seenMode, std::string("NULL"));
    QCOMPARE(Read(home + "/.config/Norvika.ini"), cp1253::FromUtf8(chosen) + "\r\n");
    // The user files go into the chosen folder itself, not its "Data".
    QCOMPARE(CustomIndexFile, chosen + "/NorvikaIC.tbo");
    QVERIFY(fs::is_directory(chosen + "/Data"));
    QCOMPARE(CurrentFolder(), AppDir);
  }

  void aMissingRememberedFolderAsksAgainAndCancelEmptiesThePaths() {
    Write(home + "/.config/Norvika.ini", home + "/gone\r\n");
    auto w = dict->Open();
    QCOMPARE(SettingsFile, home + "/.config/Norvika.ini");
    QCOMPARE(CustomIndexFile, home + "/gone/NorvikaIC.tbo");
    Answer([&](TSelectCustomDirForm* d) { d->BitBtn2->click(); });
    QVERIFY(!w->EnsureCustomEntriesFolder());
    QCOMPARE(seenMode, std::string("INVALID"));
    QCOMPARE(CustomIndexFile, std::string());
    QCOMPARE(Read(home + "/.config/Norvika.ini"), home + "/gone\r\n");
    // OK with an empty folder is no choice either.
    Answer([&](TSelectCustomDirForm* d) { Choose(d, ""); });
    QVERIFY(!w->EnsureCustomEntriesFolder());
    QCOMPARE(CurrentFolder(), AppDir);
  }
};

QTEST_MAIN(InstallTest)
#include "InstallTest.moc"
