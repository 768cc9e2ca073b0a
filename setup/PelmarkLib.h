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

// The installed dictionary's desktop entry in the desktop folder.
inline constexpr const char* DesktopShortcutName = "Norvika.desktop";

// Creates or overwrites the desktop entry GetDesktopFolder() + "/" + LinkName
// (a freedesktop desktop entry, marked executable) that starts Target, with
// Arguments as its one argument when not empty, in the folder WorkingDir.
// The desktop folder is made when it is missing. Throws std::runtime_error
// when the entry cannot be written, so the installation can end without
// success.
void CreateDesktopShortcut(const std::string& Target, const std::string& Arguments,
                           const std::string& WorkingDir, const std::string& LinkName);
