#pragma once
// Copying the dictionary from its distribution medium into a folder on the
// hard disk: the program file (made writable, which marks an installed
// copy), the three shipped data files and the content files that
// "content/fil.tbo" lists, then the desktop shortcut and the settings line.
#include <string>

#include "setup/InstallList.h"

// The content folder, on the medium and in the installation alike.
inline constexpr const char* ContentFolderName = "content";

// Whether the dictionary can be installed into the folder `dir`: its name,
// and the name of the folder it leads to once links are followed, are UTF-8
// and hold no line break, and it is no ReservedFolder (the root, the home
// folder, a folder holding either the home folder or the desktop).
// A desktop entry is UTF-8 text, so no entry can start a program in a folder
// whose name is not, and the installed copy could not hand its folder on to
// the presentation program either (the desktop and Qt read names as UTF-8).
// The settings file holds the folder as one line, which a line break would
// split. A reserved folder would get the installation's files among the
// user's own, and the uninstallation would refuse it.
bool InstallableFolder(const std::string& dir);

// Installs from the program folder `appDir` (ending in "/") into the existing
// folder `dir`. A folder that is not InstallableFolder is refused at once:
// false, with nothing copied and neither the shortcut nor the settings line
// written. Nothing already there is overwritten, and nothing is copied
// or created outside `dir`. A list line naming a path outside "content" (an
// absolute path, a ".." part, a link leading out), or a subfolder line that
// names none (a bare "\"), is refused as a failed step (InstallList.h).
// A step is done only when its target is a plain file afterwards (a folder
// or link of that name is none), the program file also one its owner may
// run. Returns false when a step was not done. The shortcut and the
// settings line are written once the program and the shipped data files
// are in place, also when a content step failed; without them nothing
// names the folder.
// Throws when an error stops the installation: the list cannot
// be read, or the desktop shortcut cannot be written (the settings line is
// then left as it was).
bool RunInstallation(const std::string& appDir, const std::string& dir);

// The copying part alone (no shortcut, no settings line).
bool CopyInstallationFiles(const std::string& appDir, const std::string& dir);
