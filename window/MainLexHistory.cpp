// The back and forward history of the main window: two step buttons and the
// two lists of entries behind and ahead, each a popup menu of items that carry
// the entry's list text as caption and its entry-table row as Tag. The back
// list is recorded by the display of an entry; these commands step through it.
// A load of the tables moves rows when the user's entries change, so every
// load lets the items follow their entries.
#include <QMenu>
#include <bitset>

#include "window/MainLexU.h"

// The entries are named by what the load cannot change: the entry number, and
// whether the entry is the user's own (a dictionary entry stays one with or
// without an addition); a user entry by its headword too.
TMainLex::HistoryFollowsLoad::HistoryFollowsLoad(TMainLex& w) : w_(w) {
  try {
    const EntryRowVector& E = w.Tables.EntryTable;
    const auto name = [&](MenuItem* item, int row) {
      Named n{item, 0, false, {}};
      if (row >= 1 && static_cast<size_t>(row) < E.size()) {
        n.Number = E[static_cast<size_t>(row)].Number;
        n.User = E[static_cast<size_t>(row)].Kind == 'C';
        if (n.User) n.Headword = E[static_cast<size_t>(row)].Headword;
      }
      named_.push_back(n);
    };
    for (const QMenu* menu : {w.PrevMenu, w.NextMenu})
      for (MenuItem* m : MenuItemsOf(menu)) name(m, m->Tag);
    if (!w.LastEntryCaption.empty()) name(nullptr, w.LastEntryIndex);
    taken_ = true;
  } catch (...) {
    // Without the names the items keep their rows.
  }
}

TMainLex::HistoryFollowsLoad::~HistoryFollowsLoad() {
  if (!taken_ || named_.empty()) return;
  try {
    std::bitset<65536> wanted;
    for (const Named& n : named_) wanted.set(n.Number);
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
    for (const Named& n : named_) {
      int row = n.Number ? rowOf(n.Number, n.User) : 0;
      if (row && n.User && E[static_cast<size_t>(row)].Headword != n.Headword) row = 0;
      if (n.Item) {
        if (row)
          n.Item->Tag = row;
        else
          n.Item->Release();
      } else if (row) {
        w_.LastEntryIndex = row;
      } else {
        // Nothing is recorded for an entry that is gone.
        w_.LastEntryCaption.clear();
        w_.LastEntryIndex = 0;
      }
    }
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
      // The head is now the entry just left: it goes ahead. When nothing was
      // recorded (the entry left was deleted), the head is still the item
      // shown, which does not.
      QList<MenuItem*> now = MenuItemsOf(PrevMenu);
      if (!now.isEmpty() && now.first() != X) {
        auto* ahead = new MenuItem(now.first()->Caption(), now.first()->Tag, this);
        connect(ahead, &MenuItem::Click, this, &TMainLex::NextMenuClick);
        InsertFirst(NextMenu, ahead);
      }
      // The entry just left and the one now shown both leave the back list.
      // When the one shown named the entry that was on screen, the recording
      // has already replaced it by the head: the item behind the head is then
      // another entry, which stays.
      now = MenuItemsOf(PrevMenu);
      if (!now.isEmpty()) now.first()->Release();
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
      ShowHistoryItem(ahead.first());
      const QList<MenuItem*> now = MenuItemsOf(NextMenu);
      if (!now.isEmpty()) now.first()->Release();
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
