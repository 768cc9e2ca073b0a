// Every file operation of a rewrite made to fail in turn, and the rewrite
// stopped for good before each of them as a crash would: the next load finds
// either the old set or the new one, never a mix and never an entry lost.
#include <gtest/gtest.h>

#include <functional>

#include "tests/user/UserFixture.h"

using namespace ufx;

namespace {

using Change = std::function<UserEdit(const UserFiles&)>;

// A folder with entries, additions and Greek lines in it.
MemoryFiles Base() {
  MemoryFiles fs;
  auto insert = [&fs](std::string en, std::string gr, std::string d) {
    EXPECT_EQ(RewriteUserFiles(fs, Paths(), [&](const UserFiles& f) { return InsertUserEntry(f, Load(f).Tables, en, gr, d); }),
              UserWriteStatus::Saved);
  };
  insert("ba", W("βα"), "first");
  insert("bb", "", "second\r\nline");
  insert("ea", W("εα"), "");
  EXPECT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) { return AddUserAddition(f, 10, "addition"); }),
            UserWriteStatus::Saved);
  fs.Ops = 0;
  return fs;
}

struct Case {
  const char* Name;
  Change Run;
};

std::vector<Case> Cases() {
  return {
      {"insert", [](const UserFiles& f) { return InsertUserEntry(f, Load(f).Tables, "bab", W("βαβ"), "new text"); }},
      {"change", [](const UserFiles& f) { return ChangeUserEntry(f, 31, "ba", Dictionary().Bytes(), "zz", W("ωω"), "changed"); }},
      {"delete", [](const UserFiles& f) { return DeleteUserEntry(f, 32, "bb"); }},
      {"add", [](const UserFiles& f) { return AddUserAddition(f, 2, "early"); }},
      {"replace", [](const UserFiles& f) { return ReplaceUserAddition(f, 10, "a longer addition"); }},
      {"remove addition", [](const UserFiles& f) { return ReplaceUserAddition(f, 10, ""); }},
  };
}

TEST(UserFaults, EachOperationFailingInTurnKeepsOneWholeSet) {
  for (const Case& c : Cases()) {
    MemoryFiles clean = Base();
    const Model before = Read(Current(clean));
    clean.Ops = 0;
    ASSERT_EQ(RewriteUserFiles(clean, Paths(), c.Run), UserWriteStatus::Saved) << c.Name;
    const long ops = clean.Ops;
    const Model after = Read(Current(clean));
    ASSERT_FALSE(before == after) << c.Name;
    for (long k = 0; k < ops; ++k) {
      MemoryFiles fs = Base();
      fs.FailAt = k;
      const UserWriteStatus s = RewriteUserFiles(fs, Paths(), c.Run);
      fs.Heal();
      const Model now = Read(Current(fs));
      if (s == UserWriteStatus::Saved)
        EXPECT_TRUE(now == after) << c.Name << ": saved although operation " << k << " failed, yet not found";
      else
        EXPECT_TRUE(now == before) << c.Name << ": operation " << k << " failed and the old entries changed";
      // The folder takes the next rewrite.
      EXPECT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) { return AddUserAddition(f, 20, "next"); }),
                UserWriteStatus::Saved)
          << c.Name << " " << k;
    }
  }
}

TEST(UserFaults, AStopBetweenAnyTwoStepsLosesNothing) {
  for (const Case& c : Cases()) {
    MemoryFiles clean = Base();
    const Model before = Read(Current(clean));
    clean.Ops = 0;
    ASSERT_EQ(RewriteUserFiles(clean, Paths(), c.Run), UserWriteStatus::Saved);
    const long ops = clean.Ops;
    const Model after = Read(Current(clean));
    int sawBefore = 0, sawAfter = 0;
    for (long k = 0; k <= ops; ++k) {
      MemoryFiles fs = Base();
      fs.DeadFrom = k;
      RewriteUserFiles(fs, Paths(), c.Run);
      // The next start: first a load that itself stops at each step, then one that runs.
      for (long j = 0; j < 6; ++j) {
        MemoryFiles again = fs;
        again.Heal();
        again.Ops = 0;
        again.DeadFrom = j;
        RecoverUserFiles(again, Paths());
        again.Heal();
        const Model m = Read(Current(again));
        EXPECT_TRUE(m == before || m == after) << c.Name << ": stopped at " << k << ", recovery stopped at " << j;
      }
      fs.Heal();
      const Model now = Read(Current(fs));
      EXPECT_TRUE(now == before || now == after) << c.Name << ": stopped before operation " << k;
      (now == before ? sawBefore : sawAfter)++;
      EXPECT_TRUE(RecoverUserFiles(fs, Paths()).Clean);
    }
    EXPECT_GT(sawBefore, 0) << c.Name;
    EXPECT_GT(sawAfter, 0) << c.Name;  // the run that was never stopped
  }
}

// Said as what it is, not as a file that could not be written.
TEST(UserFaults, AnUnreadableFileIsNotTakenForAnEmptyOneAndIsToldAsUnreadable) {
  // The reads after the commit record's: the English index, the Greek
  // index, the description file.
  for (const long read : {1L, 2L, 3L}) {
    SCOPED_TRACE(read);
    MemoryFiles fs = Base();
    const auto files = fs.Files;
    fs.FailAt = read;
    EXPECT_EQ(RewriteUserFiles(fs, Paths(), [](const UserFiles& f) { return DeleteUserEntry(f, 31, "ba"); }),
              UserWriteStatus::Unreadable);
    EXPECT_EQ(fs.Files, files);
  }
}

TEST(UserFaults, AnIncompleteCommitRecordMeansTheOldSet) {
  MemoryFiles fs = Base();
  const Model before = Read(Current(fs));
  fs.Files[Paths().TempIndex] = "garbage";
  fs.Files[Paths().CommitRecord()] = "NorvikaIC.tbo\r\nNorvi";
  EXPECT_TRUE(RecoverUserFiles(fs, Paths()).Clean);
  EXPECT_TRUE(Read(Current(fs)) == before);
  EXPECT_FALSE(fs.Files.count(Paths().CommitRecord()));
  // A record naming other files is no record of ours either.
  fs.Files[Paths().CommitRecord()] = "../../etc/passwd\r\nend\r\n";
  EXPECT_TRUE(RecoverUserFiles(fs, Paths()).Clean);
  EXPECT_TRUE(Read(Current(fs)) == before);
}

}  // namespace
