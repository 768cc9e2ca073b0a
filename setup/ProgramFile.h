#pragma once
// The dictionary's program file in a program folder, and what its permission
// bits say about the copy that runs.
#include <string>

// The program file's name in the program folder.
inline constexpr const char* ProgramFileName = "Norvika";

// A regular file in its own right: a link, even to a regular file, is none.
bool IsPlainFile(const std::string& path);

// A plain file (as above) that its owner may run: what an installed program
// file must be.
bool IsProgramFile(const std::string& path);

// Whether the program file in the program folder marks an installed copy: it
// is a plain file and its owner may write it. Decided on the mode bits, since
// root may write any file whatever its bits say. Missing, read-only or a
// link: the distribution medium, or nothing the installation made.
bool IsInstalledCopy(const std::string& appDir);
