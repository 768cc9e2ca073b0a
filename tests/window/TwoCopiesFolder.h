#pragma once
// The window's user-entries folder as a second running copy of the program
// sees it: the five shipped entries "anchor" … "engine", with Greek lines
// for "anchor" and "deck", and the writers that copy saves with. What is in
// the files is read back through the loader, as a person would list it.
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <QtTest>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/qt/QtText.h"
#include "tests/window/UserFolderDictionary.h"

namespace wf {

// The user's entries: headword -> (Greek headword, stored RTF text), and
// the additions by entry number.
struct Entries {
  std::map<std::string, std::pair<std::string, std::string>> Own;
  std::map<long, std::string> Additions;
  bool operator==(const Entries&) const = default;
};

inline QString Describe(const Entries& e) {
  QString out;
  for (const auto& [headword, own] : e.Own)
    out += ToQ(headword) + QLatin1Char('/') + ToQ(own.first) + QLatin1Char('=') + ToQ(own.second) + QLatin1Char(' ');
  for (const auto& [number, text] : e.Additions)
    out += QString::number(number) + QLatin1Char('+') + ToQ(text) + QLatin1Char(' ');
  return out;
}

#define COMPARE_ENTRIES(actual, wanted)                                                                  \
  do {                                                                                                   \
    const wf::Entries a_ = (actual), w_ = (wanted);                                                      \
    QVERIFY2(a_ == w_, qPrintable(QStringLiteral("files: ") + wf::Describe(a_) + QStringLiteral("\nwanted: ") + \
                                  wf::Describe(w_)));                                                    \
  } while (false)

inline const std::vector<ShippedEntry>& TwoCopiesShipped() {
  static const std::vector<ShippedEntry> shipped{{"anchor", "Holds the ship."},
                                                 {"bay", "Water and land."},
                                                 {"cable", "A thick rope."},
                                                 {"deck", "The floor of a ship."},
                                                 {"engine", "Makes it move."}};
  return shipped;
}

class TwoCopiesFolder : public UserFolderDictionary {
 public:
  TwoCopiesFolder() : UserFolderDictionary(TwoCopiesShipped(), {{1, "άγκυρα"}, {4, "κατάστρωμα"}}) {
    paths = UserFilePathsIn(Root() + "user");
    ReadFileBytes(Root() + MainIndexFileName, english);
    ReadFileBytes(Root() + MainGreekIndexFileName, greek);
  }
  UserFilePaths paths;
  std::string english, greek;

  UserFiles Files() const {
    UserFiles f;
    ReadUserFiles(SystemUserFiles(), paths, f);
    return f;
  }
  // The tables the files load into, with their additions.
  EntryTables Load(const UserFiles& f, std::vector<std::string>& additions) const {
    EntryTables t;
    LoadEntryIndexesFromBytes({{true, english, false},
                               {true, greek, false},
                               {f.HasIndex, f.Index, false},
                               {f.HasGreekIndex, f.GreekIndex, false}},
                              t, additions);
    return t;
  }
  // The files read back through the loader, each text at its own offset.
  Entries Read() const {
    const UserFiles f = Files();
    std::vector<std::string> additions;
    const EntryTables t = Load(f, additions);
    const auto text = [&f](long long offset1, long long length) {
      if (length == 0) return std::string();
      return ScrambleUserText(
          std::string_view(f.Descr).substr(static_cast<size_t>(offset1 - 1), static_cast<size_t>(length)), true);
    };
    Entries e;
    for (size_t r = 1; r < t.EntryTable.size() && t.EntryTable[r].Number != 0; ++r) {
      const TEntryRec& row = t.EntryTable[r];
      if (row.Kind == 'C') {
        const std::string g = row.GreekLink ? t.GreekTable[row.GreekLink].Headword : std::string();
        e.Own[row.Headword] = {g, text(row.DescrOffset, row.DescrLength)};
      } else if (row.Kind == 'A') {
        const std::string& item = additions.at(static_cast<size_t>(row.AdditionIndex));
        e.Additions[row.Number] = text(std::stoll(item.substr(0, 8)), std::stoll(item.substr(8, 5)));
      }
    }
    return e;
  }
  long NumberOf(const std::string& headword) const {
    std::vector<std::string> additions;
    for (const TEntryRec& r : Load(Files(), additions).EntryTable)
      if (r.Kind == 'C' && r.Headword == headword) return r.Number;
    return 0;
  }
  bool Insert(const std::string& en, const std::string& gr, const std::string& text) const {
    return Save([&](const UserFiles& f) { return InsertUserEntryOver(f, {english, greek}, en, gr, text); });
  }
  bool Delete(const std::string& en) const {
    const long n = NumberOf(en);
    return n && Save([&](const UserFiles& f) { return DeleteUserEntry(f, static_cast<uint16_t>(n), en); });
  }
  bool Change(const std::string& en, const std::string& gr, const std::string& text) const {
    const long n = NumberOf(en);
    return n && Save([&](const UserFiles& f) {
             return ChangeUserEntry(f, static_cast<uint16_t>(n), en, {english, greek}, en, gr, text);
           });
  }
  bool FirstAddition(long number, const std::string& text) const {
    return Save([&](const UserFiles& f) { return AddUserAddition(f, static_cast<uint16_t>(number), text); });
  }
  bool Addition(long number, const std::string& text) const {
    return Save([&](const UserFiles& f) { return ReplaceUserAddition(f, static_cast<uint16_t>(number), text); });
  }
  // A line no writer leaves, which no save can read back: the set is damaged.
  void Damage() const {
    std::ofstream(paths.Index, std::ios::binary | std::ios::app) << ScrambleUserText("0000", false) << "\r\n";
  }

 private:
  template <class Edit>
  bool Save(const Edit& edit) const {
    return RewriteUserFiles(SystemUserFiles(), paths, edit) == UserWriteStatus::Saved;
  }
};

// Runs `work` in a second process, as another running copy of the program;
// true when it did what it was asked.
inline bool InAnotherProcess(const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work() ? 0 : 1);
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace wf
