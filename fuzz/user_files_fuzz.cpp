// libFuzzer target for the user files as the loader and the writers read
// them. The input is one byte that picks the change, two bytes of entry
// number, then "\n@@\n"-separated parts: the user English index, the user
// Greek index, the user description file (all stored bytes; flag bit 4 makes
// the two indexes plain lines scrambled here first), the English headword,
// the Greek headword and the description of the change, and a commit record.
// Whatever a writer makes of the files must load, keep every text beside its
// line, and be readable by the writers again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string Num(long v, int w) { return ZeroPadded(v, w); }

struct Shipped {
  std::string English, Greek;
  Shipped() {
    for (int n = 1; n <= 40; ++n) {
      std::string head{char('a' + (n - 1) / 6), char('a' + (n - 1) % 6)};
      head.resize(123, ' ');
      English += ScrambleIndexLine(n, Num(n, 5) + head + Num(513, 8) + Num(0, 5) + "L01" + "00000") + "\r\n";
      std::string g{char(0xE1 + (n - 1) / 6), char(0xE1 + (n - 1) % 6)};
      Greek += ScrambleIndexLine(n, Num((n * 7) % 40 + 1, 5) + "00000" + g) + "\r\n";
    }
  }
};

std::string Scrambled(std::string_view plain) {
  std::string out;
  TextLineCursor cursor(plain);
  std::string_view line;
  while (cursor.Next(line)) out += ScrambleUserText(line, false) + "\r\n";
  return out;
}

// The written files hold every text where its line says, back to back.
void CheckWritten(const UserFiles& f) {
  TextLineCursor cursor(f.Index);
  std::string_view raw;
  long long pos = 1;
  while (cursor.Next(raw)) {
    Check(raw.find_first_of(std::string_view("\0\r\n\x1a", 4)) == std::string_view::npos);
    const std::string plain = ScrambleUserText(raw, true);
    Check(plain.size() >= 103);
    Check(plain.substr(90, 8) == Num(pos, 8));
    pos += std::stoll(plain.substr(98, 5));
  }
  Check(static_cast<long long>(f.Descr.size()) == pos - 1);
}

class Memory : public UserFileLayer {
 public:
  std::map<std::string, std::string> Files;
  ReadResult Read(const std::string& p, std::string& b, std::uint64_t) override {
    auto it = Files.find(p);
    if (it == Files.end()) return ReadResult::Missing;
    b = it->second;
    return ReadResult::Ok;
  }
  ReadResult Look(const std::string& p) override { return Files.count(p) ? ReadResult::Ok : ReadResult::Missing; }
  bool Write(const std::string& p, std::string_view b) override {
    Files[p] = std::string(b);
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = Files.find(from);
    if (it == Files.end()) return false;
    Files[to] = it->second;
    Files.erase(it);
    return true;
  }
  bool Remove(const std::string& p) override {
    Files.erase(p);
    return true;
  }
  bool SyncFolder(const std::string&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const Shipped shipped;
  const uint8_t flags = data[0];
  const uint16_t number = static_cast<uint16_t>(data[1] | (data[2] << 8));
  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  std::string part[7];
  for (int i = 0; i < 7; ++i) {
    const size_t cut = i < 6 ? rest.find("\n@@\n") : std::string_view::npos;
    part[i] = std::string(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 4);
  }
  UserFiles files;
  files.Index = flags & 0x10 ? Scrambled(part[0]) : part[0];
  files.GreekIndex = flags & 0x10 ? Scrambled(part[1]) : part[1];
  files.Descr = part[2];
  files.HasIndex = files.HasGreekIndex = files.HasDescr = true;

  // Reused from input to input: a load assigns over the rows already there.
  static EntryTables tables;
  static std::vector<std::string> additions;
  LoadEntryIndexesFromBytes({{true, shipped.English, false},
                             {true, shipped.Greek, false},
                             {true, files.Index, false},
                             {true, files.GreekIndex, false}},
                            tables, additions);
  UserEdit edit;
  switch (flags & 7) {
    case 0: edit = InsertUserEntry(files, tables, part[3], part[4], part[5]); break;
    case 1: edit = DeleteUserEntry(files, number, part[3]); break;
    case 2: edit = AddUserAddition(files, number, part[5]); break;
    case 3: edit = ReplaceUserAddition(files, number, part[5]); break;
    case 4: edit = ChangeUserEntry(files, number, part[3], {shipped.English, shipped.Greek}, part[3], part[4], part[5]); break;
    default: edit = InsertUserEntry(files, tables, part[5], part[3], part[4]); break;
  }
  if (edit.Status == UserWriteStatus::Saved) {
    CheckWritten(edit.Files);
    // What was written is read again by every writer (a Greek index it did
    // not write may be as damaged as it came).
    Check(AddUserAddition(edit.Files, 1, "").Status != UserWriteStatus::BadFiles);
    if (edit.Changed & ufGreekIndex) Check(DeleteUserEntry(edit.Files, 1, "").Status != UserWriteStatus::BadFiles);
    LoadEntryIndexesFromBytes({{true, shipped.English, false},
                               {true, shipped.Greek, false},
                               {true, edit.Files.Index, false},
                               {true, edit.Files.GreekIndex, false}},
                              tables, additions);
    for (const TEntryRec& e : tables.EntryTable)
      if (e.Kind == 'C') Check(e.DescrOffset >= 1 && e.DescrOffset - 1 + e.DescrLength <= static_cast<long long>(edit.Files.Descr.size()));
  }

  // A commit record as it may be found: recovery never touches other files.
  Memory fs;
  const UserFilePaths paths = UserFilePathsIn("/u");
  fs.Files[paths.CommitRecord()] = part[6];
  fs.Files[paths.TempIndex] = "t";
  fs.Files["/u/other"] = "o";
  const UserFilesState state = RecoverUserFiles(fs, paths);
  Check(state.Consistent);
  Check(fs.Files.count("/u/other") == 1);
  for (const auto& [p, b] : fs.Files)
    Check(p == paths.Index || p == paths.TempIndex || p == "/u/other" || p == paths.CommitRecord());
  if (additions.size() > 100000) additions.clear();
  return 0;
}
