// The user files the tables came from: before a user text is read, the
// window makes sure they are still the files on the disk, and loads the
// tables again when another running copy has changed them; the row asked
// for then shows its own entry, or the user is told it is gone. The lock of
// the user files is waited for under the busy cursor. Every load of the
// tables lets the list rows and the history items follow their entries.
#include <QMenu>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/user/UserFileLayer.h"
#include "data/user/UserFilesView.h"
#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ScreenCursor.h"
#include "window/EntryRowText.h"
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

// ---------------------------------------------------------------- following a load

// What the view names before a load, by what the load cannot change: the
// entry number, and whether the entry is the user's own (a dictionary entry
// stays one with or without an addition); a user entry by its headword too,
// since a number that came free may be given to a new entry (by another
// running copy), which nothing here must follow.
struct TMainLex::ViewNames {
  struct Named {
    MenuItem* Item = nullptr;  // nullptr: the entry on screen, or a list row
    int ListRow = -1;          // the list row it is; -1: none
    uint16_t Number = 0;       // 0: it named no entry
    bool User = false;
    std::string Headword;  // a user entry's
    // A user entry's Greek headword, by which a Greek caption or row is
    // known once its entry has moved.
    std::string Greek;
    bool Renumbered = false;  // the entry this window's own change renumbered
  };
  std::vector<Named> Items;
  size_t ListRows = 0;
  uint16_t RenumberedTo = 0;  // the number that change gave it
};

namespace {

// The row a list row names; 0 for a damaged one, which names no entry.
int ListedRow(const std::string& text) {
  try {
    return ParseRow(text);
  } catch (...) {
    return 0;
  }
}

// The caption of an item or the text of a list row whose user entry moved,
// in its list's language.
std::string MovedCaption(const std::string& caption, const std::string& english, const std::string& greek,
                         const EntryTables& t, size_t row) {
  const TEntryRec& e = t.EntryTable[row];
  if (caption == english + " *") return e.Headword + " *";
  if (!greek.empty() && caption == greek + " *") {
    const bool linked = e.GreekLink != 0 && e.GreekLink < t.GreekTable.size();
    return (linked ? t.GreekTable[e.GreekLink].Headword : e.Headword) + " *";
  }
  return caption;
}

// The first row of each entry, as the links of the load take it, by number
// and whether it is the user's; and, made when first asked, the user
// entries by headword.
class EntryRows {
 public:
  explicit EntryRows(const EntryRowVector& e) : e_(e), first_(2 * 65536, 0) {
    for (size_t r = 1; r < e.size() && e[r].Number != 0; ++r) {
      int& f = first_[Key(e[r].Number, e[r].Kind == 'C')];
      if (f == 0) f = static_cast<int>(r);
    }
  }
  int Of(uint16_t number, bool user) const { return number ? first_[Key(number, user)] : 0; }
  // The row of the one user entry with `headword`; 0 when none or several
  // entries have it.
  int OfHeadword(const std::string& headword) {
    if (!byHeadwordMade_) {
      byHeadwordMade_ = true;
      for (size_t r = 1; r < e_.size() && e_[r].Number != 0; ++r) {
        if (e_[r].Kind != 'C') continue;
        const auto [at, added] = byHeadword_.try_emplace(e_[r].Headword, static_cast<int>(r));
        if (!added && at->second > 0 && e_[static_cast<size_t>(at->second)].Number != e_[r].Number) at->second = 0;
      }
    }
    const auto at = byHeadword_.find(headword);
    return at == byHeadword_.end() ? 0 : at->second;
  }

 private:
  static size_t Key(uint16_t number, bool user) { return size_t(number) * 2 + (user ? 1 : 0); }
  const EntryRowVector& e_;
  std::vector<int> first_;
  bool byHeadwordMade_ = false;
  std::unordered_map<std::string_view, int> byHeadword_;
};

}  // namespace

TMainLex::ViewNames TMainLex::NameView() {
  ViewNames v;
  // The next load takes the renumbering, whatever comes of it.
  const std::optional<Renumbered> own = std::exchange(renumbered_, std::nullopt);
  const EntryRowVector& E = Tables.EntryTable;
  const GreekRowVector& G = Tables.GreekTable;
  const auto name = [&](MenuItem* item, int listRow, int row) {
    ViewNames::Named n;
    n.Item = item;
    n.ListRow = listRow;
    if (row >= 1 && static_cast<size_t>(row) < E.size()) {
      const TEntryRec& e = E[static_cast<size_t>(row)];
      n.Number = e.Number;
      n.User = e.Kind == 'C';
      if (n.User) {
        n.Headword = e.Headword;
        if (e.GreekLink != 0 && e.GreekLink < G.size()) n.Greek = G[e.GreekLink].Headword;
        n.Renumbered = own && e.Number == own->From && e.Headword == own->Headword;
      }
    }
    v.Items.push_back(std::move(n));
  };
  for (const QMenu* menu : {PrevMenu, NextMenu})
    for (MenuItem* m : MenuItemsOf(menu)) name(m, -1, m->Tag);
  if (!LastEntryCaption.empty()) name(nullptr, -1, LastEntryIndex);
  v.ListRows = EntryIndexList.size();
  v.Items.reserve(v.Items.size() + v.ListRows);
  for (size_t i = 0; i < v.ListRows; ++i) name(nullptr, static_cast<int>(i), ListedRow(EntryIndexList[i]));
  if (own) v.RenumberedTo = own->To;
  return v;
}

void TMainLex::FollowView(const ViewNames& v) {
  const EntryRowVector& E = Tables.EntryTable;
  EntryRows rows(E);
  // Where an item's entry is now, 0 when it is gone; `moved` when it is
  // under another number than before.
  const auto follow = [&](const ViewNames::Named& n, bool& moved) {
    moved = false;
    if (n.Number == 0) return 0;
    if (n.Renumbered) {
      moved = true;
      return rows.Of(v.RenumberedTo, true);
    }
    const int row = rows.Of(n.Number, n.User);
    if (!n.User || (row && E[static_cast<size_t>(row)].Headword == n.Headword)) return row;
    // Another copy's change gives a user entry a new number; it is still
    // the one user entry with its headword, when exactly one has it.
    moved = true;
    return rows.OfHeadword(n.Headword);
  };
  std::vector<bool> gone(v.ListRows, false);
  for (const ViewNames::Named& n : v.Items) {
    bool moved = false;
    const int row = follow(n, moved);
    const auto caption = [&](const std::string& before) {
      return moved ? MovedCaption(before, n.Headword, n.Greek, Tables, static_cast<size_t>(row)) : before;
    };
    if (n.Item) {
      if (row) {
        n.Item->Tag = row;
        if (moved) n.Item->SetCaption(caption(n.Item->Caption()));
      } else {
        n.Item->Release();
      }
    } else if (n.ListRow >= 0) {
      // A row that named no entry names none still.
      if (row) {
        EntryIndexList[static_cast<size_t>(n.ListRow)] = std::to_string(row);
        if (moved) {
          const std::string& text = Entries_List->Item(n.ListRow);
          std::string now = caption(text);
          if (now != text) Entries_List->SetItem(n.ListRow, std::move(now));
        }
      } else if (n.Number) {
        gone[static_cast<size_t>(n.ListRow)] = true;
      }
    } else if (row) {
      LastEntryIndex = row;
      LastEntryCaption = caption(LastEntryCaption);
    } else {
      // Nothing is recorded for an entry that is gone.
      LastEntryCaption.clear();
      LastEntryIndex = 0;
    }
  }
  // Rows whose entry went go too, from the end so that the indexes of the
  // rows still to be seen stay.
  for (size_t i = v.ListRows; i-- > 0;)
    if (gone[i]) Entries_List->Delete(static_cast<int>(i));
  listFollowed_.assign(v.ListRows, -1);
  size_t kept = 0;
  for (size_t i = 0; i < v.ListRows; ++i) {
    if (gone[i]) continue;
    listFollowed_[i] = static_cast<int>(kept);
    if (kept != i) EntryIndexList[kept] = std::move(EntryIndexList[i]);
    ++kept;
  }
  EntryIndexList.resize(kept);
}

void TMainLex::LoadEntryIndexes() {
  const ViewNames names = NameView();
  // The load's messages run an event loop, in which a copy made elsewhere
  // would have quick translation fill the list afresh under the names taken
  // above; a load begun inside it would take them twice.
  const bool outer = !loadingTables_;
  loadingTables_ = true;
  // However the load ends, the rows and items on screen name the tables it
  // left.
  try {
    ReadEntryTables();
  } catch (...) {
    FollowView(names);
    if (outer) loadingTables_ = false;
    throw;
  }
  FollowView(names);
  if (outer) loadingTables_ = false;
}
