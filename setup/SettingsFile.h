#pragma once
// The one-line settings file "Norvika.ini": its first line is the
// user-entries folder, in Windows-1253 (in the file system's own bytes when
// the code page cannot hold the folder's name), ended by CR LF. Nothing else is ever
// written or read. It lies in the configuration folder, or else in the home
// folder; SettingsFile (setup/CustomPaths.h) holds its path once known.
#include <climits>
#include <cstdint>
#include <string>

// The settings file's name with its leading separator.
inline constexpr const char* SettingsFileTail = "/Norvika.ini";

// The file holds one line, a folder's path: the longest path the system takes,
// its line end, and a few KB for what an editor may have added. A larger
// file is no settings file and is refused unread.
inline constexpr std::uint64_t MaxSettingsFileBytes = PATH_MAX + 4096;

// The first line of an existing settings file, as a path in the file
// system's bytes; empty for an empty file. It never names a folder other
// than the one written: when more follows the first line, a name with a
// line break written whole is taken whole when it is a folder, and a first
// line that ends in a lone CR or LF, which may be half a name, gives none.
// Throws when the file cannot be
// opened or read, and when it is no regular file or is larger than
// MaxSettingsFileBytes.
std::string ReadSettingsLine(const std::string& path);

// Rewrites the settings file with `Line` (a folder path in the file system's
// bytes); an empty Line keeps the file's old first line. A Line that holds a
// line break is not written: the file is left as it was. Creates the file in
// the configuration folder, or else in the home folder, when SettingsFile
// names none yet. Never throws; on an error the file stays as far as the
// writing got.
void WriteSettingsLine(const std::string& Line);

// The start-up choice of the user paths: the program folder's "Data" folder
// when the user description file is there (no settings file is looked for
// then); else the folder the settings file names, untested. Sets
// SettingsFile when the file is found. Throws when the settings file cannot
// be read, with the paths as far as they got.
void SetStartupUserPaths(const std::string& appDir);
// The folder SetStartupUserPaths would give the user files; empty when it
// would leave them as they are (or could not read the settings file).
// Changes nothing.
std::string StartupUserFolder(const std::string& appDir);
