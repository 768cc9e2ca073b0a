#include "setup/Installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "data/FileNames.h"
#include "data/TextFile.h"
#include "platform/RegularFile.h"
#include "platform/Utf8.h"
#include "platform/WriteAll.h"
#include "setup/FolderNames.h"
#include "setup/InstallList.h"
#include "setup/PelmarkLib.h"
#include "setup/ProgramFile.h"
#include "setup/ReservedFolder.h"
#include "setup/SettingsFile.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

bool Within(const fs::path& canonicalPath, const fs::path& canonicalRoot) {
  auto r = canonicalRoot.begin(), p = canonicalPath.begin();
  for (; r != canonicalRoot.end(); ++r, ++p)
    if (p == canonicalPath.end() || *p != *r) return false;
  return true;
}

class Installer {
 public:
  Installer(const std::string& appDir, const std::string& dir) : appDir_(appDir), dir_(dir) {
    dirResolved_ = ResolvedPath(dir_);
    contentResolved_ = ResolvedPath(appDir_ + ContentFolderName);
  }

  // The target lies inside the installation folder once its folder's links
  // are followed; the target itself is never followed.
  bool TargetInside(const fs::path& target) const {
    const fs::path parent = ResolvedPath(target.parent_path());
    return !dirResolved_.empty() && !parent.empty() && Within(parent, dirResolved_);
  }

  // A copy that never overwrites: a step fails only when its target is not
  // a plain file afterwards. A folder, a link or a pipe of the target's name
  // is none, and the copy went nowhere.
  bool CopyStep(const fs::path& source, const fs::path& target) {
    if (!TargetInside(target)) return false;
    return CopyNew(source, target) || IsPlainFile(target.native());
  }

  bool FolderStep(const fs::path& folder) {
    if (!TargetInside(folder)) return false;
    std::error_code ec;
    fs::create_directory(folder, ec);  // one level only
    return fs::is_directory(folder, ec) && TargetInside(folder / ".");
  }

  // Whether every step was done; `startable` tells whether the program and
  // the shipped data are in place, so the installed dictionary can start.
  bool Run(bool& startable) {
    const fs::path program = Target(ProgramFileName);
    const bool copied = CopyStep(appDir_ + ProgramFileName, program);
    MakeWritable(program);
    // The desktop entry starts it: it must be one that can be run.
    startable = copied && IsProgramFile(program.native());
    bool ok = FolderStep(Target(ContentFolderName));
    for (const char* f : {MainIndexFileName, MainGreekIndexFileName, MainDescrFileName})
      startable &= CopyStep(appDir_ + f, Target(f));
    const fs::path list = appDir_ + InstallListFile;
    if (Exists(list)) ok &= ListedFiles(list);
    return startable && ok;
  }

 private:
  std::string appDir_, dir_;
  fs::path dirResolved_, contentResolved_;

  fs::path Target(const std::string& relative) const { return fs::path(dir_ + "/" + relative); }

  bool ListedFiles(const fs::path& list) {
    // Read only as a plain file: opening a pipe would wait forever.
    TextFileReader r;
    if (!r.Open(list, MaxInstallListSize))
      throw std::runtime_error(std::string("the installation list cannot be read: ") +
                               RegularFileStatusText(r.Status()));
    bool ok = true;
    InstallListParser parser;
    std::string line;
    while (r.ReadLine(line)) {
      const InstallListItem item = parser.Next(line);
      if (item.kind == InstallListItem::Nothing) continue;
      if (item.kind == InstallListItem::Refused) {
        ok = false;
        continue;
      }
      if (item.kind == InstallListItem::Folder) {
        ok &= FolderStep(Target(ContentFolderName) / item.path);
        continue;
      }
      const fs::path source = fs::path(appDir_ + ContentFolderName) / item.path;
      const fs::path sourceResolved = ResolvedPath(source);
      if (contentResolved_.empty() || sourceResolved.empty() || !Within(sourceResolved, contentResolved_)) {
        ok = false;
        continue;
      }
      ok &= CopyStep(source, Target(ContentFolderName) / item.path);
    }
    return ok;
  }

  // Copies into a new file only; a partial copy is removed again. Only a
  // plain file is a source: opening waits for nothing (a pipe on the medium
  // would hold the installation forever) and anything else is refused.
  static bool CopyNew(const fs::path& source, const fs::path& target) {
    RegularFile file;
    if (file.Open(source) != RegularFileStatus::Ok) return false;
    const int in = file.Fd();
    struct stat st {};
    if (::fstat(in, &st) != 0) return false;
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return false;
    bool good = true;
    char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(in, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      good = n > 0 && WriteAll(out, std::string_view(buf, static_cast<size_t>(n)));
      if (!good) break;
    }
    good = good && ::fchmod(out, st.st_mode & 0777) == 0;
    good = (::close(out) == 0) && good;
    if (!good) ::unlink(target.c_str());
    return good;
  }

  // The copy of a program file from a read-only medium is read-only; the
  // installed copy's owner may write it.
  static void MakeWritable(const fs::path& program) {
    struct stat st {};
    if (::lstat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    ::chmod(program.c_str(), (st.st_mode & 07777) | S_IWUSR);
  }
};

}  // namespace

bool InstallableFolder(const std::string& dir) {
  // The installed program takes its folder from the system with every link
  // followed, so that name too must be one it can hand on.
  return !dir.empty() && IsUtf8(dir) && IsUtf8(ResolvedPath(dir).native()) && !FolderNameHoldsLineBreak(dir) &&
         !ReservedFolder(dir);
}

bool CopyInstallationFiles(const std::string& appDir, const std::string& dir) {
  bool startable = false;
  return Installer(appDir, dir).Run(startable);
}

bool RunInstallation(const std::string& appDir, const std::string& dir) {
  if (!InstallableFolder(dir)) return false;
  bool startable = false;
  const bool done = Installer(appDir, dir).Run(startable);
  // A desktop entry or a settings line pointing into a folder without a
  // dictionary that can start would start nothing, or hide the entries the
  // user kept in the folder remembered before. A content file that failed
  // leaves a dictionary that starts: it is named, and the failure said.
  if (!startable) return false;
  CreateDesktopShortcut(dir + "/" + ProgramFileName, "", dir, DesktopShortcutName);
  WriteSettingsLine(dir);
  return done;
}
