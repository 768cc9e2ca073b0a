/*
 * Holds the shared folder and header strings; GetAppDir gives the current folder with a trailing
 * "/", empty on error.
 */
#include "window/PelmarkLib.h"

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
