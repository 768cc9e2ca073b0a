#include "launcher/DeleteDesktopShortcut.h"

#include <unistd.h>

#include "setup/PelmarkLib.h"

void DeleteDesktopShortcut(const std::string& LinkName) {
  const std::string desktop = GetDesktopFolder();
  if (desktop.empty() || LinkName.empty() || LinkName.find('/') != std::string::npos) return;
  ::unlink((desktop + "/" + LinkName).c_str());
}
