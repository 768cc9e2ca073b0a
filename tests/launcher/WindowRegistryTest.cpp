// Finding a running dictionary by its caption and asking it to quit: the
// real Norvika is found and ends; a window with another caption (quick
// translation on) is not found and keeps running; of two copies under the
// same caption, the one of the folder asked for is found; nobody else gets
// in; a record left by a program that ended hides no live window; a copy
// ended by a signal takes its records with it; a crowd of peers coming and
// going neither runs the window out of descriptors nor keeps a request
// unanswered.
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <QProcess>
#include <QTest>
#include <thread>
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

// The names in `dir` that begin with `prefix`.
QStringList NamesStartingWith(const std::string& dir, const std::string& prefix) {
  QStringList found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) found << QString::fromUtf8(e->d_name);
    ::closedir(d);
  }
  return found;
}

// How many descriptors process `pid` has open.
int OpenDescriptors(qint64 pid) {
  return static_cast<int>(NamesStartingWith("/proc/" + std::to_string(pid) + "/fd", "").size()) - 2;  // . and ..
}

// One request, sent by hand as a peer in a crowd sends it: the answer, or
// "unsent" when the window hung up before the request could go (it was let
// go unheard, which its sender learns), or "" when a request sent whole was
// not answered.
QByteArray AskByHand(const QString& socket, const QByteArray& request) {
  const int fd = Connected(socket);
  if (fd < 0) return "unsent";
  QByteArray answer;
  if (::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL) != request.size()) {
    answer = "unsent";
  } else {
    char got[8];
    const ssize_t n = ::read(fd, got, sizeof got);
    if (n > 0) answer = QByteArray(got, static_cast<int>(n));
  }
  ::close(fd);
  return answer;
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

  // A record left by a program that ended without tidying up, under the
  // caption and the folder asked for, whose process id belongs to a live
  // process: it is never taken for a window, and the live one is found past
  // it. Process id 1 sorts before any other, so the finder meets that one
  // first.
  void aLeftoverRecordHidesNoLiveWindow_data() {
    QTest::addColumn<QString>("pid");
    QTest::addColumn<bool>("socketFile");
    QTest::newRow("the test's own, its socket file left") << QStringLiteral("own") << true;
    QTest::newRow("a child's, no socket file") << QStringLiteral("child") << false;
    QTest::newRow("the first process's, its socket file left") << QStringLiteral("1") << true;
  }
  void aLeftoverRecordHidesNoLiveWindow() {
    QFETCH(QString, pid);
    QFETCH(bool, socketFile);
    QProcess child;
    qint64 livePid = pid == QLatin1String("own") ? ::getpid() : pid.toLongLong();
    if (pid == QLatin1String("child")) {
      child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
      QVERIFY(child.waitForStarted(10000));
      livePid = child.processId();
    }
    const std::string dir = winreg::RegistryFolder();
    const std::string installed = root + "/leftover copy";
    lf::fs::create_directories(installed);
    const std::string name = std::to_string(livePid) + "-7", left = dir + "/" + name;
    QVERIFY(lf::LeftoverRecord(dir, name, installed + "/"));
    if (!socketFile) ::unlink((left + ".sock").c_str());
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika")).isEmpty());
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika"), installed).isEmpty());

    QProcess peer;
    QVERIFY(StartPeer(peer, installed));
    const QString socket = winreg::FindWindowByCaption(QStringLiteral("Norvika"), installed);
    QVERIFY(!socket.isEmpty());
    QVERIFY(socket != QString::fromStdString(left + ".sock"));
    QCOMPARE(winreg::FindWindowByCaption(QStringLiteral("Norvika")), socket);
    QVERIFY(winreg::PostQuit(socket, QStringLiteral("Norvika")));
    QVERIFY(peer.waitForFinished(10000));
    QCOMPARE(peer.exitCode(), 0);
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika"), installed).isEmpty());
    for (const char* suffix : {".folder", ".caption", ".sock"}) ::unlink((left + suffix).c_str());
    if (child.state() != QProcess::NotRunning) {
      child.kill();
      child.waitForFinished(5000);
    }
  }

  // The dictionary ended by a signal that asks a program to end: it ends
  // its message loop and goes as when it quits, taking its records with
  // it, and the copy still running is the one found.
  void aCopyEndedByASignalTakesItsRecords_data() {
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGTERM") << int{SIGTERM};
    QTest::newRow("SIGINT") << int{SIGINT};
    QTest::newRow("SIGHUP") << int{SIGHUP};
  }
  void aCopyEndedByASignalTakesItsRecords() {
    QFETCH(int, sig);
    const std::string other = root + "/the other copy";
    lf::fs::create_directories(other);
    QProcess live;
    QVERIFY(StartPeer(live, other));
    const QString medium = QStringLiteral(NORVIKA_MEDIUM_DIR);
    QProcess norvika;
    norvika.setProcessEnvironment(Env());
    norvika.setWorkingDirectory(medium);
    // As a desktop starts it, whatever the test was started with: a signal
    // ignored at the start stays ignored, by design.
    norvika.setChildProcessModifier([] {
      for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
    });
    norvika.start(medium + QStringLiteral("/Norvika"), {});
    QVERIFY(norvika.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    QString socket;
    while (socket.isEmpty() && t.elapsed() < 15000) {
      socket = winreg::FindWindowByCaption(QStringLiteral("Norvika"), medium.toStdString());
      if (socket.isEmpty()) QTest::qWait(50);
    }
    QVERIFY2(!socket.isEmpty(), "the dictionary's window was not registered");
    const std::string dir = winreg::RegistryFolder();
    const std::string prefix = std::to_string(norvika.processId()) + "-";
    QCOMPARE(NamesStartingWith(dir, prefix).size(), qsizetype{3});

    QCOMPARE(::kill(static_cast<pid_t>(norvika.processId()), sig), 0);
    QVERIFY(norvika.waitForFinished(15000));
    QCOMPARE(norvika.exitStatus(), QProcess::NormalExit);
    QCOMPARE(norvika.exitCode(), 128 + sig);
    QCOMPARE(NamesStartingWith(dir, prefix), QStringList());
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika"), medium.toStdString()).isEmpty());
    const QString found = winreg::FindWindowByCaption(QStringLiteral("Norvika"));
    QVERIFY(!found.isEmpty() && found != socket);
    QCOMPARE(winreg::FindWindowByCaption(QStringLiteral("Norvika"), other), found);
    QVERIFY(winreg::PostQuit(found, QStringLiteral("Norvika")));
    QVERIFY(live.waitForFinished(10000));
    QCOMPARE(live.exitCode(), 0);
  }

  // A window's program asked to quit, or ended by SIGTERM, while a modal
  // dialog is open in its loop, or in one opened before its loop began:
  // every loop ends, the program with them, and its records go.
  void everyLoopEnds_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("asked, a dialog open in the loop") << QStringLiteral("--dialog") << false;
    QTest::newRow("asked, a dialog open before the loop began") << QStringLiteral("--dialog-first") << false;
    QTest::newRow("SIGTERM, a dialog open in the loop") << QStringLiteral("--dialog") << true;
    QTest::newRow("SIGTERM, a dialog open before the loop began") << QStringLiteral("--dialog-first") << true;
  }
  void everyLoopEnds() {
    QFETCH(QString, mode);
    QFETCH(bool, bySignal);
    QProcess peer;
    peer.setProcessEnvironment(Env());
    peer.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika"), mode});
    QVERIFY(peer.waitForReadyRead(15000));
    const QString socket = WaitForWindow(QStringLiteral("Norvika"));
    QVERIFY(!socket.isEmpty());
    const std::string prefix = std::to_string(peer.processId()) + "-";
    if (bySignal)
      peer.terminate();
    else
      QVERIFY(winreg::PostQuit(socket, QStringLiteral("Norvika")));
    QVERIFY(peer.waitForFinished(15000));
    QCOMPARE(peer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(peer.exitCode(), bySignal ? 128 + SIGTERM : 0);
    QCOMPARE(NamesStartingWith(winreg::RegistryFolder(), prefix), QStringList());
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika")).isEmpty());
  }

  // A second SIGTERM to a program whose loop is held up by a long operation
  // ends it at once, as the signal does by default. Its records stay behind
  // it; the finder passes them by and, their process gone, removes them.
  void aSecondSignalEndsABusyProgramAtOnce() {
    QProcess peer;
    peer.setProcessEnvironment(Env());
    peer.start(QStringLiteral(REGISTRY_PEER), {QStringLiteral("Norvika"), QStringLiteral("--busy")});
    QVERIFY(peer.waitForReadyRead(15000));
    const std::string prefix = std::to_string(peer.processId()) + "-";
    peer.terminate();
    QVERIFY(!peer.waitForFinished(300));
    peer.terminate();
    QVERIFY(peer.waitForFinished(15000));
    QCOMPARE(peer.exitStatus(), QProcess::CrashExit);
    QCOMPARE(NamesStartingWith(winreg::RegistryFolder(), prefix).size(), qsizetype{3});
    QVERIFY(winreg::FindWindowByCaption(QStringLiteral("Norvika")).isEmpty());
    QCOMPARE(NamesStartingWith(winreg::RegistryFolder(), prefix), QStringList());
  }

  // Forty peers that connect and hang up as fast as they can, while
  // requests come by hand: the window's descriptors stay within a few dozen
  // of what it holds idle, every request sent whole is answered, and a
  // quit request in the crowd ends it.
  void aCrowdComingAndGoingIsServed() {
    QProcess peer;
    QVERIFY(StartPeer(peer));
    const QString socket = WaitForWindow(QStringLiteral("Norvika"));
    QVERIFY(!socket.isEmpty());
    QTest::qWait(200);
    const int idle = OpenDescriptors(peer.processId());
    QVERIFY(idle > 0);

    const QByteArray path = QFile::encodeName(socket);
    std::atomic<bool> stop{false};
    std::atomic<long> connections{0};
    std::vector<std::thread> crowd;
    for (int i = 0; i < 40; ++i)
      crowd.emplace_back([&] {
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
        for (int round = 0; round < 5000 && !stop; ++round) {
          // Waiting for room in the window's queue, but not for ever.
          const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
          timeval wait{1, 0};
          ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
          if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) ++connections;
          ::close(fd);
        }
      });

    // Two hundred requests at least, and as many more as it takes the
    // crowd to come and go a few thousand times.
    int most = idle, sent = 0, answered = 0;
    for (int i = 0; i < 200 || (connections < 4000 && i < 20000); ++i) {
      const QByteArray answer = AskByHand(socket, "QUIT\nNorvika - other\n");
      if (answer != "unsent") {
        ++sent;
        if (answer == "NO\n") ++answered;
      }
      most = std::max(most, OpenDescriptors(peer.processId()));
    }
    const bool quit = winreg::PostQuit(socket, QStringLiteral("Norvika"), 10000);
    stop = true;
    for (std::thread& t : crowd) t.join();

    QVERIFY2(connections >= 4000, qPrintable(QString::number(connections.load())));
    QVERIFY(sent > 0);
    QCOMPARE(answered, sent);
    QVERIFY2(most <= idle + 32, qPrintable(QStringLiteral("%1 open, %2 when idle").arg(most).arg(idle)));
    QVERIFY(quit);
    QVERIFY(peer.waitForFinished(10000));
    QCOMPARE(peer.exitCode(), 0);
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
