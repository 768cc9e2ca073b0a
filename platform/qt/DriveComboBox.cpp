/*
 * Lists the drives once, at construction: c is the home folder, then d onward go to each distinct
 * ready mount root in path order, with "/" added when it is missing. The box and a
 * DirectoryListBox keep each other in step. Picking an entry calls Select, which moves the list to
 * the drive's remembered folder or its root. Each Change of the list calls Follow, which selects
 * the drive holding the new folder and records that folder as the drive's last one. shown_ is the
 * index of the drive in effect, -1 before any.
 */
#include "platform/qt/DriveComboBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "platform/qt/DirectoryListBox.h"

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
  const QString home = QDir::cleanPath(QDir::homePath());
  volumes_.push_back({QChar('c'), home, {}});
  QStringList roots;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    const QString r = QDir::cleanPath(v.rootPath());
    // Left out are invalid or unready volumes, roots that are not folders, the home folder
    // (already drive c) and repeated mount points.
    if (!v.isValid() || !v.isReady() || !QFileInfo(r).isDir() || r == home || roots.contains(r)) continue;
    roots << r;
  }
  // "/" is always offered, unless the home folder itself is "/".
  if (!roots.contains(QStringLiteral("/")) && home != QLatin1String("/")) roots << QStringLiteral("/");
  std::sort(roots.begin(), roots.end());
  char letter = 'd';
  for (const QString& r : roots) {
    // At most 23 letters, d to z; further roots are left out.
    if (letter > 'z') break;
    volumes_.push_back({QChar(letter++), r, {}});
  }
  // The home folder is shown the way its users write it.
  for (const Volume& v : volumes_) {
    // Entries read "c: ~", then "d: /" and so on; the tooltip carries the full root.
    addItem(QStringLiteral("%1: %2").arg(v.letter, v.letter == QChar('c') ? QStringLiteral("~") : v.root));
    setItemData(count() - 1, v.root, Qt::ToolTipRole);
  }
  connect(this, &QComboBox::activated, this, [this](int index) { Select(index); });
}

QChar DriveComboBox::Drive() const { return shown_ >= 0 ? volumes_[static_cast<size_t>(shown_)].letter : QChar(); }

QString DriveComboBox::DriveRoot(QChar letter) const {
  for (const Volume& v : volumes_)
    if (v.letter == letter.toLower()) return v.root;
  return {};
}

QChar DriveComboBox::DriveOf(const QString& path) const {
  const Volume* best = nullptr;
  for (const Volume& v : volumes_)
    if (FolderUnder(path, v.root) && (!best || v.root.size() > best->root.size())) best = &v;
  return best ? best->letter : QChar();
}

void DriveComboBox::SetDirList(DirectoryListBox* list) {
  list_ = list;
  connect(list_, &DirectoryListBox::Change, this, &DriveComboBox::Follow);
  // Follow first picks the drive of the list's folder; then the list's tree is re-rooted at that
  // drive's root.
  Follow();
  // The list's tree starts at the root of its drive.
  if (shown_ >= 0) list_->SetDirectory(list_->Directory(), volumes_[static_cast<size_t>(shown_)].root);
}

bool DriveComboBox::SetDrive(QChar letter) {
  for (size_t i = 0; i < volumes_.size(); ++i)
    if (volumes_[i].letter == letter.toLower()) {
      Select(static_cast<int>(i));
      return true;
    }
  return false;
}

void DriveComboBox::Select(int index) {
  if (index < 0 || index >= static_cast<int>(volumes_.size())) return;
  // The index is set even when the drive is unchanged, so the box shows that entry again.
  setCurrentIndex(index);
  if (index == shown_) return;
  Volume& v = volumes_[static_cast<size_t>(index)];
  const int before = shown_;
  shown_ = index;
  if (!list_) return;
  // shown_ is set before the list moves, so the Change that SetDirectory fires reaches Follow with
  // this drive already in effect and records the folder as its lastFolder. When the target fails,
  // the drive's root is tried.
  const QString target = v.lastFolder.isEmpty() ? v.root : v.lastFolder;
  if (list_->SetDirectory(target, v.root) || (target != v.root && list_->SetDirectory(v.root, v.root))) return;
  // A drive that cannot be entered: the box goes back to the drive shown.
  shown_ = before;
  // When no drive was shown before, the index becomes -1 and the box shows nothing.
  setCurrentIndex(before);
}

// The box shows the drive of the folder the list shows, and that drive
// remembers the folder.
void DriveComboBox::Follow() {
  if (!list_) return;
  const QString dir = list_->Directory();
  int index = shown_;
  // The shown drive is kept while the folder stays under its root: with d at "/" shown, moving to
  // "/home/u" keeps d, not c.
  if (index < 0 || !FolderUnder(dir, volumes_[static_cast<size_t>(index)].root)) {
    const QChar l = DriveOf(dir);
    for (size_t i = 0; i < volumes_.size(); ++i)
      if (volumes_[i].letter == l) index = static_cast<int>(i);
  }
  // A folder under no drive's root leaves the box as it was.
  if (index < 0) return;
  shown_ = index;
  volumes_[static_cast<size_t>(index)].lastFolder = dir;
  setCurrentIndex(index);
}
