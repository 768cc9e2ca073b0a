#include "platform/qt/ShellExecute.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <string>

#include "platform/DetachedProcess.h"

namespace shell {
namespace {

// The desktop's opener hands its file or URL to the program that shows it
// and ends within moments; its status says whether that worked. Where the
// desktop has no opener service of its own it runs that program itself and
// ends with it: still running after this long, it has started it.
constexpr std::chrono::milliseconds OpenerAnswerTime{2000};

class DesktopOpener : public Opener {
 public:
  bool OpenUrl(const QUrl& url) override {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    // A local file goes by its file-system name, which every opener takes.
    const QByteArray target = url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded();
    return StartDetachedAndWait({QFile::encodeName(opener).toStdString(), target.toStdString()},
                                OpenerAnswerTime) != DetachedOutcome::Failed;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    // An empty working folder: the program starts in ours.
    return QProcess::startDetached(program, arguments, QString());
  }
};

DesktopOpener desktopOpener;
Opener* current = &desktopOpener;

QString Decoded(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

std::string Absolute(std::string_view path) {
  std::string p(path);
  if (!p.empty() && p.front() == '/') return p;
  return QFile::encodeName(QDir::currentPath()).toStdString() + "/" + p;
}

void SetOpener(Opener* opener) { current = opener ? opener : &desktopOpener; }

int OpenDocument(std::string_view path) {
  const std::string abs = Absolute(path);
  struct stat st {};
  if (path.empty() || ::stat(abs.c_str(), &st) != 0) return FileNotFound;
  return current->OpenUrl(QUrl::fromLocalFile(Decoded(abs))) ? Started : NoAssociation;
}

int OpenUrl(std::string_view url) {
  const QUrl u(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
  if (!u.isValid() || u.scheme().isEmpty()) return FileNotFound;
  return current->OpenUrl(u) ? Started : NoAssociation;
}

int StartProgram(std::string_view path, const QStringList& arguments) {
  const std::string abs = Absolute(path);
  struct stat st {};
  if (path.empty() || ::stat(abs.c_str(), &st) != 0) return FileNotFound;
  if (!S_ISREG(st.st_mode) || ::access(abs.c_str(), X_OK) != 0) return AccessDenied;
  return current->StartProgram(Decoded(abs), arguments) ? Started : FileNotFound;
}

}  // namespace shell
