#include "setup/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/TextFile.h"
#include "platform/Cp1253.h"
#include "platform/RegularFile.h"
#include "platform/WriteAll.h"
#include "platform/qt/SystemFolders.h"
#include "setup/CustomPaths.h"

namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// The first line as it is stored (Windows-1253).
std::string ReadFirstLineRaw(const std::string& path) {
  TextFileReader r;
  if (!r.Open(path, MaxSettingsFileBytes))
    throw std::runtime_error(std::string("the settings file cannot be read: ") + RegularFileStatusText(r.Status()));
  std::string line;
  if (!r.ReadLine(line)) line.clear();
  return line;
}

// The settings file's first place: the configuration folder, made when it is
// not there yet, as a desktop makes it on first use.
std::string FirstPlace() {
  const std::string w = WindowsFolder();
  if (w.empty()) return {};
  std::error_code ec;
  fs::create_directories(w, ec);
  return w + SettingsFileTail;
}

// The settings file opened for writing, made when it is not there; -1 unless
// it is a regular file. The open does not wait: a FIFO in its place would
// hold it until something read from it.
int OpenForWriting(const std::string& path) {
  if (path.empty()) return -1;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool CreateEmpty(const std::string& path) {
  const int fd = OpenForWriting(path);
  if (fd < 0) return false;
  ::close(fd);
  return FileExists(path);
}

// The line that names a folder. The file holds Windows-1253, but a folder
// whose name the code page cannot hold (a Latin letter with an accent, say)
// is kept in the file system's own bytes: its Windows-1253 form would name
// another folder.
std::string LineOfFolder(const std::string& folder) {
  const std::string line = cp1253::FromUtf8(folder);
  return cp1253::ToUtf8(line) == folder ? line : folder;
}

// The folder a line names: its Windows-1253 reading, unless that names
// nothing and the line's own bytes name something on the disk.
std::string FolderOfLine(const std::string& line) {
  const std::string folder = cp1253::ToUtf8(line);
  if (folder == line) return folder;
  std::error_code ec;
  if (!fs::exists(folder, ec) && fs::exists(line, ec)) return line;
  return folder;
}

}  // namespace

std::string ReadSettingsLine(const std::string& path) { return FolderOfLine(ReadFirstLineRaw(path)); }

void WriteSettingsLine(const std::string& Line) {
  try {
    std::string old;
    if (FileExists(SettingsFile)) {
      old = ReadFirstLineRaw(SettingsFile);
    } else {
      SettingsFile = FirstPlace();
      bool made = false;
      try {
        made = CreateEmpty(SettingsFile);
      } catch (...) {
      }
      if (!made) SettingsFile = SystemDriveRoot() + SettingsFileTail;
    }
    const std::string line = !Line.empty() ? LineOfFolder(Line) : old;
    const int fd = OpenForWriting(SettingsFile);
    if (fd < 0) return;
    if (::ftruncate(fd, 0) == 0 && !line.empty()) WriteAll(fd, line + "\r\n");
    ::close(fd);
  } catch (...) {
  }
}

namespace {
// The settings file the start-up uses: the first of its two places that
// holds one, else the one already known.
std::string StartupSettingsFile() {
  const std::string w = WindowsFolder();
  if (!w.empty() && FileExists(w + SettingsFileTail)) return w + SettingsFileTail;
  if (FileExists(SystemDriveRoot() + SettingsFileTail)) return SystemDriveRoot() + SettingsFileTail;
  return SettingsFile;
}
}  // namespace

void SetStartupUserPaths(const std::string& appDir) {
  if (SetCustomPathsFromProgramData(appDir)) return;
  SettingsFile = StartupSettingsFile();
  if (!FileExists(SettingsFile)) return;
  const std::string folder = ReadSettingsLine(SettingsFile);
  if (!folder.empty()) SetCustomPaths(folder);
}

std::string StartupUserFolder(const std::string& appDir) {
  try {
    const std::string data = ProgramDataCustomFolder(appDir);
    if (!data.empty()) return data;
    const std::string settings = StartupSettingsFile();
    return FileExists(settings) ? ReadSettingsLine(settings) : std::string();
  } catch (...) {
    return {};
  }
}
