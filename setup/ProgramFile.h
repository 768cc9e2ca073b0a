#pragma once
// The dictionary's program file in a program folder, and what its permission
// bits say about the copy that runs.
#include <string>

// The program file's name in the program folder.
inline constexpr const char* ProgramFileName = "Norvika";

// Whether the program file in the program folder marks an installed copy: it
// exists and its owner may write it. Decided on the mode bits, since root may
// write any file whatever its bits say. Missing or read-only: the
// distribution medium.
bool IsInstalledCopy(const std::string& appDir);
