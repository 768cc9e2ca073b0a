#pragma once
// What a folder's name says once its links are followed.
#include <filesystem>
#include <string>

// Where `path` leads once every link on it is followed (a missing tail taken
// as it is); empty when that cannot be told.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

// True when the folder's name, or the name it leads to through links, holds
// a line break (LF or CR). The settings file holds a folder as one line, so
// such a folder cannot be remembered: it would be read back as another one.
bool FolderNameHoldsLineBreak(const std::string& folder);
