#pragma once
// Removes the desktop entry GetDesktopFolder() + "/" + LinkName when it
// starts the dictionary copy in `Folder`: its Exec names that copy's program
// file and its Path that folder (the same files however the names are
// spelt). The desktop holds one entry of that name for whichever copy was
// installed last, and another copy's entry stays. Whether it was there, or
// could be removed, is nobody's concern: a missing entry is no error.
// Nothing is removed when the desktop folder is unknown, or when the entry
// is no plain file or cannot be read.
#include <string>

void DeleteDesktopShortcut(const std::string& LinkName, const std::string& Folder);
