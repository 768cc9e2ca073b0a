// The user files the tables came from: before a user text is read, the
// window makes sure they are still the files on the disk, and loads the
// tables again when another running copy has changed them; the row asked
// for then shows its own entry, or the user is told it is gone. The lock of
// the user files is waited for under the busy cursor.
#include "data/user/UserFileLayer.h"
#include "data/user/UserFilesView.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ScreenCursor.h"
#include "window/LockWaitCursor.h"
#include "window/MainLexU.h"
#include "window/UserEntryMessages.h"

std::string UserFilesInUseMessage() {
  return cp1253::FromUtf8(std::string(UserFilesInUseText) + "· τα Λήμματά σας δεν εμφανίζονται.");
}

std::string UserEntryGoneMessage() {
  return cp1253::FromUtf8(
      "Το Λήμμα δεν υπάρχει πια: στο μεταξύ άλλαξε ή διαγράφηκε στα αρχεία των Λημμάτων σας (ίσως από το"
      " πρόγραμμα ανοιχτό δεύτερη φορά)· τα Λήμματα διαβάστηκαν ξανά.");
}

void TMainLex::TellUserFilesInUse() {
  if (userFilesInUseTold_) return;
  userFilesInUseTold_ = true;
  MessageDlg(UserFilesInUseMessage(), MsgKind::Warning, mbOk);
}

std::optional<HeldRegularFile> TMainLex::HeldUserDescr() const {
  if (!userView_) return std::nullopt;
  return userView_->Descr();
}

int TMainLex::FollowUserFiles(int row, bool* reloaded) {
  if (reloaded) *reloaded = false;
  if (!userView_ || userView_->Current(CustomUserFilePaths())) return row;
  if (reloaded) *reloaded = true;
  LoadEntryIndexes();
  if (row < 0) return -1;
  const int now = static_cast<size_t>(row) < listFollowed_.size() ? listFollowed_[static_cast<size_t>(row)] : -1;
  if (now >= 0) {
    Entries_List->SetItemIndex(now);
    return now;
  }
  Entries_List->SetItemIndex(-1);
  ClearShownEntry();
  // Entries that the load could not show (in use elsewhere, unreadable) are
  // not gone, and the load has said why.
  if (userFilesShown_) MessageDlg(UserEntryGoneMessage(), MsgKind::Warning, mbOk);
  return -1;
}

bool TMainLex::FollowShownEntry() {
  const int R = Entries_List->ItemIndex();
  bool reloaded = false;
  const int now = FollowUserFiles(R, &reloaded);
  if (R < 0) return true;
  if (now < 0) return false;
  if (reloaded) ShowEntryRow(now);
  return true;
}

UserFolderWaitObserver LockWaitCursor() {
  // Each wait is told at its start and at its end, with the cursor to set
  // back kept between the two.
  return [before = screen::DefaultCursor](bool waiting) mutable {
    if (waiting) {
      before = screen::Cursor();
      screen::SetCursor(screen::HourGlass);
    } else {
      screen::SetCursor(before);
    }
  };
}
