/*
 * Decides whether a folder is reserved by comparing it, once links are resolved, with the root,
 * the home folder and the desktop folder, taking any doubt as reserved.
 */
#include "setup/ReservedFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "setup/PelmarkLib.h"

namespace fs = std::filesystem;

namespace {

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// `path` is `folder` or lies inside it, once links are followed.
bool Holds(const std::string& folder, const std::string& path) {
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  // A path that cannot be resolved counts as held, so the folder is taken as reserved.
  if (ec) return true;
  const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return true;
  auto fi = f.begin(), pi = p.begin();
  // Compares part by part; an empty part, as a trailing separator leaves, ends the test, so
  // "/home" holds "/home/ann/Desktop".
  for (; fi != f.end() && !fi->empty(); ++fi, ++pi)
    if (pi == p.end() || *pi != *fi) return false;
  return true;
}

}  // namespace

bool ReservedFolder(const std::string& folder, const std::string& home, const std::string& desktop) {
  if (SameFolder(folder, "/")) return true;
  if (!home.empty() && (SameFolder(folder, home) || Holds(folder, home))) return true;
  return !desktop.empty() && Holds(folder, desktop);
}

bool ReservedFolder(const std::string& folder) {
  const char* home = std::getenv("HOME");
  return ReservedFolder(folder, home ? home : "", GetDesktopFolder());
}
