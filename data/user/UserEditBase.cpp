/*
 * Builds the base an editor starts from and checks whether the current files still carry it.
 */
#include "data/user/UserEditBase.h"

bool UserEditBase::Holds(const UserFilePaths& paths, const UserFiles& files) const {
  if (Files.Matches(paths)) return true;
  return Entry && StillStoredAs(files, *Entry);
}

UserEditBase EditBaseIn(const UserFilesView& view, char kind, uint16_t number) {
  UserEditBase base;
  base.Files = view.Identity();
  UserFiles held;
  // A failed read leaves Entry empty, so Holds accepts only identical files.
  if (view.Read(held)) base.Entry = FindStoredUserEntry(held, kind, number);
  return base;
}
