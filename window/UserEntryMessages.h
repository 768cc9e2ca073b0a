#pragma once
// What the user is told when their entry cannot be stored. Windows-1253.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/EntryTables.h"
#include "data/user/UserWriters.h"

// What the entry editor stores: a new user entry, a change of user entry
// `Number`, or the addition of dictionary entry `Number`.
struct EditorEntry {
  enum Kind { NewEntry, ChangedEntry, Addition } Is = NewEntry;
  uint16_t Number = 0;
  bool Greek = false;  // a new entry with a Greek headword
  std::string_view Description;
};
// The user files as they are now: the tables they load into beside the
// shipped entries, and the size of their description file.
struct UserFilesRoom {
  const EntryTables* Tables = nullptr;  // nothing: no rows or numbers are checked
  unsigned long long DescrBytes = 0;
};
// Empty when `entry` fits the display and the files `room` tells of (a row
// in the table for a new entry, a new number for a new or changed user
// entry, an offset for its text); else why not.
std::string UserEntryLimitMessage(const EditorEntry& entry, const UserFilesRoom& room);

// What the user is told, once per start, when the commit record of their
// entries or a user file cannot be read: the entries are not shown, and
// nothing of them was changed. `recordInTheWay` adds the way out: the
// record to remove, which gives up the save it stands for.
std::string UserFilesUnreadableMessage(bool recordInTheWay = false);

// What the user is told, once per start, when `count` of their entries had
// no room in the table beside the dictionary's and are not shown.
std::string UserRowsLeftOutMessage(int count);

// Why a new entry is refused when the table is full.
std::string UserTableFullMessage();

// The one wording (UTF-8) of the user's entries being in use elsewhere: what
// a load and a save that found the lock held for the whole wait both say.
inline constexpr std::string_view UserFilesInUseText =
    "Τα αρχεία των Λημμάτων σας χρησιμοποιούνται από το πρόγραμμα ανοιχτό αλλού (ίσως από άλλον χρήστη)";

// What the user is told when another running copy keeps the lock of their
// entries for the whole wait: they are not shown (window/MainLexUserFilesView.cpp).
std::string UserFilesInUseMessage();
// What the user is told when the entry asked for went from the user files
// since the window read them.
std::string UserEntryGoneMessage();

// The message for a writer's result; empty for Saved and NothingToWrite.
// `deleting` words it for a deletion.
std::string UserWriteMessage(UserWriteStatus status, bool deleting);
