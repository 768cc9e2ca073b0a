// The uninstallation's removal of the desktop entry: only an entry that
// starts the copy being removed goes; the entry of another installation, or
// anything else of that name, stays as it is.
#include <unistd.h>

#include <QTest>
#include <cstring>

#include "launcher/DeleteDesktopShortcut.h"
#include "setup/PelmarkLib.h"
#include "tests/launcher/LauncherFixture.h"

class DesktopShortcutTest : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;
  std::string root, desktop, a, b;

  std::string Entry() const { return desktop + "/" + DesktopShortcutName; }

 private slots:
  void initTestCase() {
    root = tmp.path().toStdString();
    desktop = lf::UsePrivateHome(root);
    // Two installations; the one being removed is `a`.
    a = root + "/disk/Λεξικό \"a\" $HOME 100%";
    b = root + "/disk/b";
    lf::MakeInstallation(a, false);
    lf::MakeInstallation(b, false);
    lf::fs::create_directory_symlink(a, root + "/disk/link to a");
  }
  void cleanup() {
    std::error_code ec;
    lf::fs::remove(Entry(), ec);
    lf::fs::remove(desktop + "/elsewhere.desktop", ec);
  }

  // An entry as the installation writes it, for `program` started in
  // `folder`; "a", "b" and "link" stand for the two installations and a
  // link to the first. Else a file of that text, or a link to an entry.
  void onlyTheEntryOfTheRemovedCopyGoes_data() {
    QTest::addColumn<std::string>("program");
    QTest::addColumn<std::string>("folder");
    QTest::addColumn<bool>("removed");
    QTest::newRow("its own entry") << std::string("a/Norvika") << std::string("a") << true;
    QTest::newRow("another installation's") << std::string("b/Norvika") << std::string("b") << false;
    QTest::newRow("its own, through a link") << std::string("link/Norvika") << std::string("link") << true;
    QTest::newRow("its own, with a trailing slash") << std::string("a//Norvika") << std::string("a/") << true;
    QTest::newRow("its program in another folder") << std::string("a/Norvika") << std::string("b") << false;
    QTest::newRow("another program in its folder") << std::string("b/Norvika") << std::string("a") << false;
    QTest::newRow("its folder, no program") << std::string("a") << std::string("a") << false;
    QTest::newRow("a relative program") << std::string("Norvika") << std::string("a") << false;
    QTest::newRow("no entry at all") << std::string("") << std::string("x") << false;
    QTest::newRow("a link to its own entry") << std::string("") << std::string("symlink") << false;
  }
  void onlyTheEntryOfTheRemovedCopyGoes() {
    QFETCH(std::string, program);
    QFETCH(std::string, folder);
    QFETCH(bool, removed);
    auto full = [&](std::string p) {
      for (auto [name, path] : {std::pair{"link", root + "/disk/link to a"}, std::pair{"a", a}, std::pair{"b", b}})
        if (p.rfind(name, 0) == 0 && (p.size() == std::strlen(name) || p[std::strlen(name)] == '/'))
          return path + p.substr(std::strlen(name));
      return p;
    };
    if (folder == "symlink") {
      CreateDesktopShortcut(a + "/Norvika", "", a, "elsewhere.desktop");
      lf::fs::create_symlink(desktop + "/elsewhere.desktop", Entry());
    } else if (program.empty()) {
      lf::WriteFile(Entry(), folder);
    } else {
      CreateDesktopShortcut(full(program), "", full(folder), DesktopShortcutName);
    }
    const std::string before = lf::ReadFile(Entry());
    DeleteDesktopShortcut(DesktopShortcutName, a);
    const bool there = lf::fs::exists(lf::fs::symlink_status(Entry()));
    QCOMPARE(!there, removed);
    if (there) QCOMPARE(lf::ReadFile(Entry()), before);
  }

  // A hand-made entry: a backslash before an ordinary letter is part of the
  // name, so "Norvi\ka" is another program and its entry stays.
  void aBackslashBeforeALetterNamesAnotherProgram_data() {
    QTest::addColumn<std::string>("program");
    QTest::addColumn<bool>("removed");
    QTest::newRow("its program") << std::string("/Norvika") << true;
    QTest::newRow("a backslash in the name") << std::string("/Norvi\\ka") << false;
    QTest::newRow("a backslash before the name") << std::string("/\\Norvika") << false;
  }
  void aBackslashBeforeALetterNamesAnotherProgram() {
    QFETCH(std::string, program);
    QFETCH(bool, removed);
    // The folder quoted as a desktop entry quotes it, then its string escapes.
    std::string quoted;
    for (char c : a) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    std::string exec;
    for (char c : "\"" + quoted + program + "\"") exec += c == '\\' ? std::string("\\\\") : std::string(1, c);
    lf::WriteFile(Entry(), "[Desktop Entry]\nType=Application\nExec=" + exec + "\nPath=" + a + "\n");
    DeleteDesktopShortcut(DesktopShortcutName, a);
    QCOMPARE(!lf::fs::exists(Entry()), removed);
  }

  void aMissingEntryIsNoError() {
    DeleteDesktopShortcut(DesktopShortcutName, a);
    QVERIFY(!lf::fs::exists(Entry()));
    QVERIFY(lf::fs::is_directory(desktop));
  }
};

QTEST_MAIN(DesktopShortcutTest)
#include "DesktopShortcutTest.moc"
