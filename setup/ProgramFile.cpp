#include "setup/ProgramFile.h"

#include <sys/stat.h>

bool IsInstalledCopy(const std::string& appDir) {
  struct stat st {};
  if (::stat((appDir + ProgramFileName).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR);
}
