// The user files a load read, held open: a view is out of date once another
// running copy has put new files in place, even files of the very same
// sizes, and until it is read again its texts are still those its offsets
// belong to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/user/UserFilesView.h"
#include "tests/LockHolder.h"
#include "tests/user/UserFixture.h"
#include "tests/user/UserFolderOnDisk.h"

using namespace ufx;

namespace {

class FilesView : public UserFolderOnDisk {
 protected:

  UserWriteStatus Run(const std::function<UserEdit(const UserFiles&)>& change) {
    return RewriteUserFiles(SystemUserFiles(), paths, change);
  }
  UserWriteStatus Insert(const std::string& en, const std::string& text) {
    return Run([&](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), en, "", text); });
  }
  static std::string Held(const UserFilesView& v) {
    const HeldRegularFile d = v.Descr();
    std::string bytes;
    if (d.Status != RegularFileStatus::Ok || !d.File->ReadAt(0, 1 << 20, bytes)) return "<none>";
    return bytes;
  }
};

TEST_F(FilesView, NoFilesIsAViewThatStaysCurrentUntilOneComes) {
  const UserFilesView none(paths, false);
  EXPECT_TRUE(none.Current(paths));
  EXPECT_EQ(none.Descr().Status, RegularFileStatus::Missing);
  ASSERT_EQ(Insert("first", "one"), UserWriteStatus::Saved);
  EXPECT_FALSE(none.Current(paths));
  // No folder at all is a view of nothing, current as long as none is known.
  EXPECT_TRUE(UserFilesView().Current(UserFilePaths{}));
  EXPECT_FALSE(UserFilesView().Current(paths));
}

TEST_F(FilesView, ARewriteOfTextsOfTheSameLengthMakesItOutOfDateAndItKeepsItsOwnTexts) {
  ASSERT_EQ(Insert("aa1", "first text"), UserWriteStatus::Saved);
  ASSERT_EQ(Insert("aa2", "other text"), UserWriteStatus::Saved);
  const UserFilesView view(paths, false);
  ASSERT_TRUE(view.Current(paths));
  const std::string shown = Held(view);
  const UserFiles before = [&] {
    UserFiles f;
    EXPECT_EQ(ReadUserFiles(SystemUserFiles(), paths, f), UserWriteStatus::Saved);
    return f;
  }();
  // The other copy changes the first text for one of the same length: the
  // files keep their sizes.
  const long number = Shipped::Count + 1;
  ASSERT_EQ(Run([&](const UserFiles& f) {
              return ChangeUserEntry(f, static_cast<uint16_t>(number), "aa1", Dictionary().Bytes(), "aa1", "",
                                     "fresh text");
            }),
            UserWriteStatus::Saved);
  UserFiles after;
  ASSERT_EQ(ReadUserFiles(SystemUserFiles(), paths, after), UserWriteStatus::Saved);
  ASSERT_EQ(after.Descr.size(), before.Descr.size());
  ASSERT_EQ(after.Index.size(), before.Index.size());
  EXPECT_FALSE(view.Current(paths));
  // What the view holds is what its offsets were taken from.
  EXPECT_EQ(Held(view), shown);
  EXPECT_NE(Held(view), after.Descr);
  // Read again, it holds the new files and is current.
  const UserFilesView again(paths, false);
  EXPECT_TRUE(again.Current(paths));
  EXPECT_EQ(Held(again), after.Descr);
}

TEST_F(FilesView, AFileChangedInPlaceOrAnotherFolderIsOutOfDate) {
  ASSERT_EQ(Insert("aa1", "text"), UserWriteStatus::Saved);
  const UserFilesView view(paths, false);
  EXPECT_FALSE(view.Current(UserFilePathsIn(dir + "/..")));
  // Written in place by something else, with the same size.
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(paths.Index, bytes));
  bytes[0] = bytes[0] == 'x' ? 'y' : 'x';
  std::ofstream(paths.Index, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_FALSE(view.Current(paths));
}

TEST_F(FilesView, FilesInUseElsewhereAreAViewUntilTheLockIsFree) {
  ASSERT_EQ(Insert("aa1", "text"), UserWriteStatus::Saved);
  hostile::LockHolder other(paths.LockFile());
  ASSERT_TRUE(other.Held());
  const UserFilesView inUse(paths, true);
  EXPECT_TRUE(inUse.Current(paths));
  other.LetGo();
  EXPECT_FALSE(inUse.Current(paths));
  // A view of files that were merged does not look at the lock.
  EXPECT_TRUE(UserFilesView(paths, false).Current(paths));
}

}  // namespace
