/*
 * Wraps QAction with a Tag and a Windows-1253 caption, shown with each "&" doubled, and relays
 * triggered as Click carrying the item. Release detaches an item from every widget showing it and
 * defers its deletion; ClearMenu does that for each MenuItem of a menu, leaving other actions.
 */
#include "platform/qt/MenuItem.h"

#include "platform/qt/QtText.h"

MenuItem::MenuItem(std::string_view cp1253Caption, int tag, QObject* owner) : QAction(owner), Tag(tag) {
  SetCaption(cp1253Caption);
  connect(this, &QAction::triggered, this, [this] { emit Click(this); });
}

void MenuItem::SetCaption(std::string_view cp1253Caption) {
  caption_ = std::string(cp1253Caption);
  // Captions are data (headwords): a "&" in them is a letter, not a hot key.
  QString shown = ToQ(caption_);
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  setText(shown);
}

void MenuItem::Release() {
  const auto widgets = associatedObjects();
  for (QObject* o : widgets)
    if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(this);
  // Unparented, so destroying the owner cannot free it before deleteLater does.
  setParent(nullptr);
  deleteLater();
}

QList<MenuItem*> MenuItemsOf(const QMenu* menu) {
  QList<MenuItem*> items;
  for (QAction* a : menu->actions())
    if (auto* m = qobject_cast<MenuItem*>(a)) items.push_back(m);
  return items;
}

void InsertFirst(QMenu* menu, MenuItem* item) {
  const auto acts = menu->actions();
  if (acts.isEmpty())
    menu->addAction(item);
  else
    menu->insertAction(acts.first(), item);
}

void ClearMenu(QMenu* menu) {
  // The list is complete before the first release, so removals do not disturb the loop.
  for (MenuItem* m : MenuItemsOf(menu)) m->Release();
}
