#include "platform/qt/ShellExecute.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <string>
#include <utility>

#include "platform/DetachedProcess.h"
#include "platform/qt/DetachedWatch.h"

namespace shell {
namespace {

// The desktop's opener hands its file or URL to the program that shows it
// and ends within moments; its status says whether that worked. Where the
// desktop has no opener service of its own it runs that program itself and
// ends with it: still running after this long, it has started it. Its end
// is watched from the event loop, so the window goes on meanwhile.
constexpr std::chrono::milliseconds OpenerAnswerTime{2000};

class DesktopOpener : public Opener {
 public:
  bool OpenUrl(const QUrl& url, QObject* asker, std::function<void()> failedLater) override {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    // A local file goes by its file-system name, which every opener takes.
    const QByteArray target = url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded();
    const int watch = StartDetachedWatched({QFile::encodeName(opener).toStdString(), target.toStdString()});
    if (watch < 0) return false;
    DetachedWatch::Watch(watch, OpenerAnswerTime, asker, std::move(failedLater));
    return true;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    // An empty working folder: the program starts in ours.
    return QProcess::startDetached(program, arguments, QString());
  }
};

DesktopOpener desktopOpener;
Opener* current = &desktopOpener;

QString Decoded(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

int Refuse(const Refused& refused, int result) {
  if (refused) refused(result);
  return result;
}

int HandOver(const QUrl& url, QObject* asker, const Refused& refused) {
  // Told from the event loop, where nothing would catch what it throws.
  auto later = [refused] {
    try {
      if (refused) refused(NoAssociation);
    } catch (...) {
    }
  };
  return current->OpenUrl(url, asker, later) ? Started : Refuse(refused, NoAssociation);
}

}  // namespace

std::string Absolute(std::string_view path) {
  std::string p(path);
  if (!p.empty() && p.front() == '/') return p;
  return QFile::encodeName(QDir::currentPath()).toStdString() + "/" + p;
}

void SetOpener(Opener* opener) { current = opener ? opener : &desktopOpener; }

int OpenDocument(std::string_view path, QObject* asker, const Refused& refused) {
  const std::string abs = Absolute(path);
  struct stat st {};
  if (path.empty() || ::stat(abs.c_str(), &st) != 0) return Refuse(refused, FileNotFound);
  return HandOver(QUrl::fromLocalFile(Decoded(abs)), asker, refused);
}

int OpenUrl(std::string_view url, QObject* asker, const Refused& refused) {
  const QUrl u(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
  if (!u.isValid() || u.scheme().isEmpty()) return Refuse(refused, FileNotFound);
  return HandOver(u, asker, refused);
}

int StartProgram(std::string_view path, const QStringList& arguments) {
  const std::string abs = Absolute(path);
  struct stat st {};
  if (path.empty() || ::stat(abs.c_str(), &st) != 0) return FileNotFound;
  if (!S_ISREG(st.st_mode) || ::access(abs.c_str(), X_OK) != 0) return AccessDenied;
  return current->StartProgram(Decoded(abs), arguments) ? Started : FileNotFound;
}

}  // namespace shell
