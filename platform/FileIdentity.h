#pragma once
// What tells one file's contents from another's without reading them: the
// file itself (device and inode) and its size and times. A file replaced by
// a rename is another file; one written in place has other times.
#include <filesystem>

struct FileIdentity {
  bool Exists = false;
  unsigned long long Device = 0, Inode = 0, Size = 0;
  long long ModifiedNs = 0, ChangedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The file `path` names now, through a link as opening it would; an empty
// path, or a file that cannot be looked at, is none.
FileIdentity IdentifyFile(const std::filesystem::path& path);
// The file an open descriptor stands for, whatever its name leads to now.
FileIdentity IdentifyOpenFile(int fd);
