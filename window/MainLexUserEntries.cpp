// The user's own entries: the toolbar button's menu, its four commands, and
// the main window's writers that hand the texts to the user-file writers.
#include <QApplication>

#include "data/FileNames.h"
#include "data/FileSizeLimits.h"
#include "data/IndexLoader.h"
#include "data/SearchKeys.h"
#include "data/TextFile.h"
#include "data/user/UserEditBase.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserFilesView.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/Cp1253.h"
#include "platform/FileIdentity.h"
#include "platform/qt/MessageBoxes.h"
#include "setup/CustomPaths.h"
#include "window/InsertEntryfrmU.h"
#include "window/LockWaitCursor.h"
#include "window/MainLexU.h"
#include "window/UserEntryHandover.h"
#include "window/UserEntryMessages.h"

namespace {

size_t TableRowOf(const std::string& s) {
  size_t used = 0;
  const long v = std::stol(s, &used);
  if (used != s.size() || v < 0) throw std::invalid_argument("row");
  return static_cast<size_t>(v);
}

std::string UndoubleAmpersands(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&') ++i;
  }
  return out;
}

// Marks the start of a user's addition in the shown description.
const std::string& AdditionMarker() {
  static const std::string m = cp1253::FromUtf8("Συμπλήρωση δική σας:");
  return m;
}

// The description as the user typed it, from the display's plain text: the
// stored form's " \par " shows as a blank before each line break, and the
// display closes a description with line breaks of its own. Taken as shown,
// both would grow the text by a little with every change saved.
std::string TypedText(std::string_view shown) {
  const std::string t = TrimRight(TrimLeft(shown));
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i)
    if (!(t[i] == ' ' && t.compare(i + 1, 2, "\r\n") == 0)) out += t[i];
  return out;
}

// Runs one change of the user files and tells the user when it failed.
UserWriteStatus Rewrite(const std::function<UserEdit(const UserFiles&)>& change, bool deleting = false) {
  const UserWriteStatus s = RewriteUserFiles(SystemUserFiles(), CustomUserFilePaths(), change, LockWaitCursor());
  const std::string message = UserWriteMessage(s, deleting);
  if (!message.empty()) MessageDlg(message, MsgKind::Error, mbOk);
  return s;
}

// The entry on screen is not (or no longer) the one the files hold under its
// number: the view is out of date, and the tables are read again.
bool ViewWasStale(UserWriteStatus s) { return s == UserWriteStatus::NotFound || s == UserWriteStatus::Stale; }

// A change of an entry the user saw, from the text the user files held when
// the window read them: when another running copy has changed or removed
// that entry since, it is not written, and the view is out of date. A save
// there of anything else leaves the change to be written.
UserWriteStatus RewriteFrom(const UserEditBase* base, const std::function<UserEdit(const UserFiles&)>& change,
                            bool deleting = false) {
  return Rewrite(
      [&](const UserFiles& f) {
        if (base && !base->Holds(CustomUserFilePaths(), f)) {
          UserEdit stale;
          stale.Status = UserWriteStatus::Stale;
          return stale;
        }
        return change(f);
      },
      deleting);
}

}  // namespace

UserFilePaths CustomUserFilePaths() {
  return {CustomIndexFile, CustomGreekIndexFile, CustomDescrFile, TempIndexFile, TempGreekIndexFile, TempDescrFile};
}

std::string UserWriteMessage(UserWriteStatus status, bool deleting) {
  const char* what = deleting ? "Το Λήμμα δεν διαγράφηκε." : "Το Λήμμα δεν αποθηκεύτηκε.";
  std::string text;
  switch (status) {
    case UserWriteStatus::Saved:
    case UserWriteStatus::NothingToWrite:
      return {};
    case UserWriteStatus::NotFound:
      text = std::string(what) + " Δεν βρέθηκε στα αρχεία των Λημμάτων σας· τα Λήμματα διαβάστηκαν ξανά.";
      break;
    case UserWriteStatus::Stale:
      text = std::string(what) +
             " Στο μεταξύ άλλαξε στα αρχεία των Λημμάτων σας (ίσως από το πρόγραμμα ανοιχτό δεύτερη φορά)·"
             " τα Λήμματα διαβάστηκαν ξανά.";
      break;
    case UserWriteStatus::InUse:
      text = std::string(what) + " " + std::string(UserFilesInUseText) + " και έμειναν όπως ήταν.";
      break;
    case UserWriteStatus::LockFileRefused:
      text = std::string(what) + " Το αρχείο κλειδώματος «" + CustomUserFilePaths().LockFile() +
             "» δεν μπορεί να ανοιχτεί (ίσως ανήκει σε άλλον χρήστη)· τα αρχεία των"
             " Λημμάτων σας έμειναν όπως ήταν.";
      break;
    case UserWriteStatus::BadFiles:
      text = std::string(what) + " Τα αρχεία των Λημμάτων σας είναι κατεστραμμένα και έμειναν όπως ήταν.";
      break;
    case UserWriteStatus::TextTooLong:
      text = std::string(what) + " Η Περιγραφή είναι πολύ μεγάλη· συντομεύστε την.";
      break;
    case UserWriteStatus::NumbersExhausted:
      text = std::string(what) + " Δεν χωρούν άλλα νέα Λήμματα: οι αριθμοί των Λημμάτων εξαντλήθηκαν.";
      break;
    case UserWriteStatus::FileTooLarge:
      text = std::string(what) + " Το αρχείο των Λημμάτων σας έφτασε το μέγιστο μέγεθός του.";
      break;
    case UserWriteStatus::TableFull:
      return cp1253::FromUtf8(std::string(what) + " ") + UserTableFullMessage();
    case UserWriteStatus::Unreadable:
      text = std::string(what) + " Τα αρχεία των Λημμάτων σας δεν μπόρεσαν να διαβαστούν και έμειναν όπως ήταν.";
      break;
    case UserWriteStatus::UnfinishedSave:
      text = std::string(what) +
             " Μια αποθήκευση που διακόπηκε δεν μπορεί να ολοκληρωθεί, και τα αρχεία των Λημμάτων σας έμειναν"
             " όπως ήταν. Αν αυτό επιμένει, διαγράψτε το αρχείο «" +
             CustomUserFilePaths().CommitRecord() + "».";
      break;
    case UserWriteStatus::NotSaved:
      text = std::string(what) +
             " Τα αρχεία των Λημμάτων σας δεν μπόρεσαν να γραφτούν και έμειναν όπως ήταν.";
      break;
  }
  return cp1253::FromUtf8(text);
}

std::string UserFilesUnreadableMessage(bool recordInTheWay) {
  std::string text = "Τα αρχεία των Λημμάτων σας δεν μπόρεσαν να διαβαστούν και έμειναν όπως ήταν.";
  if (recordInTheWay)
    text += " Μια αποθήκευση που διακόπηκε δεν μπορεί να ολοκληρωθεί. Αν αυτό επιμένει, διαγράψτε το αρχείο «" +
            CustomUserFilePaths().CommitRecord() + "»: τα Λήμματά σας θα εμφανιστούν όπως ήταν πριν από εκείνη.";
  return cp1253::FromUtf8(text);
}

void TMainLex::TellUserFilesUnreadable(bool recordInTheWay) {
  if (userFilesUnreadableTold_) return;
  userFilesUnreadableTold_ = true;
  MessageDlg(UserFilesUnreadableMessage(recordInTheWay), MsgKind::Error, mbOk);
}

std::string UserEntryLimitMessage(const EditorEntry& entry, const UserFilesRoom& room) {
  const bool addition = entry.Is == EditorEntry::Addition;
  const std::string_view description = entry.Description;
  const size_t length = description.empty() && !addition ? 0 : UserTextRtfLength(description, addition);
  if (length > MaxUserTextBytes) {
    // Each character takes four bytes of the stored form, a line break six.
    const size_t over = (length - MaxUserTextBytes + 3) / 4;
    return cp1253::FromUtf8("Η Περιγραφή είναι πολύ μεγάλη για να αποθηκευτεί. Συντομεύστε την κατά ") +
           std::to_string(over) + cp1253::FromUtf8(" χαρακτήρες τουλάχιστον.");
  }
  if (const EntryTables* t = room.Tables) {
    if (entry.Is == EditorEntry::NewEntry &&
        (t->FilledEntryRows >= MaxTableEntries || (entry.Greek && t->FilledGreekRows >= MaxTableEntries)))
      return UserTableFullMessage();
    // A change gives the entry its number again when it held the highest.
    if (!addition &&
        NewUserEntryNumber(*t, entry.Is == EditorEntry::ChangedEntry ? entry.Number : 0) > MaxUserEntryNumber)
      return cp1253::FromUtf8("Δεν χωρούν άλλα νέα Λήμματα: οι αριθμοί των Λημμάτων εξαντλήθηκαν.");
  }
  if (static_cast<long long>(room.DescrBytes + length) + 1 > MaxUserOffset)
    return cp1253::FromUtf8("Το αρχείο των Λημμάτων σας έφτασε το μέγιστο μέγεθός του· το Λήμμα δεν χωράει.");
  return {};
}

std::string TMainLex::EditLimitMessage(const std::string& greek, const std::string& description) const {
  EditorEntry entry;
  entry.Description = description;
  entry.Greek = !greek.empty();
  if (edited_) {
    entry.Is = EditKind == 'C' ? EditorEntry::ChangedEntry : EditorEntry::Addition;
    entry.Number = edited_->Number;
  }
  UserFilesRoom room;
  const UserFilePaths paths = CustomUserFilePaths();
  if (!userView_ || userView_->Current(paths)) {
    // The files the tables came from are the files now.
    room.Tables = &Tables;
    room.DescrBytes = userView_ ? userView_->Identity().Files[2].Size : IdentifyFile(paths.Descr).Size;
    return UserEntryLimitMessage(entry, room);
  }
  // Another copy saved since the tables were read: what the files hold now,
  // loaded aside; the window's tables stay as the list shows them. The save
  // measures again under the folder's lock.
  EntryTables now;
  std::vector<std::string> additions;
  try {
    ::LoadEntryIndexes({MainIndexFileName, MainGreekIndexFileName, paths.Index, paths.GreekIndex}, now, additions);
  } catch (const std::exception&) {
    // Files that cannot be read now say nothing of the room: the save,
    // which reads them again under the lock, tells what is wrong, and the
    // editor keeps what was typed.
    room.DescrBytes = IdentifyFile(paths.Descr).Size;
    return UserEntryLimitMessage(entry, room);
  }
  room.Tables = &now;
  room.DescrBytes = IdentifyFile(paths.Descr).Size;
  return UserEntryLimitMessage(entry, room);
}

void TMainLex::ConnectUserEntryCommands() {
  connect(CustomEntries_Button, &BitmapButton::Click, this, &TMainLex::CustomEntries_ButtonClick);
  connect(CustomEntriesItem, &QAction::triggered, this, [this] { CustomEntriesItemClick(); });
  connect(InsertEntryItem, &QAction::triggered, this, [this] { InsertEntryItemClick(); });
  connect(ModifyEntryItem, &QAction::triggered, this, [this] { ModifyEntryItemClick(); });
  connect(DeleteEntryItem, &QAction::triggered, this, [this] { DeleteEntryItemClick(); });
}

void TMainLex::CustomEntries_ButtonClick() {
  try {
    CustomEntriesMenu->popup(ToolbarPopupPoint(CustomEntries_Button));
  } catch (...) {
  }
}

void TMainLex::CustomEntriesItemClick() {
  try {
    Entry_Text->SetText("");
    ::ClearEntryDisplay();
    ClearMenu(NextMenu);
    FillEntryList("", 0, true);
  } catch (...) {
  }
}

void TMainLex::InsertEntryItemClick() {
  try {
    EditMode = "INSERT";
    edited_.reset();
    if (EnsureCustomEntriesFolder()) RunEditor();
  } catch (...) {
  }
  screen::SetCursor(SavedCursor);
}

void TMainLex::ModifyEntryItemClick() {
  try {
    int R = Entries_List->ItemIndex();
    size_t E = TableRowOf(EntryIndexList.at(static_cast<size_t>(R)));
    char K = Tables.EntryTable.at(E).Kind;
    EditMode = "UPDATE";
    // The editor's text comes from the user files as they are now; an entry
    // gone from them meanwhile is said to be gone, and is not edited.
    bool reloaded = false;
    if (EnsureCustomEntriesFolder() && (R = FollowUserFiles(R, &reloaded)) >= 0) {
      if (reloaded) {
        ShowEntryRow(R);
        E = TableRowOf(EntryIndexList.at(static_cast<size_t>(R)));
        K = Tables.EntryTable.at(E).Kind;
      }
      edited_.emplace();
      edited_->Number = Tables.EntryTable.at(E).Number;
      edited_->Headword = Tables.EntryTable.at(E).Headword;
      if (userView_) edited_->Base = std::make_unique<UserEditBase>(EditBaseIn(*userView_, K, edited_->Number));
      std::string T = Entries_List->Item(R);
      if (K == 'C' && T.size() >= 2) T.resize(T.size() - 2);
      const std::string L = UndoubleAmpersands(Trans_Label->Caption());
      UpdateEnglish = GreekMode ? L : T;
      UpdateGreek = GreekMode ? T : L;
      EditKind = K;
      const std::string plain = Description_Text->Text();
      if (K == 'C') {
        UpdateDescription = TypedText(plain);
      } else if (K == 'A') {
        const size_t at = plain.find(AdditionMarker());
        const size_t from = at == std::string::npos ? std::string::npos : at + AdditionMarker().size() + 1;
        UpdateDescription = from == std::string::npos || from > plain.size() ? std::string() : TypedText(plain.substr(from));
      } else {
        UpdateDescription.clear();
      }
      RunEditor();
    }
  } catch (...) {
  }
  edited_.reset();
  screen::SetCursor(SavedCursor);
}

void TMainLex::DeleteEntryItemClick() {
  try {
    if (MessageBoxText(cp1253::FromUtf8("Να διαγραφεί το Λήμμα;"), cp1253::FromUtf8("Επιβεβαίωση Διαγραφής"),
                       MsgKind::Plain, mbYes | mbNo) != mrYes)
      return;
    if (!EnsureCustomEntriesFolder()) return;
    screen::SetCursor(screen::HourGlass);
    DeleteCustomEntry();
  } catch (...) {
  }
  screen::SetCursor(SavedCursor);
}

// ---------------------------------------------------------------- the editor's save

void TMainLex::RunEditor() {
  const auto editor = std::make_unique<TInsertEntryFrm>(nullptr);
  editor->Limits = [this](const std::string& greek, const std::string& description) {
    return EditLimitMessage(greek, description);
  };
  editor->Save = [this] { return SaveEdit(); };
  editor->ShowModal();
  activateWindow();
  ActivateSearchKeyboard();
}

bool TMainLex::SaveEdit() {
  const screen::CursorId before = screen::Cursor();
  screen::SetCursor(screen::HourGlass);
  lastUserWrite_ = UserWriteStatus::NotSaved;
  try {
    if (edited_)
      UpdateCustomEntry();
    else
      InsertCustomEntry();
  } catch (...) {
    lastUserWrite_ = UserWriteStatus::NotSaved;
    MessageDlg(UserWriteMessage(UserWriteStatus::NotSaved, false), MsgKind::Error, mbOk);
  }
  const UserWriteStatus s = lastUserWrite_;
  const bool saved = s == UserWriteStatus::Saved || s == UserWriteStatus::NothingToWrite;
  try {
    // Files another copy kept locked were not touched, and would not be read.
    if (s != UserWriteStatus::InUse) LoadEntryIndexes();
    if (!saved && edited_ && ViewWasStale(s)) FollowEditedEntry();
  } catch (...) {
  }
  if (!saved) screen::SetCursor(before);
  return saved;
}

void TMainLex::FollowEditedEntry() {
  EditedEntry& e = *edited_;
  // A load that could not merge the user files (in use elsewhere,
  // unreadable, a save to finish) says nothing of the entry: the editor
  // keeps what it rests on, and the next OK is checked under the lock again.
  if (!userFilesShown_) return;
  if (EditKind != 'C') {
    // A dictionary entry stays; its addition may have come or gone.
    e.Base = userView_ ? std::make_unique<UserEditBase>(EditBaseIn(*userView_, EditKind, e.Number)) : nullptr;
    if (e.Base && e.Base->Entry) EditKind = e.Base->Entry->Kind;
    return;
  }
  // The user entry under its number still, or else the one user entry now
  // with its headword, as a list row follows it.
  int found = 0;
  uint16_t number = 0;
  for (size_t r = 1; r < Tables.EntryTable.size() && Tables.EntryTable[r].Number != 0; ++r) {
    const TEntryRec& row = Tables.EntryTable[r];
    if (row.Kind != 'C' || row.Headword != e.Headword) continue;
    if (row.Number == e.Number) {
      found = 1;
      number = row.Number;
      break;
    }
    ++found;
    number = row.Number;
  }
  if (found != 1 || !userView_) {
    // Gone: what the user typed is saved as a new entry.
    edited_.reset();
    EditMode = "INSERT";
    return;
  }
  e.Number = number;
  e.Base = std::make_unique<UserEditBase>(EditBaseIn(*userView_, 'C', number));
}

// ---------------------------------------------------------------- the writers

// The shipped index files, for the tables a writer places an entry by;
// false (said to the user) when they cannot be read.
static bool ReadShippedIndexes(std::string& english, std::string& greek) {
  if (ReadFileBytes(MainIndexFileName, english, MaxIndexFileBytes) &&
      ReadFileBytes(MainGreekIndexFileName, greek, MaxIndexFileBytes))
    return true;
  MessageDlg(UserWriteMessage(UserWriteStatus::NotSaved, false), MsgKind::Error, mbOk);
  return false;
}

void TMainLex::InsertCustomEntry() {
  if (InsertEnglish.empty()) {
    lastUserWrite_ = UserWriteStatus::NothingToWrite;
    return;
  }
  // The place is chosen on the tables of the files as the rewrite finds
  // them, which are the loaded tables unless the folder was just chosen.
  std::string english, greek;
  lastUserWrite_ = UserWriteStatus::NotSaved;
  if (!ReadShippedIndexes(english, greek)) return;
  lastUserWrite_ = Rewrite([&](const UserFiles& f) {
    return InsertNewUserEntry(f, {english, greek}, InsertEnglish, InsertGreek, InsertDescription);
  });
  if (lastUserWrite_ == UserWriteStatus::Saved) ::ClearEntryDisplay();
}

void TMainLex::UpdateCustomEntry() {
  if (UpdateEnglish.empty() || !edited_) {
    lastUserWrite_ = UserWriteStatus::NothingToWrite;
    return;
  }
  // The entry the editor was opened on (or followed to), not the list's row:
  // a refused save may have read the tables again.
  const uint16_t N = edited_->Number;
  const std::string headword = edited_->Headword;
  const UserEditBase* base = edited_->Base.get();
  UserWriteStatus s = UserWriteStatus::NothingToWrite;
  lastUserWrite_ = UserWriteStatus::NotSaved;
  switch (EditKind) {
    case 'C': {
      InsertEnglish = UpdateEnglish;
      InsertGreek = UpdateGreek;
      InsertDescription = UpdateDescription;
      // The deletion and the insertion again are one rewrite: a failure
      // between the two cannot lose the entry, and a deletion that failed
      // stops the change.
      std::string english, greek;
      if (!ReadShippedIndexes(english, greek)) return;
      long number = 0;
      s = RewriteFrom(base, [&](const UserFiles& f) {
        UserEdit edit =
            ChangeUserEntry(f, N, headword, {english, greek}, InsertEnglish, InsertGreek, InsertDescription);
        number = edit.Number;
        return edit;
      });
      // The history follows the entry to the number (and headword) the
      // change gave it.
      if (s == UserWriteStatus::Saved && number > 0 && number <= MaxUserEntryNumber)
        renumbered_ = Renumbered{N, headword, static_cast<uint16_t>(number)};
      break;
    }
    case 'A':
      s = RewriteFrom(base, [&](const UserFiles& f) { return ReplaceUserAddition(f, N, UpdateDescription); });
      break;
    case 'L':
      s = RewriteFrom(base, [&](const UserFiles& f) { return AddUserAddition(f, N, UpdateDescription); });
      break;
    default:
      break;
  }
  lastUserWrite_ = s;
  // The caller reads the tables again; rows shown from the old ones would
  // open other entries.
  if (s == UserWriteStatus::Saved || s == UserWriteStatus::NothingToWrite || ViewWasStale(s)) ::ClearEntryDisplay();
}

void TMainLex::DeleteCustomEntry() {
  const int R = Entries_List->ItemIndex();
  const size_t E = TableRowOf(EntryIndexList.at(static_cast<size_t>(R)));
  const TEntryRec& shown = Tables.EntryTable.at(E);
  const uint16_t N = shown.Number;
  const std::string headword = shown.Headword;
  // The deletion rests on the entry as the files the tables came from store
  // it, as a change made in the editor does: when another copy has changed
  // it since (its headwords or its text, under its number or another), it
  // is not deleted. The list and the display change only once the files
  // have.
  const std::unique_ptr<UserEditBase> base =
      userView_ ? std::make_unique<UserEditBase>(EditBaseIn(*userView_, 'C', N)) : nullptr;
  const UserWriteStatus s = lastUserWrite_ =
      RewriteFrom(base.get(), [&](const UserFiles& f) { return DeleteUserEntry(f, N, headword); }, true);
  if (ViewWasStale(s)) {
    ::ClearEntryDisplay();
    LoadEntryIndexes();
    return;
  }
  if (s != UserWriteStatus::Saved) return;
  // No row selected first: the list would otherwise select the next row as
  // the deleted one goes and show it under the headword label.
  Entries_List->SetItemIndex(-1);
  Entries_List->Delete(R);
  EntryIndexList.erase(EntryIndexList.begin() + R);
  Trans_Label->SetCaption("");
  Description_Text->Clear();
  // The reload drops the deleted entry's table row and moves the later rows
  // (a second running copy may have moved them further): each other row
  // follows its entry, by number and headword.
  LoadEntryIndexes();
}
