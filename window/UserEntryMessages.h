#pragma once
// What the user is told when their entry cannot be stored. Windows-1253.
#include <string>
#include <string_view>

#include "data/user/UserWriters.h"

// Empty when `description` (an addition's text when `addition`), and a new
// entry number when `newNumber`, fit the user files and the display; else why
// not. Read against the main window's tables and user files.
std::string UserEntryLimitMessage(std::string_view description, bool addition, bool newNumber);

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
