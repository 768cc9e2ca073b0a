// The back and forward history of the main window: two step buttons and the
// two lists of entries behind and ahead, each a popup menu of items that carry
// the entry's list text as caption and its entry-table row as Tag. The back
// list is recorded by the display of an entry; these commands step through it.
// A load of the tables moves rows when the user's entries change, so every
// load lets the items follow their entries.
#include <QMenu>
#include <bitset>

#include "window/EntryRowText.h"
#include "window/MainLexU.h"

// The entries are named by what the load cannot change: the entry number, and
// whether the entry is the user's own (a dictionary entry stays one with or
// without an addition); a user entry by its headword too.
TMainLex::ViewFollowsLoad::ViewFollowsLoad(TMainLex& w) : w_(w) {
  try {
    const EntryRowVector& E = w.Tables.EntryTable;
    const GreekRowVector& G = w.Tables.GreekTable;
    const auto name = [&](MenuItem* item, int listRow, int row) {
      Named n{item, listRow, 0, false, {}, false, {}};
      if (row >= 1 && static_cast<size_t>(row) < E.size()) {
        const TEntryRec& e = E[static_cast<size_t>(row)];
        n.Number = e.Number;
        n.User = e.Kind == 'C';
        if (n.User) n.Headword = e.Headword;
        if (n.User && w.renumbered_ && e.Number == w.renumbered_->From && e.Headword == w.renumbered_->Headword) {
          n.Renumbered = true;
          if (e.GreekLink != 0 && e.GreekLink < G.size()) n.Greek = G[e.GreekLink].Headword;
        }
      }
      named_.push_back(n);
    };
    for (const QMenu* menu : {w.PrevMenu, w.NextMenu})
      for (MenuItem* m : MenuItemsOf(menu)) name(m, -1, m->Tag);
    if (!w.LastEntryCaption.empty()) name(nullptr, -1, w.LastEntryIndex);
    listRows_ = w.EntryIndexList.size();
    for (size_t i = 0; i < listRows_; ++i) {
      int row = 0;
      try {
        row = ParseRow(w.EntryIndexList[i]);
      } catch (...) {
      }
      name(nullptr, static_cast<int>(i), row);
    }
    if (w.renumbered_) renumberedTo_ = w.renumbered_->To;
    taken_ = true;
  } catch (...) {
    // Without the names the items keep their rows.
    named_.clear();
  }
  w.renumbered_.reset();
}

namespace {

// The caption of a renumbered user entry's item, in its list's language.
std::string RenumberedCaption(const std::string& caption, const std::string& english, const std::string& greek,
                              const EntryTables& t, size_t row) {
  const TEntryRec& e = t.EntryTable[row];
  if (caption == english + " *") return e.Headword + " *";
  if (!greek.empty() && caption == greek + " *") {
    const bool linked = e.GreekLink != 0 && e.GreekLink < t.GreekTable.size();
    return (linked ? t.GreekTable[e.GreekLink].Headword : e.Headword) + " *";
  }
  return caption;
}

}  // namespace

TMainLex::ViewFollowsLoad::~ViewFollowsLoad() {
  w_.listFollowed_.assign(listRows_, -1);
  if (!taken_) {
    for (size_t i = 0; i < listRows_; ++i) w_.listFollowed_[i] = static_cast<int>(i);
    return;
  }
  try {
    std::bitset<65536> wanted;
    for (const Named& n : named_) wanted.set(n.Number);
    wanted.set(renumberedTo_);
    wanted.reset(0);
    // The first row of each entry named, as the links of the load take it.
    struct Found {
      uint16_t Number;
      bool User;
      int Row;
    };
    std::vector<Found> found;
    const EntryRowVector& E = w_.Tables.EntryTable;
    const auto rowOf = [&found](uint16_t number, bool user) {
      for (const Found& f : found)
        if (f.Number == number && f.User == user) return f.Row;
      return 0;
    };
    for (size_t r = 1; r < E.size() && E[r].Number != 0; ++r) {
      if (!wanted.test(E[r].Number)) continue;
      const bool user = E[r].Kind == 'C';
      if (!rowOf(E[r].Number, user)) found.push_back({E[r].Number, user, static_cast<int>(r)});
    }
    std::vector<bool> gone(listRows_, false);
    for (const Named& n : named_) {
      int row = n.Renumbered ? rowOf(renumberedTo_, true) : n.Number ? rowOf(n.Number, n.User) : 0;
      if (row && n.User && !n.Renumbered && E[static_cast<size_t>(row)].Headword != n.Headword) row = 0;
      if (n.Item) {
        if (row) {
          n.Item->Tag = row;
          if (n.Renumbered)
            n.Item->SetCaption(RenumberedCaption(n.Item->Caption(), n.Headword, n.Greek, w_.Tables,
                                                 static_cast<size_t>(row)));
        } else {
          n.Item->Release();
        }
      } else if (n.ListRow >= 0) {
        // A row that named no entry names none still.
        if (row)
          w_.EntryIndexList[static_cast<size_t>(n.ListRow)] = std::to_string(row);
        else if (n.Number)
          gone[static_cast<size_t>(n.ListRow)] = true;
      } else if (row) {
        w_.LastEntryIndex = row;
        if (n.Renumbered)
          w_.LastEntryCaption =
              RenumberedCaption(w_.LastEntryCaption, n.Headword, n.Greek, w_.Tables, static_cast<size_t>(row));
      } else {
        // Nothing is recorded for an entry that is gone.
        w_.LastEntryCaption.clear();
        w_.LastEntryIndex = 0;
      }
    }
    // Rows whose entry went go too, from the end so that the indexes of the
    // rows still to be seen stay.
    for (size_t i = listRows_; i-- > 0;) {
      if (!gone[i]) continue;
      w_.Entries_List->Delete(static_cast<int>(i));
      w_.EntryIndexList.erase(w_.EntryIndexList.begin() + static_cast<long>(i));
    }
    int kept = 0;
    for (size_t i = 0; i < listRows_; ++i) w_.listFollowed_[i] = gone[i] ? -1 : kept++;
  } catch (...) {
  }
}

void TMainLex::ConnectHistory() {
  connect(Prev_Button, &BitmapButton::Click, this, &TMainLex::Prev_ButtonClick);
  connect(Next_Button, &BitmapButton::Click, this, &TMainLex::Next_ButtonClick);
  connect(PrevMenu_Button, &BitmapButton::Click, this, &TMainLex::PrevMenu_ButtonClick);
  connect(NextMenu_Button, &BitmapButton::Click, this, &TMainLex::NextMenu_ButtonClick);
}

// Shows the entry of an item through the one-entry fill, which puts the entry
// that was on screen at the head of the back list. The search box must not
// search while the fill writes it; the caller lowers the flag again.
void TMainLex::ShowHistoryItem(MenuItem* X) {
  const std::string caption = X->Caption();
  const int row = X->Tag;
  SuppressTextChange = true;
  Entry_Text->SetText(caption);
  DetectSearchLanguage();
  FillEntryList("SPECIFIC", row, false);
}

void TMainLex::Prev_ButtonClick() {
  try {
    const QList<MenuItem*> back = MenuItemsOf(PrevMenu);
    if (!back.isEmpty()) {
      MenuItem* const X = back.first();
      ShowHistoryItem(X);
      // A new head is the entry just left, which the display recorded: it
      // goes ahead. Nothing is recorded when the entry left was deleted, or
      // when the one asked for is gone (the tables were read again and its
      // item went).
      const QList<MenuItem*> now = MenuItemsOf(PrevMenu);
      if (!now.isEmpty() && !back.contains(now.first())) {
        auto* ahead = new MenuItem(now.first()->Caption(), now.first()->Tag, this);
        connect(ahead, &MenuItem::Click, this, &TMainLex::NextMenuClick);
        InsertFirst(NextMenu, ahead);
        now.first()->Release();
      }
      // The one now shown leaves the back list too. When it named the entry
      // that was on screen, the recording has already replaced it by the
      // head, and the item behind the head is another entry, which stays.
      if (MenuItemsOf(PrevMenu).contains(X)) X->Release();
    }
  } catch (...) {
  }
  SuppressTextChange = false;
}

void TMainLex::Next_ButtonClick() {
  try {
    const QList<MenuItem*> ahead = MenuItemsOf(NextMenu);
    if (!ahead.isEmpty()) {
      MenuItem* const X = ahead.first();
      ShowHistoryItem(X);
      // Unless the tables were read again and its entry, gone, took it along.
      if (MenuItemsOf(NextMenu).contains(X)) X->Release();
    }
  } catch (...) {
  }
  SuppressTextChange = false;
}

void TMainLex::PrevMenuClick(MenuItem* Sender) {
  try {
    if (Sender) {
      ShowHistoryItem(Sender);
      // The recording has already taken the item out when it named the entry
      // that was on screen, or when it was the oldest of a full list.
      if (MenuItemsOf(PrevMenu).contains(Sender)) Sender->Release();
      ClearMenu(NextMenu);
    }
  } catch (...) {
  }
  SuppressTextChange = false;
}

void TMainLex::NextMenuClick(MenuItem* Sender) {
  try {
    if (Sender) {
      ShowHistoryItem(Sender);
      // The entries between the one left and the one chosen are dropped.
      ClearMenu(NextMenu);
    }
  } catch (...) {
  }
  SuppressTextChange = false;
}

QPoint TMainLex::ToolbarPopupPoint(const QWidget* button) const {
  // Just under the button: the client area's place on the screen (inside
  // whatever frame and title bar the desktop draws) plus the button's place in
  // it as it is now (the hover effect moves it).
  const QRect client = geometry();
  return {client.left() + button->x(), client.top() + button->y() + button->height()};
}

void TMainLex::PrevMenu_ButtonClick() {
  try {
    if (!PrevMenu->actions().isEmpty()) PrevMenu->popup(ToolbarPopupPoint(Prev_Button));
  } catch (...) {
  }
}

void TMainLex::NextMenu_ButtonClick() {
  try {
    if (!NextMenu->actions().isEmpty()) NextMenu->popup(ToolbarPopupPoint(Next_Button));
  } catch (...) {
  }
}
