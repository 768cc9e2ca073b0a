#pragma once
// What a change made in the entry editor rests on: the user files the
// window's tables came from when the editor opened, and the entry it changes
// as those files stored it. Another running copy may save while the editor
// is open; the change is still written when that save left this entry as it
// was, and never over an entry that is no longer the one the editor showed.
#include <cstdint>
#include <optional>

#include "data/user/UserFiles.h"
#include "data/user/UserFilesView.h"
#include "data/user/UserWriters.h"

struct UserEditBase {
  UserFilesIdentity Files;
  // Nothing when the files held could not be read: then only the very same
  // files may take the change.
  std::optional<StoredUserEntry> Entry;

  // Whether a change made from this base may be written over `files`, the
  // files as `paths` name them now (read under the folder's lock): the files
  // it came from still, or others that store its entry as it was stored.
  bool Holds(const UserFilePaths& paths, const UserFiles& files) const;
};

// The base of an editor opened on entry `number` of `kind` (as
// FindStoredUserEntry takes them) of the tables `view` holds the files of.
UserEditBase EditBaseIn(const UserFilesView& view, char kind, uint16_t number);
