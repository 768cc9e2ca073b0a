#include "launcher/DeleteDesktopShortcut.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/RegularFile.h"
#include "setup/DesktopEntry.h"
#include "setup/PelmarkLib.h"
#include "setup/ProgramFile.h"

namespace {

// A desktop entry is a few hundred bytes.
constexpr std::uint64_t MaxDesktopEntryBytes = 64 * 1024;

// Both absolute (an entry names its program by a full path, as the
// installation writes it) and the same file.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && a.front() == '/' && !b.empty() && b.front() == '/' && std::filesystem::equivalent(a, b, ec) &&
         !ec;
}

bool StartsCopyIn(const std::string& entry, const std::string& folder) {
  // The installation writes a plain file; a link there is someone else's.
  struct stat st {};
  if (::lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::string text;
  if (ReadRegularFile(entry, text, MaxDesktopEntryBytes) != RegularFileStatus::Ok) return false;
  DesktopEntryStart start;
  if (!ReadDesktopEntryStart(text, start)) return false;
  return SameFile(start.folder, folder) && SameFile(start.program, folder + "/" + ProgramFileName);
}

}  // namespace

void DeleteDesktopShortcut(const std::string& LinkName, const std::string& Folder) {
  const std::string desktop = GetDesktopFolder();
  if (desktop.empty() || LinkName.empty() || LinkName.find('/') != std::string::npos) return;
  const std::string entry = desktop + "/" + LinkName;
  if (StartsCopyIn(entry, Folder)) ::unlink(entry.c_str());
}
