#pragma once
// The paths of the user's own entry files and of the settings file, shared by
// the window, the entry writers and the settings code. Empty while unknown;
// a set path may name a file that does not exist yet.
#include <string>

// The settings file's full path; empty until it is found or created.
extern std::string SettingsFile;
// The folder last confirmed in the folder dialog.
extern std::string CustomFolder;
extern std::string CustomIndexFile;
extern std::string CustomGreekIndexFile;
extern std::string CustomDescrFile;
extern std::string TempIndexFile;
extern std::string TempGreekIndexFile;
extern std::string TempDescrFile;

// The six user-file paths in `folder`, always set together; the folder is
// used unchanged (one ending in "/" gives a doubled "/").
void SetCustomPaths(const std::string& folder);
// Empties all six.
void ClearCustomPaths();
// The user files in the program folder's "Data" folder when the user
// description file is there; otherwise every path stays as it is.
// True when the folder held it.
bool SetCustomPathsFromProgramData(const std::string& appDir);
// The folder SetCustomPathsFromProgramData would take; empty when it would
// take none. Changes nothing.
std::string ProgramDataCustomFolder(const std::string& appDir);
