#pragma once
// Removes the desktop entry GetDesktopFolder() + "/" + LinkName. Whether it
// was there, or could be removed, is nobody's concern: a missing entry is no
// error. Nothing is removed when the desktop folder is unknown.
#include <string>

void DeleteDesktopShortcut(const std::string& LinkName);
