#include "platform/qt/ListBox.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/qt/QtText.h"

namespace {
// Every row has the same height, whatever the font says.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int Height = 16;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(Height);
    return s;
  }
};
}  // namespace

int StringListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant StringListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(items_.size())) return {};
  if (role == Qt::DisplayRole) return ToQ(items_[static_cast<size_t>(index.row())]);
  return {};
}

void StringListModel::Assign(std::vector<std::string> items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

void StringListModel::Add(std::string item) {
  const int row = static_cast<int>(items_.size());
  beginInsertRows(QModelIndex(), row, row);
  items_.push_back(std::move(item));
  endInsertRows();
}

void StringListModel::Set(int row, std::string item) {
  if (row < 0 || row >= static_cast<int>(items_.size())) return;
  items_[static_cast<size_t>(row)] = std::move(item);
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
}

void StringListModel::Delete(int row) {
  if (row < 0 || row >= static_cast<int>(items_.size())) return;
  beginRemoveRows(QModelIndex(), row, row);
  items_.erase(items_.begin() + row);
  endRemoveRows();
}

void StringListModel::Clear() {
  if (items_.empty()) return;
  beginResetModel();
  items_.clear();
  endResetModel();
}

ListBox::ListBox(QWidget* parent) : QListView(parent), model_(new StringListModel(this)) {
  setModel(model_);
  auto* d = new FixedHeightDelegate(this);
  delegate_ = d;
  setItemDelegate(d);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setMouseTracking(true);
  setTextElideMode(Qt::ElideNone);
  SetItemHeight(16);
}

int ListBox::Count() const { return model_->rowCount(); }

void ListBox::Assign(std::vector<std::string> items) { model_->Assign(std::move(items)); }
void ListBox::Add(std::string item) { model_->Add(std::move(item)); }
void ListBox::SetItem(int row, std::string item) { model_->Set(row, std::move(item)); }
void ListBox::Delete(int row) {
  // The row that becomes current as another goes was not clicked.
  settingFromCode_ = true;
  model_->Delete(row);
  settingFromCode_ = false;
}
void ListBox::Clear() { model_->Clear(); }

int ListBox::ItemIndex() const {
  const QModelIndex cur = currentIndex();
  if (!cur.isValid() || !selectionModel()->isSelected(cur)) return -1;
  return cur.row();
}

void ListBox::SetItemIndex(int row) {
  settingFromCode_ = true;
  if (row < 0 || row >= Count()) {
    selectionModel()->clearSelection();
    setCurrentIndex(QModelIndex());
  } else {
    const QModelIndex idx = model_->index(row);
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    scrollTo(idx);
  }
  settingFromCode_ = false;
}

void ListBox::SetItemHeight(int h) {
  itemHeight_ = h;
  static_cast<FixedHeightDelegate*>(delegate_)->Height = h;
  doItemsLayout();
}

int ListBox::ItemAtPos(const QPoint& p) const {
  const QModelIndex idx = indexAt(p);
  return idx.isValid() ? idx.row() : -1;
}

int ListBox::IntegralHeight(int height) const {
  const int frame = 2 * frameWidth();
  const int rows = std::max(0, (height - frame) / itemHeight_);
  return rows * itemHeight_ + frame;
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (settingFromCode_ || !current.isValid() || current == previous) return;
  // A mouse press or drag moves the current row before it selects it: the
  // click waits until the mouse event has been handled whole.
  if (inMouseEvent_)
    clickPending_ = true;
  else if (selectionModel()->isSelected(current))
    emit Click();
  // Otherwise only the focus mark moved (the focus arriving in a list with
  // nothing selected puts it on the first row): no selection changed.
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  // The mouse below the last row selects nothing and keeps the selection:
  // the row on screen stays the row selected.
  if (!index.isValid() && event &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
       event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove))
    return QItemSelectionModel::NoUpdate;
  // Nor does Ctrl take the selection away from the selected row: a list
  // with a row shown keeps that row selected.
  QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
  if (flags & QItemSelectionModel::Deselect) flags = QItemSelectionModel::ClearAndSelect;
  return flags;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  const int before = ItemIndex();
  inMouseEvent_ = true;
  clickPending_ = false;
  QListView::mousePressEvent(event);
  inMouseEvent_ = false;
  const int row = ItemAtPos(event->position().toPoint());
  const int now = ItemIndex();
  // A click on the row that was already selected is a click all the same;
  // so is one that selects the row the focus mark already stood on (the
  // current row did not move, but the selection did).
  const bool click = clickPending_ || now != before || (row >= 0 && row == before);
  clickPending_ = false;
  if (click) emit Click();
}

bool ListBox::viewportEvent(QEvent* event) {
  // The list has one hint of its own, set by the window, not one per row.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (toolTip().isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), toolTip(), this, QRect(), toolTipDuration());
    return true;
  }
  return QListView::viewportEvent(event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
  // Dragging with the button held selects the row under the mouse.
  const int before = ItemIndex();
  inMouseEvent_ = true;
  clickPending_ = false;
  QListView::mouseMoveEvent(event);
  inMouseEvent_ = false;
  const bool moved = clickPending_ && ItemIndex() >= 0 && ItemIndex() != before;
  clickPending_ = false;
  if (moved) emit Click();
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}
