// The back and forward history of the main window: two step buttons and the
// two lists of entries behind and ahead, each a popup menu of items that carry
// the entry's list text as caption and its entry-table row as Tag. The back
// list is recorded by the display of an entry; these commands step through it.
// A load of the tables moves rows when the user's entries change; every load
// lets the items follow their entries (window/MainLexUserFilesView.cpp).
#include <QMenu>

#include "window/EntryRowText.h"
#include "window/MainLexU.h"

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
