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

// True when `folder` may be uninstalled: not empty, absolute, not the root,
// holding neither the home folder `home` nor the desktop `desktop` (nor
// being one of them), and holding the installed program file beside the
// shipped data or the presentation program: what the installation leaves.
bool MayUninstall(const std::string& folder, const std::string& home, const std::string& desktop = {});

// The script for /bin/sh that removes the installation in `folder` (D),
// changing to `desktop` (T) halfway, and finally removes itself, `script`
// (B). It checks D again when it runs and then does nothing but remove
// itself when D is no longer an installed dictionary. The user's own entry
// files stay wherever they are kept: the "Data" folder is removed only when
// it is empty, and the content folder keeps them (with the folders that
// hold them) while everything else in it goes.
std::string UninstallScriptText(const std::string& folder, const std::string& desktop, const std::string& script);

// The script's name on the desktop.
inline constexpr const char* UninstallScriptName = "uninst.sh";
