#pragma once
// Making sure that the six user paths name a usable user-entries folder
// before the user's entries are changed.
#include <functional>
#include <string>

// Asks the user for the folder in a mode ("NULL" or "INVALID"); true when a
// non-empty folder was confirmed, which is then in CustomFolder.
using AskFolderFn = std::function<bool(const std::string& mode)>;

// True at once when the user English index file exists. Otherwise the
// folder is the settings file's line (asked for in mode "NULL" when the line
// is empty, "INVALID" when its folder is missing); without a settings file,
// an installed copy takes its own "Data" folder and a copy on the medium
// asks in mode "NULL". On success the six paths name the folder; on a
// refusal or an error they are emptied or left as far as they got, and the
// result is false.
bool EnsureUserEntriesFolder(const std::string& appDir, const AskFolderFn& ask);
