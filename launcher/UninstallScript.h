#pragma once
// The uninstallation script: what it removes, in which order, and the checks
// that keep it from removing anything but an installed dictionary.
#include <string>
#include <string_view>

// The text in single quotes for /bin/sh: every "'" becomes '\'' , so no
// character of the text has a meaning to the shell.
std::string ShellQuote(std::string_view text);

// The installed folder of a program folder given as the presentation
// program's parameter: its trailing "/" cut, made absolute against the
// current folder (the script runs part of its lines from the desktop).
// Empty for an empty parameter or the root.
std::string InstalledFolder(const std::string& appDir);

// True when `folder` may be uninstalled: not empty, absolute, neither the
// root nor the home folder `home`, and holding the installed program file.
bool MayUninstall(const std::string& folder, const std::string& home);

// The script for /bin/sh that removes the installation in `folder` (D),
// changing to `desktop` (T) halfway, and finally removes itself, `script`
// (B). It checks D again when it runs and then does nothing but remove
// itself when D is no longer an installed dictionary. The "Data" folder is
// removed only when it is empty, so the user's own entries kept there stay.
std::string UninstallScriptText(const std::string& folder, const std::string& desktop, const std::string& script);

// The script's name on the desktop.
inline constexpr const char* UninstallScriptName = "uninst.sh";
