#pragma once
// A folder list as a dialog shows one: the drive's root, each folder down to
// the current one (open folders), then the current folder's subfolders
// (closed folders), indented by level. Opening a row (double click or Enter)
// makes that folder the current one. The folder it shows is always the
// process's current folder, so whoever opens a dialog with one restores its
// own folder afterwards. Paths are QStrings, without a trailing "/" except
// at "/" itself.
#include <QListWidget>
#include <QString>

// Whether the cleaned absolute `path` is the folder `root` or lies inside it.
bool FolderUnder(const QString& path, const QString& root);

class DirectoryListBox : public QListWidget {
  Q_OBJECT
 public:
  // Starts at the process's current folder, under "/".
  explicit DirectoryListBox(QWidget* parent = nullptr);

  const QString& Directory() const { return directory_; }
  const QString& Root() const { return root_; }
  // Shows `dir` (under `root`, when it lies there; else under "/") and makes
  // it the current folder. False, with nothing changed, when the folder
  // cannot be entered. Change fires when the folder is another one.
  bool SetDirectory(const QString& dir, const QString& root = QString());

  // The folder a row stands for.
  QString ItemPath(int row) const;
  // Opens the folder of a row, as a double click does.
  bool OpenItem(int row);

  void SetItemHeight(int h);
  int ItemHeight() const { return itemHeight_; }

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString directory_, root_;
  int itemHeight_ = 16;
  void Rebuild();
};
