#pragma once
// The uninstallation script: what it removes, in which order, and the checks
// that keep it from removing anything but what the installation put there.
#include <string>
#include <string_view>

#include "setup/InstallList.h"

// The text in single quotes for /bin/sh: every "'" becomes '\'' , so no
// character of the text has a meaning to the shell.
std::string ShellQuote(std::string_view text);

// The installed folder of a program folder given as the presentation
// program's parameter: its trailing "/" cut, made absolute against the
// current folder (the script runs part of its lines from the desktop).
// Empty for an empty parameter or the root.
std::string InstalledFolder(const std::string& appDir);

// True when `folder` may be uninstalled: absolute, its own path with no link
// in its place or on the way to it, no ReservedFolder (the root, the home
// folder `home`, nor a folder holding it or the desktop `desktop`), and
// holding what the installation leaves: an installed program file, the three
// shipped data files and the presentation program, each a plain file.
bool MayUninstall(const std::string& folder, const std::string& home, const std::string& desktop = {});

// The script for /bin/sh that removes the installation in `folder` (D),
// changing to `desktop` (T) halfway, and finally removes itself, `script`
// (B). It checks D as MayUninstall does when it runs and then does nothing
// but remove itself when D is no longer an installed dictionary. It removes
// the program file, the shipped data and the content files that `content`
// (the installed copy's list) names, then each listed folder, "content",
// "Data" and D only when empty; the user files' lock file (templock.tbo)
// goes from "Data" or D where it is all that folder still holds. Nothing is
// removed through a link: a name
// whose folder on the way is a link is left, and a file that is a link goes
// as a link. Without `content` no content file is removed.
std::string UninstallScriptText(const std::string& folder, const std::string& desktop, const std::string& script,
                                const InstallList* content);

// The script's name on the desktop.
inline constexpr const char* UninstallScriptName = "uninst.sh";
