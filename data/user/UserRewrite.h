#pragma once
// Putting a new set of user files in place so that no failure and no crash
// at any step loses an entry saved before, and an index never meets a
// description file it does not belong to.
//
// A rewrite writes the new files completely under their temporary names and
// flushes them; then it writes the commit record (the names of the files the
// set replaces, with each one's size and checksum) and flushes the folder; from that moment the new set counts
// as saved. Only then are the temporary files renamed over the old ones, one
// atomic rename each, and the record is removed. Until the record exists the
// old files are untouched; once it exists, whatever stopped the renames is
// finished by RecoverUserFiles, which every load and every rewrite runs first.
// The whole road of a rewrite holds the folder's lock, so that two running
// copies change the files one after the other.
#include <functional>
#include <memory>
#include <string>

#include "data/user/UserFileLayer.h"
#include "data/user/UserFiles.h"
#include "data/user/UserWriters.h"

struct UserFilesState {
  bool Consistent = false;  // the files under their own names belong together
  // And no commit record is left: a rewrite may start. Otherwise the record
  // is in the way of every rewrite until it can be finished or forgotten, or
  // the user removes it.
  bool Clean = false;
  // A commit record is there but cannot be read (a folder, a device, a file
  // the user may not read, or larger than a record can be).
  bool RecordUnreadable = false;
};

// Finishes an interrupted rewrite whose record was written and whose files
// are whole (sizes and checksums as the record holds them), or forgets one
// whose record never became complete or whose files are not whole; the old
// files then stay, and the temporary files go. A record that names no
// temporary file that is there, or that cannot be read while no temporary
// file is there, has nothing to put in place and goes as well.
UserFilesState RecoverUserFiles(UserFileLayer& fs, const UserFilePaths& paths);

// The recovery a load runs, under the folder's lock, whose wait `waiting` is
// told of; the caller keeps the
// lock until it has read the indexes, so that no other copy's renames fall
// in between. Lock is empty when it could not be had. InUse: another holder
// kept it for the whole wait; nothing was recovered, and the files are not
// Consistent for this load (another copy may be renaming them). With the lock
// and no record left, temporary files left from before go too.
struct UserFilesForLoad {
  UserFilesState State;
  std::unique_ptr<UserFolderLock> Lock;
  bool InUse = false;
};
UserFilesForLoad RecoverUserFilesForLoad(UserFileLayer& fs, const UserFilePaths& paths,
                                         const UserFolderWaitObserver& waiting = {});

// The three files as they are; Unreadable when one exists but cannot be
// read, BadFiles when one is no plain file or larger than its format allows.
UserWriteStatus ReadUserFiles(UserFileLayer& fs, const UserFilePaths& paths, UserFiles& files);

// Writes the files named in `changed` as described above. Saved once the
// commit record is on the disk, also when a rename after it failed (the next
// load finishes it); NotSaved with the old files in place otherwise.
UserWriteStatus CommitUserFiles(UserFileLayer& fs, const UserFilePaths& paths, const UserFiles& files,
                                unsigned changed);

// The whole road of one change, under the folder's lock: recover
// (UnfinishedSave when a record stays in the way), read, check the set
// (BadFiles, nothing touched, when it is damaged), change in memory, commit.
// InUse, nothing touched, when another holder kept the lock for the whole
// wait (which `waiting` is told of); LockFileRefused when the lock file is
// there but cannot be opened for a lock.
UserWriteStatus RewriteUserFiles(UserFileLayer& fs, const UserFilePaths& paths,
                                 const std::function<UserEdit(const UserFiles&)>& change,
                                 const UserFolderWaitObserver& waiting = {});
