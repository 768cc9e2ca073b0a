#include "platform/qt/WindowRegistry.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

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
constexpr qint64 MaxAnswer = 64;
// A peer that connects and then says nothing is let go after this long, and
// no more than this many are heard at once: a request is one short write.
constexpr int IdleMs = 10000;
constexpr int MaxPeers = 8;
constexpr int Backlog = 16;

// A folder of this user, not a link, that nobody else may enter.
bool PrivateFolder(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool PeerIsThisUser(int fd) {
  if (fd < 0) return false;
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
}

QByteArray Request(const QString& caption) { return "QUIT\n" + caption.toUtf8() + "\n"; }

// The address of a socket file; false for a name the address cannot hold
// whole (a shortened one would be another file).
bool SocketAddress(const QByteArray& path, sockaddr_un& addr) {
  addr = {};
  addr.sun_family = AF_UNIX;
  if (path.isEmpty() || path.contains('\0') || static_cast<size_t>(path.size()) >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
  return true;
}

int StreamSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// A listening socket at `path`, open to this user only; -1 when it cannot
// be made. A socket file left there by a program that ended without tidying
// up is replaced.
int Listen(const QByteArray& path) {
  sockaddr_un addr;
  if (!SocketAddress(path, addr)) return -1;
  const int fd = StreamSocket();
  if (fd < 0) return -1;
  ::unlink(path.constData());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  if (::chmod(path.constData(), S_IRWXU) != 0 || ::listen(fd, Backlog) != 0) {
    ::close(fd);
    ::unlink(path.constData());
    return -1;
  }
  return fd;
}

// One peer of a registered window: it reads one request, no longer than a
// request may be, answers it and hangs up.
class Peer : public QObject {
 public:
  Peer(int fd, QObject* owner, QPointer<QWidget> window, int* open)
      : QObject(owner), fd_(fd), window_(std::move(window)), open_(open) {
    ++*open_;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Peer::Readable);
    QTimer::singleShot(IdleMs, this, &Peer::Close);
  }
  ~Peer() override {
    delete notifier_;
    ::close(fd_);
  }

 private:
  int fd_;
  QPointer<QWidget> window_;
  int* open_;
  QSocketNotifier* notifier_ = nullptr;
  QByteArray got_;
  bool closed_ = false;

  // Ends the conversation; the peer goes once the event that got here is over.
  void Close() {
    if (closed_) return;
    closed_ = true;
    --*open_;
    notifier_->setEnabled(false);
    deleteLater();
  }

  void Readable() {
    if (closed_) return;
    bool ended = false;
    char chunk[MaxRequest + 1];
    for (;;) {
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n > 0) {
        got_.append(chunk, n);
        if (got_.size() > MaxRequest) return Close();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      ended = true;  // hung up, or the socket failed
      break;
    }
    if (got_.count('\n') < 2) {
      if (ended) Close();
      return;  // else the rest is on its way
    }
    const bool agree = window_ && got_ == Request(window_->windowTitle());
    (void)!::send(fd_, agree ? "OK\n" : "NO\n", 3, MSG_NOSIGNAL | MSG_DONTWAIT);
    Close();
    // As a quit message does: the message loop ends, and with it every
    // modal loop inside it.
    if (agree) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  }
};

// One registered window: its caption file and its socket, removed with it.
class Registration : public QObject {
 public:
  Registration(QWidget* window, const QString& base, const std::string& folder)
      : QObject(window), window_(window), base_(base) {
    listenFd_ = Listen(QFile::encodeName(SocketPath()));
    // The folder before the caption: a window found by its caption has it.
    ok_ = listenFd_ >= 0 && WriteRecord(FolderPath(), QByteArray::fromStdString(folder)) &&
          WriteCaption(window->windowTitle());
    if (listenFd_ >= 0) {
      listening_ = new QSocketNotifier(static_cast<qintptr>(listenFd_), QSocketNotifier::Read, this);
      connect(listening_, &QSocketNotifier::activated, this, &Registration::Accept);
    }
    connect(window, &QWidget::windowTitleChanged, this, [this](const QString& t) { WriteCaption(t); });
  }
  ~Registration() override {
    delete listening_;
    if (listenFd_ >= 0) ::close(listenFd_);
    QFile::remove(CaptionPath());
    QFile::remove(FolderPath());
    if (listenFd_ >= 0) QFile::remove(SocketPath());
  }
  bool Ok() const { return ok_; }

 private:
  QPointer<QWidget> window_;
  QString base_;
  int listenFd_ = -1;
  QSocketNotifier* listening_ = nullptr;
  int open_ = 0;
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
    for (;;) {
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
          // Out of descriptors or memory: the waiting peer would wake us
          // again at once, so listen again a little later.
          listening_->setEnabled(false);
          QTimer::singleShot(100, this, [this] { listening_->setEnabled(true); });
        }
        return;
      }
      if (!PeerIsThisUser(fd) || open_ >= MaxPeers) {
        ::close(fd);
        continue;
      }
      new Peer(fd, this, window_, &open_);
    }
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

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on `fd` until `deadline`; false when it did not come.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MsLeft(deadline));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

bool Connect(int fd, const sockaddr_un& addr, Clock::time_point deadline) {
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EINPROGRESS) {
      int err = 0;
      socklen_t len = sizeof err;
      return WaitFor(fd, POLLOUT, deadline) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    // A full queue of peers waiting to be heard: try again shortly.
    if (errno != EAGAIN || MsLeft(deadline) == 0) return false;
    ::poll(nullptr, 0, std::min(10, MsLeft(deadline)));
  }
}

bool Send(int fd, const QByteArray& bytes, Clock::time_point deadline) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The answer's first line and what came with it, no longer than an answer
// may be; what has come by the deadline, if not all.
QByteArray Receive(int fd, Clock::time_point deadline) {
  QByteArray answer;
  char chunk[MaxAnswer];
  while (!answer.contains('\n') && answer.size() < MaxAnswer) {
    const ssize_t n = ::recv(fd, chunk, static_cast<size_t>(MaxAnswer - answer.size()), 0);
    if (n > 0) {
      answer.append(chunk, n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLIN, deadline)) break;
    } else {
      break;  // hung up
    }
  }
  return answer;
}

}  // namespace

bool PostQuit(const QString& socketPath, const QString& caption, int timeoutMs) {
  if (socketPath.isEmpty()) return false;
  sockaddr_un addr;
  if (!SocketAddress(QFile::encodeName(socketPath), addr)) return false;
  const int fd = StreamSocket();
  if (fd < 0) return false;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  const bool agreed = Connect(fd, addr, deadline) && Send(fd, Request(caption), deadline) &&
                      Receive(fd, deadline).startsWith("OK\n");
  ::close(fd);
  return agreed;
}

}  // namespace winreg
