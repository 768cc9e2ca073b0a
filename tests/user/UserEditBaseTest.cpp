// What a change made in the entry editor rests on: the entry as the files
// stored it when the editor opened. Another copy's save of anything else
// leaves it standing, and the change may be written; a save that changed,
// renumbered or removed the entry, or gave its number to another, does not.
#include <gtest/gtest.h>

#include <functional>

#include "data/user/UserEditBase.h"
#include "tests/user/UserFixture.h"
#include "tests/user/UserFolderOnDisk.h"

using namespace ufx;

namespace {

using Change = std::function<UserEdit(const UserFiles&)>;

void SaveOn(MemoryFiles& fs, const Change& c) { ASSERT_EQ(RewriteUserFiles(fs, Paths(), c), UserWriteStatus::Saved); }

Change Insert(std::string en, std::string gr, std::string text) {
  return [=](const UserFiles& f) { return InsertUserEntryOver(f, Dictionary().Bytes(), en, gr, text); };
}
Change Delete(uint16_t n) { return [=](const UserFiles& f) { return DeleteUserEntry(f, n, HeadwordOf(f, n)); }; }
Change Rewrite(uint16_t n, std::string en, std::string gr, std::string text) {
  return [=](const UserFiles& f) {
    return ChangeUserEntry(f, n, HeadwordOf(f, n), Dictionary().Bytes(), en, gr, text);
  };
}
Change Replace(uint16_t n, std::string text) {
  return [=](const UserFiles& f) { return ReplaceUserAddition(f, n, text); };
}
Change Add(uint16_t n, std::string text) { return [=](const UserFiles& f) { return AddUserAddition(f, n, text); }; }

// User entries 31 "ba" (Greek "βα"), 32 "bb" (no Greek headword) and 33
// "ea" (Greek "εα", the highest number: a change gives it its number
// again), an addition to dictionary entry 10, none to entry 12.
MemoryFiles Base() {
  MemoryFiles fs;
  SaveOn(fs, Insert("ba", W("βα"), "first"));
  SaveOn(fs, Insert("bb", "", "second"));
  SaveOn(fs, Insert("ea", W("εα"), "third"));
  SaveOn(fs, Add(10, "addition"));
  return fs;
}

// A second addition line for entry 10 right after its first, with a text
// of its own at the end of the description file, as an older copy or a
// hand could leave it.
void AddSecondAdditionLine(MemoryFiles& fs, const std::string& text) {
  std::vector<std::string> lines = PlainLines(fs.Files[Paths().Index]);
  std::string& descr = fs.Files[Paths().Descr];
  const std::string stored = ScrambleUserText(UserTextRtf(text, true), false);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].compare(0, 10, "0001000010") == 0) {
      std::string second = lines[i];
      second.replace(90, 8, ZeroPadded(1 + static_cast<long long>(descr.size()), 8));
      second.replace(98, 5, ZeroPadded(static_cast<long long>(stored.size()), 5));
      lines.insert(lines.begin() + static_cast<long>(i) + 1, second);
      break;
    }
  descr += stored;
  fs.Files[Paths().Index] = StoredLines(lines);
}

// Two user entries under number 31: the loader shows the second, "bb", as
// entry 34.
void ShareNumber(MemoryFiles& fs) {
  std::vector<std::string> lines = PlainLines(fs.Files[Paths().Index]);
  for (std::string& l : lines)
    if (l.compare(5, 5, "00032") == 0 && l.compare(0, 5, "00032") != 0) l.replace(5, 5, "00031");
  fs.Files[Paths().Index] = StoredLines(lines);
}

struct Case {
  const char* Name;
  std::function<void(MemoryFiles&)> Before;  // the files as the editor opens on them
  char Kind;
  uint16_t Number;
  std::vector<Change> Theirs;  // what another copy saves while the editor is open
  bool Holds;
};

std::vector<Case> Cases() {
  const auto asIs = [](MemoryFiles&) {};
  return {
      // A user entry.
      {"nothing saved", asIs, 'C', 32, {}, true},
      {"another entry's text changed, moving every text after it", asIs, 'C', 32,
       {Rewrite(31, "ba", W("βα"), "first, and longer now")}, true},
      {"another entry inserted before it", asIs, 'C', 33, {Insert("aaa", W("ααα"), "new")}, true},
      {"another entry deleted", asIs, 'C', 33, {Delete(31)}, true},
      {"an addition saved", asIs, 'C', 32, {Add(12, "note")}, true},
      {"the entry saved there as it was", asIs, 'C', 33, {Rewrite(33, "ea", W("εα"), "third")}, true},
      {"its text changed, which gave it a new number", asIs, 'C', 32, {Rewrite(32, "bb", "", "changed")}, false},
      {"its text changed under its own number", asIs, 'C', 33, {Rewrite(33, "ea", W("εα"), "changed")}, false},
      {"its text changed to one of the same length", asIs, 'C', 33, {Rewrite(33, "ea", W("εα"), "THIRD")}, false},
      {"its Greek headword changed alone", asIs, 'C', 33, {Rewrite(33, "ea", W("εβ"), "third")}, false},
      {"its Greek headword removed", asIs, 'C', 33, {Rewrite(33, "ea", "", "third")}, false},
      {"a Greek headword given to it", asIs, 'C', 32, {Delete(33), Rewrite(32, "bb", W("ββ"), "second")}, false},
      {"its English headword changed alone", asIs, 'C', 33, {Rewrite(33, "eb", W("εα"), "third")}, false},
      {"deleted", asIs, 'C', 32, {Delete(32)}, false},
      {"deleted, and its number given to another entry with its texts", asIs, 'C', 33,
       {Delete(33), Insert("zz", W("εα"), "third")}, false},
      {"deleted, and its number given to another entry of its headwords", asIs, 'C', 33,
       {Delete(33), Insert("ea", W("εα"), "fourth")}, false},
      {"the second of two under one number, given its own by a heal", ShareNumber, 'C', 34,
       {Insert("aaa", "", "new")}, true},
      {"the first of two under one number, after a heal", ShareNumber, 'C', 31, {Insert("aaa", "", "new")}, true},
      {"the second of two under one number, deleted", ShareNumber, 'C', 34, {Delete(34)}, false},
      // An addition.
      {"nothing saved to the addition", asIs, 'A', 10, {}, true},
      {"a user entry changed beside the addition", asIs, 'A', 10, {Rewrite(31, "ba", W("βα"), "longer text")}, true},
      {"another entry's addition saved", asIs, 'A', 10, {Add(12, "note")}, true},
      {"the addition saved there as it was", asIs, 'A', 10, {Replace(10, "addition")}, true},
      {"the addition replaced", asIs, 'A', 10, {Replace(10, "theirs")}, false},
      {"the addition removed", asIs, 'A', 10, {Replace(10, "")}, false},
      {"an addition of two lines, joined by a heal", [](MemoryFiles& fs) { AddSecondAdditionLine(fs, "more"); }, 'A',
       10, {Insert("aaa", "", "new")}, true},
      {"an addition of two lines, replaced", [](MemoryFiles& fs) { AddSecondAdditionLine(fs, "more"); }, 'A', 10,
       {Replace(10, "addition")}, false},
      // A first addition.
      {"another addition replaced", asIs, 'L', 12, {Replace(10, "theirs")}, true},
      {"a user entry deleted", asIs, 'L', 12, {Delete(31)}, true},
      {"a first addition saved there", asIs, 'L', 12, {Add(12, "theirs")}, false},
      {"a first addition saved there and removed again", asIs, 'L', 12, {Add(12, "theirs"), Replace(12, "")}, true},
  };
}

TEST(UserEditBase, TheEntryStandsAsItWasOnlyWhenNoSaveChangedItsNumberHeadwordsOrText) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    MemoryFiles fs = Base();
    c.Before(fs);
    const UserFiles before = Current(fs);
    const std::optional<StoredUserEntry> base = FindStoredUserEntry(before, c.Kind, c.Number);
    ASSERT_TRUE(base);
    ASSERT_TRUE(StillStoredAs(before, *base));
    for (const Change& theirs : c.Theirs) SaveOn(fs, theirs);
    EXPECT_EQ(StillStoredAs(Current(fs), *base), c.Holds);
  }
}

TEST(UserEditBase, AnEntryIsStoredByItsHeadwordsAndText) {
  MemoryFiles fs = Base();
  const UserFiles f = Current(fs);
  const std::optional<StoredUserEntry> ea = FindStoredUserEntry(f, 'C', 33);
  ASSERT_TRUE(ea);
  EXPECT_EQ(ea->Kind, 'C');
  EXPECT_EQ(ea->English, fixtures::Pad("ea", 80));
  EXPECT_EQ(ea->Greek, std::vector<std::string>{W("εα")});
  EXPECT_EQ(ScrambleUserText(ea->Text, true), UserTextRtf("third", false));
  const std::optional<StoredUserEntry> bb = FindStoredUserEntry(f, 'C', 32);
  ASSERT_TRUE(bb);
  EXPECT_TRUE(bb->Greek.empty());

  const std::optional<StoredUserEntry> added = FindStoredUserEntry(f, 'A', 10);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Kind, 'A');
  EXPECT_EQ(ScrambleUserText(added->Text, true), UserTextRtf("addition", true));
  // The kind of a dictionary entry is what the files hold, whatever the
  // caller took it for.
  EXPECT_EQ(FindStoredUserEntry(f, 'L', 10)->Kind, 'A');
  const std::optional<StoredUserEntry> none = FindStoredUserEntry(f, 'L', 12);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Kind, 'L');
  EXPECT_TRUE(none->Text.empty());

  // An addition's pieces as a save joins them.
  AddSecondAdditionLine(fs, "more");
  EXPECT_EQ(ScrambleUserText(FindStoredUserEntry(Current(fs), 'A', 10)->Text, true),
            UserTextRtf("addition", true) + std::string(AdditionPieceBreak) + UserTextRtf("more", true));

  // No such user entry (an addition is none), number 0, and files that do
  // not read store nothing.
  EXPECT_FALSE(FindStoredUserEntry(f, 'C', 10));
  EXPECT_FALSE(FindStoredUserEntry(f, 'C', 40));
  EXPECT_FALSE(FindStoredUserEntry(f, 'C', 0));
  EXPECT_FALSE(FindStoredUserEntry(f, 'A', 0));
  UserFiles cut = f;
  cut.Descr.resize(cut.Descr.size() - 3);
  EXPECT_FALSE(FindStoredUserEntry(cut, 'C', 31));
  EXPECT_FALSE(FindStoredUserEntry(cut, 'L', 12));
  EXPECT_FALSE(StillStoredAs(cut, *ea));
}

// On the disk: the base is taken from the files the view holds, and holds
// while those files are in place, or while others store its entry as it was.
class EditBaseOnDisk : public UserFolderOnDisk {
 protected:
  UserWriteStatus Save(const Change& c) { return RewriteUserFiles(SystemUserFiles(), paths, c); }
  UserFiles Now() {
    UserFiles f;
    EXPECT_EQ(ReadUserFiles(SystemUserFiles(), paths, f), UserWriteStatus::Saved);
    return f;
  }
};

TEST_F(EditBaseOnDisk, AnotherCopysSaveOfAnotherEntryLeavesTheBaseHolding) {
  ASSERT_EQ(Save(Insert("aa1", "", "first text")), UserWriteStatus::Saved);
  ASSERT_EQ(Save(Insert("aa2", "", "other text")), UserWriteStatus::Saved);
  const UserFilesView view(paths, false);
  const UserEditBase first = EditBaseIn(view, 'C', Shipped::Count + 1);
  const UserEditBase second = EditBaseIn(view, 'C', Shipped::Count + 2);
  ASSERT_TRUE(first.Entry && second.Entry);
  EXPECT_TRUE(first.Holds(paths, Now()));
  // Another copy changes the second entry: new files, the first as it was.
  ASSERT_EQ(Save(Rewrite(Shipped::Count + 2, "aa2", "", "changed text")), UserWriteStatus::Saved);
  EXPECT_FALSE(first.Files.Matches(paths));
  EXPECT_TRUE(first.Holds(paths, Now()));
  EXPECT_FALSE(second.Holds(paths, Now()));
  // A base whose held files could not be read holds for those files only.
  UserEditBase unread = first;
  unread.Entry.reset();
  EXPECT_FALSE(unread.Holds(paths, Now()));
  unread.Files = UserFilesView(paths, false).Identity();
  EXPECT_TRUE(unread.Holds(paths, Now()));
}

TEST_F(EditBaseOnDisk, TheViewReadsTheFilesItHoldsNotTheOnesNamedNow) {
  {
    const UserFilesView empty(paths, false);
    UserFiles none;
    ASSERT_TRUE(empty.Read(none));
    EXPECT_FALSE(none.HasIndex || none.HasGreekIndex || none.HasDescr);
    EXPECT_FALSE(EditBaseIn(empty, 'C', Shipped::Count + 1).Entry);
    EXPECT_EQ(EditBaseIn(empty, 'L', 12).Entry->Kind, 'L');
  }
  ASSERT_EQ(Save(Insert("aa1", W("αα1"), "first text")), UserWriteStatus::Saved);
  const UserFiles before = Now();
  const UserFilesView view(paths, false);
  ASSERT_EQ(Save(Insert("aa2", "", "other text")), UserWriteStatus::Saved);
  UserFiles held;
  ASSERT_TRUE(view.Read(held));
  EXPECT_EQ(held.Index, before.Index);
  EXPECT_EQ(held.GreekIndex, before.GreekIndex);
  EXPECT_EQ(held.Descr, before.Descr);
  EXPECT_TRUE(held.HasIndex && held.HasGreekIndex && held.HasDescr);
  EXPECT_NE(Now().Index, before.Index);
}

TEST_F(EditBaseOnDisk, AHeldFileThatIsNoPlainFileGivesNoEntry) {
  ASSERT_EQ(Save(Insert("aa1", "", "first text")), UserWriteStatus::Saved);
  std::filesystem::remove(paths.GreekIndex);
  std::filesystem::create_directory(paths.GreekIndex);
  const UserFilesView view(paths, false);
  UserFiles held;
  EXPECT_FALSE(view.Read(held));
  EXPECT_FALSE(EditBaseIn(view, 'C', Shipped::Count + 1).Entry);
}

}  // namespace
