#include "platform/qt/WindowRegistry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/WriteAll.h"

namespace winreg {
namespace {

constexpr const char* FolderName = "norvika-windows";
constexpr const char* CaptionSuffix = ".caption";
constexpr const char* SocketSuffix = ".sock";
constexpr qint64 MaxRequest = 4096;

// A folder of this user, not a link, that nobody else may enter.
bool PrivateFolder(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool PeerIsThisUser(QLocalSocket* socket) {
  const int fd = static_cast<int>(socket->socketDescriptor());
  if (fd < 0) return false;
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
}

QByteArray Request(const QString& caption) { return "QUIT\n" + caption.toUtf8() + "\n"; }

// One registered window: its caption file and its socket, removed with it.
class Registration : public QObject {
 public:
  Registration(QWidget* window, const QString& base) : QObject(window), window_(window), base_(base) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(SocketPath());
    ok_ = server_.listen(SocketPath()) && WriteCaption(window->windowTitle());
    connect(&server_, &QLocalServer::newConnection, this, &Registration::Accept);
    connect(window, &QWidget::windowTitleChanged, this, [this](const QString& t) { WriteCaption(t); });
  }
  ~Registration() override {
    server_.close();
    QFile::remove(CaptionPath());
    QFile::remove(SocketPath());
  }
  bool Ok() const { return ok_; }

 private:
  QPointer<QWidget> window_;
  QString base_;
  QLocalServer server_;
  bool ok_ = false;

  QString SocketPath() const { return base_ + QLatin1String(SocketSuffix); }
  QString CaptionPath() const { return base_ + QLatin1String(CaptionSuffix); }

  // The finder reads the caption file whole; writing it under another name
  // and renaming it into place means it never sees half a caption. The file
  // lives only as long as the window, in the runtime folder, so it is not
  // forced to the disk: a sync there cost the start-up up to a tenth of a
  // second on a busy disk.
  bool WriteCaption(const QString& caption) {
    const QByteArray path = QFile::encodeName(CaptionPath());
    const QByteArray fresh = path + "-new";
    const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const QByteArray bytes = caption.toUtf8();
    const bool written = WriteAll(fd, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (::close(fd) != 0 || !written || ::rename(fresh.constData(), path.constData()) != 0) {
      ::unlink(fresh.constData());
      return false;
    }
    return true;
  }

  void Accept() {
    while (QLocalSocket* s = server_.nextPendingConnection()) {
      if (!PeerIsThisUser(s)) {
        s->abort();
        s->deleteLater();
        continue;
      }
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, this, [this, s] { Answer(s); });
      if (s->bytesAvailable() > 0) Answer(s);
    }
  }

  void Answer(QLocalSocket* s) {
    if (s->bytesAvailable() > MaxRequest) {
      s->abort();
      return;
    }
    const QByteArray got = s->peek(MaxRequest);
    if (got.count('\n') < 2) return;  // the rest is on its way
    s->readAll();
    const bool agree = window_ && got == Request(window_->windowTitle());
    s->write(agree ? "OK\n" : "NO\n");
    s->flush();
    s->disconnectFromServer();
    // As a quit message does: the message loop ends, and with it every
    // modal loop inside it.
    if (agree) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  }
};

int counter = 0;

bool ProcessGone(const QString& recordName) {
  const int dash = recordName.indexOf(QLatin1Char('-'));
  bool ok = false;
  const long pid = recordName.left(dash).toLong(&ok);
  if (!ok || pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string RegistryFolder() {
  std::string base;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    base = runtime;
  } else {
    // No runtime folder: one of our own under /tmp, held to the same rules.
    base = "/tmp/norvika-" + std::to_string(::getuid());
    ::mkdir(base.c_str(), 0700);
    if (!PrivateFolder(base)) return {};
  }
  const std::string dir = base + "/" + FolderName;
  ::mkdir(dir.c_str(), 0700);
  return PrivateFolder(dir) ? dir : std::string();
}

bool RegisterWindow(QWidget* window) {
  if (!window) return false;
  const std::string dir = RegistryFolder();
  if (dir.empty()) return false;
  const QString base = QFile::decodeName(dir.c_str()) + QLatin1Char('/') +
                       QString::number(::getpid()) + QLatin1Char('-') + QString::number(++counter);
  auto* r = new Registration(window, base);
  if (r->Ok()) return true;
  delete r;
  return false;
}

QString FindWindowByCaption(const QString& caption) {
  const std::string dir = RegistryFolder();
  if (dir.empty()) return {};
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  QStringList names;
  while (dirent* e = ::readdir(d)) {
    const QString name = QFile::decodeName(e->d_name);
    if (name.endsWith(QLatin1String(CaptionSuffix))) names << name.chopped(static_cast<int>(strlen(CaptionSuffix)));
  }
  ::closedir(d);
  names.sort();
  const QString folder = QFile::decodeName(dir.c_str()) + QLatin1Char('/');
  for (const QString& name : names) {
    QFile f(folder + name + QLatin1String(CaptionSuffix));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString shown = QString::fromUtf8(f.read(MaxRequest));
    f.close();
    const QString socket = folder + name + QLatin1String(SocketSuffix);
    if (ProcessGone(name)) {
      // A window whose program ended without tidying up.
      QFile::remove(f.fileName());
      QFile::remove(socket);
      continue;
    }
    if (shown == caption) return socket;
  }
  return {};
}

bool PostQuit(const QString& socketPath, const QString& caption, int timeoutMs) {
  if (socketPath.isEmpty()) return false;
  QLocalSocket s;
  s.connectToServer(socketPath);
  if (!s.waitForConnected(timeoutMs)) return false;
  s.write(Request(caption));
  if (!s.waitForBytesWritten(timeoutMs)) return false;
  QByteArray answer;
  while (!answer.contains('\n')) {
    if (!s.waitForReadyRead(timeoutMs)) break;
    answer += s.readAll();
  }
  return answer.startsWith("OK\n");
}

}  // namespace winreg
