/*
 * Stores each control's margins and centre fractions, measured against the parent's size when it
 * is added or remembered. Apply derives every geometry again from those values and the parent's
 * present size.
 */
#include "platform/qt/Anchors.h"

AnchorSet::Item* AnchorSet::find(QWidget* w) {
  for (Item& it : items_)
    if (it.w == w) return &it;
  return nullptr;
}

void AnchorSet::measure(Item& it) const {
  const QRect g = it.w->geometry();
  // At least 1, so the centre fractions never divide by zero.
  const int pw = std::max(1, parent_->width()), ph = std::max(1, parent_->height());
  it.left = g.x();
  it.top = g.y();
  it.right = pw - (g.x() + g.width());
  it.bottom = ph - (g.y() + g.height());
  it.cx = (g.x() + g.width() / 2.0) / pw;
  it.cy = (g.y() + g.height() / 2.0) / ph;
}

void AnchorSet::Add(QWidget* w, unsigned anchors) {
  Item it{w, anchors, 0, 0, 0, 0, 0, 0};
  measure(it);
  items_.push_back(it);
}

void AnchorSet::Remember(QWidget* w) {
  if (Item* it = find(w)) measure(*it);
}

void AnchorSet::SetBounds(QWidget* w, const QRect& r) {
  w->setGeometry(r);
  Remember(w);
}

void AnchorSet::Apply() {
  const int pw = parent_->width(), ph = parent_->height();
  for (Item& it : items_) {
    QRect g = it.w->geometry();
    int x = g.x(), y = g.y(), wdt = g.width(), hgt = g.height();
    const bool l = it.anchors & akLeft, r = it.anchors & akRight;
    if (l && r) {
      x = it.left;
      // With a left margin of 10 and a right margin of 20, a parent 300 wide gives a width of 270.
      wdt = pw - it.right - it.left;
    } else if (r) {
      x = pw - it.right - wdt;
    } else if (!l) {
      // With cx 0.5, a parent 400 wide and a control width of 100, x is 150.
      x = static_cast<int>(it.cx * pw - wdt / 2.0);
    }
    const bool t = it.anchors & akTop, b = it.anchors & akBottom;
    if (t && b) {
      y = it.top;
      hgt = ph - it.bottom - it.top;
    } else if (b) {
      y = ph - it.bottom - hgt;
    } else if (!t) {
      y = static_cast<int>(it.cy * ph - hgt / 2.0);
    }
    // Clamped at 0, so a parent narrower than both margins gives an empty size rather than a
    // negative one.
    it.w->setGeometry(x, y, std::max(0, wdt), std::max(0, hgt));
  }
}
