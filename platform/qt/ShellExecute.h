#pragma once
// The desktop's default action: a document or a URL goes to the program the
// desktop opens it with, a program is started with its arguments. Each call
// answers as the shell does: a result above 32 is success, 32 or less a
// failure. Nothing waits for what was started.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <string>
#include <string_view>

class QObject;

namespace shell {

// Failure results, the shell's own numbers.
inline constexpr int FileNotFound = 2;
inline constexpr int AccessDenied = 5;
inline constexpr int NoAssociation = 31;
// What a successful call returns.
inline constexpr int Started = 33;

// What hands work over to the desktop. The desktop's own opener starts
// everything detached and cannot tell whether the opened file was there,
// which is why the calls below look first.
class Opener {
 public:
  virtual ~Opener() = default;
  // A URL to the desktop's opener (xdg-open on the PATH); false when there
  // is none or it cannot be started. When it says, soon after, that it
  // failed, `failedLater` is called from the event loop, unless `asker`
  // has gone by then.
  virtual bool OpenUrl(const QUrl& url, QObject* asker, std::function<void()> failedLater) = 0;
  // An absolute program path started directly, without a shell, in the
  // current folder; false when it cannot be started.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

// Puts another opener in place (tests record with one); nullptr brings the
// desktop's own back.
void SetOpener(Opener* opener);

// The file system's name of a path relative to the current folder.
std::string Absolute(std::string_view path);

// What is told of a document or URL that did not open: the failure's
// result. A failure known at once is told at once, within the call; one
// that the desktop's opener tells later is told from the event loop, and
// only while the asker of the call is there.
using Refused = std::function<void(int result)>;

// A document file, relative to the current folder. A missing file is
// FileNotFound without the opener being asked; NoAssociation when the
// opener could not open it. Returns what is known at once: the failure, or
// Started when the opener has it.
int OpenDocument(std::string_view path, QObject* asker, const Refused& refused);
// A URL with its scheme ("http:", "mailto:"), as a document is.
int OpenUrl(std::string_view url, QObject* asker, const Refused& refused);
// A program file, relative to the current folder, with its arguments each
// passed as one argument whatever it holds; the program inherits the
// current folder. FileNotFound when it is missing, AccessDenied when it is
// not an executable file.
int StartProgram(std::string_view path, const QStringList& arguments);

}  // namespace shell
