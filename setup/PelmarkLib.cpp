#include "setup/PelmarkLib.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

std::string AppDir;
std::string DescriptionHeader;

std::string GetAppDir() {
  std::error_code ec;
  std::string dir = std::filesystem::current_path(ec).string();
  if (ec) return {};
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string GetDesktopFolder() {
  // Paths stay in the file system's own bytes, as every other path here.
  QByteArray path = QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path.toStdString();
}
