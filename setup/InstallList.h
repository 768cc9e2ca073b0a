#pragma once
// The installation list "content/fil.tbo", line by line: which folders of
// the content folder the installation makes and which files it copies into
// them. The installation and the uninstallation read it through the same
// rules, so the uninstallation removes exactly what the installation put
// there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The installation list, relative to the program folder.
inline constexpr const char* InstallListFile = "content/fil.tbo";
// A list of names of a few kilobytes; nothing near this is a list.
inline constexpr std::uint64_t MaxInstallListSize = 1 << 20;

// What one line of the list asks for. A path is relative to the content
// folder, in the file system's bytes, with neither empty nor "." parts.
struct InstallListItem {
  enum Kind {
    Nothing,  // an empty line
    Folder,   // a subfolder to make; the files after it lie in it
    File,     // a file to copy into the current subfolder
    Refused,  // a line naming a path outside the content folder, or none
  };
  Kind kind = Nothing;
  std::filesystem::path path;
};

// Reads the list's lines in order. A line ending in "\" (or "/") names the
// subfolder the next file lines lie in; any other line a file in it. A line
// naming an absolute path, a ".." part or a NUL byte is refused; so are the
// file lines under a refused subfolder, which would otherwise land in the
// wrong folder. A subfolder line that names no folder at all (a bare "\")
// is refused alone: the lines after it lie in the content folder itself,
// where such a line leads.
class InstallListParser {
 public:
  // One line as it stands in the file (Windows-1253, no line end).
  InstallListItem Next(std::string_view cp1253Line);

 private:
  std::filesystem::path folder_;
  bool folderRefused_ = false;
};

// The whole list: its folders and files in the order listed, each once.
struct InstallList {
  std::vector<std::filesystem::path> folders;
  std::vector<std::filesystem::path> files;
};

// The list's bytes, through the text-file line rules.
InstallList ParseInstallList(std::string_view bytes);

// The list file at `path`, read only when it is a plain file no larger than
// MaxInstallListSize. False when it cannot be read; `list` is then empty.
bool ReadInstallList(const std::filesystem::path& path, InstallList& list);
