// The table's limit as the user meets it: the entries of theirs that the
// table had no room for beside the dictionary's, and the new entry refused
// for want of a row.
#include <string>

#include "data/EntryTables.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "window/MainLexU.h"
#include "window/UserEntryMessages.h"

namespace {

// "the table of entries, which holds 30.000 entries with the dictionary's"
std::string TableOfEntries() {
  const std::string n = std::to_string(MaxTableEntries);
  return "πίνακα των Λημμάτων, που χωράει " + n.substr(0, n.size() - 3) + "." + n.substr(n.size() - 3) +
         " Λήμματα μαζί με τα Λήμματα του λεξικού";
}

}  // namespace

std::string UserTableFullMessage() {
  return cp1253::FromUtf8("Δεν χωρούν άλλα νέα Λήμματα στον " + TableOfEntries() + ".");
}

std::string UserRowsLeftOutMessage(int count) {
  return cp1253::FromUtf8("Δεν χωρούν όλα τα Λήμματά σας στον " + TableOfEntries() + ": " + std::to_string(count) +
                          " από αυτά δεν εμφανίζονται. Τα αρχεία των Λημμάτων σας έμειναν όπως ήταν· αν διαγράψετε"
                          " όσα Λήμματά σας δεν χρειάζεστε, θα εμφανιστούν.");
}

void TMainLex::TellUserRowsLeftOut(int count) {
  if (userRowsLeftOutTold_) return;
  userRowsLeftOutTold_ = true;
  MessageDlg(UserRowsLeftOutMessage(count), MsgKind::Warning, mbOk);
}
