/*
 * Gives the configuration and home folders as file-system bytes from Qt's standard locations,
 * without trailing slashes.
 */
#include "platform/qt/SystemFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
std::string Bytes(const QString& path) {
  // A lone "/" root keeps its slash.
  QByteArray b = QFile::encodeName(path);
  while (b.size() > 1 && b.endsWith('/')) b.chop(1);
  return b.toStdString();
}
}  // namespace

std::string WindowsFolder() { return Bytes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }

std::string SystemDriveRoot() { return Bytes(QDir::homePath()); }
