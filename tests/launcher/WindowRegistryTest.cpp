// Finding a running dictionary by its caption and asking it to quit: the
// real Norvika is found and ends; a window with another caption (quick
// translation on) is not found and keeps running; of two copies under the
// same caption, the one of the folder asked for is found; nobody else gets
// in.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <QProcess>
#include <QTest>
#include <vector>

#include "platform/qt/WindowRegistry.h"
#include "tests/launcher/LauncherFixture.h"

namespace {
QString WaitForWindow(const QString& caption, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    const QString s = winreg::FindWindowByCaption(caption);
    if (!s.isEmpty()) return s;
    QTest::qWait(50);
  }
  return {};
}

// A connection of our own to a window's socket, whose reads give up after
// a while rather than hang the test; -1 when it cannot be made.
int Connected(const QString& socket) {
  const QByteArray path = socket.toLocal8Bit();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr {};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QProcessEnvironment Env() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

// A registered window captioned "Norvika" whose program folder is `folder`
// (else the test's own), with this process's environment; true once it is
// ready.
bool StartPeer(QProcess& peer, const std::string& folder = {}) {
  peer.setProcessEnvironment(Env());
  if (!folder.empty()) peer.setWorkingDirectory(QString::fromStdString(folder));
  peer.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika")});
  return peer.waitForReadyRead(15000);
}
}  // namespace

class WindowRegistryTest : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;
  std::string root;

 private slots:
  void initTestCase() {
    root = tmp.path().toStdString();
    lf::UsePrivateHome(root);
  }

  void folderIsTheUsersOwn() {
    const std::string dir = winreg::RegistryFolder();
    QCOMPARE(dir, root + "/runtime/norvika-windows");
    struct stat st {};
    QCOMPARE(::stat(dir.c_str(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
    // A folder others may enter is not used at all.
    ::chmod(dir.c_str(), 0755);
    QVERIFY(winreg::RegistryFolder().empty());
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika")).isEmpty());
    ::chmod(dir.c_str(), 0700);
    QCOMPARE(winreg::RegistryFolder(), dir);
  }

  void runningDictionaryIsFoundAndEnds() {
    const QString medium = QStringLiteral(NORVIKA_MEDIUM_DIR);
    QProcess norvika;
    norvika.setProcessEnvironment(Env());
    norvika.setWorkingDirectory(medium);
    norvika.start(medium + QStringLiteral("/Norvika"), {});
    QVERIFY(norvika.waitForStarted(10000));
    const QString socket = WaitForWindow(QStringLiteral("Norvika"));
    QVERIFY2(!socket.isEmpty(), "the dictionary's window was not registered");
    // It registered its program folder, the folder it was started in.
    QCOMPARE(winreg::FindWindowByCaption(QStringLiteral("Norvika"), medium.toStdString()), socket);
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika"), root).isEmpty());
    // A request meant for another caption is refused.
    QVERIFY(!winreg::PostQuit(socket, QStringLiteral("Norvika - other")));
    QCOMPARE(norvika.state(), QProcess::Running);
    QVERIFY(winreg::PostQuit(socket, QStringLiteral("Norvika")));
    QVERIFY(norvika.waitForFinished(15000));
    QCOMPARE(norvika.exitStatus(), QProcess::NormalExit);
    QCOMPARE(norvika.exitCode(), 0);
    // Its record went with it.
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika")).isEmpty());
  }

  void otherCaptionIsNotFound() {
    const QString quick = QStringLiteral("Norvika - Γρήγορη μετάφραση");
    QProcess peer;
    peer.setProcessEnvironment(Env());
    peer.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika"), quick});
    QVERIFY(peer.waitForStarted(10000));
    QVERIFY(peer.waitForReadyRead(15000));
    QCOMPARE(peer.readAll(), QByteArray("ready\n"));
    // It registered as "Norvika" and has followed its caption since.
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika")).isEmpty());
    const QString socket = winreg::FindWindowByCaption(quick);
    QVERIFY(!socket.isEmpty());
    QVERIFY(!winreg::PostQuit(socket, QStringLiteral("Norvika")));
    QVERIFY(!peer.waitForFinished(500));
    QCOMPARE(peer.state(), QProcess::Running);
    peer.kill();
    QVERIFY(peer.waitForFinished(5000));
  }

  // The medium's copy and an installed copy, both captioned "Norvika": the
  // installed one is found by its folder, however that is named, and only it
  // ends.
  void twoCopiesUnderOneCaption() {
    const std::string mediumCopy = root + "/medium copy", installed = root + "/installed 'copy'";
    lf::fs::create_directories(mediumCopy);
    lf::fs::create_directories(installed);
    lf::fs::create_directory_symlink(installed, root + "/link to installed");
    QProcess first, second;
    QVERIFY(StartPeer(first, mediumCopy));
    QVERIFY(StartPeer(second, installed));
    const QString a = winreg::FindWindowByCaption(QStringLiteral("Norvika"), mediumCopy);
    const QString b = winreg::FindWindowByCaption(QStringLiteral("Norvika"), installed);
    QVERIFY(!a.isEmpty() && !b.isEmpty() && a != b);
    QCOMPARE(winreg::FindWindowByCaption(QStringLiteral("Norvika"), installed + "/"), b);
    QCOMPARE(winreg::FindWindowByCaption(QStringLiteral("Norvika"), root + "/link to installed"), b);
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika"), root).isEmpty());
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika - other"), installed).isEmpty());
    QVERIFY(winreg::PostQuit(b, QStringLiteral("Norvika")));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!first.waitForFinished(500));
    QCOMPARE(first.state(), QProcess::Running);
    // The caption alone still finds the one left.
    QCOMPARE(winreg::FindWindowByCaption(QStringLiteral("Norvika")), a);
    first.kill();
    QVERIFY(first.waitForFinished(5000));
  }

  void anotherUserCannotAsk() {
    if (::geteuid() != 0) QSKIP("needs root to act as another user");
    QProcess peer;
    QVERIFY(StartPeer(peer));
    const QString socket = WaitForWindow(QStringLiteral("Norvika"));
    QVERIFY(!socket.isEmpty());
    const QByteArray path = socket.toLocal8Bit();
    const pid_t child = ::fork();
    if (child == 0) {
      // As nobody: connect and send a quit request by hand.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr {};
      addr.sun_family = AF_UNIX;
      std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(0);
      const char req[] = "QUIT\nNorvika\n";
      (void)!::write(fd, req, sizeof req - 1);
      char answer[8] = {};
      ::_exit(::read(fd, answer, sizeof answer) > 0 && answer[0] == 'O' ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(!peer.waitForFinished(500));
    QCOMPARE(peer.state(), QProcess::Running);
    QVERIFY(winreg::PostQuit(socket, QStringLiteral("Norvika")));
    QVERIFY(peer.waitForFinished(10000));
    QCOMPARE(peer.exitCode(), 0);
  }

  // A peer that connects and says nothing, and one that says far more than
  // a request may be, keep nobody else from being heard; the second is hung
  // up on unanswered.
  void silentAndFloodingPeersDoNotStopTheWindow() {
    QProcess peer;
    QVERIFY(StartPeer(peer));
    const QString socket = WaitForWindow(QStringLiteral("Norvika"));
    QVERIFY(!socket.isEmpty());
    const int silent = Connected(socket), flood = Connected(socket);
    QVERIFY(silent >= 0 && flood >= 0);
    const std::string lots(64 * 1024, 'Q');
    (void)!::send(flood, lots.data(), lots.size(), MSG_NOSIGNAL);
    char answer[8] = {};
    errno = 0;
    const ssize_t got = ::read(flood, answer, sizeof answer);
    QVERIFY2(got == 0 || (got < 0 && errno == ECONNRESET), "the flood was answered or kept open");
    QVERIFY(winreg::PostQuit(socket, QStringLiteral("Norvika")));
    QVERIFY(peer.waitForFinished(10000));
    QCOMPARE(peer.exitCode(), 0);
    ::close(silent);
    ::close(flood);
  }

  // Peers that connect and hold their slots, saying nothing or half a
  // request, more of them than the window hears at once: a quit request
  // that comes after them is still answered, and sooner than any slot is
  // given back by time. Then the held ones are all hung up on.
  void heldSlotsDoNotKeepAQuitRequestOut_data() {
    QTest::addColumn<int>("silent");
    QTest::addColumn<int>("halfSent");
    QTest::newRow("eight silent") << 8 << 0;
    QTest::newRow("eight half-sent") << 0 << 8;
    QTest::newRow("twenty of both") << 10 << 10;
  }
  void heldSlotsDoNotKeepAQuitRequestOut() {
    QFETCH(int, silent);
    QFETCH(int, halfSent);
    QProcess peer;
    QVERIFY(StartPeer(peer));
    const QString socket = WaitForWindow(QStringLiteral("Norvika"));
    QVERIFY(!socket.isEmpty());
    std::vector<int> held;
    for (int i = 0; i < silent + halfSent; ++i) {
      const int fd = Connected(socket);
      QVERIFY(fd >= 0);
      if (i >= silent) QCOMPARE(::send(fd, "QUIT\nNorv", 9, MSG_NOSIGNAL), ssize_t{9});
      held.push_back(fd);
    }
    // Let the window take them all before the request comes.
    QTest::qWait(100);
    QVERIFY(winreg::PostQuit(socket, QStringLiteral("Norvika"), 800));
    QVERIFY(peer.waitForFinished(10000));
    QCOMPARE(peer.exitCode(), 0);
    for (const int fd : held) {
      char answer[8];
      QCOMPARE(::read(fd, answer, sizeof answer), ssize_t{0});
      ::close(fd);
    }
  }

  // A peer that sends half a request and then nothing is let go within
  // about a second; the window keeps running.
  void aSlowPeerIsLetGo() {
    QProcess peer;
    QVERIFY(StartPeer(peer));
    const QString socket = WaitForWindow(QStringLiteral("Norvika"));
    const int fd = Connected(socket);
    QVERIFY(fd >= 0);
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    QCOMPARE(::send(fd, "QUIT\n", 5, MSG_NOSIGNAL), ssize_t{5});
    char answer[8];
    QCOMPARE(::read(fd, answer, sizeof answer), ssize_t{0});
    ::close(fd);
    QCOMPARE(peer.state(), QProcess::Running);
    QVERIFY(winreg::PostQuit(socket, QStringLiteral("Norvika")));
    QVERIFY(peer.waitForFinished(10000));
  }

  // Without a runtime folder the records lie in the temporary folder, in
  // norvika-<uid> when that is a private folder of ours. Someone who made
  // that name first (another user, a link, a folder others may enter, a
  // file) cannot keep the windows from being found: they go to a folder of
  // a made name, which two copies share and a finder finds, and the
  // squatted name is left as it is.
  void aSquattedTempFolderIsPassedBy_data() {
    QTest::addColumn<QString>("squat");
    QTest::newRow("nobody's") << QStringLiteral("");
    QTest::newRow("another user's") << QStringLiteral("other");
    QTest::newRow("another user's, open to all") << QStringLiteral("other open");
    QTest::newRow("a link to a folder of ours") << QStringLiteral("link");
    QTest::newRow("ours, open to others") << QStringLiteral("open");
    QTest::newRow("a file") << QStringLiteral("file");
  }
  void aSquattedTempFolderIsPassedBy() {
    QFETCH(QString, squat);
    if (squat.startsWith(QLatin1String("other")) && ::geteuid() != 0) QSKIP("needs root to act as another user");
    static int round = 0;
    const std::string temp = root + "/tmp " + std::to_string(++round);
    const lf::WithoutRuntimeFolder noRuntime(temp);
    const std::string own = temp + "/norvika-" + std::to_string(::getuid());
    if (squat.startsWith(QLatin1String("other"))) {
      lf::fs::create_directory(own);
      QCOMPARE(::chown(own.c_str(), 65534, 65534), 0);
      ::chmod(own.c_str(), squat.endsWith(QLatin1String("open")) ? 0777 : 0700);
    } else if (squat == QLatin1String("link")) {
      lf::fs::create_directories(root + "/elsewhere/norvika-windows");
      ::chmod((root + "/elsewhere").c_str(), 0700);
      ::chmod((root + "/elsewhere/norvika-windows").c_str(), 0700);
      lf::fs::create_directory_symlink(root + "/elsewhere", own);
    } else if (squat == QLatin1String("open")) {
      lf::fs::create_directory(own);
      ::chmod(own.c_str(), 0755);
    } else if (squat == QLatin1String("file")) {
      lf::WriteFile(own, "mine");
    }
    struct stat before {};
    const bool squatted = ::lstat(own.c_str(), &before) == 0;

    const std::string dir = winreg::RegistryFolder();
    QVERIFY(!dir.empty());
    const std::string base = lf::fs::path(dir).parent_path().string();
    if (squatted) {
      QVERIFY2(base != own && base.rfind(own + "-", 0) == 0, dir.c_str());
    } else {
      QCOMPARE(base, own);
    }
    struct stat st {};
    QCOMPARE(::lstat(base.c_str(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700);
    QCOMPARE(winreg::RegistryFolder(), dir);

    // Two copies, in two folders: both are found, in the one records folder.
    const std::string a = root + "/copy a", b = root + "/copy b";
    lf::fs::create_directories(a);
    lf::fs::create_directories(b);
    QProcess first, second;
    QVERIFY(StartPeer(first, a));
    QVERIFY(StartPeer(second, b));
    const QString socketA = winreg::FindWindowByCaption(QStringLiteral("Norvika"), a);
    const QString socketB = winreg::FindWindowByCaption(QStringLiteral("Norvika"), b);
    QVERIFY(!socketA.isEmpty() && !socketB.isEmpty());
    QCOMPARE(QFileInfo(socketA).path(), QString::fromStdString(dir));
    QCOMPARE(QFileInfo(socketB).path(), QString::fromStdString(dir));
    QVERIFY(winreg::PostQuit(socketB, QStringLiteral("Norvika")));
    QVERIFY(winreg::PostQuit(socketA, QStringLiteral("Norvika")));
    QVERIFY(first.waitForFinished(10000) && second.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    // The squatted name as it was, with nothing of ours in it.
    if (squatted) {
      struct stat after {};
      QCOMPARE(::lstat(own.c_str(), &after), 0);
      QCOMPARE(after.st_mode, before.st_mode);
      QCOMPARE(after.st_uid, before.st_uid);
      if (squat == QLatin1String("link")) QVERIFY(lf::fs::is_empty(root + "/elsewhere/norvika-windows"));
      if (squat.startsWith(QLatin1String("other")) || squat == QLatin1String("open")) QVERIFY(lf::fs::is_empty(own));
    }
  }

  // A window that takes the connection and never answers is given up on.
  void aWindowThatNeverAnswersIsGivenUp() {
    const std::string path = root + "/runtime/mute.sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    QCOMPARE(::listen(fd, 1), 0);
    QVERIFY(!winreg::PostQuit(QString::fromStdString(path), QStringLiteral("Norvika"), 300));
    ::close(fd);
    ::unlink(path.c_str());
  }

  // A runtime folder so deep that a socket's name cannot be held whole: the
  // window is not registered, leaves nothing behind, and nothing is asked
  // of a shortened name.
  void aSocketNameTooLongIsRefused() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    std::string deep = root + "/deep";
    while (deep.size() < 120) deep += "/" + std::string(30, 'x');
    lf::fs::create_directories(deep);
    ::chmod(deep.c_str(), 0700);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(deep));
    {
      QWidget w;
      w.setWindowTitle(QStringLiteral("Norvika"));
      QVERIFY(!winreg::RegisterWindow(&w));
      QVERIFY(lf::fs::is_empty(deep + "/norvika-windows"));
      QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika")).isEmpty());
    }
    QVERIFY(!winreg::PostQuit(QString::fromStdString(deep + "/norvika-windows/1-1.sock"), QStringLiteral("Norvika")));
    qputenv("XDG_RUNTIME_DIR", saved);
  }
};

QTEST_MAIN(WindowRegistryTest)
#include "WindowRegistryTest.moc"
