#pragma once
// A list box over a plain vector of Windows-1253 strings, so that filling it
// with tens of thousands of rows costs one vector move and one model reset:
// the view converts only the rows it draws. ItemIndex is the selected row
// (-1 for none). Click fires when the user changes the selection with the
// mouse (a click or a drag) or the keyboard, or clicks the selected row;
// setting ItemIndex from code, or the focus arriving, does not fire it.
#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

class StringListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const std::vector<std::string>& Items() const { return items_; }
  void Assign(std::vector<std::string> items);
  void Add(std::string item);
  void Set(int row, std::string item);
  void Delete(int row);
  void Clear();

 private:
  std::vector<std::string> items_;
};

class ListBox : public QListView {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);

  int Count() const;
  const std::vector<std::string>& Items() const { return model_->Items(); }
  const std::string& Item(int row) const { return model_->Items().at(static_cast<size_t>(row)); }
  // Replaces every row at once; the selection is cleared.
  void Assign(std::vector<std::string> items);
  void Add(std::string item);
  // Gives row `row` another text; the selection stays.
  void SetItem(int row, std::string item);
  void Delete(int row);
  void Clear();

  int ItemIndex() const;
  void SetItemIndex(int row);  // -1 clears the selection

  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  // The row at a point of the viewport, -1 below the last row.
  int ItemAtPos(const QPoint& p) const;

  // The height the list takes for at most `height` pixels: whole rows
  // plus the frame, as a list box with integral height does.
  int IntegralHeight(int height) const;

 signals:
  void Click();
  void MouseMove(int x, int y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;

 private:
  StringListModel* model_;
  QObject* delegate_ = nullptr;
  int itemHeight_ = 16;
  bool settingFromCode_ = false;
  bool inMouseEvent_ = false;
  bool clickPending_ = false;
};
