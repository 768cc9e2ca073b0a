// The uninstallation script: its quoting, and what it leaves of a scratch
// installation whose folder name holds blanks, quotes, "$", "%" and Greek
// letters, with and without the user's own entries; of one with links in
// it, or the user's own files among the content; and of folders that are no
// installation at all.
#include <sys/stat.h>

#include <QProcess>
#include <QTest>
#include <functional>

#include "launcher/UninstallScript.h"
#include "platform/Cp1253.h"
#include "setup/PelmarkLib.h"
#include "tests/launcher/LauncherFixture.h"

using lf::Listing;

namespace {
// Runs the script as the presentation program does: /bin/sh, from the
// installed folder.
int RunScript(const std::string& script, const std::string& cwd) {
  QProcess sh;
  sh.setWorkingDirectory(QString::fromStdString(cwd));
  sh.start(QStringLiteral("/bin/sh"), {QString::fromStdString(script)});
  if (!sh.waitForFinished(20000)) return -1;
  return sh.exitCode();
}

// Writes the script as the presentation program does: from the installed
// copy's list, or without one when it cannot be read.
void WriteScript(const std::string& script, const std::string& d, const std::string& desktop) {
  InstallList list;
  const bool read = ReadInstallList(d + "/" + InstallListFile, list);
  lf::WriteFile(script, UninstallScriptText(d, desktop, script, read ? &list : nullptr));
}
}  // namespace

class UninstallScriptTest : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;
  std::string root, desktop;

 private slots:
  void initTestCase() {
    root = tmp.path().toStdString();
    desktop = lf::UsePrivateHome(root);
  }

  void quoting() {
    QCOMPARE(ShellQuote("plain"), std::string("'plain'"));
    QCOMPARE(ShellQuote("it's"), std::string("'it'\\''s'"));
    QCOMPARE(ShellQuote(""), std::string("''"));
    QCOMPARE(ShellQuote("$HOME `x` %1% \\"), std::string("'$HOME `x` %1% \\'"));
  }

  void installedFolder() {
    QCOMPARE(InstalledFolder("/opt/Norvika/"), std::string("/opt/Norvika"));
    QCOMPARE(InstalledFolder("/opt/Norvika"), std::string("/opt/Norvika"));
    QCOMPARE(InstalledFolder("/"), std::string());
    QCOMPARE(InstalledFolder(""), std::string());
    QDir::setCurrent(QString::fromStdString(root));
    QCOMPARE(InstalledFolder("rel/"), GetAppDir() + "rel");
  }

  void refusesWhatIsNoInstallation() {
    const std::string home = root + "/home";
    const std::string d = root + "/refuse";
    lf::MakeInstallation(d, false);
    QVERIFY(MayUninstall(d, home));
    QVERIFY(!MayUninstall("", home));
    QVERIFY(!MayUninstall("/", home));
    QVERIFY(!MayUninstall("refuse", home));  // not absolute
    lf::WriteFile(home + "/Norvika");
    QVERIFY(!MayUninstall(home, home));
    QVERIFY(!MayUninstall(home + "/.", home));
    QVERIFY(!MayUninstall(root + "/empty-folder", home));
    lf::fs::create_directories(root + "/no-program/Data");
    QVERIFY(!MayUninstall(root + "/no-program", home));
    lf::fs::create_directories(root + "/dir-program/Norvika");
    QVERIFY(!MayUninstall(root + "/dir-program", home));
    // A folder with nothing of an installation but a file of the program's name.
    lf::WriteFile(root + "/only-program/Norvika");
    QVERIFY(!MayUninstall(root + "/only-program", home));
    // The program beside some of the data is not enough: all of it, and Quorbel.
    lf::WriteFile(root + "/with-data/Norvika");
    lf::WriteFile(root + "/with-data/Data/NorvikaI.tbo");
    QVERIFY(!MayUninstall(root + "/with-data", home));
    // Reached through a link, the folder is not its own.
    lf::fs::create_directory_symlink(d, root + "/link-to-installation");
    QVERIFY(!MayUninstall(root + "/link-to-installation", home));
    // A folder that holds the home folder or the desktop.
    QVERIFY(!MayUninstall(d, d + "/users/me"));
    QVERIFY(!MayUninstall(d, home, d + "/content/Desktop"));
    QVERIFY(MayUninstall(d, home, home + "/Desktop"));
  }

  void scriptKeepsItsStepsInOrder() {
    InstallList list;
    list.files = {"a.htm", "figs/deep/f.bmp", "it's.bmp"};
    list.folders = {"figs", "figs/deep"};
    const std::string text = UninstallScriptText("/o/N", "/h/Desktop", "/h/Desktop/uninst.sh", &list);
    const char* steps[] = {
        "d='/o/N'\nt='/h/Desktop'\nb='/h/Desktop/uninst.sh'\n",
        // The lock file goes only as the one thing left in its folder.
        "lock_alone() { [ \"$(ls -A \"$1\" 2>/dev/null)\" = 'templock.tbo' ] && [ -f \"$1\"/'templock.tbo' ] && "
        "[ ! -L \"$1\"/'templock.tbo' ] && rm -f \"$1\"/'templock.tbo'; }\n",
        // Listed files first, then the listed folders deepest first, then "content".
        "remove_content() {\n  rmf 'content' 'a.htm'\n  rmf 'content' 'figs' 'deep' 'f.bmp'\n"
        "  rmf 'content' 'it'\\''s.bmp'\n  rmd 'content' 'figs' 'deep'\n  rmd 'content' 'figs'\n  rmd 'content'\n}\n",
        "plain Norvika && ", "plain Data/Norvika.tbo || refuse\n", "plain Data/NorvikaI.tbo || refuse\n",
        "plain Data/NorvikaHI.tbo || refuse\n", "plain content/Quorbel || refuse\n",
        "remove_content\nrmf 'Data' 'Norvika.tbo'\nrmf 'Data' 'NorvikaI.tbo'\nrmf 'Data' 'NorvikaHI.tbo'\n"
        "way 'Data' && [ -d \"$p\" ] && [ ! -L \"$p\" ] && lock_alone \"$p\"\n"
        "rmd 'Data'\nrmf 'Norvika'\n[ -L \"$d\" ] || { lock_alone \"$d\"; rmdir \"$d\" 2>/dev/null; }\n",
        "cd \"$t\"\n",
        "remove_content\nway 'Data' && [ -d \"$p\" ] && [ ! -L \"$p\" ] && lock_alone \"$p\"\n"
        "rmd 'Data'\nrmf 'Norvika'\n[ -L \"$d\" ] || { lock_alone \"$d\"; rmdir \"$d\" 2>/dev/null; }\n",
        "remove_content\nway 'Data' && [ -d \"$p\" ] && [ ! -L \"$p\" ] && lock_alone \"$p\"\n"
        "rmd 'Data'\nrmf 'Norvika'\n[ -L \"$d\" ] || { lock_alone \"$d\"; rmdir \"$d\" 2>/dev/null; }\n",
        "rm -f \"$b\"\n"};
    size_t at = 0;
    for (const char* step : steps) {
      const size_t found = text.find(step, at);
      QVERIFY2(found != std::string::npos, step);
      at = found + strlen(step);
    }
    QCOMPARE(at, text.size());
    // Nothing ever removes a folder with whatever it holds, or searches one.
    for (const char* never : {"rm -r", "rm -f -r", "find -exec", "-delete", "rm -rf"})
      QVERIFY2(text.find(never) == std::string::npos, never);
    // Without a list, no content file is named at all.
    const std::string bare = UninstallScriptText("/o/N", "/h/Desktop", "/h/Desktop/uninst.sh", nullptr);
    QVERIFY(bare.find("remove_content") == std::string::npos);
    QVERIFY(bare.find("'content'") == std::string::npos);
  }

  void removesTheInstallation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("userEntries");
    for (const char* n : {"Norvika", "with blanks", "it's \"quoted\"", "$HOME and $(touch pwned)", "100% %PATH%",
                          "Ναυτικό Λεξικό", "a'b $x %y% Ω;rm -rf ~", "two\nlines; touch pwned"}) {
      QTest::newRow((std::string(n) + " +entries").c_str()) << QString::fromUtf8(n) << true;
      QTest::newRow(n) << QString::fromUtf8(n) << false;
    }
  }
  void removesTheInstallation() {
    QFETCH(QString, name);
    QFETCH(bool, userEntries);
    const std::string base = root + "/inst-" + std::to_string(std::hash<std::string>{}(QTest::currentDataTag()));
    const std::string d = base + "/" + name.toStdString();
    lf::MakeInstallation(d, userEntries);
    // A run of the program without user entries leaves its lock file; it
    // goes as the last thing in the folder, whatever the folder's name.
    if (!userEntries) lf::WriteFile(d + "/templock.tbo");
    // What an unquoted path would have touched instead.
    lf::WriteFile(base + "/keep.txt");
    lf::WriteFile(desktop + "/keep.txt");
    const std::string script = desktop + "/" + UninstallScriptName;
    QVERIFY(MayUninstall(d, root + "/home", desktop));
    WriteScript(script, d, desktop);

    QCOMPARE(RunScript(script, d), 0);

    QVERIFY(!lf::fs::exists(script));
    QVERIFY(lf::fs::exists(base + "/keep.txt"));
    QVERIFY(lf::fs::exists(desktop + "/keep.txt"));
    QVERIFY(!lf::fs::exists(root + "/home/pwned") && !lf::fs::exists(d + "/pwned"));
    if (userEntries) {
      QCOMPARE(Listing(d), (std::set<std::string>{"Data", "Data/NorvikaC.tbo", "Data/NorvikaHIC.tbo", "Data/NorvikaIC.tbo"}));
    } else {
      QVERIFY(!lf::fs::exists(d));
    }
    QCOMPARE(Listing(base), (std::set<std::string>(userEntries ? std::set<std::string>{
        name.toStdString(), name.toStdString() + "/Data", name.toStdString() + "/Data/NorvikaC.tbo",
        name.toStdString() + "/Data/NorvikaHIC.tbo", name.toStdString() + "/Data/NorvikaIC.tbo", "keep.txt"}
                                                          : std::set<std::string>{"keep.txt"})));
  }

  // The user's entries may have been put in a folder inside the content
  // folder: they stay, with the folders that hold them, and so does a link
  // the list does not name; the listed files go.
  void keepsUserEntriesKeptInTheContentFolder() {
    const std::string d = root + "/entries in content";
    lf::MakeInstallation(d, false);
    for (const char* f : {"NorvikaIC.tbo", "NorvikaHIC.tbo", "NorvikaC.tbo", "tempi.tbo"})
      lf::WriteFile(d + "/content/mine/" + f, "mine");
    lf::WriteFile(root + "/elsewhere/keep.txt");
    lf::fs::create_directory_symlink(root + "/elsewhere", d + "/content/link");
    const std::string script = desktop + "/" + UninstallScriptName;
    WriteScript(script, d, desktop);

    QCOMPARE(RunScript(script, d), 0);

    QCOMPARE(Listing(d), (std::set<std::string>{"content", "content/link", "content/mine", "content/mine/NorvikaC.tbo",
                                                "content/mine/NorvikaHIC.tbo", "content/mine/NorvikaIC.tbo",
                                                "content/mine/tempi.tbo"}));
    QCOMPARE(Listing(root + "/elsewhere"), std::set<std::string>{"keep.txt"});
    QVERIFY(!lf::fs::exists(script));
  }

  // Scratch installations with links in them and the user's own files among
  // the content: what the script leaves of the installation and of the
  // folder "other" outside it. A folder the program refuses, the script
  // refuses as well, and leaves as it was.
  void leavesWhatIsNotOurs() {
    using Set = std::set<std::string>;
    namespace fs = lf::fs;
    struct Case {
      const char* name;
      std::function<void(const std::string& d, const std::string& other)> arrange;
      bool installation;  // what MayUninstall says, and whether the script goes ahead
      Set left;           // what is left of the installation when it goes ahead
    };
    const Set otherData = {"Norvika.tbo", "NorvikaI.tbo", "NorvikaHI.tbo", "NorvikaC.tbo"};
    const Case cases[] = {
        {"linked Data",
         [&](const std::string& d, const std::string& other) {
           // Files of the names the uninstallation removes, and the user's entries.
           fs::remove_all(d + "/Data");
           for (const std::string& f : otherData) lf::WriteFile(other + "/" + f, "not ours");
           fs::create_directory_symlink(other, d + "/Data");
         },
         true, {"Data"}},
        {"linked Data without the data",
         [](const std::string& d, const std::string& other) {
           fs::remove_all(d + "/Data");
           lf::WriteFile(other + "/mine.txt");
           fs::create_directory_symlink(other, d + "/Data");
         },
         false, {}},
        {"linked subfolder of content",
         [](const std::string& d, const std::string& other) {
           fs::rename(d + "/content/help", other + "/help");
           fs::create_directory_symlink(other + "/help", d + "/content/help");
         },
         true, {"content", "content/help"}},
        {"linked content",
         [](const std::string& d, const std::string& other) {
           fs::rename(d + "/content", other + "/content");
           fs::create_directory_symlink(other + "/content", d + "/content");
         },
         true, {"content"}},
        {"user files in content and in its subfolder",
         [](const std::string& d, const std::string&) {
           lf::WriteFile(d + "/content/notes.txt", "mine");
           lf::WriteFile(d + "/content/help/mine.doc", "mine");
           lf::WriteFile(d + "/content/letters/tempok.tbo", "mine");
         },
         true,
         {"content", "content/notes.txt", "content/help", "content/help/mine.doc", "content/letters",
          "content/letters/tempok.tbo"}},
        {"listed file that is a link",
         [](const std::string& d, const std::string& other) {
           lf::WriteFile(other + "/picture.bmp", "not ours");
           fs::remove(d + "/content/menu1.bmp");
           fs::create_symlink(other + "/picture.bmp", d + "/content/menu1.bmp");
         },
         true, {}},
        // Listed names the shell must take as they stand.
        {"hostile listed names",
         [](const std::string& d, const std::string&) {
           std::string list = lf::InstalledList;
           for (const char* n : {"it's.htm", "$(touch pwned).htm", "`touch pwned`.htm", "100% %PATH%.htm",
                                 "a b;rm -rf ~.htm", "-rf", "\xcd\xe1\xf5\xf4\xe9\xea\xfc.htm"}) {
             list += std::string(n) + "\r\n";
             lf::WriteFile(d + "/content/help/" + cp1253::ToUtf8(n));
           }
           lf::WriteFile(d + "/content/fil.tbo", list);
         },
         true, {}},
        {"unreadable list",
         [](const std::string& d, const std::string&) {
           fs::remove(d + "/content/fil.tbo");
           ::mkfifo((d + "/content/fil.tbo").c_str(), 0600);
         },
         true, {"content", "content/Quorbel", "content/fil.tbo", "content/help", "content/help/Norvika.htm",
                "content/menu1.bmp", "content/velm1.rtf"}},
        // The lock file a run of the program leaves in its user-entries
        // folder, which after an installation is the installed folder (or
        // its Data folder): alone there, it goes with the folder; beside the
        // user's entries, or as a link, it stays.
        {"lock file of a run without user entries",
         [](const std::string& d, const std::string&) {
           lf::WriteFile(d + "/templock.tbo");
           lf::WriteFile(d + "/Data/templock.tbo");
         },
         true, {}},
        {"lock file beside the user's entries",
         [](const std::string& d, const std::string&) {
           lf::WriteFile(d + "/templock.tbo");
           lf::WriteFile(d + "/NorvikaIC.tbo", "mine");
         },
         true, {"templock.tbo", "NorvikaIC.tbo"}},
        {"lock file that is a link",
         [](const std::string& d, const std::string& other) {
           lf::WriteFile(other + "/templock.tbo", "not ours");
           fs::create_symlink(other + "/templock.tbo", d + "/templock.tbo");
         },
         true, {"templock.tbo"}},
        {"linked program file",
         [](const std::string& d, const std::string& other) {
           fs::rename(d + "/Norvika", other + "/Norvika");
           fs::create_symlink(other + "/Norvika", d + "/Norvika");
         },
         false, {}},
        {"read-only program file",
         [](const std::string& d, const std::string&) { ::chmod((d + "/Norvika").c_str(), 0555); }, false, {}},
        {"linked data file",
         [](const std::string& d, const std::string& other) {
           fs::rename(d + "/Data/NorvikaI.tbo", other + "/NorvikaI.tbo");
           fs::create_symlink(other + "/NorvikaI.tbo", d + "/Data/NorvikaI.tbo");
         },
         false, {}},
        {"missing Quorbel",
         [](const std::string& d, const std::string&) { fs::remove(d + "/content/Quorbel"); }, false, {}},
        {"Quorbel a folder",
         [](const std::string& d, const std::string&) {
           fs::remove(d + "/content/Quorbel");
           fs::create_directory(d + "/content/Quorbel");
         },
         false, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
      const std::string base = root + "/links-" + std::to_string(++n);
      const std::string d = base + "/installed", other = base + "/other";
      lf::MakeInstallation(d, false);
      fs::create_directories(other);
      c.arrange(d, other);
      const Set otherBefore = Listing(other), before = Listing(d);
      QVERIFY2(MayUninstall(d, root + "/home", desktop) == c.installation, c.name);
      const std::string script = desktop + "/" + UninstallScriptName;
      WriteScript(script, d, desktop);

      const int rc = RunScript(script, d);

      QVERIFY2((rc == 0) == c.installation, c.name);
      QVERIFY2(Listing(d) == (c.installation ? c.left : before), c.name);
      QVERIFY2(Listing(other) == otherBefore, c.name);
      QVERIFY2(!fs::exists(script), c.name);
      for (const std::string& at : {d, root + "/home", desktop}) QVERIFY2(!fs::exists(at + "/pwned"), c.name);
    }
  }

  // The script checks again when it runs: a folder that no longer holds the
  // program, is now a link, or is the home folder, is left alone.
  void refusesAtRunTime() {
    const std::string d = root + "/gone program";
    lf::MakeInstallation(d, false);
    const std::string script = desktop + "/" + UninstallScriptName;
    WriteScript(script, d, desktop);
    lf::fs::remove(d + "/Norvika");
    const auto before = Listing(d);
    QVERIFY(RunScript(script, d) != 0);
    QCOMPARE(Listing(d), before);
    QVERIFY(!lf::fs::exists(script));

    // The folder swapped for a link to an installation elsewhere.
    const std::string moved = root + "/moved installation", swapped = root + "/swapped";
    lf::MakeInstallation(swapped, false);
    WriteScript(script, swapped, desktop);
    lf::fs::rename(swapped, moved);
    lf::fs::create_directory_symlink(moved, swapped);
    const auto movedBefore = Listing(moved);
    QVERIFY(RunScript(script, root) != 0);
    QCOMPARE(Listing(moved), movedBefore);
    QVERIFY(lf::fs::is_symlink(swapped));

    const std::string home = root + "/home";
    lf::MakeInstallation(home, true);
    WriteScript(script, home, desktop);
    auto homeBefore = Listing(home);
    homeBefore.erase(std::string("Desktop/") + UninstallScriptName);  // the script removes only itself
    QVERIFY(RunScript(script, home) != 0);
    QCOMPARE(Listing(home), homeBefore);

    // A folder that holds the home folder (and the desktop in it).
    lf::MakeInstallation(root, false);
    WriteScript(script, root, desktop);
    auto rootBefore = Listing(root);
    rootBefore.erase("home/Desktop/" + std::string(UninstallScriptName));
    QVERIFY(RunScript(script, root) != 0);
    QCOMPARE(Listing(root), rootBefore);
    for (const char* f : {"Norvika", "Data", "content"}) lf::fs::remove_all(root + "/" + f);
  }
};

QTEST_GUILESS_MAIN(UninstallScriptTest)
#include "UninstallScriptTest.moc"
