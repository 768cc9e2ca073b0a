#pragma once
// Copying the dictionary from its distribution medium into a folder on the
// hard disk: the program file (made writable, which marks an installed
// copy), the three shipped data files and the content files that
// "content/fil.tbo" lists, then the desktop shortcut and the settings line.
#include <cstdint>
#include <string>

// The installation list, relative to the program folder.
inline constexpr const char* InstallListFile = "content/fil.tbo";
// The list names the content files, one a line: a megabyte holds a few
// hundred names even at the longest path the system takes, and far more
// than any distribution carries. A larger list is refused unread.
inline constexpr std::uint64_t MaxInstallListBytes = std::uint64_t{1} << 20;
// The content folder, on the medium and in the installation alike.
inline constexpr const char* ContentFolderName = "content";

// Installs from the program folder `appDir` (ending in "/") into the existing
// folder `dir`. Nothing already there is overwritten, and nothing is copied
// or created outside `dir`. A list line naming a path outside "content" (an
// absolute path, a ".." part, a link leading out) is refused as a failed
// step. Returns false when a step failed and its target is not there
// afterwards. Throws when an error stops the installation: the list cannot
// be read (it is no regular file, or larger than MaxInstallListBytes), or the desktop shortcut cannot be written (the settings line is
// then left as it was).
bool RunInstallation(const std::string& appDir, const std::string& dir);

// The copying part alone (no shortcut, no settings line).
bool CopyInstallationFiles(const std::string& appDir, const std::string& dir);
