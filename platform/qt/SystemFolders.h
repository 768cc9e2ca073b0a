#pragma once
// The two system places the settings file is looked for in, and the folder
// the folder dialog's drive c stands for. Paths are the file system's own
// bytes, without a trailing "/".
#include <string>

// The per-user configuration folder ($XDG_CONFIG_HOME, normally ~/.config):
// where the program keeps what it remembers between runs.
std::string WindowsFolder();

// The user's home folder: drive c of the folder dialog and the second place
// of the settings file.
std::string SystemDriveRoot();
