/*
 * Picks the folder of the user's entries and points the custom paths at it, or clears them when
 * none is confirmed. An existing custom index file settles it at once. Otherwise the settings
 * file's line, whether appDir is an installed copy, and the ask callback choose the folder, and
 * any exception gives false.
 */
#include "setup/UserEntriesFolder.h"

#include <filesystem>
#include <system_error>

#include "data/FileNames.h"
#include "setup/CustomPaths.h"
#include "setup/ProgramFile.h"
#include "setup/SettingsFile.h"

namespace fs = std::filesystem;

bool EnsureUserEntriesFolder(const std::string& appDir, const AskFolderFn& ask) {
  std::error_code ec;
  if (!CustomIndexFile.empty() && fs::is_regular_file(CustomIndexFile, ec)) return true;
  try {
    bool ok = false;
    std::string folder;
    if (!SettingsFile.empty() && fs::is_regular_file(SettingsFile, ec)) {
      const std::string line = ReadSettingsLine(SettingsFile);
      if (line.empty()) {
        // CustomFolder is read only after ask returns, so it holds whatever ask left there.
        ok = ask("NULL");
        folder = CustomFolder;
      } else if (fs::is_directory(line, ec)) {
        ok = true;
        folder = line;
      } else {
        ok = ask("INVALID");
        folder = CustomFolder;
      }
    } else if (!IsInstalledCopy(appDir)) {
      ok = ask("NULL");
      folder = CustomFolder;
    } else {
      ok = true;
      folder = appDir + DataFolderName;
    }
    if (ok)
      SetCustomPaths(folder);
    else
      ClearCustomPaths();
    return ok;
  } catch (...) {
    return false;
  }
}
