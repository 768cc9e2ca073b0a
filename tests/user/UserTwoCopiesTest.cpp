// Two running copies of the program on one user folder, as two processes:
// their saves and deletions take turns under the folder's lock, each applies
// to the files as the other left them, and a copy whose view is out of date
// deletes nothing it did not show.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "tests/user/UserFixture.h"
#include "tests/user/UserFolderOnDisk.h"

using namespace ufx;

namespace {

class TwoCopies : public UserFolderOnDisk {
 protected:

  UserFiles Files() {
    UserFiles f;
    EXPECT_EQ(ReadUserFiles(SystemUserFiles(), paths, f), UserWriteStatus::Saved);
    return f;
  }
  UserWriteStatus Insert(const std::string& en, const std::string& d) {
    return AgainWhileInUse([&](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), en, "", d); });
  }
  UserWriteStatus Delete(long number, const std::string& headword) {
    return AgainWhileInUse(
        [&](const UserFiles& f) { return DeleteUserEntry(f, static_cast<uint16_t>(number), headword); });
  }
  // Two copies saving back to back leave each other only moments between
  // their locks, and on a loaded machine one may miss them for the whole
  // wait: it then changes nothing and says so, and the user saves again.
  UserWriteStatus AgainWhileInUse(const std::function<UserEdit(const UserFiles&)>& change) {
    UserWriteStatus s = UserWriteStatus::InUse;
    for (int tries = 0; tries < 20 && s == UserWriteStatus::InUse; ++tries)
      s = RewriteUserFiles(SystemUserFiles(), paths, change);
    return s;
  }
  // The number the entry shows under, read as a window reads its tables:
  // outside the lock, before the change.
  long NumberOf(const std::string& headword) {
    UserFiles f;
    if (ReadUserFiles(SystemUserFiles(), paths, f) != UserWriteStatus::Saved) return 0;
    const Loaded l = Load(f);
    for (const TEntryRec& e : l.Tables.EntryTable)
      if (e.Kind == 'C' && e.Headword == headword) return e.Number;
    return 0;
  }

  // Runs `work` in a child process; its exit status, 0 when all went well.
  static pid_t Start(const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work() ? 0 : 1);
    return pid;
  }
  static int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

std::string Headword(int copy, int i) { return std::string(copy == 0 ? "pump" : "valve") + "q" + std::string(1, char('a' + i / 26)) + char('a' + i % 26); }
std::string Text(int copy, int i) { return "copy " + std::to_string(copy) + " entry " + std::to_string(i); }

TEST_F(TwoCopies, SavingAndDeletingInOneFolderLoseNothing) {
  constexpr int Count = 40;
  // Each copy saves its entries and deletes every third one it saved.
  auto work = [this](int copy) {
    return [this, copy] {
      for (int i = 0; i < Count; ++i) {
        if (Insert(Headword(copy, i), Text(copy, i)) != UserWriteStatus::Saved) return false;
        if (i % 3 == 2) {
          const std::string h = Headword(copy, i - 1);
          const long n = NumberOf(h);
          if (n == 0 || Delete(n, h) != UserWriteStatus::Saved) return false;
        }
      }
      return true;
    };
  };
  ASSERT_EQ(Insert("start", "there before"), UserWriteStatus::Saved);
  const pid_t a = Start(work(0));
  ASSERT_GT(a, 0);
  const pid_t b = Start(work(1));
  ASSERT_GT(b, 0);
  EXPECT_EQ(Wait(a), 0);
  EXPECT_EQ(Wait(b), 0);

  const UserFiles f = Files();
  EXPECT_EQ(CheckUserFiles(f), UserSetCheck::Sound);
  std::map<std::string, std::string> shown;  // headword -> text
  const Loaded l = Load(f);
  for (const TEntryRec& e : l.Tables.EntryTable)
    if (e.Kind == 'C') {
      EXPECT_FALSE(shown.count(e.Headword)) << e.Headword << " twice";
      shown[e.Headword] = TextAt(f, e.DescrOffset, e.DescrLength);
    }
  std::map<std::string, std::string> expected{{"start", UserTextRtf("there before", false)}};
  for (int copy = 0; copy < 2; ++copy)
    for (int i = 0; i < Count; ++i)
      if (i % 3 != 1 || i + 1 >= Count) expected[Headword(copy, i)] = UserTextRtf(Text(copy, i), false);
  EXPECT_EQ(shown, expected);
  // Every entry merged, each under a number of its own.
  std::map<long, int> numbers;
  for (const TEntryRec& e : l.Tables.EntryTable)
    if (e.Kind == 'C') ++numbers[e.Number];
  EXPECT_EQ(numbers.size(), expected.size());
}

TEST_F(TwoCopies, AStaleViewNeverDeletesAnotherCopysEntry) {
  ASSERT_EQ(Insert("victim", "shown in the first copy"), UserWriteStatus::Saved);
  const long shownNumber = NumberOf("victim");
  ASSERT_GT(shownNumber, 0);
  // The second copy deletes it and saves a new entry, which takes the
  // number that came free.
  const pid_t other = Start([&] {
    return Delete(shownNumber, "victim") == UserWriteStatus::Saved &&
           Insert("newcomer", "saved in the second copy") == UserWriteStatus::Saved;
  });
  ASSERT_GT(other, 0);
  ASSERT_EQ(Wait(other), 0);
  ASSERT_EQ(NumberOf("newcomer"), shownNumber);
  const UserFiles before = Files();
  // The first copy still shows "victim" under that number.
  EXPECT_EQ(Delete(shownNumber, "victim"), UserWriteStatus::Stale);
  const UserFiles after = Files();
  EXPECT_EQ(after.Index, before.Index);
  EXPECT_EQ(after.Descr, before.Descr);
  EXPECT_EQ(after.GreekIndex, before.GreekIndex);
  // A change from the stale view is refused the same way.
  EXPECT_EQ(RewriteUserFiles(SystemUserFiles(), paths,
                             [&](const UserFiles& f) {
                               return ChangeUserEntry(f, static_cast<uint16_t>(shownNumber), "victim",
                                                      Dictionary().Bytes(), "victim", "", "changed");
                             }),
            UserWriteStatus::Stale);
  EXPECT_EQ(Files().Index, before.Index);
}

}  // namespace
