// The uninstallation of an installed dictionary: the question, the desktop
// entry, the script on the desktop, the request to the running dictionary to
// quit, the script started on its own, and the program's end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "launcher/ConfirmUninstallFormU.h"
#include "launcher/DeleteDesktopShortcut.h"
#include "launcher/EntryFormU.h"
#include "launcher/UninstallScript.h"
#include "platform/Cp1253.h"
#include "platform/DetachedProcess.h"
#include "platform/WriteAll.h"
#include "platform/qt/ApplicationTerminate.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/WindowRegistry.h"
#include "setup/InstallList.h"
#include "setup/PelmarkLib.h"

namespace {
constexpr const char* ProductTitle = "Norvika";

void Fail() { throw std::runtime_error("uninstallation"); }

// A file of its own, made anew: an old file (or a link) of that name goes
// first, so nothing is written through a link someone left there.
void WriteScript(const std::string& path, const std::string& text) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (fd < 0) Fail();
  if (!WriteAll(fd, text)) {
    ::close(fd);
    Fail();
  }
  if (::close(fd) != 0) Fail();
}

void ShowProblem() { ShowMessage(cp1253::FromUtf8("Η διαδικασία απεγκατάστασης παρουσίασε προβλήματα")); }
}  // namespace

void TEntryForm::UninstallLabelClick() {
  std::unique_ptr<TConfirmUninstallForm> dialog;
  try {
    dialog = std::make_unique<TConfirmUninstallForm>();
    const int result = dialog->ShowModal();
    activateWindow();
    setFocus();
    if (result == mrOk) {
      try {
        const std::string folder = InstalledFolder(AppDir);
        const char* home = std::getenv("HOME");
        // Only a folder that holds an installed dictionary is removed.
        const std::string desktop = GetDesktopFolder();
        if (desktop.empty() || desktop.front() != '/') Fail();
        if (!MayUninstall(folder, home ? home : "", desktop)) Fail();
        // Only what the installed copy's list names is removed of the
        // content folder; a list that cannot be read removes none of it.
        InstallList list;
        const bool listRead = ReadInstallList(folder + "/" + InstallListFile, list);
        DeleteDesktopShortcut(DesktopShortcutName, folder);
        const std::string script = desktop + "/" + UninstallScriptName;
        WriteScript(script, UninstallScriptText(folder, desktop, script, listRead ? &list : nullptr));
        // Another copy (the medium's) may run under the same caption: only
        // the one whose program folder goes is asked to quit.
        const QString caption = QString::fromUtf8(ProductTitle);
        const QString window = winreg::FindWindowByCaption(caption, folder);
        if (!window.isEmpty()) winreg::PostQuit(window, caption);
        // Not started, nothing is removed: say so rather than end as if it were done.
        if (StartDetached({"/bin/sh", script}) < 0) {
          ::unlink(script.c_str());
          Fail();
        }
        if (!listRead) ShowProblem();
        app::Terminate();
      } catch (...) {
        ShowProblem();
      }
    }
  } catch (...) {
    dialog.reset();
    if (!AppDir.empty()) (void)!::chdir(AppDir.c_str());
    ShowProblem();
    return;
  }
  dialog.reset();
  if (!AppDir.empty()) (void)!::chdir(AppDir.c_str());
}
