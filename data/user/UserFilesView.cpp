#include "data/user/UserFilesView.h"

#include "data/FileSizeLimits.h"

namespace {

const std::string* PathsOf(const UserFilePaths& p, int k) {
  const std::string* all[3] = {&p.Index, &p.GreekIndex, &p.Descr};
  return all[k];
}

}  // namespace

bool UserFilesIdentity::Matches(const UserFilePaths& paths) const {
  for (int k = 0; k < 3; ++k)
    if (*PathsOf(paths, k) != Paths[k] || IdentifyFile(Paths[k]) != Files[k]) return false;
  return true;
}

UserFilesView::UserFilesView(const UserFilePaths& paths, bool inUse, UserFileLayer& fs) : fs_(&fs), inUse_(inUse) {
  const std::uint64_t limits[3] = {MaxIndexFileBytes, MaxIndexFileBytes, MaxDescriptionFileBytes};
  for (int k = 0; k < 3; ++k) {
    identity_.Paths[k] = *PathsOf(paths, k);
    status_[k] =
        identity_.Paths[k].empty() ? RegularFileStatus::Missing : files_[k].Open(identity_.Paths[k], limits[k]);
    // A file held is named by what it is, not by what its name leads to now.
    identity_.Files[k] =
        files_[k].IsOpen() ? IdentifyOpenFile(files_[k].Fd()) : IdentifyFile(identity_.Paths[k]);
  }
}

bool UserFilesView::Current(const UserFilePaths& paths) const {
  if (!identity_.Matches(paths)) return false;
  return !inUse_ || !fs_->LockFree(paths);
}

bool UserFilesView::Read(UserFiles& files) const {
  files = UserFiles{};
  std::string* bytes[3] = {&files.Index, &files.GreekIndex, &files.Descr};
  bool* present[3] = {&files.HasIndex, &files.HasGreekIndex, &files.HasDescr};
  for (int k = 0; k < 3; ++k) {
    if (status_[k] == RegularFileStatus::Missing) continue;
    // A file held is never rewritten in place by a save, which puts new
    // files in by rename: the size it was opened with is its size.
    if (status_[k] != RegularFileStatus::Ok || !files_[k].ReadAt(0, files_[k].Size(), *bytes[k])) return false;
    *present[k] = true;
  }
  return true;
}
