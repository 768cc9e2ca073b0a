#pragma once
// Putting a new set of user files in place so that no failure and no crash
// at any step loses an entry saved before, and an index never meets a
// description file it does not belong to.
//
// A rewrite writes the new files completely under their temporary names and
// flushes them; then it writes the commit record (the names of the files the
// set replaces) and flushes the folder; from that moment the new set counts
// as saved. Only then are the temporary files renamed over the old ones, one
// atomic rename each, and the record is removed. Until the record exists the
// old files are untouched; once it exists, whatever stopped the renames is
// finished by RecoverUserFiles, which every load and every rewrite runs first.
#include <functional>
#include <string>

#include "data/user/UserFileLayer.h"
#include "data/user/UserFiles.h"
#include "data/user/UserWriters.h"

struct UserFilesState {
  bool Consistent = false;  // the files under their own names belong together
  bool Clean = false;       // and no commit record is left: a rewrite may start
};

// Finishes an interrupted rewrite whose record was written, or forgets one
// whose record never became complete (its temporary files are then left for
// the next rewrite to overwrite).
UserFilesState RecoverUserFiles(UserFileLayer& fs, const UserFilePaths& paths);

// The three files as they are; NotSaved when one exists but cannot be read.
UserWriteStatus ReadUserFiles(UserFileLayer& fs, const UserFilePaths& paths, UserFiles& files);

// Writes the files named in `changed` as described above. Saved once the
// commit record is on the disk, also when a rename after it failed (the next
// load finishes it); NotSaved with the old files in place otherwise.
UserWriteStatus CommitUserFiles(UserFileLayer& fs, const UserFilePaths& paths, const UserFiles& files,
                                unsigned changed);

// The whole road of one change: recover, read, change in memory, commit.
UserWriteStatus RewriteUserFiles(UserFileLayer& fs, const UserFilePaths& paths,
                                 const std::function<UserEdit(const UserFiles&)>& change);
