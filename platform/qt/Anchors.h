#pragma once
// Controls that keep their distance to chosen edges of their parent when it is
// resized. A control anchored to both left and right stretches; to right only,
// it moves; to neither, its centre keeps the same fraction of the parent's
// width (likewise top and bottom). Geometry set from code becomes the new
// reference: use SetBounds (or Remember after moving a control yourself).
#include <QRect>
#include <QWidget>
#include <vector>

enum Anchor : unsigned {
  akLeft = 1u << 0,
  akTop = 1u << 1,
  akRight = 1u << 2,
  akBottom = 1u << 3,
};

class AnchorSet {
 public:
  // `parent` is the widget whose client size the margins are measured in.
  explicit AnchorSet(QWidget* parent) : parent_(parent) {}

  void Add(QWidget* w, unsigned anchors);
  void SetBounds(QWidget* w, const QRect& r);
  void Remember(QWidget* w);
  // Applies the anchors for the parent's present client size.
  void Apply();

 private:
  struct Item {
    QWidget* w;
    unsigned anchors;
    int left, top, right, bottom;  // margins to the parent's edges
    double cx, cy;                 // centre as a fraction of the parent size
  };
  QWidget* parent_;
  std::vector<Item> items_;
  Item* find(QWidget* w);
  void measure(Item& it) const;
};
