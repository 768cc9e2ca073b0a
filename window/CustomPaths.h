#pragma once
// The paths of the user's own entry files and of the settings file, shared by
// the window, the entry writers and the settings code. Empty while unknown.
#include <string>

extern std::string SettingsFile;
extern std::string CustomFolder;
extern std::string CustomIndexFile;
extern std::string CustomGreekIndexFile;
extern std::string CustomDescrFile;
extern std::string TempIndexFile;
extern std::string TempGreekIndexFile;
extern std::string TempDescrFile;

// The six user-file paths in `folder`, always set together.
void SetCustomPaths(const std::string& folder);
// The user files in the program folder's "Data/" folder when the user
// description file is there; otherwise every path stays as it is.
// True when the folder held it.
bool SetCustomPathsFromProgramData(const std::string& appDir);
// The folder SetCustomPathsFromProgramData would take; empty when it would
// take none. Changes nothing.
std::string ProgramDataCustomFolder(const std::string& appDir);
