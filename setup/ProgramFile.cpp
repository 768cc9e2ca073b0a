/*
 * Checks a path's own mode bits with lstat, so a symbolic link is judged as itself and never as
 * the file it leads to.
 */
#include "setup/ProgramFile.h"

#include <sys/stat.h>

bool IsPlainFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsProgramFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

bool IsInstalledCopy(const std::string& appDir) {
  struct stat st {};
  if (::lstat((appDir + ProgramFileName).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR);
}
