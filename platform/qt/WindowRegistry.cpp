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
#include <list>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/RegularFile.h"
#include "platform/WriteAll.h"
#include "platform/qt/EndEveryLoop.h"

namespace winreg {
namespace {

constexpr const char* FolderName = "norvika-windows";
constexpr const char* CaptionSuffix = ".caption";
constexpr const char* SocketSuffix = ".sock";
constexpr const char* FolderSuffix = ".folder";
constexpr qint64 MaxRequest = 4096;
constexpr std::uint64_t MaxFolder = 16384;
constexpr qint64 MaxAnswer = 64;
// A request is one short write. A peer that has not sent a whole one this
// long after it connected is let go, and no more than this many are heard at
// once: a newcomer takes the slot of the one that has waited longest.
constexpr int RequestMs = 1000;
constexpr int MaxPeers = 8;
constexpr int Backlog = 16;
constexpr int AcceptAtOnce = 2 * Backlog;

// A folder of this user, not a link, that only this user may enter.
bool PrivateFolder(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
}

// `dir`, made when missing; empty unless it is then a private folder. One we
// have just made is given its mode whatever the umask took from it.
std::string MadePrivate(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0700) == 0) ::chmod(dir.c_str(), 0700);
  return PrivateFolder(dir) ? dir : std::string();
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

class Peer;
using Peers = std::list<Peer*>;

// One peer of a registered window: it reads one request, no longer than a
// request may be, answers it and hangs up. It holds its slot in `peers`, in
// the order of arrival, until then. Its socket is closed the moment it is
// done with, not when the object goes: a crowd of peers coming and going
// faster than the loop deletes objects must not run the window out of
// descriptors.
class Peer : public QObject {
 public:
  Peer(int fd, QObject* owner, QPointer<QWidget> window, Peers* peers)
      : QObject(owner), fd_(fd), window_(std::move(window)), peers_(peers) {
    slot_ = peers_->insert(peers_->end(), this);
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Peer::Hear);
    QTimer::singleShot(RequestMs, this, &Peer::LetGo);
  }
  ~Peer() override {
    delete notifier_;
    if (fd_ >= 0) ::close(fd_);
  }

  // Ends the conversation: the slot is given back and the socket closed;
  // the object goes once the event that got here is over.
  void Close() {
    if (closed_) return;
    closed_ = true;
    peers_->erase(slot_);
    notifier_->setEnabled(false);
    ::close(fd_);
    fd_ = -1;
    deleteLater();
  }

  // Lets a peer go whose request has not come whole. Reading is shut first:
  // from then on the peer's writes fail, so a request either came before,
  // and is answered now, or its sender learns that it was not heard. None
  // that was sent whole goes unanswered.
  void LetGo() {
    if (closed_) return;
    ::shutdown(fd_, SHUT_RD);
    Hear();
    Close();
  }

  // Reads what has come and answers a request that is whole.
  void Hear() {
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
    // modal loop inside it, and one begun later too.
    if (agree) app::EndEveryLoop(0);
  }

 private:
  int fd_;
  QPointer<QWidget> window_;
  Peers* peers_;
  Peers::iterator slot_;
  QSocketNotifier* notifier_ = nullptr;
  QByteArray got_;
  bool closed_ = false;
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
  Peers peers_;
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
    // So many at a time, then back to the loop: a crowd that keeps coming
    // never holds the window up, nor the deletion of those it let go.
    for (int taken = 0; taken < AcceptAtOnce; ++taken) {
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
      if (!PeerIsThisUser(fd)) {
        ::close(fd);
        continue;
      }
      // A request that has come whole by now is answered here and needs no
      // slot for long.
      (new Peer(fd, this, window_, &peers_))->Hear();
      if (peers_.size() <= MaxPeers) continue;
      // No slot free: those whose request has come whole meanwhile are
      // answered first, then the one that has waited longest is let go.
      for (Peer* p : Peers(peers_)) p->Hear();
      while (peers_.size() > MaxPeers) peers_.front()->LetGo();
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

// Where the desktop gives no runtime folder, the records lie in a folder of
// our own in the temporary folder: "norvika-<uid>" when that is a private
// folder of ours, which anyone could have made first; else one whose name
// mkdtemp has made, which nobody can, and which every copy finds by its
// pattern and by being ours.
std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp && tmp[0] == '/' ? tmp : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string OwnTempName() { return "norvika-" + std::to_string(::getuid()); }

// The made names of our own in `temp`, in order: each private.
std::vector<std::string> MadeTempFolders(const std::string& temp) {
  const std::string prefix = OwnTempName() + "-";
  std::vector<std::string> found;
  DIR* d = ::opendir(temp.c_str());
  if (!d) return found;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
    const std::string dir = temp + "/" + std::string(name);
    if (PrivateFolder(dir)) found.push_back(dir);
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

// The folders whose records a finder reads; none is made.
std::vector<std::string> FoldersToSearch() {
  std::vector<std::string> bases, dirs;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    bases.push_back(runtime);
  } else {
    const std::string temp = TempFolder(), own = temp + "/" + OwnTempName();
    if (PrivateFolder(own)) bases.push_back(own);
    for (std::string& made : MadeTempFolders(temp)) bases.push_back(std::move(made));
  }
  for (const std::string& base : bases)
    if (PrivateFolder(base + "/" + FolderName)) dirs.push_back(base + "/" + FolderName);
  return dirs;
}

}  // namespace

std::string RegistryFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return MadePrivate(std::string(runtime) + "/" + FolderName);
  const std::string temp = TempFolder();
  if (!MadePrivate(temp + "/" + OwnTempName()).empty())
    return MadePrivate(temp + "/" + OwnTempName() + "/" + FolderName);
  // Taken by someone else, or not as it must be: left as it is.
  for (const std::string& made : MadeTempFolders(temp)) {
    std::string dir = MadePrivate(made + "/" + FolderName);
    if (!dir.empty()) return dir;
  }
  std::string made = temp + "/" + OwnTempName() + "-XXXXXX";
  if (!::mkdtemp(made.data())) return {};
  ::chmod(made.c_str(), 0700);
  return MadePrivate(made + "/" + FolderName);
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

using Clock = std::chrono::steady_clock;

// How long a finder waits for a window's socket to take its connection,
// when the window has more waiting to be heard than its queue holds.
constexpr int AnswerMs = 1000;
// A connection or request refused for want of room is tried again after
// this pause.
constexpr int RetryMs = 5;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

void Pause(Clock::time_point deadline) { ::poll(nullptr, 0, std::min(RetryMs, MsLeft(deadline))); }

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
    Pause(deadline);
  }
}

// A socket of ours connected to the window at `socketPath`; -1 when none
// takes the connection by the deadline.
int ConnectTo(const QString& socketPath, Clock::time_point deadline) {
  sockaddr_un addr;
  if (!SocketAddress(QFile::encodeName(socketPath), addr)) return -1;
  const int fd = StreamSocket();
  if (fd < 0) return -1;
  if (Connect(fd, addr, deadline)) return fd;
  ::close(fd);
  return -1;
}

// Whether a window listens at `socketPath`. A record whose program ended
// without tidying up can outlive it, and its process id can belong to
// another process by now; only the socket tells a live window.
bool Answers(const QString& socketPath) {
  const int fd = ConnectTo(socketPath, Clock::now() + std::chrono::milliseconds(AnswerMs));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

QString FindWindowIn(const std::string& dir, const QString& caption, const std::string* folder) {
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
    // A record of an ended program whose process id lives again is passed
    // by and left: its files may be another window's by the time they
    // were removed, should one register under the same name meanwhile.
    if (!Answers(socket)) continue;
    return socket;
  }
  return {};
}

QString FindWindow(const QString& caption, const std::string* folder) {
  for (const std::string& dir : FoldersToSearch()) {
    QString socket = FindWindowIn(dir, caption, folder);
    if (!socket.isEmpty()) return socket;
  }
  return {};
}

}  // namespace

QString FindWindowByCaption(const QString& caption) { return FindWindow(caption, nullptr); }

QString FindWindowByCaption(const QString& caption, const std::string& folder) {
  return FindWindow(caption, &folder);
}

namespace {

enum class Sent { Whole, HungUp, Failed };

Sent Send(int fd, const QByteArray& bytes, Clock::time_point deadline) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return Sent::Failed;
    } else {
      return n < 0 && (errno == EPIPE || errno == ECONNRESET) ? Sent::HungUp : Sent::Failed;
    }
  }
  return Sent::Whole;
}

// The answer's first line and what came with it, no longer than an answer
// may be; what has come by the deadline, if not all. `hungUp` tells a peer
// that hung up from one that had not answered yet.
QByteArray Receive(int fd, Clock::time_point deadline, bool& hungUp) {
  QByteArray answer;
  hungUp = false;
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
      hungUp = true;
      break;
    }
  }
  return answer;
}

}  // namespace

bool PostQuit(const QString& socketPath, const QString& caption, int timeoutMs) {
  if (socketPath.isEmpty()) return false;
  const QByteArray request = Request(caption);
  // The window would hang up on it unheard.
  if (request.size() > MaxRequest) return false;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    const int fd = ConnectTo(socketPath, deadline);
    if (fd < 0) return false;
    const Sent sent = Send(fd, request, deadline);
    bool hungUp = false;
    const QByteArray answer = sent == Sent::Whole ? Receive(fd, deadline, hungUp) : QByteArray();
    ::close(fd);
    if (!answer.isEmpty()) return answer.startsWith("OK\n");
    // Let go unheard, in a crowd of others waiting to be heard: ask again
    // while there is time. A window that took the request and has not
    // answered it by the deadline is not asked again.
    if ((sent != Sent::HungUp && !hungUp) || MsLeft(deadline) == 0) return false;
    Pause(deadline);
  }
}

}  // namespace winreg
