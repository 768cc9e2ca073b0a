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
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/RegularFile.h"
#include "platform/WriteAll.h"

namespace winreg {
namespace {

constexpr const char* FolderName = "norvika-windows";
constexpr const char* CaptionSuffix = ".caption";
constexpr const char* SocketSuffix = ".sock";
constexpr const char* FolderSuffix = ".folder";
constexpr qint64 MaxRequest = 4096;
constexpr std::uint64_t MaxFolder = 16384;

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
  Registration(QWidget* window, const QString& base, const std::string& folder)
      : QObject(window), window_(window), base_(base) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(SocketPath());
    // The folder before the caption: a window found by its caption has it.
    ok_ = server_.listen(SocketPath()) && WriteRecord(FolderPath(), QByteArray::fromStdString(folder)) &&
          WriteCaption(window->windowTitle());
    connect(&server_, &QLocalServer::newConnection, this, &Registration::Accept);
    connect(window, &QWidget::windowTitleChanged, this, [this](const QString& t) { WriteCaption(t); });
  }
  ~Registration() override {
    server_.close();
    QFile::remove(CaptionPath());
    QFile::remove(FolderPath());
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
  QString FolderPath() const { return base_ + QLatin1String(FolderSuffix); }

  // The finder reads a record whole; writing it under another name and
  // renaming it into place means it never sees half of one. A record lives
  // only as long as the window, in the runtime folder, so it is not forced
  // to the disk: a sync there cost the start-up up to a tenth of a second on
  // a busy disk.
  static bool WriteRecord(const QString& target, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(target);
    const QByteArray fresh = path + "-new";
    ::unlink(fresh.constData());
    const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (::close(fd) != 0 || !written || ::rename(fresh.constData(), path.constData()) != 0) {
      ::unlink(fresh.constData());
      return false;
    }
    return true;
  }
  bool WriteCaption(const QString& caption) { return WriteRecord(CaptionPath(), caption.toUtf8()); }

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

bool RegisterWindow(QWidget* window, const std::string& folder) {
  if (!window) return false;
  const std::string dir = RegistryFolder();
  if (dir.empty()) return false;
  const QString base = QFile::decodeName(dir.c_str()) + QLatin1Char('/') +
                       QString::number(::getpid()) + QLatin1Char('-') + QString::number(++counter);
  auto* r = new Registration(window, base, folder);
  if (r->Ok()) return true;
  delete r;
  return false;
}

namespace {

// Two names of one folder: the same folder on disk, or, where either is
// gone, the same name but for a trailing "/".
bool SameFolder(std::string a, std::string b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  while (a.size() > 1 && a.back() == '/') a.pop_back();
  while (b.size() > 1 && b.back() == '/') b.pop_back();
  return !a.empty() && a == b;
}

QString FindWindow(const QString& caption, const std::string* folder) {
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
  const QString records = QFile::decodeName(dir.c_str()) + QLatin1Char('/');
  for (const QString& name : names) {
    const QString captionFile = records + name + QLatin1String(CaptionSuffix);
    const QString folderFile = records + name + QLatin1String(FolderSuffix);
    const QString socket = records + name + QLatin1String(SocketSuffix);
    if (ProcessGone(name)) {
      // A window whose program ended without tidying up.
      QFile::remove(captionFile);
      QFile::remove(folderFile);
      QFile::remove(socket);
      continue;
    }
    std::string shown;
    if (ReadRegularFile(QFile::encodeName(captionFile).toStdString(), shown, MaxRequest) != RegularFileStatus::Ok)
      continue;
    if (QString::fromUtf8(shown) != caption) continue;
    if (folder) {
      std::string from;
      if (ReadRegularFile(QFile::encodeName(folderFile).toStdString(), from, MaxFolder) != RegularFileStatus::Ok ||
          !SameFolder(from, *folder))
        continue;
    }
    return socket;
  }
  return {};
}

}  // namespace

QString FindWindowByCaption(const QString& caption) { return FindWindow(caption, nullptr); }

QString FindWindowByCaption(const QString& caption, const std::string& folder) {
  return FindWindow(caption, &folder);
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
