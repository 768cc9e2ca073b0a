/*
 * Shows a folder tree as a flat list. Each row carries its folder path and its depth in two item
 * data roles, and the delegate indents the row by that depth. SetDirectory cleans the path, picks
 * the root and enters the folder as the process's current one; Rebuild then refills every row from
 * root_ and directory_. Activation and the Enter key go through OpenItem back into SetDirectory.
 * SetItemHeight passes its height on to the delegate, which gives it to every row.
 */
#include "platform/qt/DirectoryListBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/qt/DeferredStyleIcon.h"

namespace {
// Roles past Qt::UserRole, so they do not clash with the display and tooltip roles the items also
// use.
constexpr int PathRole = Qt::UserRole + 1;
constexpr int LevelRole = Qt::UserRole + 2;
constexpr int IndentPerLevel = 8;

// Rows are indented by their level in the tree.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Every row gets this height, whatever its text would ask; SetItemHeight sets it.
  int height = 16;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    // Only the left edge moves: a row of level 2 starts 16 pixels in, and its right end stays.
    o.rect.adjust(index.data(LevelRole).toInt() * IndentPerLevel, 0, 0, 0);
    QStyledItemDelegate::paint(p, o, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The width grows by the same indent, so a deep row's text is not cut off at the right.
    return {s.width() + index.data(LevelRole).toInt() * IndentPerLevel, height};
  }
};

// Makes the path absolute against the process's current folder and drops ".", ".." and doubled
// separators; an empty result stands for "/".
QString Clean(const QString& path) {
  QString c = QDir::cleanPath(QDir(path).absolutePath());
  return c.isEmpty() ? QStringLiteral("/") : c;
}

}  // namespace

// Compares text only. With root "/home/a", "/home/a/b" lies under it but "/home/ab" does not,
// thanks to the appended '/'; "/" needs its own case, since "/" + '/' would be "//".
bool FolderUnder(const QString& path, const QString& root) {
  if (root == QLatin1String("/")) return path.startsWith('/');
  return path == root || path.startsWith(root + '/');
}

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
  auto* d = new IndentDelegate(this);
  setItemDelegate(d);
  setUniformItemSizes(true);
  setIconSize(QSize(14, 14));
  root_ = QStringLiteral("/");
  directory_ = Clean(QDir::currentPath());
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { OpenItem(row(item)); });
  Rebuild();
}

void DirectoryListBox::SetItemHeight(int h) {
  itemHeight_ = h;
  // The cast relies on the delegate still being the IndentDelegate that the constructor set.
  static_cast<IndentDelegate*>(itemDelegate())->height = h;
  Rebuild();
}

bool DirectoryListBox::SetDirectory(const QString& dir, const QString& root) {
  const QString d = Clean(dir);
  // An empty root keeps the current root; a root that does not hold the folder falls back to "/".
  QString r = root.isEmpty() ? root_ : Clean(root);
  if (!FolderUnder(d, r)) r = QStringLiteral("/");
  // The folder is entered before any member changes, so a failure leaves the list, its root and
  // the current folder as they were.
  if (!QFileInfo(d).isDir() || !QDir::setCurrent(d)) return false;
  // A new root alone rebuilds the rows but fires no Change.
  const bool changed = d != directory_;
  directory_ = d;
  root_ = r;
  Rebuild();
  if (changed) emit Change();
  return true;
}

QString DirectoryListBox::ItemPath(int r) const {
  const QListWidgetItem* it = item(r);
  // A row out of range gives an empty path, which OpenItem takes as nothing to open.
  return it ? it->data(PathRole).toString() : QString();
}

bool DirectoryListBox::OpenItem(int r) {
  const QString path = ItemPath(r);
  return !path.isEmpty() && SetDirectory(path);
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
  // Enter opens the row; it does not reach the dialog's default button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
    OpenItem(currentRow());
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DirectoryListBox::Rebuild() {
  clear();
  const QIcon open = DeferredStyleIcon(QStyle::SP_DirOpenIcon, this);
  const QIcon closed = DeferredStyleIcon(QStyle::SP_DirClosedIcon, this);
  auto add = [&](const QString& text, const QString& path, int level, const QIcon& icon) {
    auto* it = new QListWidgetItem(icon, text, this);
    it->setData(PathRole, path);
    it->setData(LevelRole, level);
    it->setToolTip(path);
  };
  // The root row, then one row per folder down to the current one.
  // The root row shows the root's own name, as a drive's root row shows the
  // drive; its full path is in its tooltip.
  add(root_ == QLatin1String("/") ? root_ : QFileInfo(root_).fileName(), root_, 0, open);
  // With root "/home" and folder "/home/a/b", rest is "a/b", and the rows are "/home" at level 0,
  // "/home/a" at level 1 and "/home/a/b" at level 2.
  int level = 0;
  QString path = root_;
  const QString rest = directory_.mid(root_ == QLatin1String("/") ? 1 : root_.size() + 1);
  for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
    // At "/" the next part is added without a second separator.
    path = path == QLatin1String("/") ? '/' + part : path + '/' + part;
    add(part, path, ++level, open);
  }
  // The last tree row is the current folder; it is kept before the subfolder rows are added below
  // it.
  const int currentRowIndex = count() - 1;
  // Folders only, without "." and "..", sorted by name, ignoring case and following the locale;
  // hidden folders are left out, since QDir::Hidden is not asked for.
  const QStringList subs =
      QDir(directory_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  for (const QString& s : subs)
    add(s, directory_ == QLatin1String("/") ? '/' + s : directory_ + '/' + s, level + 1, closed);
  setCurrentRow(currentRowIndex);
}
