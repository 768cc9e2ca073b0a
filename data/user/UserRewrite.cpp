#include "data/user/UserRewrite.h"

#include <vector>

#include "data/FileNames.h"
#include "data/TextFile.h"

namespace {

constexpr const char* RecordEnd = "end";

struct Member {
  unsigned Bit;
  const char* Name;  // the file name the record carries
  const std::string UserFilePaths::*Source;
  const std::string UserFilePaths::*Temp;
  const std::string UserFiles::*Bytes;
};

const Member Members[] = {
    {ufIndex, CustomIndexFileName, &UserFilePaths::Index, &UserFilePaths::TempIndex, &UserFiles::Index},
    {ufGreekIndex, CustomGreekIndexFileName, &UserFilePaths::GreekIndex, &UserFilePaths::TempGreekIndex,
     &UserFiles::GreekIndex},
    {ufDescr, CustomDescrFileName, &UserFilePaths::Descr, &UserFilePaths::TempDescr, &UserFiles::Descr},
};

// The members a complete record names; false when it is not complete.
bool ParseRecord(std::string_view bytes, unsigned& members) {
  members = 0;
  TextLineCursor cursor(bytes);
  std::string_view line;
  bool ended = false;
  while (cursor.Next(line)) {
    if (ended) return false;
    if (line == RecordEnd) {
      ended = true;
      continue;
    }
    bool known = false;
    for (const Member& m : Members)
      if (line == m.Name && !(members & m.Bit)) {
        members |= m.Bit;
        known = true;
      }
    if (!known) return false;
  }
  return ended && members != 0;
}

// The renames of a committed set, then the record's removal.
UserFilesState Finish(UserFileLayer& fs, const UserFilePaths& p, unsigned members) {
  for (const Member& m : Members) {
    if (!(members & m.Bit)) continue;
    const std::string& temp = p.*m.Temp;
    // A temporary file that is gone was renamed already.
    const UserFileLayer::ReadResult there = fs.Look(temp);
    if (there == UserFileLayer::ReadResult::Failed) return {false, false};
    if (there == UserFileLayer::ReadResult::Ok && !fs.Rename(temp, p.*m.Source)) return {false, false};
  }
  // The record goes only once the renames are on the disk.
  if (!fs.SyncFolder(p.Folder())) return {true, false};
  if (!fs.Remove(p.CommitRecord())) return {true, false};
  fs.SyncFolder(p.Folder());
  return {true, true};
}

}  // namespace

UserFilesState RecoverUserFiles(UserFileLayer& fs, const UserFilePaths& paths) {
  std::string record;
  switch (fs.Read(paths.CommitRecord(), record)) {
    case UserFileLayer::ReadResult::Missing:
      return {true, true};
    case UserFileLayer::ReadResult::Failed:
      return {false, false};
    case UserFileLayer::ReadResult::Ok:
      break;
  }
  unsigned members = 0;
  if (!ParseRecord(record, members)) {
    // Stopped while the record was written: the old files are the saved ones.
    return {true, fs.Remove(paths.CommitRecord())};
  }
  return Finish(fs, paths, members);
}

UserWriteStatus ReadUserFiles(UserFileLayer& fs, const UserFilePaths& paths, UserFiles& files) {
  files = UserFiles{};
  struct {
    const std::string& path;
    std::string& bytes;
    bool& present;
  } reads[] = {{paths.Index, files.Index, files.HasIndex},
               {paths.GreekIndex, files.GreekIndex, files.HasGreekIndex},
               {paths.Descr, files.Descr, files.HasDescr}};
  for (auto& r : reads) {
    switch (fs.Read(r.path, r.bytes)) {
      case UserFileLayer::ReadResult::Ok:
        r.present = true;
        break;
      case UserFileLayer::ReadResult::Missing:
        r.bytes.clear();
        r.present = false;
        break;
      case UserFileLayer::ReadResult::Failed:
        return UserWriteStatus::NotSaved;
    }
  }
  return UserWriteStatus::Saved;
}

UserWriteStatus CommitUserFiles(UserFileLayer& fs, const UserFilePaths& paths, const UserFiles& files,
                                unsigned changed) {
  std::string record;
  // Before the record the temporary files are nothing; a half-written one
  // is not left to fill the disk.
  const auto dropTemps = [&] {
    for (const Member& m : Members)
      if (changed & m.Bit) fs.Remove(paths.*m.Temp);
    return UserWriteStatus::NotSaved;
  };
  for (const Member& m : Members) {
    if (!(changed & m.Bit)) continue;
    if (!fs.Write(paths.*m.Temp, files.*m.Bytes)) return dropTemps();
    record += m.Name;
    record += "\r\n";
  }
  if (record.empty()) return UserWriteStatus::Saved;
  record += RecordEnd;
  record += "\r\n";
  const std::string folder = paths.Folder();
  if (!fs.SyncFolder(folder)) return dropTemps();
  if (!fs.Write(paths.CommitRecord(), record) || !fs.SyncFolder(folder)) {
    // Taken back, the old files stay the saved ones; a record that cannot be
    // taken back commits the set, which the renames below then put in place.
    if (fs.Remove(paths.CommitRecord())) return dropTemps();
  }
  Finish(fs, paths, changed);
  return UserWriteStatus::Saved;
}

UserWriteStatus RewriteUserFiles(UserFileLayer& fs, const UserFilePaths& paths,
                                 const std::function<UserEdit(const UserFiles&)>& change) {
  try {
    if (!RecoverUserFiles(fs, paths).Clean) return UserWriteStatus::NotSaved;
    UserFiles files;
    if (ReadUserFiles(fs, paths, files) != UserWriteStatus::Saved) return UserWriteStatus::NotSaved;
    const UserEdit edit = change(files);
    if (edit.Status != UserWriteStatus::Saved) return edit.Status;
    return CommitUserFiles(fs, paths, edit.Files, edit.Changed);
  } catch (...) {
    // No memory for the new files: nothing was replaced.
    return UserWriteStatus::NotSaved;
  }
}
