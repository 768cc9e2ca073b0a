#pragma once
// The drive box of a folder dialog. Drive c is the user's home folder; the
// mounted volumes follow as d, e, … in the order of their mount points. Each
// drive remembers the folder its folder list last showed there, and choosing
// a drive moves the folder list to that folder (at first the drive's root).
#include <QChar>
#include <QComboBox>
#include <QString>
#include <vector>

class DirectoryListBox;

class DriveComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveComboBox(QWidget* parent = nullptr);

  // The folder list this box drives; the box takes the drive of the folder
  // the list shows.
  void SetDirList(DirectoryListBox* list);

  QChar Drive() const;
  // Selects a drive (a letter in either case); nothing changes when it is the
  // drive already selected. False for a letter the box does not have.
  bool SetDrive(QChar letter);

  QString DriveRoot(QChar letter) const;
  // The drive whose root holds the folder (the deepest such root).
  QChar DriveOf(const QString& path) const;

 private:
  struct Volume {
    QChar letter;
    QString root;
    QString lastFolder;
  };
  std::vector<Volume> volumes_;
  DirectoryListBox* list_ = nullptr;
  int shown_ = -1;
  void Select(int index);
  void Follow();
};
