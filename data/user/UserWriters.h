#pragma once
// The changes the user can make to their own entries, as plain functions from
// the three user files' stored bytes to the new bytes: insertion of a user
// entry, its change and deletion, and the addition to a dictionary entry.
// They write nothing themselves (UserRewrite.h puts the result in place) and
// keep the files' formats: the index lines in their order, every text beside
// its line, every offset 1 plus the lengths before it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntryTables.h"
#include "data/user/UserFiles.h"

enum class UserWriteStatus {
  Saved,
  NothingToWrite,   // an empty English headword: nothing happens
  NotFound,         // the entry to change or delete is not in the files
  Stale,            // the entry in the files is no longer the one on screen
  InUse,            // another running copy held the folder's lock for the whole wait
  LockFileRefused,  // the folder's lock file is there but cannot be opened for a lock
  BadFiles,         // a user file holds a line that cannot be read back or written
  TextTooLong,      // the RTF form exceeds what the display reads
  NumbersExhausted, // the new entry number would not fit 16 bits
  FileTooLarge,     // an offset would not fit its 8 digits
  TableFull,        // the table has no row left for a new entry beside the shipped ones
  Unreadable,       // a user file is there but could not be read; the files stay
  UnfinishedSave,   // a rewrite's commit record is left that can be neither finished nor forgotten
  NotSaved,         // a file could not be read or written; the old files stay
};

struct UserEdit {
  UserWriteStatus Status = UserWriteStatus::Saved;
  UserFiles Files;       // the whole new set
  unsigned Changed = 0;  // UserFileBits of the files to write
  long Number = 0;       // the number of the user entry an insertion or a change wrote
};

// How far a set of user files holds together. Sound: every line reads, no
// line repeats, the lines are in the order the loader merges them in with
// one user entry under each number and one addition line for each entry, and
// the texts lie back to back in line order and fill the description file, as
// the writers leave them. Healable: every line reads and every text lies
// whole inside the description file at its stored offset, but lines repeat,
// are empty or out of order, two user entries share a number, an entry has
// two addition lines, or the texts are out of order, apart or followed by
// bytes no line owns; a rewrite keeps each text with its line, writes the
// lines as the loader shows them (UserIndexOrder.h), the texts of one entry's
// additions joined, and the texts back to back. Damaged: a line does not
// read, a text reaches outside the description file, a repeated number leaves
// no new one, or joined additions would be more than the display reads; no
// rewrite may touch the set.
enum class UserSetCheck { Sound, Healable, Damaged };
UserSetCheck CheckUserFiles(const UserFiles& files);

// An edit that leaves the Greek index as it was made to write it again
// without its repeated lines, when it has any: a rewrite leaves no file of
// a healed set unhealed.
void HealGreekIndex(UserEdit& edit);

// The number a new user entry gets: one above the largest Number of the
// table's rows up to the first empty one. `replacing` is the number of a
// user entry about to be deleted and written anew, which does not count.
// The insertion also passes over every number the files hold.
long NewUserEntryNumber(const EntryTables& tables, uint16_t replacing = 0);

// A new user entry placed after the row its English key sorts to, and its
// Greek headword (when not empty) among the user's Greek headwords by key.
// `tables` must hold what the files hold.
UserEdit InsertUserEntry(const UserFiles& files, const EntryTables& tables, std::string_view english,
                         std::string_view greek, std::string_view description);

// Removes user entry `number` whose English headword is `headword` (as the
// tables hold it): its English line with its text and its Greek line. The
// Greek index is written too (empty when it was missing). NotFound when no
// user entry has the number, Stale when the one that has it is another.
UserEdit DeleteUserEntry(const UserFiles& files, uint16_t number, std::string_view headword);

// The addition of dictionary entry `number`: replaced by the RTF form of
// `description`, or removed when it is empty.
UserEdit ReplaceUserAddition(const UserFiles& files, uint16_t number, std::string_view description);
// A first addition to dictionary entry `number`, also when `description` is
// empty (the wrapper alone is stored); Stale when the entry has one already.
UserEdit AddUserAddition(const UserFiles& files, uint16_t number, std::string_view description);

// The shipped index files' stored bytes, for the tables a change works on.
struct ShippedIndexBytes {
  std::string_view English, Greek;
};

// InsertUserEntry on the tables the shipped files and `files` load into, so
// that the new entry's place follows what the files hold whatever tables the
// caller has in memory.
UserEdit InsertUserEntryOver(const UserFiles& files, const ShippedIndexBytes& shipped, std::string_view english,
                             std::string_view greek, std::string_view description);

// InsertUserEntryOver for an entry the user adds: TableFull, and nothing
// written, when the tables have no row left for it (or for its Greek
// headword) beside every shipped entry.
UserEdit InsertNewUserEntry(const UserFiles& files, const ShippedIndexBytes& shipped, std::string_view english,
                            std::string_view greek, std::string_view description);

// User entry `number` (headword `headword`) deleted and inserted again with
// the new texts, as one edit: the re-insertion sees the tables as they are
// after the deletion. The changed entry is never the one the table leaves
// out: where the tables beside the shipped entries have no row for it (or
// for its Greek headword) at its new place, TableFull, and nothing written.
UserEdit ChangeUserEntry(const UserFiles& files, uint16_t number, std::string_view headword,
                         const ShippedIndexBytes& shipped, std::string_view english, std::string_view greek,
                         std::string_view description);

// One entry the editor changes, as a set of user files stores it: what a
// change made from it rests on. Two copies of it are equal when the entry
// stands in the files as it stood, whatever else changed around it.
struct StoredUserEntry {
  char Kind = 0;        // 'C' a user entry, 'A' a dictionary entry with an addition, 'L' one without
  uint16_t Number = 0;  // the user entry's number, or the dictionary entry's
  // 'C': the English headword's columns of its line, and the Greek headword's
  // columns of each Greek line under its number in file order (none without
  // a Greek headword).
  std::string English;
  std::vector<std::string> Greek;
  // 'C' and 'A': the stored (scrambled) text; an addition of several lines
  // as a save joins them.
  std::string Text;
  bool operator==(const StoredUserEntry&) const = default;
};

// For `kind` 'C', user entry `number` as `files` store it; for any other
// kind, dictionary entry `number` with its addition ('A') or without ('L').
// Numbers and lines are taken as the loader shows them (UserIndexOrder.h).
// Nothing when no user entry has the number or the files do not read.
std::optional<StoredUserEntry> FindStoredUserEntry(const UserFiles& files, char kind, uint16_t number);

// Whether `files` store the entry `base` was taken from as it was taken:
// under its number, with its headwords and its text. Another entry given its
// number since (a deletion and an insertion) never passes, nor does the
// entry changed there, which a change gives a new number or new texts.
bool StillStoredAs(const UserFiles& files, const StoredUserEntry& base);
