// The uninstallation script: its quoting, and what it leaves of a scratch
// installation whose folder name holds blanks, quotes, "$", "%" and Greek
// letters, with and without the user's own entries.
#include <QProcess>
#include <QTest>

#include "launcher/UninstallScript.h"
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
    lf::WriteFile(root + "/with-data/Norvika");
    lf::WriteFile(root + "/with-data/Data/NorvikaI.tbo");
    QVERIFY(MayUninstall(root + "/with-data", home));
    // A folder that holds the home folder or the desktop.
    QVERIFY(!MayUninstall(d, d + "/users/me"));
    QVERIFY(!MayUninstall(d, home, d + "/content/Desktop"));
    QVERIFY(MayUninstall(d, home, home + "/Desktop"));
  }

  void scriptKeepsItsStepsInOrder() {
    const std::string text = UninstallScriptText("/o/N", "/h/Desktop", "/h/Desktop/uninst.sh");
    const std::string content =
        "find '/o/N/content' -depth ! -type d ! -name 'NorvikaIC.tbo' ! -name 'NorvikaHIC.tbo' ! -name 'NorvikaC.tbo'"
        " ! -name 'tempi.tbo' ! -name 'tempigr.tbo' ! -name 'templex.tbo' -exec rm -f {} +\n"
        "find '/o/N/content' -depth -type d -exec rmdir {} + 2>/dev/null\n";
    const char* c = content.c_str();
    const char* steps[] = {
        c, "rm -f '/o/N/Data/Norvika.tbo'\n", "rm -f '/o/N/Data/NorvikaI.tbo'\n",
        "rm -f '/o/N/Data/NorvikaHI.tbo'\n", "rmdir '/o/N/Data'\n", "rm -f '/o/N/Norvika'\n", "rmdir '/o/N'\n",
        "cd '/h/Desktop'\n", c, "rmdir '/o/N/Data'\n", "rm -f '/o/N/Norvika'\n",
        "rmdir '/o/N'\n", c, "rmdir '/o/N/Data'\n", "rm -f '/o/N/Norvika'\n",
        "rmdir '/o/N'\n", "rm -f '/h/Desktop/uninst.sh'\n"};
    size_t at = text.find("find ");
    QVERIFY(at != std::string::npos);
    for (const char* s : steps) {
      QCOMPARE(text.compare(at, strlen(s), s), 0);
      at += strlen(s);
    }
    QCOMPARE(at, text.size());
    // Nothing ever removes a folder with whatever it holds.
    QVERIFY(text.find("rm -rf") == std::string::npos);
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
    // What an unquoted path would have touched instead.
    lf::WriteFile(base + "/keep.txt");
    lf::WriteFile(desktop + "/keep.txt");
    const std::string script = desktop + "/" + UninstallScriptName;
    lf::WriteFile(script, UninstallScriptText(d, desktop, script));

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
  // folder: they stay, with the folders that hold them; the rest goes, and a
  // link in the content folder is removed without being followed.
  void keepsUserEntriesKeptInTheContentFolder() {
    const std::string d = root + "/entries in content";
    lf::MakeInstallation(d, false);
    for (const char* f : {"NorvikaIC.tbo", "NorvikaHIC.tbo", "NorvikaC.tbo", "tempi.tbo"})
      lf::WriteFile(d + "/content/mine/" + f, "mine");
    lf::WriteFile(root + "/elsewhere/keep.txt");
    lf::fs::create_directory_symlink(root + "/elsewhere", d + "/content/link");
    const std::string script = desktop + "/" + UninstallScriptName;
    lf::WriteFile(script, UninstallScriptText(d, desktop, script));

    QCOMPARE(RunScript(script, d), 0);

    QCOMPARE(Listing(d), (std::set<std::string>{"content", "content/mine", "content/mine/NorvikaC.tbo",
                                                "content/mine/NorvikaHIC.tbo", "content/mine/NorvikaIC.tbo",
                                                "content/mine/tempi.tbo"}));
    QCOMPARE(Listing(root + "/elsewhere"), std::set<std::string>{"keep.txt"});
    QVERIFY(!lf::fs::exists(script));
  }

  // The script checks again when it runs: a folder that no longer holds the
  // program, or is the home folder, is left alone.
  void refusesAtRunTime() {
    const std::string d = root + "/gone program";
    lf::MakeInstallation(d, false);
    const std::string script = desktop + "/" + UninstallScriptName;
    lf::WriteFile(script, UninstallScriptText(d, desktop, script));
    lf::fs::remove(d + "/Norvika");
    const auto before = Listing(d);
    QVERIFY(RunScript(script, d) != 0);
    QCOMPARE(Listing(d), before);
    QVERIFY(!lf::fs::exists(script));

    const std::string home = root + "/home";
    lf::MakeInstallation(home, true);
    lf::WriteFile(script, UninstallScriptText(home, desktop, script));
    auto homeBefore = Listing(home);
    homeBefore.erase(std::string("Desktop/") + UninstallScriptName);  // the script removes only itself
    QVERIFY(RunScript(script, home) != 0);
    QCOMPARE(Listing(home), homeBefore);

    // A folder that holds the home folder (and the desktop in it).
    lf::MakeInstallation(root, false);
    lf::WriteFile(script, UninstallScriptText(root, desktop, script));
    auto rootBefore = Listing(root);
    rootBefore.erase("home/Desktop/" + std::string(UninstallScriptName));
    QVERIFY(RunScript(script, root) != 0);
    QCOMPARE(Listing(root), rootBefore);
    for (const char* f : {"Norvika", "Data", "content"}) lf::fs::remove_all(root + "/" + f);
  }
};

QTEST_GUILESS_MAIN(UninstallScriptTest)
#include "UninstallScriptTest.moc"
