#pragma once
// The user files one load of the entry tables read, held open for as long as
// the window shows those tables. The user's texts are read from the files
// held, so an offset of the tables never meets a description file that
// another running copy has written since: a rewrite replaces each file by a
// rename, and a file held open stays as it was. Whether the paths still name
// the files held (device, inode, size and times) tells whether the tables
// are out of date.
#include <string>

#include "data/user/UserFileLayer.h"
#include "data/user/UserFiles.h"
#include "platform/FileIdentity.h"
#include "platform/RegularFile.h"

// The three user files (English index, Greek index, description file) as
// their paths named them at one moment.
struct UserFilesIdentity {
  std::string Paths[3];
  FileIdentity Files[3];
  // Whether `paths` name these very files still (a file missing then is
  // missing still).
  bool Matches(const UserFilePaths& paths) const;
};

class UserFilesView {
 public:
  // No user-entries folder: no files.
  UserFilesView() = default;
  // Opens the three files of `paths` as they are now; the caller holds the
  // folder's lock, so that they are the files its load has just read.
  // `inUse`: the load found the lock held elsewhere and merged none of them;
  // `fs` then tells whether it still is.
  UserFilesView(const UserFilePaths& paths, bool inUse, UserFileLayer& fs = SystemUserFiles());
  UserFilesView(UserFilesView&&) = default;
  UserFilesView& operator=(UserFilesView&&) = default;

  // True while `paths` are the paths of this view and name the files it
  // holds; for a view whose files were in use elsewhere, only while they
  // still are.
  bool Current(const UserFilePaths& paths) const;
  const UserFilesIdentity& Identity() const { return identity_; }
  // The user description file held, or why it could not be opened.
  HeldRegularFile Descr() const { return {&files_[2], status_[2]}; }
  // The bytes of the three files held, as the writers take them (a file
  // that was missing is empty and not there); false when one that was there
  // could not be opened or read.
  bool Read(UserFiles& files) const;

 private:
  UserFilesIdentity identity_;
  RegularFile files_[3];
  UserFileLayer* fs_ = nullptr;
  RegularFileStatus status_[3] = {RegularFileStatus::Missing, RegularFileStatus::Missing,
                                  RegularFileStatus::Missing};
  bool inUse_ = false;
};
