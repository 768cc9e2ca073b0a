#pragma once
// A popup-menu item that carries an integer Tag beside its caption. Its click
// handler receives the item itself and may release it, or other items of the
// same menu: Release takes the item out of its menu at once and frees it once
// control is back in the event loop, so Qt never touches a freed action.
#include <QAction>
#include <QMenu>
#include <functional>
#include <string>
#include <string_view>

class MenuItem : public QAction {
  Q_OBJECT
 public:
  MenuItem(std::string_view cp1253Caption, int tag, QObject* owner);

  int Tag = 0;
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view cp1253Caption);

  // Removes the item from every menu that shows it and frees it later.
  void Release();

 signals:
  void Click(MenuItem* sender);

 private:
  std::string caption_;
};

// The items of a menu that are MenuItems, in menu order.
QList<MenuItem*> MenuItemsOf(const QMenu* menu);
// Inserts as the first item.
void InsertFirst(QMenu* menu, MenuItem* item);
// Releases every MenuItem of the menu.
void ClearMenu(QMenu* menu);
