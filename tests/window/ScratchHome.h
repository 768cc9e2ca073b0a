#pragma once
// Points HOME and the XDG configuration folder into a test's own folder, so
// settings, the desktop and the user's folders never touch the real home and
// tests running side by side never share them.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <string>

namespace wf {

inline void UseScratchHome(const QString& home) {
  qputenv("HOME", QFile::encodeName(home));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
}

// A new home folder "home" under `root`, used as above; its path.
inline std::string MakeScratchHome(const QString& root) {
  const std::string home = root.toStdString() + "/home";
  std::filesystem::create_directories(home);
  UseScratchHome(QString::fromStdString(home));
  return home;
}

}  // namespace wf
