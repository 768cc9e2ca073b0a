/*
 * Follows a path's links to where it leads, and checks both the folder text as given and that
 * resolved form for CR or LF.
 */
#include "setup/FolderNames.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {
bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }
}  // namespace

fs::path ResolvedPath(const fs::path& path) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::path() : r;
}

bool FolderNameHoldsLineBreak(const std::string& folder) {
  return HoldsLineBreak(folder) || HoldsLineBreak(ResolvedPath(folder).native());
}
