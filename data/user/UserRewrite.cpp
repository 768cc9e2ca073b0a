#include "data/user/UserRewrite.h"

#include <array>
#include <cstdint>
#include <cstdio>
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
  std::string UserFiles::*Bytes;
  bool UserFiles::*Present;
  std::uint64_t MaxSize;
};

const Member Members[] = {
    {ufIndex, CustomIndexFileName, &UserFilePaths::Index, &UserFilePaths::TempIndex, &UserFiles::Index,
     &UserFiles::HasIndex, MaxUserIndexFileBytes},
    {ufGreekIndex, CustomGreekIndexFileName, &UserFilePaths::GreekIndex, &UserFilePaths::TempGreekIndex,
     &UserFiles::GreekIndex, &UserFiles::HasGreekIndex, MaxUserIndexFileBytes},
    {ufDescr, CustomDescrFileName, &UserFilePaths::Descr, &UserFilePaths::TempDescr, &UserFiles::Descr,
     &UserFiles::HasDescr, MaxUserDescrFileBytes},
};
constexpr size_t MemberCount = sizeof Members / sizeof Members[0];

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// A record line: the file's name, its size in bytes and its checksum, so
// that a temporary file cut short or changed after the record was written is
// never put in place. Records of earlier versions hold the name alone.
std::string RecordLine(const char* name, std::string_view bytes) {
  char tail[40];
  std::snprintf(tail, sizeof tail, " %llu %08X", static_cast<unsigned long long>(bytes.size()),
                static_cast<unsigned>(Crc32(bytes)));
  return std::string(name) + tail + "\r\n";
}

struct Record {
  unsigned Members = 0;
  bool Checked[MemberCount] = {};
  std::uint64_t Size[MemberCount] = {};
  std::uint32_t Crc[MemberCount] = {};
};

bool ParseSizeAndCrc(std::string_view rest, std::uint64_t& size, std::uint32_t& crc) {
  const size_t blank = rest.find(' ');
  if (blank == 0 || blank == std::string_view::npos || blank > 12 || rest.size() - blank - 1 != 8) return false;
  size = 0;
  for (const char c : rest.substr(0, blank)) {
    if (c < '0' || c > '9') return false;
    size = size * 10 + static_cast<std::uint64_t>(c - '0');
  }
  crc = 0;
  for (const char c : rest.substr(blank + 1)) {
    unsigned v;
    if (c >= '0' && c <= '9')
      v = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
      v = static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
    crc = crc << 4 | v;
  }
  return true;
}

// The members a complete record names; false when it is not complete.
bool ParseRecord(std::string_view bytes, Record& record) {
  record = Record{};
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
    for (size_t i = 0; i < MemberCount; ++i) {
      const Member& m = Members[i];
      const std::string_view name(m.Name);
      if ((record.Members & m.Bit) || line.substr(0, name.size()) != name) continue;
      const std::string_view rest = line.substr(name.size());
      if (rest.empty()) {
        known = true;
      } else if (rest[0] == ' ' && ParseSizeAndCrc(rest.substr(1), record.Size[i], record.Crc[i])) {
        record.Checked[i] = known = true;
      }
      if (known) record.Members |= m.Bit;
      break;
    }
    if (!known) return false;
  }
  return ended && record.Members != 0;
}

// Gives up a set that cannot be put in place: the old files stay the saved
// ones, and the set's temporary files go.
UserFilesState Forget(UserFileLayer& fs, const UserFilePaths& p) {
  if (!fs.Remove(p.CommitRecord())) return {true, false};
  for (const Member& m : Members) fs.Remove(p.*m.Temp);
  fs.SyncFolder(p.Folder());
  return {true, true};
}

enum class Verdict { Whole, NotWhole, Unknown };

// Whether the files the record names are those that were written: by size
// and checksum; for a record of an earlier version, by the set they make
// holding together exactly as a writer leaves it.
Verdict Verify(UserFileLayer& fs, const UserFilePaths& p, const Record& record) {
  UserFiles set;
  bool legacy = false;
  for (size_t i = 0; i < MemberCount; ++i) {
    const Member& m = Members[i];
    const bool member = record.Members & m.Bit;
    std::string& bytes = set.*m.Bytes;
    // A member whose temporary file is gone was renamed already.
    UserFileLayer::ReadResult r =
        member ? fs.Read(p.*m.Temp, bytes, m.MaxSize) : UserFileLayer::ReadResult::Missing;
    if (r == UserFileLayer::ReadResult::Missing) r = fs.Read(p.*m.Source, bytes, m.MaxSize);
    // A file that may be whole but cannot be read now is left for a later
    // load; one that is no plain file or too large is not what was written.
    if (r == UserFileLayer::ReadResult::Failed) return Verdict::Unknown;
    if (r == UserFileLayer::ReadResult::Refused) return Verdict::NotWhole;
    set.*m.Present = r == UserFileLayer::ReadResult::Ok;
    if (!member) continue;
    if (!record.Checked[i]) {
      legacy = true;
      continue;
    }
    if (r != UserFileLayer::ReadResult::Ok || bytes.size() != record.Size[i] || Crc32(bytes) != record.Crc[i])
      return Verdict::NotWhole;
  }
  if (legacy && CheckUserFiles(set) != UserSetCheck::Sound) return Verdict::NotWhole;
  return Verdict::Whole;
}

// Whether none of the temporary files `members` names is there: a record
// then has nothing left to put in place, whatever it holds.
bool NoTemporaryFile(UserFileLayer& fs, const UserFilePaths& p, unsigned members) {
  for (const Member& m : Members)
    if ((members & m.Bit) && fs.Look(p.*m.Temp) != UserFileLayer::ReadResult::Missing) return false;
  return true;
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
  switch (fs.Read(paths.CommitRecord(), record, MaxCommitRecordBytes)) {
    case UserFileLayer::ReadResult::Missing:
      return {true, true};
    case UserFileLayer::ReadResult::Failed:
    case UserFileLayer::ReadResult::Refused: {
      UserFilesState s;
      s.RecordUnreadable = true;
      // Garbage like any record that does not read, when no temporary file
      // is there to put in place: the old files are the saved ones.
      if (NoTemporaryFile(fs, paths, ufIndex | ufGreekIndex | ufDescr)) {
        s.Consistent = true;
        s.Clean = fs.Remove(paths.CommitRecord());
      }
      return s;
    }
    case UserFileLayer::ReadResult::Ok:
      break;
  }
  Record parsed;
  // Stopped while the record was written, or after the renames: the files
  // in place are the saved ones.
  if (!ParseRecord(record, parsed) || NoTemporaryFile(fs, paths, parsed.Members))
    return {true, fs.Remove(paths.CommitRecord())};
  switch (Verify(fs, paths, parsed)) {
    case Verdict::Whole:
      return Finish(fs, paths, parsed.Members);
    case Verdict::NotWhole:
      return Forget(fs, paths);
    case Verdict::Unknown:
      break;
  }
  return {false, false};
}

UserFilesForLoad RecoverUserFilesForLoad(UserFileLayer& fs, const UserFilePaths& paths,
                                         const UserFolderWaitObserver& waiting) {
  UserFilesForLoad out;
  UserFolderLockDenial denial = UserFolderLockDenial::None;
  out.Lock = fs.Lock(paths, denial, waiting);
  out.InUse = denial == UserFolderLockDenial::InUse;
  if (out.InUse) return out;
  // Without the lock (a folder the user may not write to) nothing can be
  // renamed either, and the recovery says so.
  out.State = RecoverUserFiles(fs, paths);
  // Temporary files a rewrite left before its record (a crash, a full disk)
  // go at the start, not only at the next save; never without the lock,
  // which another copy's rewrite writing them holds.
  if (out.Lock && out.State.Clean)
    for (const Member& m : Members) fs.Remove(paths.*m.Temp);
  return out;
}

UserWriteStatus ReadUserFiles(UserFileLayer& fs, const UserFilePaths& paths, UserFiles& files) {
  files = UserFiles{};
  for (const Member& m : Members) {
    std::string& bytes = files.*m.Bytes;
    switch (fs.Read(paths.*m.Source, bytes, m.MaxSize)) {
      case UserFileLayer::ReadResult::Ok:
        files.*m.Present = true;
        break;
      case UserFileLayer::ReadResult::Missing:
        bytes.clear();
        files.*m.Present = false;
        break;
      case UserFileLayer::ReadResult::Failed:
        return UserWriteStatus::Unreadable;
      case UserFileLayer::ReadResult::Refused:
        return UserWriteStatus::BadFiles;
    }
  }
  return UserWriteStatus::Saved;
}

UserWriteStatus CommitUserFiles(UserFileLayer& fs, const UserFilePaths& paths, const UserFiles& files,
                                unsigned changed) {
  // Leftovers of a forgotten rewrite go first, also those of files this one
  // does not write: a later recovery must never meet a stale one.
  for (const Member& m : Members)
    if (!fs.Remove(paths.*m.Temp)) return UserWriteStatus::NotSaved;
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
    record += RecordLine(m.Name, files.*m.Bytes);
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
                                 const std::function<UserEdit(const UserFiles&)>& change,
                                 const UserFolderWaitObserver& waiting) {
  try {
    // Held from the reading of the files to the last rename: a second
    // running copy's change waits and then applies to the files this one left.
    UserFolderLockDenial denial = UserFolderLockDenial::None;
    const std::unique_ptr<UserFolderLock> lock = fs.Lock(paths, denial, waiting);
    if (!lock) {
      switch (denial) {
        case UserFolderLockDenial::InUse:
          return UserWriteStatus::InUse;
        case UserFolderLockDenial::LockFileRefused:
          return UserWriteStatus::LockFileRefused;
        default:
          return UserWriteStatus::NotSaved;
      }
    }
    // A record left in place would meet this rewrite's own.
    if (!RecoverUserFiles(fs, paths).Clean) return UserWriteStatus::UnfinishedSave;
    UserFiles files;
    if (const UserWriteStatus read = ReadUserFiles(fs, paths, files); read != UserWriteStatus::Saved) return read;
    // A set whose texts cannot all be told apart is left byte for byte.
    const UserSetCheck check = CheckUserFiles(files);
    if (check == UserSetCheck::Damaged) return UserWriteStatus::BadFiles;
    UserEdit edit = change(files);
    if (edit.Status != UserWriteStatus::Saved) return edit.Status;
    if (check == UserSetCheck::Healable) HealGreekIndex(edit);
    return CommitUserFiles(fs, paths, edit.Files, edit.Changed);
  } catch (...) {
    // No memory for the new files: nothing was replaced.
    return UserWriteStatus::NotSaved;
  }
}
