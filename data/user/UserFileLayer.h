#pragma once
// The file operations the user-entry writers are made of, behind an interface
// so that tests can make any one of them fail or stop the writer between two
// of them as a crash would. Paths are the file system's own bytes.
#include <string>
#include <string_view>

class UserFileLayer {
 public:
  enum class ReadResult { Ok, Missing, Failed };

  virtual ~UserFileLayer() = default;
  // The whole file; Missing only when there is no such file.
  virtual ReadResult Read(const std::string& path, std::string& bytes) = 0;
  // Ok when the file is there, Missing when it is not, Failed when the
  // system cannot tell.
  virtual ReadResult Look(const std::string& path) = 0;
  // Creates or empties the file, writes every byte, flushes it to the disk
  // and closes it; false when any of these failed.
  virtual bool Write(const std::string& path, std::string_view bytes) = 0;
  // Replaces `to` by `from` in one step (both in one folder).
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // True when the file is gone afterwards, also when it never was there.
  virtual bool Remove(const std::string& path) = 0;
  // Flushes the folder's entries (creations, renames, removals) to the disk.
  virtual bool SyncFolder(const std::string& folder) = 0;
};

// The real files, through POSIX calls whose every result is checked.
UserFileLayer& SystemUserFiles();
