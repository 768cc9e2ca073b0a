#pragma once
// The makers' utility unit: the program folder, the description header and
// the desktop folder, shared by the dictionary, its installation and the
// presentation program.
#include <string>

// The program folder with a trailing "/": the current folder when the
// program started. Set once by the main window's creation.
extern std::string AppDir;
// "{" and the description file's RTF header; empty until it has been read.
extern std::string DescriptionHeader;

// The current folder, with "/" added when it does not end in one.
std::string GetAppDir();

// The current user's desktop folder (the XDG desktop folder), without a
// trailing "/". Empty when the desktop cannot tell.
std::string GetDesktopFolder();

// Creates or overwrites the desktop entry GetDesktopFolder() + "/" + LinkName
// that starts Target with Arguments in the folder WorkingDir. Throws on
// failure, so the installation can end without success.
void CreateDesktopShortcut(const std::string& Target, const std::string& Arguments,
                           const std::string& WorkingDir, const std::string& LinkName);
