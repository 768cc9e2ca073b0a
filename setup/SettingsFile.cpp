#include "setup/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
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

// The line as it is stored (Windows-1253): the file's first line. A name
// with a line break, written whole by a hand or another program, comes
// back over several lines, and its first line alone would name another
// folder. So when anything follows the first line's end: the text up to
// its last line end, when that is a folder (the name written whole); else
// the first line when it ends in CR LF, as this program ends its line (the
// rest is what an editor added); else none, since a lone CR or LF there
// may cut a name in two.
std::string StoredLine(const std::string& path) {
  std::string text;
  const RegularFileStatus status = ReadRegularFile(path, text, MaxSettingsFileBytes);
  if (status != RegularFileStatus::Ok)
    throw std::runtime_error(std::string("the settings file cannot be read: ") + RegularFileStatusText(status));
  text.erase(std::min(text.find('\x1a'), text.size()));  // Ctrl-Z ends a text file
  const size_t end = text.find_first_of("\r\n");
  if (end == std::string::npos) return text;
  const bool crlf = text.compare(end, 2, "\r\n") == 0;
  if (end + (crlf ? 2 : 1) == text.size()) return text.substr(0, end);
  std::string whole = text;
  if (whole.size() >= 2 && whole.compare(whole.size() - 2, 2, "\r\n") == 0)
    whole.resize(whole.size() - 2);
  else if (whole.back() == '\n' || whole.back() == '\r')
    whole.pop_back();
  if (IsFolder(FolderOfLine(whole))) return whole;
  return crlf ? text.substr(0, end) : std::string();
}

}  // namespace

std::string ReadSettingsLine(const std::string& path) { return FolderOfLine(StoredLine(path)); }

void WriteSettingsLine(const std::string& Line) {
  // A line break would split the line, and the file would name another
  // folder: such a line is not written at all.
  if (HoldsLineBreak(Line)) return;
  try {
    std::string old;
    if (FileExists(SettingsFile)) {
      old = StoredLine(SettingsFile);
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
    // An old line that holds one (a name kept whole) stays as it is.
    if (HoldsLineBreak(line)) return;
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
