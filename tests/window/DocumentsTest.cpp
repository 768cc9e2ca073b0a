// The document commands, the tables menu and the presentation link of the
// main window, with the desktop replaced by a recording opener; and the
// installation list against the distribution folder.
#include <sys/stat.h>

#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/window/ShellFixture.h"
#include "window/CopyrightFormU.h"
#include "tests/window/WindowFixture.h"

namespace fs = std::filesystem;

namespace {

using Command = void (TMainLex::*)();

void WriteFile(const std::string& path, const std::string& bytes, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, perms);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The presentation program of the tests: writes its arguments, one a line,
// and the folder it runs in.
const char* RecordingProgram =
    "#!/bin/sh\n"
    "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > \"$(dirname \"$0\")/started.txt\"\n";

const fs::perms Executable = fs::perms::owner_all;

// A desktop opener that stays until the test lets it go ("go" beside it),
// then fails, as one that ran a viewer that could not show the file. (Its
// PATH holds only the folder it is in.)
const char* HeldOpener =
    "#!/bin/sh\n"
    "i=0; while [ ! -e \"$0.go\" ] && [ $i -lt 1000 ]; do /bin/sleep 0.01; i=$((i+1)); done\n"
    ": > \"$0.ended\"\n"
    "exit 4\n";

// The pipes this process holds open: a watch of the desktop's opener holds
// one. (The toolkit opens descriptors of other kinds as it goes.)
int OpenPipes() {
  int pipes = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(e.path(), ec).string().rfind("pipe:", 0) == 0) ++pipes;
  }
  return pipes;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& w : words) all += (all.empty() ? "" : ", ") + w;
  return all;
}

// What the box says of a document that is there but did not open.
QString CouldNotOpen(const QString& path) {
  return QStringLiteral("Η επιφάνεια εργασίας δεν μπόρεσε να ανοίξει το έγγραφο\n") + path;
}

}  // namespace

class DocumentsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<wf::Dictionary> dict;

  std::unique_ptr<TMainLex> Open() {
    dict = std::make_unique<wf::Dictionary>();
    return dict->Open();
  }

 private slots:
  void init() { wf::ResetProcessState(); }

  void documentCommandOpensItsFileOrSaysItIsMissing_data() {
    QTest::addColumn<void*>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    auto add = [](const char* name, Command c, const char* file, const char* message) {
      // A member function pointer travels through the table in a box.
      static std::vector<std::unique_ptr<Command>> keep;
      keep.push_back(std::make_unique<Command>(c));
      QTest::newRow(name) << static_cast<void*>(keep.back().get()) << QString::fromUtf8(file) << QString::fromUtf8(message);
    };
    add("help", &TMainLex::Help_ButtonClick, "content/Norvika.htm", "Το αρχείο βοήθειας δε βρέθηκε");
    add("preface", &TMainLex::PrefaceMenuClick, "content/Preface.htm", "Το αρχείο προλόγου δε βρέθηκε");
    add("si", &TMainLex::SIMenuClick, "content/PinSI.htm", "Το αρχείο του Διεθνούς Συστήματος Μονάδων δε βρέθηκε");
    add("chemical", &TMainLex::ChemicalMenuClick, "content/PinChem.htm", "Ο Πίνακας Χημικών Στοιχείων δε βρέθηκε");
  }
  void documentCommandOpensItsFileOrSaysItIsMissing() {
    QFETCH(void*, command);
    QFETCH(QString, file);
    QFETCH(QString, message);
    const Command run = *static_cast<Command*>(command);
    auto w = Open();
    sf::FakeDesktop desktop;

    // Missing: the desktop is not asked, the box says so.
    sf::Box box = sf::WatchBox([&] { ((*w).*run)(); });
    QVERIFY(desktop.opener.urls.empty());
    QVERIFY(box.shown);
    QCOMPARE(box.text, message);
    QCOMPARE(box.caption, QStringLiteral("Πρόβλημα"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, 1);

    // Present: handed to the desktop as a file URL of the program folder.
    WriteFile(dict->Root() + file.toStdString(), "<html></html>");
    box = sf::WatchBox([&] { ((*w).*run)(); });
    QVERIFY(!box.shown);
    QCOMPARE(desktop.opener.urls.size(), size_t{1});
    QCOMPARE(desktop.opener.urls[0], QUrl::fromLocalFile(QString::fromStdString(dict->Root()) + file));

    // Present but the desktop could not open it: said so, with the file's
    // name, since it is not missing.
    desktop.opener.accepts = false;
    box = sf::WatchBox([&] { ((*w).*run)(); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, CouldNotOpen(QString::fromStdString(dict->Root()) + file));
    QCOMPARE(box.caption, QStringLiteral("Πρόβλημα"));
    QCOMPARE(box.icon, QMessageBox::Warning);
  }

  // The desktop's own opener, found on the PATH: none there, one that
  // fails, that cannot run or is killed, one that opens and ends, and one
  // that runs on with what it opened. The program folder's name holds
  // Greek, blanks and the shell's characters, and reaches the opener whole.
  void desktopOpenerTellsWhetherItOpened_data() {
    QTest::addColumn<QByteArray>("opener");  // the script; empty: none on the PATH
    QTest::addColumn<bool>("opened");
    QTest::newRow("no opener") << QByteArray() << false;
    QTest::newRow("opener fails") << QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.arg\"\nexit 4\n") << false;
    QTest::newRow("opener cannot run") << QByteArray("#!/nonexistent/interpreter\n") << false;
    QTest::newRow("opener killed") << QByteArray("#!/bin/sh\nkill -9 $$\n") << false;
    QTest::newRow("opener opens") << QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.arg\"\nexit 0\n") << true;
    QTest::newRow("opener runs on")
        << QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.arg\"\nexec /bin/sleep 5\n") << true;
  }
  void desktopOpenerTellsWhetherItOpened() {
    QFETCH(QByteArray, opener);
    QFETCH(bool, opened);
    auto w = Open();
    const std::string appDir = dict->Root() + "Λεξικό $HOME \"q\" `d`/";
    const std::string document = appDir + "content/Norvika.htm";
    WriteFile(document, "<html></html>");
    AppDir = appDir;
    QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(appDir)));
    QTemporaryDir bin;
    const std::string script = bin.path().toStdString() + "/xdg-open";
    if (!opener.isEmpty()) WriteFile(script, opener.toStdString(), Executable);
    const QByteArray path = qgetenv("PATH");
    const int pipes = OpenPipes();
    qputenv("PATH", QFile::encodeName(bin.path()));
    const sf::Box box = sf::WatchBox([&] { w->Help_ButtonClick(); }, [&] { return sf::OpenerAnswered(w.get()); });
    qputenv("PATH", path);
    QVERIFY(sf::OpenerAnswered(w.get()));
    QCOMPARE(box.shown, !opened);
    // However the opener ended, or if it ran on, its watch has let its pipe
    // go.
    QCOMPARE(OpenPipes(), pipes);
    if (!opened) {
      QCOMPARE(box.text, CouldNotOpen(QString::fromStdString(document)));
      QCOMPARE(box.caption, QStringLiteral("Πρόβλημα"));
    }
    // What an opener that ran was given: the document's full name.
    if (fs::exists(script + ".arg")) QCOMPARE(ReadFile(script + ".arg"), document);
    QCOMPARE(fs::exists(script + ".arg"), opener.contains("arg"));

    // The document missing: its own message, with or without an opener.
    fs::remove(document);
    qputenv("PATH", QFile::encodeName(bin.path()));
    const sf::Box missing = sf::WatchBox([&] { w->Help_ButtonClick(); });
    qputenv("PATH", path);
    QVERIFY(missing.shown);
    QCOMPARE(missing.text, QStringLiteral("Το αρχείο βοήθειας δε βρέθηκε"));
  }

  // The publisher's links go through the same opener. Without one the
  // failure is told within the call; one that fails tells it a moment later.
  void desktopOpenerThatFailsAnUrl() {
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    QObject asker;
    std::vector<int> told;
    auto tell = [&told](int result) { told.push_back(result); };
    qputenv("PATH", QFile::encodeName(bin.path()));
    const int none = shell::OpenUrl("http://www.velmora.example/", &asker, tell);
    qputenv("PATH", path);
    QCOMPARE(none, shell::NoAssociation);
    QCOMPARE(told, std::vector<int>{shell::NoAssociation});

    told.clear();
    WriteFile(bin.path().toStdString() + "/xdg-open", "#!/bin/sh\nexit 3\n", Executable);
    const int pipes = OpenPipes();
    qputenv("PATH", QFile::encodeName(bin.path()));
    const int failing = shell::OpenUrl("http://www.velmora.example/", &asker, tell);
    qputenv("PATH", path);
    QCOMPARE(failing, shell::Started);
    QTRY_COMPARE_WITH_TIMEOUT(told, std::vector<int>{shell::NoAssociation}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(sf::OpenerAnswered(&asker), 10000);
    QCOMPARE(OpenPipes(), pipes);  // the watch's is closed
  }

  // An opener that runs the viewer itself holds nothing up: the call is back
  // before the opener has ended, the window's events go on meanwhile, and a
  // failure the opener tells after that still comes as the message.
  void windowGoesOnWhileTheOpenerRuns() {
    auto w = Open();
    const std::string document = dict->Root() + "content/Norvika.htm";
    WriteFile(document, "<html></html>");
    QTemporaryDir bin;
    const std::string script = bin.path().toStdString() + "/xdg-open";
    WriteFile(script, HeldOpener, Executable);
    const QByteArray path = qgetenv("PATH");
    std::vector<std::string> events;
    const sf::Box box = sf::WatchBox(
        [&] {
          qputenv("PATH", QFile::encodeName(bin.path()));
          w->Help_ButtonClick();
          qputenv("PATH", path);
          events.push_back(fs::exists(script + ".ended") ? "opener ended" : "call returned");
          QTimer::singleShot(0, w.get(), [&] { events.push_back("window event"); });
          (void)QTest::qWaitFor([&] { return events.size() == 2; }, 10000);
          events.push_back(fs::exists(script + ".ended") ? "opener ended" : "opener still running");
          WriteFile(script + ".go", "");
        },
        [&] { return fs::exists(script + ".ended") && sf::OpenerAnswered(w.get()); });
    QCOMPARE(QString::fromStdString(Joined(events)), QStringLiteral("call returned, window event, opener still running"));
    QVERIFY(box.shown);
    QCOMPARE(box.text, CouldNotOpen(QString::fromStdString(document)));
  }

  // The window or box that asked has gone before the opener fails: nothing
  // is shown. An asker that stays, given the same opener, is told, which
  // shows that the answers came.
  void nothingIsToldOnceTheAskerHasGone_data() {
    QTest::addColumn<bool>("copyrightBox");
    QTest::newRow("main window") << false;
    QTest::newRow("copyright box") << true;
  }
  void nothingIsToldOnceTheAskerHasGone() {
    QFETCH(bool, copyrightBox);
    auto w = Open();
    WriteFile(dict->Root() + "content/Norvika.htm", "<html></html>");
    QTemporaryDir bin;
    const std::string script = bin.path().toStdString() + "/xdg-open";
    WriteFile(script, HeldOpener, Executable);
    const QByteArray path = qgetenv("PATH");
    QObject stays;
    bool stayerTold = false;
    const sf::Box box = sf::WatchBox(
        [&] {
          qputenv("PATH", QFile::encodeName(bin.path()));
          if (copyrightBox) {
            auto* form = new TCopyrightForm(nullptr);
            form->SiteLabelClick();
            delete form;
          } else {
            w->Help_ButtonClick();
            w.reset();
          }
          shell::OpenUrl("http://www.velmora.example/", &stays, [&](int) { stayerTold = true; });
          qputenv("PATH", path);
          WriteFile(script + ".go", "");
        },
        [&] { return stayerTold; });
    QVERIFY(stayerTold);
    QTest::qWait(100);  // anything else that came with it
    QVERIFY(!box.shown);
  }

  void controlsReachTheirCommands() {
    auto w = Open();
    sf::FakeDesktop desktop;
    for (const char* f : {"Norvika.htm", "Preface.htm", "PinSI.htm", "PinChem.htm"}) WriteFile(dict->Root() + "content/" + f, "x");
    WriteFile(dict->Root() + PresentationProgramFile, "#!/bin/sh\n", Executable);
    QTest::mouseClick(w->Help_Button, Qt::LeftButton);
    w->PrefaceMenu->trigger();
    w->SIMenu->trigger();
    w->ChemicalMenu->trigger();
    QCOMPARE(desktop.opener.urls.size(), size_t{4});
    QVERIFY(desktop.opener.urls[0].path().endsWith(QStringLiteral("/content/Norvika.htm")));
    QVERIFY(desktop.opener.urls[1].path().endsWith(QStringLiteral("/content/Preface.htm")));
    QVERIFY(desktop.opener.urls[2].path().endsWith(QStringLiteral("/content/PinSI.htm")));
    QVERIFY(desktop.opener.urls[3].path().endsWith(QStringLiteral("/content/PinChem.htm")));
    // The window asks for itself: what it is told later goes with it.
    QCOMPARE(desktop.opener.askers, std::vector<QObject*>(4, w.get()));
    QTest::mouseClick(w->Velmora_Label, Qt::LeftButton);
    QTest::mouseClick(w->VelmImage, Qt::LeftButton);
    QCOMPARE(desktop.opener.starts.size(), size_t{2});
    // A press that ends outside the picture is no click.
    QTest::mousePress(w->VelmImage, Qt::LeftButton);
    QTest::mouseRelease(w->VelmImage, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(desktop.opener.starts.size(), size_t{2});
  }

  void tablesMenuOpensUnderItsButton() {
    auto w = Open();
    w->move(40, 30);
    QTest::mouseClick(w->Pinakes_Button, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(w->PinakesMenu));
    QStringList captions;
    for (QAction* a : w->PinakesMenu->actions()) captions << a->text();
    QCOMPARE(captions, QStringList({QStringLiteral("Πρόλογος"), QStringLiteral("Διεθνές Σύστημα Μονάδων"),
                                    QStringLiteral("Πίνακας Χημικών Στοιχείων")}));
    // Just under the button, as the history lists open under theirs.
    const QPoint expected = w->geometry().topLeft() + w->Pinakes_Button->geometry().bottomLeft() + QPoint(0, 1);
    QCOMPARE(w->PinakesMenuPoint(), expected);
    QCOMPARE(w->PinakesMenu->pos(), expected);
    w->PinakesMenu->close();
  }

  void presentationGetsTheProgramFolderAsItsOneArgument_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("Norvika");
    QTest::newRow("blanks and Greek") << QStringLiteral("Λεξικό Norvika με κενά");
    QTest::newRow("shell characters") << QStringLiteral("a \"b\" 'c' $HOME; `d` *");
  }
  void presentationGetsTheProgramFolderAsItsOneArgument() {
    QFETCH(QString, folder);
    auto w = Open();
    const std::string appDir = dict->Root() + QFile::encodeName(folder).toStdString() + "/";
    WriteFile(appDir + PresentationProgramFile, RecordingProgram, Executable);
    AppDir = appDir;
    QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(appDir)));
    {
      sf::FakeDesktop desktop;
      const sf::Box box = sf::WatchBox([&] { w->Velmora_LabelClick(); });
      QVERIFY(!box.shown);
      QCOMPARE(desktop.opener.starts.size(), size_t{1});
      QCOMPARE(desktop.opener.starts[0].program, QFile::decodeName(QByteArray::fromStdString(appDir + PresentationProgramFile)));
      QCOMPARE(desktop.opener.starts[0].arguments, QStringList{QFile::decodeName(QByteArray::fromStdString(appDir))});
    }
    // Started for real: one argument, unchanged by any shell, and the
    // dictionary's folder as the program's current folder.
    const std::string out = appDir + "content/started.txt";
    const sf::Box box = sf::WatchBox([&] { w->Velmora_LabelClick(); });
    QVERIFY(!box.shown);
    auto lines = [&out] {
      const std::string s = ReadFile(out);
      return std::count(s.begin(), s.end(), '\n');
    };
    QTRY_VERIFY_WITH_TIMEOUT(lines() >= 3, 10000);
    const std::string folderNoSlash = appDir.substr(0, appDir.size() - 1);
    QCOMPARE(ReadFile(out), "1\n" + appDir + "\n" + folderNoSlash + "\n");
  }

  void presentationMissingOrNotAProgram_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("missing") << 0;
    QTest::newRow("not executable") << 1;
    QTest::newRow("a folder") << 2;
  }
  void presentationMissingOrNotAProgram() {
    QFETCH(int, kind);
    auto w = Open();
    const std::string program = dict->Root() + PresentationProgramFile;
    if (kind == 1) WriteFile(program, RecordingProgram);
    if (kind == 2) fs::create_directories(program);
    sf::FakeDesktop desktop;
    const sf::Box box = sf::WatchBox([&] { w->Velmora_LabelClick(); });
    QVERIFY(desktop.opener.starts.empty());
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("Το πρόγραμμα της παρουσίασης δε βρέθηκε"));
    QCOMPARE(box.caption, QStringLiteral("Πρόβλημα"));
    QCOMPARE(box.icon, QMessageBox::Warning);
  }

  void presentationThatCannotStartIsReported() {
    auto w = Open();
    WriteFile(dict->Root() + PresentationProgramFile, RecordingProgram, Executable);
    sf::FakeDesktop desktop;
    desktop.opener.accepts = false;
    const sf::Box box = sf::WatchBox([&] { w->Velmora_LabelClick(); });
    QCOMPARE(desktop.opener.starts.size(), size_t{1});
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("Το πρόγραμμα της παρουσίασης δε βρέθηκε"));
  }

  void shellLayerAnswersLikeTheShell() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    sf::FakeDesktop desktop;
    std::vector<int> told;
    auto tell = [&told](int result) { told.push_back(result); };
    QCOMPARE(shell::OpenDocument("", nullptr, tell), shell::FileNotFound);
    QCOMPARE(shell::OpenDocument("nothing.htm", nullptr, tell), shell::FileNotFound);
    QCOMPARE(shell::OpenUrl("no scheme here", nullptr, tell), shell::FileNotFound);
    QCOMPARE(told, std::vector<int>(3, shell::FileNotFound));
    QCOMPARE(shell::StartProgram("", {}), shell::FileNotFound);
    QVERIFY(desktop.opener.urls.empty());
    QCOMPARE(shell::OpenUrl("http://www.velmora.example/", nullptr, tell), shell::Started);
    QCOMPARE(shell::OpenUrl("mailto:info@velmora.example", nullptr, {}), shell::Started);
    QCOMPARE(told.size(), size_t{3});
    QCOMPARE(desktop.opener.urls.size(), size_t{2});
    QCOMPARE(desktop.opener.urls[1].scheme(), QStringLiteral("mailto"));
    QVERIFY(shell::Started > 32 && shell::FileNotFound <= 32 && shell::AccessDenied <= 32 && shell::NoAssociation <= 32);
  }

  // Every file that the installation list names is on the distribution
  // medium, and every content file of ours is named.
  void installationListMatchesTheMedium() {
    const std::string medium = std::string(NORVIKA_MEDIUM_DIR) + "/content/";
    const std::string list = ReadFile(medium + "fil.tbo");
    QVERIFY(!list.empty());
    QCOMPARE(list, ReadFile(std::string(NORVIKA_SOURCE_DIR) + "/content/fil.tbo"));
    QVERIFY(list.size() >= 2 && list.compare(list.size() - 2, 2, "\r\n") == 0);
    std::set<std::string> named;
    std::string sub;
    size_t start = 0;
    while (start < list.size()) {
      const size_t end = list.find("\r\n", start);
      QVERIFY2(end != std::string::npos, "every line ends in CR LF");
      const std::string line = list.substr(start, end - start);
      start = end + 2;
      if (line.empty()) continue;
      QVERIFY2(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos, line.c_str());
      QVERIFY2(line.front() != '/' && line.find("..") == std::string::npos, line.c_str());
      if (line.back() == '/') {
        sub = line;
        QVERIFY2(fs::is_directory(medium + sub), ("missing folder " + sub).c_str());
        continue;
      }
      QVERIFY2(fs::is_regular_file(medium + sub + line), ("missing on the medium: " + sub + line).c_str());
      named.insert(sub + line);
    }
    for (const char* f : {"Norvika.htm", "Preface.htm", "PinSI.htm", "PinChem.htm", "copyright.rtf"})
      QVERIFY2(named.count(f), f);
    const fs::path source = fs::path(NORVIKA_SOURCE_DIR) / "content";
    for (const auto& e : fs::recursive_directory_iterator(source)) {
      if (!e.is_regular_file()) continue;
      const std::string rel = fs::relative(e.path(), source).generic_string();
      if (rel == "fil.tbo") continue;
      QVERIFY2(named.count(rel), ("not in the installation list: " + rel).c_str());
    }
  }
};

QTEST_MAIN(DocumentsTest)
#include "DocumentsTest.moc"
