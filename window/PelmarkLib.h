#pragma once
// The makers' utility unit: the program folder and the description header,
// shared by the window and the data code that works for it.
#include <string>

// The program folder with a trailing "/": the current folder when the
// program started. Set once by the main window's creation.
extern std::string AppDir;
// "{" and the description file's RTF header; empty until it has been read.
extern std::string DescriptionHeader;

// The current folder, with "/" added when it does not end in one.
std::string GetAppDir();
